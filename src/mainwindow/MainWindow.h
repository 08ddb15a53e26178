#pragma once

#include "device/DeviceLinkView.h"
#include "mainwindow/MenuItemMetrics.h"
#include "mainwindow/PageHooks.h"
#include "mainwindow/PageTable.h"
#include "platform/AppFolders.h"
#include "dialogs/SkinMessageBox.h"
#include "skin/PictureWidget.h"
#include "skin/Skin.h"

#include <QIcon>
#include <QMenu>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>

class DeviceLink;
class QSystemTrayIcon;
struct AppSettings;
struct ProfileSet;

inline constexpr const char* kProgramTitle = "Quilbra Wireless Gaming Mouse";

// What the main window works on; everything here outlives the window.
struct MainWindowServices {
    AppFolders folders;
    AppSettings* settings = nullptr;
    ProfileSet* profiles = nullptr;
    std::string userLocale;                // decides the language while the setting is automatic
    std::function<void()> applyProfile;    // writes the current profile, storing the settings too
};

// Chooses the file of a profile to load (save = false) or to save to; empty when cancelled.
using ProfileFileChooser = std::function<QString(QWidget* parent, bool save, const QString& folder)>;

// The main window: a borderless frame skin with four page skins stacked in it, the tray icon and
// its menu, the button-function and language menus. It hides to the tray when closed and ends the
// program only when it is asked to quit (the tray's Exit or a later start's exit request).
class MainWindow : public QWidget, public DeviceLinkView {
public:
    static constexpr int ClientWidth = 988;
    static constexpr int ClientHeight = 563;

    explicit MainWindow(MainWindowServices services);
    ~MainWindow() override;

    // The start-up steps after the instance check: profiles, skins, title, captions, icons, file
    // dialogs and the disconnected state. False when the skins are missing; the caller then tells
    // the user and ends.
    bool Startup();
    bool StartupComplete() const { return startupComplete_; }

    void SetDeviceLink(DeviceLink* link) { link_ = link; }
    // Until the first device check, a later start's show request does nothing.
    void SetDeviceEventsEnabled(bool enabled) { deviceEventsEnabled_ = enabled; }
    bool DeviceEventsEnabled() const { return deviceEventsEnabled_; }

    // The requests of a later start of the program.
    void ShowRequest();
    void ExitRequest();

    // Closing hides the window to the tray unless the program is ending.
    bool ClosingQuits() const { return closingQuits_; }

    // DeviceLinkView
    void UpdateConnectionState(bool receiverPresent) override;
    void ShowMainWindow(bool show, bool reload) override;
    void CloseMainWindow() override { close(); }
    void ShowBattery(const BatteryDisplay& battery) override;
    void RefreshCpiLevels() override;
    void SetUiEnabled(bool enabled) override;

    // Skins and pages.
    bool BuildSkins();
    void FreeSkins();
    void ShowPage(int index);
    void ResetSkinsMouse();
    void SelectProfile(int index);
    void RefreshPages();
    void PopupMenuAtControl(QMenu& menu, Skin& skin, const SkinControl& control, bool beside);

    // Click handlers.
    void ConfigSkinClick(Skin& skin, SkinControl& control);
    void HomePageClick(Skin& skin, SkinControl& control);
    // True when the click was one of the controls every skin shares and needs nothing more.
    bool CommonControlClick(Skin& skin, SkinControl& control);

    // Tray.
    void ConfigClick();
    void ExitClick();
    // A double-click on the tray icon.
    void TrayIconActivated();

    // Languages.
    void SetLanguage(int language);
    void ApplyCaptions();
    void ApplyCommonCaptions(Skin& skin);
    void LanguageMenuItemClick(QAction& item);

    // The question or notice box over this window; SkinMessageOk or SkinMessageCancel.
    int ShowMessage(std::string_view skinFile, int messageText, int titleText, int message2Text);

    PageHooks& Hooks() { return hooks_; }
    void SetProfileFileChooser(ProfileFileChooser chooser) { chooseProfileFile_ = std::move(chooser); }

    Skin* ConfigSkin() const { return configSkin_.get(); }
    Skin* PageSkin(int index) const;
    QMenu& TrayMenu() { return trayMenu_; }
    QMenu& ButtonFunctionMenu() { return buttonMenu_; }
    QMenu& LanguageMenu() { return languageMenu_; }
    QSystemTrayIcon* TrayIcon() const { return tray_; }
    SkinMessageBox& MessageBox() { return *messageBox_; }
    const std::filesystem::path& SkinsFolder() const { return skinsFolder_; }
    // The folder the profile file dialogs open in, and their filter.
    QString ProfileFolder() const;
    static QString ProfileFileFilter();

protected:
    void closeEvent(QCloseEvent* event) override;  // FormClose
    void changeEvent(QEvent* event) override;

private:
    void CreateTray();
    void LoadIcons();
    void CenterOnScreen();
    void PrepareButtonPage(Skin& skin);
    void PrepareAdvPage(Skin& skin);
    void PrepareDpiPage(Skin& skin);
    void PrepareFrame(Skin& skin);
    void HookMenus();
    void PageClick(int page, Skin& skin, SkinControl& control);
    void ConfirmReset(int titleText, int messageText, int profileIndex);
    void LoadProfileFile();
    void SaveProfileFile();
    void OpenLink(const std::string& link);
    void ApplyMenuCaptions();
    void ApplySkinCaptions();
    void ReloadProfiles();
    void CloseDialogs();
    std::array<Skin*, 1 + PageCount> ExistingSkins() const;
    static void RunHook(const std::function<void()>& hook);

    MainWindowServices services_;
    std::filesystem::path skinsFolder_;
    PageHooks hooks_;
    MenuItemMetrics menuMetrics_;

    PictureWidget* imageConfig_;
    std::array<PictureWidget*, PageCount> pageImages_{};
    std::unique_ptr<Skin> configSkin_;
    std::array<std::unique_ptr<Skin>, PageCount> pageSkins_;

    QMenu trayMenu_;
    QAction* configItem_ = nullptr;
    QAction* exitItem_ = nullptr;
    QMenu buttonMenu_;
    QMenu languageMenu_;
    QSystemTrayIcon* tray_ = nullptr;  // none on a desktop without a system tray
    QIcon connectedIcon_;
    QIcon disconnectedIcon_;
    std::unique_ptr<SkinMessageBox> messageBox_;
    ProfileFileChooser chooseProfileFile_;

    DeviceLink* link_ = nullptr;
    BatteryDisplay battery_;
    bool closingQuits_ = false;
    bool startupComplete_ = false;
    bool deviceEventsEnabled_ = false;
    // Closed while there is no tray to hide in: minimised, and fresh from the files when it
    // comes back, as a window shown from the tray would be.
    bool closedToTaskbar_ = false;
};
