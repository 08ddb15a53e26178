/*
 * Handles clicks on the skinned settings window and its pages. It also loads, saves and resets
 * profiles, shows the battery reading and pops up menus under skin controls. `ConfigSkinClick` and
 * `PageClick` first give a click to `CommonControlClick`, which handles profile selection, the
 * OK/Apply/Cancel buttons and profile files. Only clicks it leaves unhandled go on to tab
 * switching, window buttons or the page's own hook in `hooks_`. Whatever changes the profiles ends
 * in `RefreshPages`, and resets and OK/Apply then send the profile with `services_.applyProfile`.
 */
#include "mainwindow/MainWindow.h"

#include "device/BatteryGauge.h"
#include "i18n/LangText.h"
#include "mainwindow/QtText.h"
#include "mainwindow/WebLink.h"
#include "profiles/AppSettings.h"
#include "profiles/ProfileFiles.h"
#include "profiles/ProfileSet.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QUrl>

#include <algorithm>
#include <string>

namespace {

// Pixel sizes that `PopupMenuAtControl` stores in `menuMetrics_`. For example, a control 120 wide
// gives a menu at least 101 wide.
constexpr int kMenuItemHeight = 19;
constexpr int kMenuWidthAllowance = 19;

// Language texts of the reset questions.
constexpr int kResetTitleText = 100;
constexpr int kResetQuestionText = 101;
constexpr int kResetAllTitleText = 102;
constexpr int kResetAllQuestionText = 103;
constexpr int kSaveFirstText = 104;
constexpr int kWarningText = 61;
constexpr int kOkText = 85;
constexpr int kCancelText = 86;

// Passed to `ResetProfiles` in place of a profile index.
constexpr int kAllProfiles = -1;

QString Text(int index)
{
    return ToQString(LangText(index));
}

} // namespace

// Tab names are looked up in `kPages`, and the position of the match is the page index. A name
// that matches nothing is ignored.
void MainWindow::ConfigSkinClick(Skin& skin, SkinControl& control)
{
    if (CommonControlClick(skin, control))
        return;
    const std::string& name = control.Name;
    const auto tab = std::ranges::find(kPages, std::string_view(name), &PageInfo::tab);
    if (tab != kPages.end()) {
        ShowPage(static_cast<int>(tab - kPages.begin()));
    } else if (name == "BUTTON_MIN") {
        showMinimized();
    } else if (name == "BUTTON_EXIT") {
        close();
    } else if (name == "WWW") {
        OpenLink(services_.settings->WwwLink);
    } else if (name == "Help") {
        OpenLink(services_.settings->HelpLink);
    } else if (name == "Language") {
        PopupMenuAtControl(languageMenu_, skin, control, false);
        // `exec` blocks until the menu closes. The skins' mouse state is reset afterwards.
        ResetSkinsMouse();
    }
}

void MainWindow::OpenLink(const std::string& link)
{
    // The links come from a file anyone can edit: only web addresses are handed to the desktop.
    if (IsOpenableWebLink(link))
        QDesktopServices::openUrl(QUrl(ToQString(link).trimmed(), QUrl::StrictMode));
}

// The home page has no hook of its own, so only the common controls react on it.
void MainWindow::HomePageClick(Skin& skin, SkinControl& control)
{
    CommonControlClick(skin, control);
}

void MainWindow::PageClick(int page, Skin& skin, SkinControl& control)
{
    if (page == HomePage) {
        HomePageClick(skin, control);
        return;
    }
    if (CommonControlClick(skin, control))
        return;
    // Any page other than the button and advanced pages, such as `DpiPage`, gets `DpiPageClick`.
    const Skin::ClickHandler& own = page == ButtonPage ? hooks_.ButtonPageClick
                                     : page == AdvPage  ? hooks_.AdvPageClick
                                                        : hooks_.DpiPageClick;
    // A hook that is not set leaves the click unhandled.
    if (own)
        own(skin, control);
}

// Returns true when the click was consumed. False tells the caller to keep looking for a handler.
bool MainWindow::CommonControlClick(Skin&, SkinControl& control)
{
    const std::string& name = control.Name;
    // A negative result means the name is not a profile control.
    if (const int profile = IndexOfName(name, kProfileControls); profile >= 0) {
        SelectProfile(profile);
        return true;
    }
    // OK sends the profile before the window closes. Cancel closes without sending it.
    if (name == "BUTTON_OK") {
        services_.applyProfile();
        close();
        return true;
    }
    if (name == "BUTTON_APPLY") {
        // The window stays; the caller goes on matching, which finds nothing more.
        services_.applyProfile();
        return false;
    }
    if (name == "BUTTON_CANCEL") {
        close();
        return true;
    }
    if (name == "Load") {
        LoadProfileFile();
        return true;
    }
    if (name == "Save") {
        SaveProfileFile();
        return true;
    }
    if (name == "Reset") {
        ConfirmReset(kResetTitleText, kResetQuestionText, services_.profiles->CurrentProfileIndex);
        return true;
    }
    if (name == "Reset All") {
        ConfirmReset(kResetAllTitleText, kResetAllQuestionText, kAllProfiles);
        return true;
    }
    return false;
}

