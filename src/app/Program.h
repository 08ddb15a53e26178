#pragma once

#include "app/CommandLine.h"
#include "app/GameProfileSwitcher.h"
#include "app/InstanceCheck.h"
#include "app/MouseControl.h"
#include "app/ObservedDeviceView.h"
#include "device/DeviceLink.h"
#include "device/DeviceReports.h"
#include "device/HidController.h"
#include "device/ProfileWriteQueue.h"
#include "device/ProfileWriter.h"
#include "device/VirtualReceiverOptions.h"
#include "mainwindow/MainWindow.h"
#include "platform/AppFolders.h"
#include "platform/PointerSettings.h"
#include "platform/SingleInstance.h"
#include "profiles/AppSettings.h"
#include "profiles/ProfileSet.h"
#include "skin/SkinImageFile.h"

#include <QString>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class BatteryNotices;
class MouseBusService;
class VirtualHidController;
class VirtualReceiver;

// The names the desktop shows for the program (window lists, dialogs without a title) and the
// launcher it matches the program's windows with.
void SetApplicationIdentity();

struct StartupOptions {
    // Where the skins, icons and "config-set.ini" are; empty = found from the executable.
    std::filesystem::path programData;
    // The folder of the instance lock and socket; empty = the user's runtime folder.
    QString runtimeFolder;
    InstanceCheckOptions instanceCheck;
    // Tells the user why start-up ended (a malformed setting, a bad option, missing skins), besides
    // the line on standard error.
    std::function<void(const QString& message)> showError;
    // The desktop's pointer settings; null = the backend for this desktop.
    std::unique_ptr<PointerSettings> pointerSettings;
    // The bus the program offers itself on; empty = the user's session bus.
    QString busAddress;
    // What tells the program which program is in front; null = the watch for this desktop.
    std::unique_ptr<ForegroundWatch> foregroundWatch;
};

// quilbra-mouse from its arguments to the running message loop: settings, the single-instance
// check, profiles, the main window, the receiver link, the session-bus interface and the first
// device check.
class Program : public MouseControl {
public:
    static constexpr int kRunMessageLoop = -1;

    Program(std::vector<std::string> arguments, StartupOptions options = {});
    ~Program() override;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Everything before the message loop. kRunMessageLoop when the program goes on, else the exit
    // code to end with at once.
    int Start();

    MainWindow* Window() const { return window_.get(); }
    DeviceLink* Link() const { return link_.get(); }
    // The emulated receiver of --virtual-receiver, or null.
    VirtualReceiver* Receiver() const { return virtualReceiver_; }
    VirtualHidController* VirtualHid() const { return virtualHid_; }
    const AppFolders& Folders() const { return folders_; }
    AppSettings& Settings() { return settings_; }
    ProfileSet& Profiles() { return profiles_; }
    PointerSettings& Pointer() { return *options_.pointerSettings; }
    ProfileWriteQueue& WriteQueue() { return writeQueue_; }
    // Both null until the window's first paint (or, for a window not shown at start, the first
    // turn of the message loop).
    ForegroundWatch* Watch() const { return watch_.get(); }
    GameProfileSwitcher* Switcher() const { return switcher_.get(); }

    // MouseControl, for the session bus.
    bool ReceiverPresent() const override;
    int CurrentProfile() const override { return profiles_.CurrentProfileIndex; }
    BatteryDisplay Battery() const override;
    void SelectProfile(int index) override;
    ApplyResult ApplyProfile(int index) override;
    void ReloadProfiles() override;
    void ShowWindow() override;

private:
    int StartUp();
    int Fail(const QString& message);
    void CreateHidController();
    void CreateMainWindow();
    void ConnectInstanceRequests();
    void FirstDeviceCheck();
    void AfterFirstShowing();
    void OfferOnBus();
    ApplyOutcome WriteCurrentProfile();
    ApplyOutcome Write(const DeviceLink::CommandObserver& observe = {});
    void ShowVirtualReceiver() const;
    void StartWatch();
    void WearProfile(int index);

    std::vector<std::string> arguments_;
    StartupOptions options_;
    CommandLine commandLine_;
    std::optional<VirtualReceiverOptions> receiverOptions_;
    AppFolders folders_;
    AppSettings settings_;
    ProfileSet profiles_;
    std::unique_ptr<SingleInstance> instance_;
    // The pictures of the window's first showing, decoded ahead and kept until it shows.
    std::unique_ptr<SkinImageCache> firstShowCache_;
    std::unique_ptr<SkinImagePreload> firstShowPictures_;
    std::unique_ptr<HidController> hid_;
    VirtualHidController* virtualHid_ = nullptr;
    VirtualReceiver* virtualReceiver_ = nullptr;
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<ObservedDeviceView> view_;
    std::unique_ptr<DeviceReports> reports_;
    std::unique_ptr<DeviceLink> link_;
    std::unique_ptr<ProfileWriter> writer_;
    ProfileWriteQueue writeQueue_;
    QString busConnectionName_;
    std::unique_ptr<MouseBusService> bus_;
    std::unique_ptr<BatteryNotices> batteryNotices_;
    std::unique_ptr<ForegroundWatch> watch_;
    std::unique_ptr<GameProfileSwitcher> switcher_;
};
