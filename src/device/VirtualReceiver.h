#pragma once

#include "device/DeviceReportHandler.h"
#include "device/HidDeviceEntry.h"
#include "device/ReceiverMatch.h"
#include "device/ReceiverState.h"
#include "device/VirtualReceiverOptions.h"
#include "platform/SteadyTimer.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The receiver, emulated on the UI thread: it acknowledges each command after the configured
// latency, keeps what the commands set, sends battery and CPI-level reports, and injects faults.
class VirtualReceiver : public QObject {
    Q_OBJECT

public:
    VirtualReceiver(const VirtualReceiverOptions& options, const ReceiverIdentity& identity,
                    std::string path = "virtual:receiver", QObject* parent = nullptr);

    HidDeviceEntry Entry() const;
    bool IsPluggedIn() const { return pluggedIn_; }
    const ReceiverState& State() const { return state_; }
    int CommandsReceived() const { return commandCount_; }

    // Bytes taken, or -1 once removed.
    int Write(std::span<const std::uint8_t> report);

    // The program opened or closed it: the scheduled reports run only while it is open.
    void Open();
    void Close();

    // A report the receiver sends on its own (battery, CPI level): first two data bytes.
    void SendReport(std::uint8_t kind, std::uint8_t value);
    void Unplug();

signals:
    void InputReport(quint8 reportId, QByteArray data);
    void Removed();

private:
    // Something the receiver does later: send a report, or go away.
    struct Pending {
        SteadyTimer::Clock::time_point due;
        bool removal = false;
        InputReportData report{};
    };

    void Acknowledge(std::uint8_t code, std::span<const std::uint8_t> arguments, int afterMs);
    void SendScheduledReports();
    void Deliver(const InputReportData& report, int afterMs);
    void Schedule(const Pending& pending);
    void RunDue();
    void Run(const Pending& pending);

    VirtualReceiverOptions options_;
    ReceiverIdentity identity_;
    std::string path_;
    ReceiverState state_;
    QTimer reportTimer_;
    int commandCount_ = 0;
    bool pluggedIn_ = true;
    bool open_ = false;
    bool chargingSent_ = false;
    // Kept by deadline on the steady clock, so that an answer is late by no more than the
    // thread's wake-up, as a real receiver's would be.
    std::vector<Pending> pending_;  // in the order they fall due
    SteadyTimer dueTimer_;
};
