/*
 * Builds the factory contents of each profile slot and resets slots to them. FactoryProfile zeroes
 * a record, fills the device block, button actions, name and pointer settings, and stores the
 * checksum last, because the checksum covers every byte before it. ResetProfiles copies factory
 * records into the chosen slots while holding ProfileBusy, so receiver reports cannot change a
 * profile in the middle.
 */
#include "profiles/ProfileSet.h"

#include "profiles/AdditiveChecksum.h"
#include "profiles/FunctionTemplates.h"

#include <cstring>
#include <string>

namespace {

struct Rgb {
    std::uint8_t r, g, b;
};

constexpr std::array<Rgb, kProfileCount> kFactoryProfileColors = {{
    {9, 9, 0},
    {0, 9, 0},
    {0, 9, 9},
    {9, 0, 9},
    {9, 0, 0},
}};

// Enabled, R, G, B, CpiIndex of levels 1..6: red, orange, yellow, green, blue, cyan.
constexpr std::array<CpiLevel, kCpiLevelCount> kFactoryCpiLevels = {{
    {1, 9, 0, 0, 0},
    {1, 9, 4, 0, 1},
    {1, 9, 9, 0, 2},
    {1, 0, 9, 0, 3},
    {1, 0, 0, 9, 4},
    {1, 0, 9, 9, 5},
}};

// Polling, CPI levels, lighting and colour: offsets 1700..1739.
void SetFactoryDeviceBlock(ProfileRecord& record, std::size_t profile)
{
    record.ReportRate = 4;
    record.CurrentCpiLevel = 2;
    record.MotionWakeup = 0;
    record.BatteryLowLevel = 2;
    record.LightMode = 1;
    record.BreathSpeed = 2;
    record.Brightness = 2;
    // at() throws std::out_of_range above slot 4, and this is how FactoryProfile rejects a bad
    // index; a negative index has become a huge size_t by now and throws here too.
    const Rgb& color = kFactoryProfileColors.at(profile);
    record.ProfileColor[0] = color.r;
    record.ProfileColor[1] = color.g;
    record.ProfileColor[2] = color.b;
    for (std::size_t level = 0; level < kCpiLevelCount; ++level)
        record.CpiLevels[level] = kFactoryCpiLevels[level];
}

void SetFactoryButtons(ProfileRecord& record)
{
    for (std::size_t slot = 0; slot < kButtonCount; ++slot) {
        ButtonAction& action = record.ButtonSlots[slot].Action;
        // Each slot takes the whole action of its default template row, and the template's
        // ButtonIndex is then replaced by the slot itself, so slot 3 ends with ButtonIndex 3.
        action = kFunctionTemplates[kDefaultButtonTemplateRows[slot]].Action;
        action.ButtonIndex = static_cast<std::uint8_t>(slot);
    }
}

void SetFactoryPointerSettings(ProfileRecord& record)
{
    record.PointerSpeed.Set(10);
    record.EnhancePointerPrecision = 0;
    record.DoubleClickTime.Set(550);
    record.WheelScrollLines.Set(3);
    record.ScrollOnePage = 0;
    record.PointerTrailLength.Set(6);
    record.PointerTrails = 0;
}

} // namespace

std::uint16_t ProfileChecksum(const ProfileRecord& record)
{
    return AdditiveChecksum(reinterpret_cast<const std::uint8_t*>(&record), kProfileChecksumSpan);
}

ProfileRecord FactoryProfile(int index)
{
    const auto profile = static_cast<std::size_t>(index);
    ProfileRecord record;
    // Zeroing every byte first covers the fields no setter touches, such as GameExePath, labels
    // and repeat fields, so two factory records of one slot are byte-identical and so are their
    // checksums.
    std::memset(&record, 0, sizeof record);
    SetFactoryDeviceBlock(record, profile);
    SetFactoryButtons(record);
    // Slot index 0 gives "Default1". The name is plain ASCII, so widening each char to a char16_t
    // gives correct UTF-16.
    const std::string name = "Default" + std::to_string(profile + 1);
    record.ProfileName.Set(std::u16string(name.begin(), name.end()));
    SetFactoryPointerSettings(record);
    // Must stay the last step: any field changed after this would no longer match the checksum
    // over offsets 0..1758.
    record.Checksum.Set(ProfileChecksum(record));
    return record;
}

void ResetProfiles(ProfileSet& set, int index)
{
    // An index above 4 leaves the set untouched without taking the busy flag; a negative index
    // resets all five slots.
    if (index >= static_cast<int>(kProfileCount))
        return;
    ProfileBusyGuard busy(set);
    for (int p = 0; p < static_cast<int>(kProfileCount); ++p)
        if (index < 0 || index == p)
            set.Profiles[static_cast<std::size_t>(p)] = FactoryProfile(p);
}
