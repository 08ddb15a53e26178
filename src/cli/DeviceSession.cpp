/*
 * Builds the single device session of the process on the first call to DeviceSession::Get. It
 * creates the Qt application first, then the folders and settings. Next comes either a virtual HID
 * controller with a plugged-in VirtualReceiver and null pointer settings, or hidapi with the
 * desktop's pointer settings. Last come DeviceReports, a WatchedReports wrapper and the
 * DeviceLink. Receiver reports flow from the link through WatchedReports, which shows each one to
 * reportWatcher, and then to DeviceReports. CliDeviceView turns connection and battery updates
 * into a removal note and the batteryShown callback.
 */
#include "DeviceSession.h"

#include "CliError.h"
#include "CliSupport.h"
#include "RunningProgram.h"

#include "device/HidapiController.h"
#include "device/VirtualHidController.h"
#include "device/VirtualReceiver.h"

#include <iostream>
#include <stdexcept>

namespace {

// Shows every report to the watcher, then passes it on.
class WatchedReports final : public DeviceReportHandler {
public:
    // Keeps a reference to the session's std::function rather than a copy, so later assignments to
    // reportWatcher take effect without rebuilding the chain.
    WatchedReports(DeviceReportHandler& inner, const std::function<void(const InputReportData&)>& watcher)
        : inner_(inner), watcher_(watcher)
    {
    }
    void HandleDeviceReport(const InputReportData& report) override
    {
        // An empty watcher is skipped, and the report still reaches the inner handler.
        if (watcher_)
            watcher_(report);
        inner_.HandleDeviceReport(report);
    }
    // Connection events pass straight through; the watcher sees only reports.
    void ReceiverConnected() override { inner_.ReceiverConnected(); }
    void ReceiverLost() override { inner_.ReceiverLost(); }

private:
    DeviceReportHandler& inner_;
    const std::function<void(const InputReportData&)>& watcher_;
};

VirtualReceiverOptions ParseOptions(const std::string& text)
{
    try {
        return ParseVirtualReceiverOptions(text);
    } catch (const std::invalid_argument& e) {
        // A malformed --virtual-receiver value becomes a CliError with exit code 2 instead of an
        // unhandled exception.
        throw CliError(e.what(), 2);
    }
}

} // namespace

void CliDeviceView::UpdateConnectionState(bool receiverPresent)
{
    // The message is printed only when the receiver is gone and reporting is on; apply turns
    // reporting off while it writes.
    if (!receiverPresent && reportRemoval)
        std::cerr << "quilbra-mousectl: the receiver was removed\n";
}

void CliDeviceView::ShowBattery(const BatteryDisplay& battery)
{
    if (batteryShown)
        batteryShown(battery);
}

DeviceSession& DeviceSession::Get(const CliOptions& options)
{
    // A function-local static, so only the first call's options build the session. Options passed
    // on later calls are ignored.
    static DeviceSession session(options);
    return session;
}

// Members start in declaration order, and appMade_ is declared first, so the comma expression
// creates the application before the folders and settings. settings is loaded from the folders
// that were just chosen.
DeviceSession::DeviceSession(const CliOptions& options)
    : appMade_((EnsureCliApplication(), true)), folders(CliFolders(options)), settings(LoadSettings(folders))
{
    const ReceiverIdentity identity = ConfiguredIdentity(settings);
    if (options.virtualReceiver) {
        auto virtualHid = std::make_unique<VirtualHidController>();
        const VirtualReceiverOptions receiverOptions = ParseOptions(*options.virtualReceiver);
        // The controller owns the receiver after Plug, as the header notes, so this raw pointer
        // only observes it.
        virtualReceiver = new VirtualReceiver(receiverOptions, receiverOptions.IdentityOr(identity));
        virtualHid->Plug(virtualReceiver);
        hid = std::move(virtualHid);
        // The emulated receiver must not change the desktop this runs on.
        pointer = std::make_unique<NullPointerSettings>();
    } else {
        hid = std::make_unique<HidapiController>();
        pointer = CreateDesktopPointerSettings();
    }
    // Built in this order because WatchedReports wraps DeviceReports, and the link hands its
    // reports to that wrapper.
    reports = std::make_unique<DeviceReports>(settings, profiles, folders.UserData, view);
    watchedReports_ = std::make_unique<WatchedReports>(*reports, reportWatcher);
    link = std::make_unique<DeviceLink>(*hid, identity, view, *watchedReports_);
}

// The tool has nothing on screen to keep answering: the pause after the receiver arrives runs in
// line, so its commands and reports keep the order and timing they had.
bool DeviceSession::Connect()
{
    link->FirstDeviceCheck(ArrivalPause::InLine);
    return link->IsReceiverPresent();
}
