#include "mainwindow/MainWindow.h"

#include "device/BatteryGauge.h"
#include "dialogs/FileProblemText.h"
#include "i18n/Captions.h"
#include "i18n/LangText.h"
#include "mainwindow/ButtonFunctionMenu.h"
#include "mainwindow/QtText.h"
#include "mainwindow/SkinPreparation.h"
#include "mainwindow/WebLink.h"
#include "platform/Memory.h"
#include "profiles/AppSettings.h"
#include "profiles/ProfileSet.h"
#include "skin/SkinFile.h"
#include "skin/SkinImageFile.h"
#include "skin/SkinPath.h"
#include "skinnames/DialogSkins.h"
#include "skinnames/MenuCaptions.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QUrl>

#include <utility>


namespace {

constexpr int kMenuItemHeight = 19;
constexpr int kMenuWidthAllowance = 19;
constexpr int kVersionFontSize = 6;
constexpr int kTabFontSize = 10;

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
    for (std::unique_ptr<Skin>& page : pageSkins_)
        page.reset();
    configSkin_.reset();
    pageOrigin_.reset();
}

bool MainWindow::BuildSkins(const SkinFile& frame, Skin::Pictures pictures)
{
    FreeSkins();
    configSkin_ = std::make_unique<Skin>(
        skinsFolder_, frame, 0, 0, this, imageConfig_,
        [this](Skin& skin, SkinControl& control) { ConfigSkinClick(skin, control); }, pictures);
    configSkin_->ApplyWindowShape(kShapeTransparent);
    if (SkinControl* origin = configSkin_->FindButton(FrameSkin::PagePosition)) {
        pageOrigin_ = SkinPoint{origin->MainArea.Rect.left, origin->MainArea.Rect.top};
        origin->Visible = false;
    }
    PrepareFrame(*configSkin_);
    return configSkin_ && pageOrigin_;
}

Skin* MainWindow::ShowPageSkin(PageIndex page)
{
    std::unique_ptr<Skin>& skin = pageSkins_[Slot(page)];
    if (!skin && pageOrigin_)
        MakePageSkin(page);
    else if (skin)
        skin->RestorePictures();
    if (skin)
        pageImages_[Slot(page)]->show();
    return skin.get();
}

// The page comes up as if it had been there all along: prepared, in the current language, on
// the current profile.
void MainWindow::MakePageSkin(PageIndex page)
{
    // Pictures that several controls of the page use are read once.
    const SkinImageCache pictures;
    std::unique_ptr<Skin>& skin = pageSkins_[Slot(page)];
    skin = std::make_unique<Skin>(skinsFolder_, PageSkinFile(page), pageOrigin_->x, pageOrigin_->y, this,
                                  pageImages_[Slot(page)],
                                  [this, page](Skin& s, SkinControl& control) { PageClick(page, s, control); });
    Page& handler = PageOf(page);
    handler.Prepare(*skin);
    handler.ApplyCaptions(*skin);
    CheckProfile(*skin, services_.profiles->CurrentProfileIndex);
    handler.Refresh();
    for (PageIndex other : kAllPages) {
        if (other != page)
            PageOf(other).RefreshOnOtherPages();
    }
    // Checking a control leaves it pressed; the window clears that once its pages are refreshed.
    skin->ResetMouse();
    skin->PaintAll();
}

SkinFile MainWindow::PageSkinFile(PageIndex page)
{
    if (page == kFirstPage && firstPageFile_)
        return *std::exchange(firstPageFile_, std::nullopt);
    return ReadSkinFile(SkinFilePath(skinsFolder_, kPageSkinFiles[Slot(page)]));
}

void MainWindow::ReleaseSkinPictures()
{
    for (Skin* skin : ExistingSkins()) {
        if (skin)
            skin->ReleasePictures();
    }
    for (PageIndex page : kAllPages) {
        if (BuiltPageSkin(page))
            pageImages_[Slot(page)]->hide();
    }
    ReturnFreedMemory();
}

void MainWindow::RestoreShownSkins()
{
    releaseTimer_.stop();
    const SkinImageCache pictures;
    const SkinImagePreload decoded(PicturesToRestore());
    if (configSkin_)
        configSkin_->RestorePictures();
    if (!frontPage_)
        return;
    if (Skin* skin = ShowPageSkin(*frontPage_))
        skin->BringToFront();
}

