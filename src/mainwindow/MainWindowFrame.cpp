#include "mainwindow/MainWindow.h"

#include "device/BatteryGauge.h"
#include "mainwindow/ButtonFunctionMenu.h"
#include "mainwindow/QtText.h"
#include "mainwindow/SkinPreparation.h"
#include "mainwindow/WebLink.h"
#include "platform/Memory.h"
#include "platform/StartupTrace.h"
#include "profiles/AppSettings.h"
#include "profiles/ProfileSet.h"
#include "skin/ControlPreparation.h"
#include "skin/SkinFile.h"
#include "skin/SkinImageFile.h"
#include "skin/SkinPath.h"
#include "skinnames/ControlTable.h"
#include "skinnames/DialogSkins.h"
#include "skinnames/MenuCaptions.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QGuiApplication>
#include <QUrl>

#include <utility>

namespace {

constexpr int kMenuItemHeight = 19;
constexpr int kMenuWidthAllowance = 19;

} // namespace

FirstShowSkins ReadFirstShowSkins(const std::filesystem::path& skinsFolder, bool windowShows)
{
    FirstShowSkins skins{ReadSkinFile(SkinFilePath(skinsFolder, FrameSkin::File)), std::nullopt};
    if (windowShows)
        skins.firstPage = ReadSkinFile(SkinFilePath(skinsFolder, kPageSkinFiles[Slot(kFirstPage)]));
    return skins;
}

std::vector<std::filesystem::path> FirstShowPictures(const std::filesystem::path& skinsFolder,
                                                     const FirstShowSkins& skins)
{
    // A window that starts hidden decodes nothing before it is first shown.
    if (!skins.firstPage)
        return {};
    // The frame paints its checked tab and its disabled labels before it is shown, and the battery
    // as unknown until the mouse reports.
    std::vector<std::filesystem::path> pictures{SkinFilePath(skinsFolder, skins.frame.ScreenValue("Normal")),
                                                SkinFilePath(skinsFolder, BatteryImageFileName(0))};
    for (std::string_view key : {"Down", "Disable"})
        pictures.push_back(SkinFilePath(skinsFolder, skins.frame.ScreenValue(key)));
    pictures.push_back(SkinFilePath(skinsFolder, skins.firstPage->ScreenValue("Normal")));
    pictures.push_back(SkinFilePath(MouseImageFolder(skinsFolder), MouseImageFile(0)));
    // On a screen above 100 % the skins read their 2x pictures; at 100 % this changes nothing.
    const int scale = ScaleForPixelRatio(qGuiApp->devicePixelRatio());
    for (std::filesystem::path& picture : pictures)
        picture = ScaledPicturePath(picture, scale);
    return pictures;
}

void MainWindow::FreeSkins()
{
    pageSkins_.Free();
    frameSkin_.reset();
}

// The frame's pictures and the window's shape are read when the window first shows, or ahead of
// that in the pause after the receiver arrives.
bool MainWindow::BuildSkins(const SkinFile& frame)
{
    FreeSkins();
    frameSkin_ = std::make_unique<Skin>(
        skinsFolder_, frame, 0, 0, this, framePicture_,
        [this](Skin& skin, SkinControl& control) { FrameSkinClick(skin, control); }, Skin::Pictures::WhenShown);
    if (SkinControl* origin = frameSkin_->FindButton(FrameSkin::PagePosition)) {
        pageSkins_.Place(SkinPoint{origin->MainArea.Rect.left, origin->MainArea.Rect.top});
        origin->Visible = false;
    }
    PrepareFrame(*frameSkin_);
    return frameSkin_ && pageSkins_.Placed();
}

void MainWindow::ReleaseSkinPictures()
{
    if (frameSkin_)
        frameSkin_->ReleasePictures();
    pageSkins_.ReleasePictures();
    ReturnFreedMemory();
}

void MainWindow::RestoreShownSkins()
{
    const SkinImageCache pictures;
    const SkinImagePreload decoded(PicturesToRestore());
    ReadShownPictures();
}

void MainWindow::PrepareFirstShowing()
{
    ShowPage(kFirstPage);
    ReadShownPictures();
    TraceStartupPhase("prepared");
}

// Set once, before the window is first shown: on Wayland it also makes the window translucent.
void MainWindow::ShapeWindow()
{
    if (frameSkin_ && mask().isEmpty())
        frameSkin_->ApplyWindowShape(kShapeTransparent);
}

void MainWindow::ReadShownPictures()
{
    ShapeWindow();
    releaseTimer_.stop();
    if (frameSkin_)
        frameSkin_->RestorePictures();
    pageSkins_.RestoreFront();
}

