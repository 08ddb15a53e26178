/*
 * Turns the receiver's input reports into battery and CPI-level state. Battery readings are
 * smoothed through samples_ and pushed to the view by ShowBattery. A charging reading starts a
 * timer that steps a seven-frame picture, and a CPI level report is stored in the settings and in
 * the profile last written. ReceiverConnected drops the battery state, and both connection changes
 * stop the animation. takenReading_ carries the raw reading into the next Display(), and
 * ShowBattery resets it to -1 afterwards.
 */
#include "device/DeviceReports.h"

#include "device/CommandReport.h"
#include "device/DeviceLog.h"

namespace {

// Frames run 1 to 7, and frame % 7 + 1 takes 7 back to 1.
constexpr int kChargingFrames = 7;

} // namespace

DeviceReports::DeviceReports(AppSettings& settings, ProfileSet& profiles, std::filesystem::path userData,
                             DeviceLinkView& view, QObject* parent)
    : QObject(parent), settings_(settings), profiles_(profiles), userData_(std::move(userData)), view_(view)
{
    // Each timeout runs NextChargingFrame. Only SetChargingAnimation(true) starts the timer.
    chargingAnimation_.setInterval(kChargerIntervalMs);
    connect(&chargingAnimation_, &QTimer::timeout, this, &DeviceReports::NextChargingFrame);
}

void DeviceReports::HandleDeviceReport(const InputReportData& report)
{
    // Byte 0 selects the report kind and byte 1 carries its value. Codes other than these two are
    // ignored.
    switch (static_cast<DeviceReportCode>(report[0])) {
    case DeviceReportCode::BatteryReport:
        HandleBattery(report[1]);
        break;
    case DeviceReportCode::CpiLevelReport:
        HandleCpiLevel(report[1]);
        break;
    }
}

void DeviceReports::ReceiverConnected()
{
    // A new connection starts with no level and empty samples, so old readings are not averaged
    // into new ones.
    SetChargingAnimation(false);
    ForgetBattery();
}

void DeviceReports::ReceiverLost()
{
    // The last level stays shown; only the animation stops.
    SetChargingAnimation(false);
}

void DeviceReports::HandleBattery(std::uint8_t v)
{
    // A charging report shows at the animation's next frame.
    if (v == kChargingReading) {
        takenReading_ = v;
        full_ = false;
        SetChargingAnimation(true);
    } else if (ChargingAnimationRunning() && v == kChargingFinishedReading) {
        // The finished reading counts only while the animation runs. Otherwise it goes through the
        // range test below like any other reading.
        takenReading_ = v;
        SetChargingAnimation(false);
        ForgetBattery();
        // A finished charge shows the high mark instead of an average, and the cleared samples
        // start a fresh average.
        batteryLevel_ = settings_.BatteryHighMark;
        // This is set after ForgetBattery, because ForgetBattery clears full_.
        full_ = true;
        ShowBattery();
    } else if (v >= settings_.BatteryValidMin && v <= settings_.BatteryValidMax) {
        takenReading_ = v;
        full_ = false;
        // samples_.Add returns the level to show. A reading that fits no branch changes nothing
        // and shows nothing.
        batteryLevel_ = samples_.Add(v);
        ShowBattery();
    }
}

// The level belongs to the profile last written to the receiver, which need not be the one shown.
void DeviceReports::HandleCpiLevel(std::uint8_t n)
{
    // A report is ignored during a profile write, for a level out of range, or for the level
    // already recorded, so repeats don't rewrite the file.
    if (profiles_.ProfileBusy || n >= kCpiLevelCount || n == settings_.LastDeviceCpiLevel)
        return;
    settings_.LastDeviceCpiLevel = n;
    WriteDeviceCpiLevel(settings_, userData_);
    // settings_.CurrentProfile indexes Profiles directly. The view is refreshed only when that
    // profile is also the displayed CurrentProfileIndex.
    ProfileRecord& written = profiles_.Profiles[static_cast<std::size_t>(settings_.CurrentProfile)];
    if (written.CurrentCpiLevel == n)
        return;
    written.CurrentCpiLevel = n;
    if (settings_.CurrentProfile == profiles_.CurrentProfileIndex)
        view_.RefreshCpiLevels();
}

void DeviceReports::ForgetBattery()
{
    // -1 means no level is known; Display then gives percent -1.
    batteryLevel_ = -1;
    full_ = false;
    samples_.Clear();
}

// A charging report while the animation runs only restarts the tick count.
void DeviceReports::SetChargingAnimation(bool on)
{
    chargerTicks_ = 0;
    if (on == ChargingAnimationRunning())
        return;
    // Starting or stopping always begins again at frame 1.
    chargerFrame_ = 1;
    if (on)
        chargingAnimation_.start();
    else
        chargingAnimation_.stop();
}

void DeviceReports::NextChargingFrame()
{
    ++chargerTicks_;
    // With 750 ms ticks, 2000 / 750 + 1 = 3. The fourth tick without a new charging report, 3 s
    // after the last one, stops the animation and drops the level.
    if (chargerTicks_ > 2000 / kChargerIntervalMs + 1) {
        chargingAnimation_.stop();
        chargerTicks_ = 0;
        ForgetBattery();
    } else {
        // For example, frame 7 gives 7 % 7 + 1 = 1.
        chargerFrame_ = chargerFrame_ % kChargingFrames + 1;
    }
    // Each tick is shown, including the stopping one, so the view leaves the charging picture.
    ShowBattery();
}

int DeviceReports::BatteryImageIndex() const
{
    return ::BatteryImageIndex(ChargingAnimationRunning(), chargerFrame_, batteryLevel_,
                               {settings_.BatteryLowMark, settings_.BatteryHighMark});
}

BatteryDisplay DeviceReports::Display() const
{
    // When no level is known, percent is -1 instead of being computed from -1.
    const int percent =
        batteryLevel_ < 0 ? -1 : BatteryPercent(batteryLevel_, {settings_.BatteryLowMark, settings_.BatteryHighMark});
    return {
        batteryLevel_, BatteryImageIndex(), percent, ChargingAnimationRunning(), full_ && !ChargingAnimationRunning(),
        takenReading_};
}

void DeviceReports::ShowBattery()
{
    const BatteryDisplay battery = Display();
    // This is cleared after Display has copied it, so each reading reaches the view at most once.
    takenReading_ = -1;
    qCDebug(DeviceLog, "battery shown: level %d image %d", battery.level, battery.imageIndex);
    view_.ShowBattery(battery);
}