// In the order they are read, the frame's first: this thread and the decoder start from both ends.
std::vector<std::filesystem::path> MainWindow::PicturesToRestore() const
{
    std::vector<std::filesystem::path> pictures;
    for (const Skin* skin : {configSkin_.get(), frontPage_ ? BuiltPageSkin(*frontPage_) : nullptr}) {
        if (skin) {
            const std::vector<std::filesystem::path> paths = skin->PicturesToRestore();
            pictures.insert(pictures.end(), paths.begin(), paths.end());
        }
    }
    return pictures;
}

Page& MainWindow::PageOf(PageIndex page)
{
    switch (page) {
    case PageIndex::Home: return homePage_;
    case PageIndex::Buttons: return buttonPage_;
    case PageIndex::Advanced: return advancedPage_;
    case PageIndex::Cpi: break;
    }
    return cpiPage_;
}

void MainWindow::PrepareFrame(Skin& skin)
{
    GroupCounter groups;
    SetupCommonControls(skin, groups);
    skin.MakeToggleList(FrameSkin::PageTabs, groups.Next());
    const AppSettings& settings = *services_.settings;
    skin.MakeLevel(FrameSkin::Battery, settings.BatteryLowMark, settings.BatteryHighMark, battery_.level, 0, true,
                   false);
    skin.MakePicture(FrameSkin::BatteryImage);
    MakeLabel(skin, FrameSkin::Language, LabelAlign::Left, false);
    skin.SetText(FrameSkin::Version, QString(), {.fontSize = kVersionFontSize, .colour = kWhite, .disable = true});
    MakeLabel(skin, FrameSkin::Status, LabelAlign::Left, true);
    MakeLabels(skin, FrameSkin::ProfileGameMarks, LabelAlign::Centre, true);
    for (std::string_view tab : FrameSkin::PageTabs) {
        skin.SetText(tab, QString(),
                     {.align = LabelAlign::Centre, .fontSize = kTabFontSize, .colour = kWhite});
    }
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

void MainWindow::ShowFileProblem(const FileProblem& problem)
{
    ShowFileProblems({problem});
}

void MainWindow::ShowFileProblems(const std::vector<FileProblem>& problems)
{
    if (problems.empty() || !services_.showError)
        return;
    services_.showError(ToQString(FileProblemsText(problems, [](TextId id) { return LangText(id); })));
}

bool MainWindow::ShowNotice(const QString& message)
{
    if (!messageBox_ || !configSkin_)
        return false;
    const auto text = [](TextId id) { return ToQString(LangText(id)); };
    const SkinMessageTexts texts{text(TextId::Warning), text(TextId::Ok), text(TextId::Cancel)};
    ShowSkinMessage(*messageBox_, MessageBoxSkin::NoticeFile, message, QString(), QString(), texts);
    return true;
}

void MainWindow::ConfigSkinClick(Skin& skin, SkinControl& control)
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
    PageOf(page).Click(skin, control);
}

DialogAnswer MainWindow::ShowMessage(std::string_view skinFile, TextId message, std::optional<TextId> title,
                                     std::optional<TextId> message2)
{
    const auto text = [](std::optional<TextId> id) { return id ? ToQString(LangText(*id)) : QString(); };
    const SkinMessageTexts texts{text(TextId::Warning), text(TextId::Ok), text(TextId::Cancel)};
    return ShowSkinMessage(*messageBox_, skinFile, text(message), text(title), text(message2), texts);
}

DialogAnswer MainWindow::ShowTextMessage(std::string_view skinFile, const QString& message, const QString& message2)
{
    const auto text = [](TextId id) { return ToQString(LangText(id)); };
    const SkinMessageTexts texts{text(TextId::Warning), text(TextId::Ok), text(TextId::Cancel)};
    return ShowSkinMessage(*messageBox_, skinFile, message, QString(), message2, texts);
}

void MainWindow::SelectProfile(int index)
{
    if (!configSkin_ || index < 0 || index >= static_cast<int>(CommonControls::Profiles.size()))
        return;
    for (Skin* skin : ExistingSkins()) {
        if (skin)
            CheckProfile(*skin, index);
    }
    services_.profiles->CurrentProfileIndex = index;
    RefreshPages();
    if (services_.profileSelected)
        services_.profileSelected();
}

