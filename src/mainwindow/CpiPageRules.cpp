/*
 * Implements the profile edits behind the CPI and lighting page without touching its controls. It
 * decides which stored colour a swatch or the LED stands for, converts between stored 0..9 channel
 * steps and packed screen colours, computes each level's control states, and sets a level's step
 * or on/off flag. ShownColor and StoreShownColor share one channel accessor, so a ColorTarget from
 * LedColorTarget can be read and written the same way. The captions switch wording on
 * ShowsCpiColors, the same test LedColorTarget uses.
 */
#include "mainwindow/CpiPageRules.h"

#include "i18n/LangText.h"

#include <type_traits>

namespace {

// Comparing as int makes a negative index fail instead of wrapping to a huge unsigned value.
bool InRange(int value, std::size_t count)
{
    return value >= 0 && value < static_cast<int>(count);
}

// Red, green and blue of a target, writable when the profiles are.
template <typename Profiles>
auto ChannelsOf(Profiles& profiles, ColorTarget target)
{
    using Byte = std::conditional_t<std::is_const_v<Profiles>, const std::uint8_t, std::uint8_t>;
    using Channels = std::array<Byte*, 3>;
    // Level colours are separate R, G, B fields of the current profile's level; profile colours
    // are a three-byte array per profile. Index is used unchecked, so it must be in range for its
    // kind.
    if (target.LevelColor) {
        auto& level = profiles.Current().CpiLevels[target.Index];
        return Channels{&level.R, &level.G, &level.B};
    }
    auto& color = profiles.Profiles[static_cast<std::size_t>(target.Index)].ProfileColor;
    return Channels{&color[0], &color[1], &color[2]};
}

} // namespace

// A swatch index counts only if it is present and below the count. For example, swatch 5 selects
// level 5 with level colours shown, but with five profiles it falls back to CurrentProfileIndex.
ColorTarget LedColorTarget(const ProfileSet& profiles, CpiIndicator cpiIndicatorMode, ColorSwatch swatch)
{
    const auto own = [&swatch](std::size_t count) { return swatch.Index && InRange(*swatch.Index, count); };
    if (ShowsCpiColors(cpiIndicatorMode))
        return {true, own(kCpiLevelCount) ? *swatch.Index : profiles.Current().CurrentCpiLevel};
    return {false, own(kProfileCount) ? *swatch.Index : profiles.CurrentProfileIndex};
}

ScreenColor ShownColor(const ProfileSet& profiles, ColorTarget target)
{
    // Red goes to bits 0..7, green to 8..15 and blue to 16..23. Stored steps 9, 0, 4 give 255, 0
    // and (4*255+4)/9 = 113, so 255 + 113*65536 = 7405823.
    ScreenColor shown = 0;
    int shift = 0;
    for (const std::uint8_t* step : ChannelsOf(profiles, target)) {
        shown |= static_cast<ScreenColor>(ShownChannel(*step)) << shift;
        shift += 8;
    }
    return shown;
}

void StoreShownColor(ProfileSet& profiles, ColorTarget target, ScreenColor shown)
{
    // Each channel is masked to a byte before rounding. Blue 113 gives (113*9+127)/255 = 4, the
    // step it came from.
    int shift = 0;
    for (std::uint8_t* step : ChannelsOf(profiles, target)) {
        *step = StoredChannel(static_cast<int>(shown >> shift & 0xFF));
        shift += 8;
    }
}

std::array<CpiLevelState, kCpiLevelCount> CpiLevelStates(const ProfileRecord& profile)
{
    std::array<CpiLevelState, kCpiLevelCount> states{};
    for (std::size_t j = 0; j < kCpiLevelCount; ++j) {
        // The current level shows as enabled and checked even when its Enabled flag is 0. Its
        // check box is the only one disabled, so it cannot be switched off.
        const bool current = j == profile.CurrentCpiLevel;
        const bool enabled = profile.CpiLevels[j].Enabled != 0;
        states[j] = {current, current || enabled, current || enabled, !current};
    }
    return states;
}

void SetCpiStep(ProfileRecord& profile, int level, int cpiIndex)
{
    // Neither argument is checked: level indexes CpiLevels directly and cpiIndex is cut to a byte.
    profile.CpiLevels[level].CpiIndex = static_cast<std::uint8_t>(cpiIndex);
    profile.CurrentCpiLevel = static_cast<std::uint8_t>(level);
}

void SetCpiLevelEnabled(ProfileRecord& profile, int level, bool enabled)
{
    profile.CpiLevels[level].Enabled = enabled ? 1 : 0;
}

std::string ColorSectionCaption(CpiIndicator cpiIndicatorMode)
{
    return std::string(
        LangText(ShowsCpiColors(cpiIndicatorMode) ? TextId::CpiColorCaption : TextId::ProfileColorCaption));
}

std::string ColorSwatchCaption(CpiIndicator cpiIndicatorMode, int number)
{
    return std::string(LangText(ShowsCpiColors(cpiIndicatorMode) ? TextId::CpiCaption : TextId::ProfileWord))
           + std::to_string(number);
}
