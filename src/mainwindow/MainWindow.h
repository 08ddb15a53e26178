#pragma once

#include "device/DeviceLinkView.h"
#include "device/ReceiverMatch.h"
#include "dialogs/AssignmentDialog.h"
#include "dialogs/MacroStore.h"
#include "dialogs/SkinMessageBox.h"
#include "mainwindow/AdvancedPage.h"
#include "mainwindow/ButtonPage.h"
#include "mainwindow/CpiPage.h"
#include "mainwindow/HomePage.h"
#include "mainwindow/MenuItemMetrics.h"
#include "mainwindow/PageHost.h"
#include "mainwindow/PageIndex.h"
#include "mainwindow/PageSkins.h"
#include "mainwindow/ProfileActions.h"
#include "mainwindow/TrayIcon.h"
#include "platform/AppFolders.h"
#include "skin/PictureWidget.h"
#include "skin/Skin.h"
#include "skin/SkinFile.h"

#include <QMenu>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class DesktopNotifications;
class PointerSettings;
class DeviceLink;
struct AppSettings;
struct ProfileSet;

inline constexpr const char* kProgramTitle = "Quilbra Wireless Gaming Mouse";

// The skin files of what the window paints first, read once at start-up: the theme comes from the
// frame's, their pictures are decoded ahead while the window is set up, and the window makes its
// first skins from them.
struct FirstShowSkins {
    SkinFile frame;
    std::optional<SkinFile> firstPage; // only when the window shows as the receiver arrives
};
FirstShowSkins ReadFirstShowSkins(const std::filesystem::path& skinsFolder, bool windowShows);
// The pictures those skins decode before the window is first on screen.
std::vector<std::filesystem::path> FirstShowPictures(const std::filesystem::path& skinsFolder,
                                                     const FirstShowSkins& skins);

// What an Apply did.
struct ApplyOutcome {
    std::optional<std::string> stopped; // where the write to the receiver stopped; none when it took all
    std::vector<FileProblem> notSaved;  // the files that could not be stored
};

// What the main window works on; everything here outlives the window.
struct MainWindowServices {
    AppFolders folders;
    AppSettings* settings = nullptr;
    ProfileSet* profiles = nullptr;
    PointerSettings* pointer = nullptr; // the desktop's pointer settings
    std::string userLocale;             // decides the language while the setting is automatic
    // Writes the current profile, storing the settings too: where the write to the receiver
    // stopped and the files that were not saved.
    std::function<ApplyOutcome()> applyProfile;
    std::function<void(const QString& message)> showError; // the program's error message box
    std::function<void()> profileSelected;                 // after the current profile changed
};

// The main window: a borderless frame skin with four page skins stacked in it, one page object
// per skin, the profile actions, the tray icon, the button-function and language menus. It hides
// to the tray when closed and ends the program only when it is asked to quit (the tray's Exit or
// a later start's exit request).
class MainWindow : public QWidget, public DeviceLinkView, public PageHost, public AssignmentDialogHost {
public:
    static constexpr int kClientWidth = 988;
    static constexpr int kClientHeight = 563;

    explicit MainWindow(MainWindowServices services);
    ~MainWindow() override;

    // The start-up steps after the instance check: profiles, skins, title, captions, icons, file
    // dialogs and the disconnected state. False when the skins are missing; the caller then tells
    // the user and ends.
    bool Startup(FirstShowSkins skins);
    bool StartupComplete() const { return startupComplete_; }
    // Start-up has shown the window or decided not to. Reading the icons in all their sizes, the
    // tray's look for its protocol and the window's shape wait for its first paint.
    void AfterFirstShowing();
    // Reads the pictures of the first page and the frame and paints them, ahead of the first
    // showing: start-up does this in the pause after the receiver arrives, from the pictures it
    // decodes ahead.
    void PrepareFirstShowing();

    void SetDeviceLink(DeviceLink* link) { link_ = link; }
    // Until the first device check, a later start's show request does nothing.
    void SetDeviceEventsEnabled(bool enabled) { deviceEventsEnabled_ = enabled; }
    bool DeviceEventsEnabled() const { return deviceEventsEnabled_; }

    // Reads the five profile files again and shows the current profile; edits not applied go.
    void ReloadProfiles();

    // The requests of a later start of the program.
    void ShowRequest();
    void ExitRequest();

    // Closing hides the window to the tray unless the program is ending.
    bool ClosingQuits() const { return closingQuits_; }

    // DeviceLinkView
    void UpdateConnectionState(bool receiverPresent) override;
    void ShowMainWindow(WindowShowOptions options) override;
    void CloseMainWindow() override { close(); }
    void ShowBattery(const BatteryDisplay& battery) override;
    void RefreshCpiLevels() override;
    void SetUiEnabled(bool enabled) override;
    // Asks in the message box; on OK stores the device's identifiers in config.ini.
    bool OfferReceiver(const HidDeviceEntry& entry) override;

    // A start without the receiver (and without "Hide"): tells the user that the program waits and
    // where, and names the devices that cannot be opened. Through the desktop's notifications,
    // else the message box.
    void TellWaitingForReceiver(const std::vector<UnopenedReceiver>& unopened);

