#include "device/DeviceLink.h"

#include "device/DeviceLinkView.h"
#include "device/DeviceLog.h"
#include "platform/StartupTrace.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <cstring>

DeviceLink::DeviceLink(HidController& hid, const ReceiverIdentity& identity, DeviceLinkView& view,
                       DeviceReportHandler& reports, QObject* parent)
    : QObject(parent), hid_(hid), identity_(identity), view_(view), reports_(reports)
{
    connect(&hid_, &HidController::DeviceChange, this, &DeviceLink::OnDeviceChange);
    connect(&hid_, &HidController::DeviceData, this, &DeviceLink::OnDeviceData);
    arrivalPause_.setSingleShot(true);
    arrivalPause_.setTimerType(Qt::PreciseTimer);
    arrivalPause_.setInterval(kDevThreadSleepTimeMs);
    connect(&arrivalPause_, &QTimer::timeout, this, &DeviceLink::FinishArrival);
}

bool DeviceLink::MatchReceiver(const HidDeviceEntry& device) const
{
    return IsReceiver(device, identity_);
}

bool DeviceLink::IsReceiverPresent() const
{
    return receiver_ && receiver_->IsPluggedIn() && receiver_->IsClaimed();
}

bool DeviceLink::Terminating() const
{
    return terminating_ || QCoreApplication::closingDown();
}

// The device's events that come during the pause after an arrival are handled after it, in the
// order they came, as they were when the pause held up the thread.
bool DeviceLink::HeldForArrival(std::function<void()> event)
{
    if (!arrivalPause_.isActive())
        return false;
    heldEvents_.push_back(std::move(event));
    return true;
}

void DeviceLink::OnDeviceChange()
{
    if (HeldForArrival([this] { OnDeviceChange(); }) || !deviceEventsEnabled_ || Terminating())
        return;
    if (receiver_ && receiver_->IsClaimed() && !receiver_->IsPluggedIn()) {
        qCDebug(DeviceLog, "receiver released: %s", receiver_->Entry().path.c_str());
        hid_.Release(receiver_);
        reports_.ReceiverLost();
        view_.UpdateConnectionState(IsReceiverPresent());
        view_.CloseMainWindow();
    }
    if (!receiver_)
        ClaimReceiver();
    if (!receiver_)
        OfferSignatureReceiver();
    if (!receiver_)
        qCDebug(DeviceLog, "no receiver");
}

std::vector<UnopenedReceiver> DeviceLink::UnopenedReceivers() const
{
    std::vector<UnopenedReceiver> unopened;
    for (const HidDeviceEntry& entry : hid_.Enumerate()) {
        const bool looksLikeReceiver = IdentityOf(entry) == identity_ || IsSignatureCandidate(entry, identity_);
        const bool listed = std::ranges::any_of(unopened, [&](const auto& u) { return u.entry.path == entry.path; });
        if (!looksLikeReceiver || listed)
            continue;
        if (std::string problem = hid_.OpenProblem(entry); !problem.empty())
            unopened.push_back({entry, std::move(problem)});
    }
    return unopened;
}

void DeviceLink::ClaimReceiver()
{
    if (!hid_.Claim(receiver_, [this](const HidDeviceEntry& d) { return MatchReceiver(d); }) || !IsReceiverPresent())
        return;
    qCDebug(DeviceLog, "receiver claimed: %s", receiver_->Entry().path.c_str());
    reports_.ReceiverConnected();
    TraceStartupPhase("receiver");
    arrivalPause_.start();
}

// The rest of the arrival, after the pause, then the device's events held meanwhile (a removal
// among them is told after the arrival, as before); one of them that claims another receiver
// holds those after it again. A program that began to end in the pause shows nothing.
void DeviceLink::FinishArrival()
{
    std::vector<std::function<void()>> held;
    held.swap(heldEvents_);
    if (!Terminating()) {
        view_.UpdateConnectionState(IsReceiverPresent());
        view_.ShowMainWindow({.visible = showOnConnect_, .reloadProfiles = true});
        showOnConnect_ = false;
    }
    emit ArrivalFinished();
    for (const auto& event : held)
        event();
}

void DeviceLink::FirstDeviceCheck(ArrivalPause pause)
{
    deviceEventsEnabled_ = true;
    OnDeviceChange();
    if (pause == ArrivalPause::Timed || !arrivalPause_.isActive())
        return;
    arrivalPause_.stop();
    QThread::msleep(kDevThreadSleepTimeMs);
    FinishArrival();
}

