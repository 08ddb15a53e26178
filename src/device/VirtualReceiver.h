#pragma once

#include "device/DeviceReportHandler.h"
#include "device/HidDeviceEntry.h"
#include "device/ReceiverMatch.h"
#include "device/ReceiverModel.h"
#include "platform/SteadyTimer.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The receiver, emulated on the UI thread: plays the receiver model's replies and reports on
// the event loop, each at its time.
class VirtualReceiver : public QObject {
    Q_OBJECT

public:
    VirtualReceiver(const VirtualReceiverOptions& options, const ReceiverIdentity& identity,
                    std::string path = "virtual:receiver", QObject* parent = nullptr);

    HidDeviceEntry Entry() const;
    bool IsPluggedIn() const { return pluggedIn_; }
    const ReceiverState& State() const { return model_.State(); }
    int CommandsReceived() const { return model_.CommandsReceived(); }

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

    void SendScheduledReports();
    void Deliver(const InputReportData& report, int afterMs);
    void Schedule(const Pending& pending);
    void RunDue();
    void Run(const Pending& pending);

    ReceiverModel model_;
    ReceiverIdentity identity_;
    std::string path_;
    QTimer reportTimer_;
    bool pluggedIn_ = true;
    bool open_ = false;
    // Kept by deadline on the steady clock, so that an answer is late by no more than the
    // thread's wake-up, as a real receiver's would be.
    std::vector<Pending> pending_; // in the order they fall due
    SteadyTimer dueTimer_;
};