    // PageHost
    ProfileSet& Profiles() override { return *services_.profiles; }
    AppSettings& Settings() override { return *services_.settings; }
    PointerSettings& DesktopPointer() override { return *services_.pointer; }
    const std::filesystem::path& SkinsFolder() const override { return skinsFolder_; }
    Skin* BuiltPageSkin(PageIndex page) const override { return pageSkins_.Built(page); }
    QWidget* Window() override { return this; }
    DialogAnswer ShowMessage(std::string_view skinFile, TextId message, std::optional<TextId> title,
                             std::optional<TextId> message2) override;
    DialogAnswer ShowTextMessage(std::string_view skinFile, const QString& message, const QString& message2) override;
    void PopupMenuAtControl(QMenu& menu, Skin& skin, const SkinControl& control, bool beside) override;
    void ResetSkinsMouse() override;
    QMenu& ButtonFunctionMenu() override { return buttonMenu_; }
    bool ChooseLedColor(ColorSwatch swatch) override { return cpiPage_.ChooseLedColor(swatch); }
    void SelectProfile(int index) override;
    void RefreshPages() override;
    void ApplyProfile() override;
    void CloseWindow() override { close(); }

    // Skins and pages. BuildSkins makes the frame; a page's skin is made when the page is first
    // shown.
    bool BuildSkins(const SkinFile& frame);
    void ShapeWindow();
    void FreeSkins();
    void ShowPage(PageIndex page);
    // Makes the page's skin if need be, reads its pictures back if they were let go and shows its
    // image; returns the skin, null only when the frame has no place for pages.
    Skin* ShowPageSkin(PageIndex page) { return pageSkins_.Show(page); }
    // A hidden window keeps only what its skins' controls know: every picture is read again when
    // it is shown.
    void ReleaseSkinPictures();

    // Clicks on the frame.
    void FrameSkinClick(Skin& skin, SkinControl& control);

    // The tray's "Config": shows the window.
    void OpenWindow();
    // The tray's "Exit": ends the program.
    void Quit();

    // Languages.
    void SetLanguage(int language);
    void ApplyCaptions();
    void LanguageMenuItemClick(QAction& item);

    // AssignmentDialogHost
    void HookMenuItems(QMenu& menu, const std::function<void(QAction&)>& onClick) override;
    void ShowFileProblem(const FileProblem& problem) override;
    // Tells the user of problems with their files, in the current language.
    void ShowFileProblems(const std::vector<FileProblem>& problems);
    // The skinned notice box with message, once the window's skins exist; false before.
    bool ShowNotice(const QString& message);
    void MacrosEdited(const MacroEdits& edits) override { buttonPage_.FollowMacroEdits(edits); }

    // The watch of the program in front, once it runs; the home page lists its programs.
    void SetForegroundWatch(ForegroundWatch* watch) { homePage_.SetWatch(watch); }
    HomePage& Home() { return homePage_; }

    ProfileActions& Actions() { return actions_; }
    ButtonPage& Buttons() { return buttonPage_; }
    CpiPage& Cpi() { return cpiPage_; }
    Skin* FrameSkin() const { return frameSkin_.get(); }
    QMenu& LanguageMenu() { return languageMenu_; }
    TrayIcon& Tray() { return tray_; }
    SkinMessageBox& MessageBox() { return *messageBox_; }
    SkinMessageBox& WaitingBox() { return *waitingBox_; }
    AssignmentDialog& Assignment();

protected:
    void closeEvent(QCloseEvent* event) override; // FormClose
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void CenterOnScreen();
    void PrepareFrame(Skin& skin);
    void HookMenus();
    void PageClick(PageIndex page, Skin& skin, SkinControl& control);
    void OpenLink(const std::string& link);
    void ApplyMenuCaptions();
    void MarkLanguageInUse();
    void ApplySkinCaptions();
    // LoadProfiles for all five, telling the user of working files that could not be used or were
    // set aside.
    void LoadProfileFiles();
    void CloseDialogs();
    void CheckProfile(Skin& skin, int index);
    // The frame marks the profiles that have a program tied to them.
    void MarkTiedProfiles();
    void RestoreShownSkins();
    void ReadShownPictures();
    std::vector<std::filesystem::path> PicturesToRestore() const;
    std::array<Skin*, 1 + kPageCount> ExistingSkins() const;

    MainWindowServices services_;
    std::filesystem::path skinsFolder_;
    MenuItemMetrics menuMetrics_;
    ProfileActions actions_;
    HomePage homePage_;
    ButtonPage buttonPage_;
    AdvancedPage advancedPage_;
    CpiPage cpiPage_;

    PictureWidget* framePicture_;
    std::unique_ptr<Skin> frameSkin_;
    PageSkins pageSkins_;
    // Lets the pictures go once the window is hidden, after the events that hid it.
    QTimer releaseTimer_;

    TrayIcon tray_;
    QMenu buttonMenu_;
    QMenu languageMenu_;
    std::unique_ptr<SkinMessageBox> messageBox_;
    std::unique_ptr<SkinMessageBox> waitingBox_;    // what a start without the receiver waits for
    DesktopNotifications* notifications_ = nullptr; // made on first use, a child of the window
    MacroStore macros_;
    std::unique_ptr<AssignmentDialog> assignmentDialog_;

    DeviceLink* link_ = nullptr;
    BatteryDisplay battery_;
    bool closingQuits_ = false;
    bool startupComplete_ = false;
    bool deviceEventsEnabled_ = false;
    // Closed while there is no tray to hide in: minimised, and fresh from the files when it
    // comes back, as a window shown from the tray would be.
    bool closedToTaskbar_ = false;
    // The profiles as the last OK or Apply sent them, while their files could not be saved: a
    // reshow shows these instead of the older files.
    std::optional<ProfileSet> unsavedProfiles_;
};