// A receiver claimed a moment ago takes no command before the pause after its arrival is over.
void DeviceLink::AwaitArrival()
{
    while (!Terminating() && arrivalPause_.isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// The configured identifiers decide the match; a receiver of another batch is only taken when
// the user says so, and a device the user declined is not offered again in this run. The
// question runs a nested event loop, in which further device changes are handled but ask nothing.
void DeviceLink::OfferSignatureReceiver()
{
    if (offering_)
        return;
    for (const HidDeviceEntry& entry : hid_.Enumerate()) {
        const ReceiverIdentity found = IdentityOf(entry);
        if (!IsSignatureCandidate(entry, identity_) || std::ranges::find(declined_, found) != declined_.end()
            || !hid_.CanOpen(entry))
            continue;
        qCDebug(DeviceLog, "receiver signature on %s %s", entry.path.c_str(), VendorProduct(found).c_str());
        offering_ = true;
        const bool taken = view_.OfferReceiver(entry);
        offering_ = false;
        if (!taken) {
            declined_.push_back(found);
            continue;
        }
        identity_ = found;
        if (!receiver_ && !Terminating())
            ClaimReceiver();
        return;
    }
}

void DeviceLink::OnDeviceData(HidDevice* device, quint8 reportId, const QByteArray& data)
{
    if (HeldForArrival([this, device, reportId, data] { OnDeviceData(device, reportId, data); })
        || !deviceEventsEnabled_ || Terminating() || device != receiver_ || !IsReceiverPresent()
        || reportId != kReceiverReportId || data.size() != static_cast<int>(kInputReportDataLength))
        return;
    std::memcpy(inputReport_.data(), data.constData(), inputReport_.size());
    reports_.HandleDeviceReport(inputReport_);
    if (device != awaitedReceiver_)
        return;
    const std::uint8_t code = inputReport_[0];
    const auto report = static_cast<DeviceReportCode>(code);
    if (code == lastCommand_[0])
        waitingAck_ = false;
    else if (waitingAck_ && report != DeviceReportCode::BatteryReport && report != DeviceReportCode::CpiLevelReport)
        lastOutcome_.Answer = code;
}

bool DeviceLink::SendCommand(std::uint8_t code, std::uint8_t a1, std::uint8_t a2, std::uint8_t a3, std::uint8_t a4,
                             std::uint8_t a5)
{
    return SendCommand(Command{code, a1, a2, a3, a4, a5});
}

bool DeviceLink::SendCommand(const Command& command)
{
    if (!sending_)
        AwaitArrival();
    lastOutcome_ = CommandOutcome{};
    lastOutcome_.Result = CommandOutcome::NotSent;
    lastOutcome_.Code = command[0];
    lastOutcome_.TimeoutMs = ackTimeoutMs_;
    // A command is never started from inside another one's wait.
    if (sending_ || !IsReceiverPresent())
        return false;
    sending_ = true;
    lastCommand_ = command;
    const CommandReport report = MakeCommandReport(lastCommand_);
    RestartTimer(ackTimeoutMs_);
    awaitedReceiver_ = receiver_;
    waitingAck_ = true;
    const bool acknowledged = Write(report) && WaitForAck();
    if (acknowledged && NeedsSettleTime(command[0]))
        Settle();
    sending_ = false;
    qCDebug(DeviceLog, "command %s %s", FormatReport(report).c_str(), acknowledged ? "ack" : "fail");
    if (observer_)
        observer_(report, acknowledged);
    return acknowledged;
}

bool DeviceLink::Write(const CommandReport& report)
{
    const auto length = receiver_->Capabilities().ByteLength(ReportType::Output);
    std::uint8_t buffer[128] = {};
    std::memcpy(buffer, &report, sizeof report);
    const int written = receiver_->WriteReport(std::span<const std::uint8_t>(buffer, length));
    if (written == static_cast<int>(length))
        return true;
    lastOutcome_.Result = written < 0 ? CommandOutcome::ReceiverRemoved : CommandOutcome::ShortWrite;
    lastOutcome_.BytesWritten = written;
    lastOutcome_.ReportLength = static_cast<int>(length);
    return false;
}

bool DeviceLink::WaitForAck()
{
    // Timers and the receiver's reports are dispatched in here; the acknowledgement ends the wait.
    // A receiver claimed in place of the one written to (loss and arrival in one device change)
    // never got the command, so the wait ends as it does on a plain removal.
    while (!Terminating() && IsReceiverPresent() && receiver_ == awaitedReceiver_ && waitingAck_
           && waitTimer_.IsActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    lastOutcome_.Result = WaitEnd();
    return !waitingAck_;
}

CommandOutcome::Kind DeviceLink::WaitEnd() const
{
    if (!waitingAck_)
        return CommandOutcome::Acknowledged;
    if (Terminating())
        return CommandOutcome::Interrupted;
    if (!IsReceiverPresent() || receiver_ != awaitedReceiver_)
        return CommandOutcome::ReceiverRemoved;
    return lastOutcome_.Answer.has_value() ? CommandOutcome::WrongAnswer : CommandOutcome::NoAcknowledgement;
}

void DeviceLink::Settle()
{
    RestartTimer(kSettleTimeMs);
    while (!Terminating() && waitTimer_.IsActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void DeviceLink::RestartTimer(int intervalMs)
{
    waitTimer_.Start(std::chrono::milliseconds(intervalMs));
}