// In the order they are read, the frame's first: this thread and the decoder start from both ends.
std::vector<std::filesystem::path> MainWindow::PicturesToRestore() const
{
    std::vector<std::filesystem::path> pictures =
        frameSkin_ ? frameSkin_->PicturesToRestore() : std::vector<std::filesystem::path>{};
    const std::vector<std::filesystem::path> page = pageSkins_.FrontPictures();
    pictures.insert(pictures.end(), page.begin(), page.end());
    return pictures;
}

void MainWindow::PrepareFrame(Skin& skin)
{
    PrepareControls(skin, ControlsOfSkin(FrameSkin::File));
    // The battery's range comes from the settings.
    const AppSettings& settings = *services_.settings;
    skin.MakeLevel(FrameSkin::Battery, settings.BatteryLowMark, settings.BatteryHighMark, battery_.level, 0, true,
                   false);
    HookMenus();
}

void MainWindow::HookMenus()
{
    HookMenuItems(buttonMenu_, [this](QAction& item) { buttonPage_.ButtonMenuItemClick(item); });
    HookMenuItems(languageMenu_, [this](QAction& item) { LanguageMenuItemClick(item); });
}

void MainWindow::HookMenuItems(QMenu& menu, const std::function<void(QAction&)>& onClick)
{
    ::HookMenuItems(menu, menuMetrics_, onClick);
}

void MainWindow::FrameSkinClick(Skin& skin, SkinControl& control)
{
    if (actions_.CommonControlClick(skin, control))
        return;
    const std::string& name = control.Name;
    if (const int tab = IndexOfName(name, FrameSkin::PageTabs); tab >= 0) {
        ShowPage(static_cast<PageIndex>(tab));
    } else if (name == FrameSkin::Minimise) {
        showMinimized();
    } else if (name == FrameSkin::Close) {
        close();
    } else if (name == FrameSkin::Www) {
        OpenLink(services_.settings->WwwLink);
    } else if (name == FrameSkin::Help) {
        OpenLink(services_.settings->HelpLink);
    } else if (name == FrameSkin::Language) {
        PopupMenuAtControl(languageMenu_, skin, control, false);
        ResetSkinsMouse();
    }
}

void MainWindow::OpenLink(const std::string& link)
{
    // The links come from a file anyone can edit: only web addresses are handed to the desktop.
    if (IsOpenableWebLink(link))
        QDesktopServices::openUrl(QUrl(ToQString(link).trimmed(), QUrl::StrictMode));
}

void MainWindow::PageClick(PageIndex page, Skin& skin, SkinControl& control)
{
    if (actions_.CommonControlClick(skin, control))
        return;
    pageSkins_.PageOf(page).Click(skin, control);
}

void MainWindow::ShowPage(PageIndex page)
{
    if (!frameSkin_ || !pageSkins_.Placed())
        return;
    frameSkin_->SetChecked(PageTab(page), true);
    pageSkins_.BringToFront(page, isVisible());
}

void MainWindow::ResetSkinsMouse()
{
    for (Skin* skin : ExistingSkins()) {
        if (skin)
            skin->ResetMouse();
    }
}

void MainWindow::ShowBattery(const BatteryDisplay& battery)
{
    battery_ = battery;
    tray_.ShowBattery();
    if (!frameSkin_)
        return;
    // The threshold follows the profile on screen, which may have changed since the reading.
    frameSkin_->SetLevelThreshold(FrameSkin::Battery,
                                  BatteryLowThreshold(services_.profiles->Current().BatteryLowLevel));
    frameSkin_->SetLevelValue(FrameSkin::Battery, battery.level);
    frameSkin_->ShowPicture(FrameSkin::BatteryImage, skinsFolder_, BatteryImageFileName(battery.imageIndex));
}

void MainWindow::PopupMenuAtControl(QMenu& menu, Skin& skin, const SkinControl& control, bool beside)
{
    PictureWidget* image = skin.Image();
    if (!image)
        return;
    const SkinRect& r = control.MainArea.Rect;
    const QPoint anchor = beside ? QPoint(r.right + 1, r.top + 1) : QPoint(r.left + 1, r.bottom);
    menuMetrics_.minimumWidth = r.Width() - kMenuWidthAllowance;
    menuMetrics_.itemHeight = kMenuItemHeight;
    // The menu keeps its item sizes until its style changes: make it measure again.
    QEvent styleChange(QEvent::StyleChange);
    QCoreApplication::sendEvent(&menu, &styleChange);
    menu.exec(image->mapToGlobal(anchor));
}
