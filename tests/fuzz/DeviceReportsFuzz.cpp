// The receiver's own reports as the device link hands them on, mixed with connections, losses,
// ticks of the charging animation and profile writes, under battery settings from the input:
// the battery shown and the CPI level kept must stay in their ranges.
#include "FuzzSupport.h"

#include "device/DeviceReports.h"

#include <QCoreApplication>

#include <array>

namespace {

class CheckingView final : public NullDeviceLinkView {
public:
    void ShowBattery(const BatteryDisplay& battery) override
    {
        FUZZ_CHECK(battery.level >= -1 && battery.level <= 255);
        FUZZ_CHECK(battery.imageIndex >= 0 && battery.imageIndex <= 7);
    }
};

AppSettings SettingsFrom(FuzzBytes& in)
{
    AppSettings settings;
    // The minimum and maximum are drawn on their own, so the minimum may exceed the maximum, and
    // both may lie outside the 0..255 range the view accepts.
    settings.BatteryValidMin = in.Int(-10, 260);
    settings.BatteryValidMax = in.Int(-10, 260);
    // The marks come from ComputeBatteryMarks rather than straight from the input.
    const BatteryMarks marks = ComputeBatteryMarks(in.Int(0, 1000), in.Int(0, 1000), in.Int(0, 200));
    settings.BatteryLowMark = marks.Low;
    settings.BatteryHighMark = marks.High;
    settings.CurrentProfile = in.Int(0, 4);
    return settings;
}

} // namespace

// Qt requires argc and argv to outlive the application object, so all three are static; the one
// QCoreApplication is built here once and serves every input.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static int argc = 1;
    static char name[] = "fuzz_device_reports";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzBytes in(data, size);
    AppSettings settings = SettingsFrom(in);
    ProfileSet profiles;
    // Drawn apart from settings.CurrentProfile, so the two profile indices may disagree.
    profiles.CurrentProfileIndex = in.Int(0, 4);
    CheckingView view;
    DeviceReports reports(settings, profiles, ScratchFolder(), view);
    while (!in.Empty()) {
        const std::uint8_t op = in.Byte();
        // Bit 0x10 of each op byte sets ProfileBusy for this step, and the low two bits (op % 4)
        // choose the event; op 0x12, for example, marks the profile busy and loses the receiver.
        profiles.ProfileBusy = op & 0x10;
        switch (op % 4) {
        case 0: {
            InputReportData report{};
            for (std::uint8_t& byte : report)
                byte = in.Byte();
            reports.HandleDeviceReport(report);
            break;
        }
        case 1:
            reports.ReceiverConnected();
            break;
        case 2:
            reports.ReceiverLost();
            break;
        case 3:
            reports.NextChargingFrame();
            break;
        }
        // Checked after every single step, not only at the end.
        FUZZ_CHECK(settings.LastDeviceCpiLevel >= -1 && settings.LastDeviceCpiLevel < static_cast<int>(kCpiLevelCount));
        for (const ProfileRecord& profile : profiles.Profiles)
            FUZZ_CHECK(profile.CurrentCpiLevel < kCpiLevelCount);
    }
    return 0;
}
