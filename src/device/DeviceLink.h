#pragma once

#include "device/CommandOutcome.h"
#include "device/CommandReport.h"
#include "device/DeviceReportHandler.h"
#include "device/HidController.h"
#include "device/ReceiverMatch.h"
#include "platform/SteadyTimer.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <vector>

class DeviceLinkView;

// How the first device check spends the pause after a receiver arrives.
enum class ArrivalPause {
    InLine, // before FirstDeviceCheck returns: for a caller with nothing on screen to answer
    Timed,  // on the timer, as for any later arrival; ArrivalFinished tells its end
};

// Finds and holds the receiver, and sends it commands one at a time, each waiting for its
// acknowledgement in a nested event loop. Lives on the UI thread.
class DeviceLink : public QObject {
    Q_OBJECT

public:
    static constexpr int kDefaultAckTimeoutMs = 3000;
    static constexpr int kSettleTimeMs = 100;
    static constexpr int kDevThreadSleepTimeMs = 100;

    // Told of every command written: the report and whether it was acknowledged.
    using CommandObserver = std::function<void(const CommandReport& report, bool acknowledged)>;

    DeviceLink(HidController& hid, const ReceiverIdentity& identity, DeviceLinkView& view, DeviceReportHandler& reports,
               QObject* parent = nullptr);

    bool MatchReceiver(const HidDeviceEntry& device) const;
    const ReceiverIdentity& Identity() const { return identity_; }
    // Devices with the configured identifiers or the receiver's signature that cannot be opened.
    std::vector<UnopenedReceiver> UnopenedReceivers() const;
    void OnDeviceChange();
    // Turns device events on and looks for the receiver; the window is told of one after the pause.
    void FirstDeviceCheck(ArrivalPause pause);
    void OnDeviceData(HidDevice* device, quint8 reportId, const QByteArray& data);
    bool IsReceiverPresent() const;
    // A receiver was claimed and the pause before the window hears of it has not ended yet.
    bool ArrivalPending() const { return arrivalPause_.isActive(); }

    // True when the command was written completely and acknowledged.
    bool SendCommand(std::uint8_t code, std::uint8_t a1 = 0, std::uint8_t a2 = 0, std::uint8_t a3 = 0,
                     std::uint8_t a4 = 0, std::uint8_t a5 = 0);
    bool SendCommand(const Command& command);

    HidDevice* Receiver() const { return receiver_; }
    const Command& LastCommand() const { return lastCommand_; }
    // How the last command ended; set before the command observer is told.
    const CommandOutcome& LastOutcome() const { return lastOutcome_; }
    bool WaitingAck() const { return waitingAck_; }

    // Start-up gates device events until its first device check; "Hide" clears ShowOnConnect.
    void SetDeviceEventsEnabled(bool enabled) { deviceEventsEnabled_ = enabled; }
    void SetShowOnConnect(bool show) { showOnConnect_ = show; }
    bool ShowOnConnect() const { return showOnConnect_; }
    void SetTerminating(bool terminating) { terminating_ = terminating; }
    void SetAckTimeoutMs(int ms) { ackTimeoutMs_ = ms; }
    void SetCommandObserver(CommandObserver observer) { observer_ = std::move(observer); }

signals:
    // The window has been told of a receiver that arrived, once its pause ended.
    void ArrivalFinished();

private:
    void ClaimReceiver();
    void FinishArrival();
    void AwaitArrival();
    bool HeldForArrival(std::function<void()> event);
    void OfferSignatureReceiver();
    bool Write(const CommandReport& report);
    bool WaitForAck();
    CommandOutcome::Kind WaitEnd() const;
    void Settle();
    void RestartTimer(int intervalMs);
    bool Terminating() const;

    HidController& hid_;
    ReceiverIdentity identity_;
    DeviceLinkView& view_;
    DeviceReportHandler& reports_;
    HidDevice* receiver_ = nullptr;
    InputReportData inputReport_{};
    Command lastCommand_{};
    CommandOutcome lastOutcome_;
    const HidDevice* awaitedReceiver_ = nullptr; // the receiver the last command was written to
    bool waitingAck_ = false;
    bool sending_ = false;
    QTimer arrivalPause_; // the pause after a receiver is claimed; the UI thread runs on meanwhile
    std::vector<std::function<void()>> heldEvents_; // the device's events during that pause
    // Ends the wait for an acknowledgement and the settle time. Qt's timers would end every settle
    // time up to a millisecond late.
    SteadyTimer waitTimer_;
    int ackTimeoutMs_ = kDefaultAckTimeoutMs;
    bool deviceEventsEnabled_ = false;
    bool showOnConnect_ = true;
    bool terminating_ = false;
    bool offering_ = false;
    std::vector<ReceiverIdentity> declined_; // signature devices the user did not take, this run
    CommandObserver observer_;
};