void MainWindow::CheckProfile(Skin& skin, int index)
{
    if (index < 0 || index >= static_cast<int>(CommonControls::Profiles.size()))
        return;
    const std::string_view control = CommonControls::Profiles[static_cast<std::size_t>(index)];
    if (!skin.IsChecked(control))
        skin.SetChecked(control, true);
}

void MainWindow::RefreshPages()
{
    ShowBattery(battery_);
    // Also the pages not made yet: what they show elsewhere (the LED colour) stays current.
    for (PageIndex page : {PageIndex::Cpi, PageIndex::Advanced, PageIndex::Buttons, PageIndex::Home})
        PageOf(page).Refresh();
    MarkTiedProfiles();
}

void MainWindow::MarkTiedProfiles()
{
    if (!configSkin_)
        return;
    for (std::size_t i = 0; i < FrameSkin::ProfileGameMarks.size(); ++i) {
        const bool tied = !services_.profiles->Profiles[i].GameExePath.Get().empty();
        configSkin_->SetCaption(FrameSkin::ProfileGameMarks[i], tied ? QStringLiteral("\u25C6") : QString());
    }
}

void MainWindow::ShowPage(PageIndex page)
{
    if (!configSkin_ || !pageOrigin_)
        return;
    configSkin_->SetChecked(PageTab(page), true);
    frontPage_ = page;
    // A hidden window makes or reads its page when it is shown.
    Skin* skin = isVisible() ? ShowPageSkin(page) : BuiltPageSkin(page);
    if (skin)
        skin->BringToFront();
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
    ShowTrayToolTip();
    if (!configSkin_)
        return;
    // The threshold follows the profile on screen, which may have changed since the reading.
    configSkin_->SetLevelThreshold(FrameSkin::Battery,
                                   BatteryLowThreshold(services_.profiles->Current().BatteryLowLevel));
    configSkin_->SetLevelValue(FrameSkin::Battery, battery.level);
    configSkin_->ShowPicture(FrameSkin::BatteryImage, skinsFolder_, BatteryImageFileName(battery.imageIndex));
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

void MainWindow::SetLanguage(int language)
{
    AppSettings& settings = *services_.settings;
    if (!::SetLanguage(settings.LanguageIndex, language, services_.userLocale))
        return;
    ApplyCaptions();
    SaveLanguageSetting(settings, services_.folders.UserData);
}

void MainWindow::LanguageMenuItemClick(QAction& item)
{
    SetLanguage(item.data().toInt());
    // The menu took the mark off an item chosen again.
    MarkLanguageInUse();
    // The buttons' captions name their functions in the language.
    if (BuiltPageSkin(PageIndex::Buttons))
        buttonPage_.Refresh();
}

void MainWindow::ApplyCaptions()
{
    ApplyMenuCaptions();
    ApplySkinCaptions();
}

void MainWindow::ApplyMenuCaptions()
{
    for (const CaptionBinding& caption : kMenuCaptions) {
        QAction* item = FindMenuItem(trayMenu_, caption.control);
        if (!item)
            item = FindMenuItem(buttonMenu_, caption.control);
        if (item)
            item->setText(ToQString(LangText(caption.text)));
    }
    ShowTrayToolTip();
    // Every language is listed in its own script, whichever one is current.
    for (const LanguageMenuItem& language : kLanguageMenuItems) {
        if (QAction* item = FindMenuItem(languageMenu_, language.item))
            item->setText(ToQString(LanguageName(language.language)));
    }
    MarkLanguageInUse();
}

// The stored language carries the mark; while the choice is automatic no item does.
void MainWindow::MarkLanguageInUse()
{
    for (QAction* item : languageMenu_.actions())
        item->setChecked(item->data().toInt() == services_.settings->LanguageIndex);
}

void MainWindow::ApplySkinCaptions()
{
    if (configSkin_) {
        ApplyTableCaptions(*configSkin_, FrameSkin::File);
        configSkin_->SetCaption(FrameSkin::Version, ToQString(VersionCaption()));
        configSkin_->PaintAll();
    }
    for (PageIndex page : kAllPages) {
        if (Skin* skin = BuiltPageSkin(page)) {
            PageOf(page).ApplyCaptions(*skin);
            skin->PaintAll();
        }
    }
}