void MainWindow::LoadProfileFile()
{
    // The second argument is true for saving and false for loading. An empty path leaves
    // everything as it was.
    const QString path = chooseProfileFile_(this, false, ProfileFolder());
    if (path.isEmpty())
        return;
    // The pages are redrawn only when the import succeeded.
    if (ImportProfile(*services_.profiles, path.toStdString()))
        RefreshPages();
}

void MainWindow::SaveProfileFile()
{
    const QString path = chooseProfileFile_(this, true, ProfileFolder());
    if (!path.isEmpty())
        ExportProfile(*services_.profiles, path.toStdString());
}

// Nothing changes unless the user confirms. After a reset the pages are redrawn and the profile is
// sent, so the window and the mouse agree.
void MainWindow::ConfirmReset(int titleText, int messageText, int profileIndex)
{
    if (ShowMessage(SkinMessageQuestionFile, messageText, titleText, kSaveFirstText) != SkinMessageOk)
        return;
    ResetProfiles(*services_.profiles, profileIndex);
    RefreshPages();
    services_.applyProfile();
}

int MainWindow::ShowMessage(std::string_view skinFile, int messageText, int titleText, int message2Text)
{
    const SkinMessageTexts texts{Text(kWarningText), Text(kOkText), Text(kCancelText)};
    return ShowSkinMessage(*messageBox_, skinFile, Text(messageText), Text(titleText), Text(message2Text), texts);
}

// An index outside `kProfileControls` is ignored. Every existing skin gets the same control
// checked, so all pages show the same profile, and a control that is already checked is not set
// again.
void MainWindow::SelectProfile(int index)
{
    if (!configSkin_ || index < 0 || index >= static_cast<int>(kProfileControls.size()))
        return;
    const std::string_view control = kProfileControls[static_cast<std::size_t>(index)];
    for (Skin* skin : ExistingSkins()) {
        if (skin && !skin->IsChecked(control))
            skin->SetChecked(control, true);
    }
    services_.profiles->CurrentProfileIndex = index;
    RefreshPages();
}

// The advanced-page and DPI-page hooks run only when those skins were built. The other hooks
// always run.
void MainWindow::RefreshPages()
{
    RunHook(hooks_.RefreshCpiValues);
    RunHook(hooks_.RefreshReportRate);
    // Shows the stored reading again, so the low threshold follows the newly selected profile.
    ShowBattery(battery_);
    if (pageSkins_[AdvPage])
        RunHook(hooks_.RefreshAdvPage);
    if (pageSkins_[DpiPage])
        RunHook(hooks_.RefreshLighting);
    RunHook(hooks_.RefreshButtonCaptions);
}

void MainWindow::ShowPage(int index)
{
    // Nothing happens until both the frame and the requested page skin exist.
    Skin* page = PageSkin(index);
    if (!configSkin_ || !page)
        return;
    configSkin_->SetChecked(kPages[static_cast<std::size_t>(index)].tab, true);
    page->BringToFront();
}

void MainWindow::ResetSkinsMouse()
{
    for (Skin* skin : ExistingSkins()) {
        if (skin)
            skin->ResetMouse();
    }
}

// The reading is stored even without a frame skin, so a later `RefreshPages` can show it.
void MainWindow::ShowBattery(const BatteryDisplay& battery)
{
    battery_ = battery;
    if (!configSkin_)
        return;
    // The threshold follows the profile on screen, which may have changed since the reading.
    configSkin_->SetLevelThreshold("Battery", BatteryLowThreshold(services_.profiles->Current().BatteryLowLevel));
    configSkin_->SetLevelValue("Battery", battery.level);
    configSkin_->ShowPicture("BatteryImage", skinsFolder_, BatteryImageFileName(battery.imageIndex));
}

void MainWindow::PopupMenuAtControl(QMenu& menu, Skin& skin, const SkinControl& control, bool beside)
{
    PictureWidget* image = skin.Image();
    if (!image)
        return;
    const SkinRect& r = control.MainArea.Rect;
    // `beside` places the menu at the control's top right. Otherwise it goes under the control's
    // left edge: a rect with left 10 and bottom 40 gives (11, 40).
    const QPoint anchor = beside ? QPoint(r.right + 1, r.top + 1) : QPoint(r.left + 1, r.bottom);
    menuMetrics_.minimumWidth = r.Width() - kMenuWidthAllowance;
    menuMetrics_.itemHeight = kMenuItemHeight;
    // The menu keeps its item sizes until its style changes: make it measure again.
    QEvent styleChange(QEvent::StyleChange);
    QCoreApplication::sendEvent(&menu, &styleChange);
    // The anchor is in the skin image's coordinates and is mapped to the screen here.
    menu.exec(image->mapToGlobal(anchor));
}
