#pragma once

#include "device/DelayedPoster.h"
#include "device/HidDeviceEntry.h"
#include "device/ReceiverMatch.h"
#include "device/ReceiverState.h"
#include "device/VirtualReceiverOptions.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <span>
#include <string>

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
    void Acknowledge(std::uint8_t code, std::span<const std::uint8_t> arguments, int afterMs);
    void SendScheduledReports();
    void Deliver(QByteArray data, int afterMs);

    VirtualReceiverOptions options_;
    ReceiverIdentity identity_;
    std::string path_;
    ReceiverState state_;
    QTimer reportTimer_;
    int commandCount_ = 0;
    bool pluggedIn_ = true;
    bool open_ = false;
    bool chargingSent_ = false;
    DelayedPoster poster_{this};  // last: stopped before the rest goes
};
