/*
 * Ties a program path to a profile in memory, and TieGameAndSave also writes that profile and
 * turns on game switching when the first program of the set is tied.
 */
#include "profiles/GameTie.h"

#include "profiles/ProfileFiles.h"
#include "profiles/Utf8Text.h"

#include <algorithm>

TieResult TieGame(ProfileSet& set, int index, std::string_view path)
{
    const std::u16string text = ToUtf16(path);
    if (text.size() > kMaxGamePathUnits)
        return TieResult::TooLong;
    set.Profiles.at(static_cast<std::size_t>(index)).GameExePath.Set(text);
    return text.empty() ? TieResult::Cleared : TieResult::Tied;
}

bool AnyGameTied(const ProfileSet& set)
{
    return std::ranges::any_of(set.Profiles,
                               [](const ProfileRecord& record) { return !record.GameExePath.Get().empty(); });
}

TieOutcome TieGameAndSave(ProfileSet& set, AppSettings& settings, const std::filesystem::path& userData, int index,
                          std::string_view path)
{
    TieOutcome outcome;
    // Sampled before TieGame, since afterwards the new tie would already count and firstTie would
    // be false.
    const bool firstTie = !AnyGameTied(set);
    outcome.result = TieGame(set, index, path);
    if (outcome.result == TieResult::TooLong)
        return outcome;
    outcome.notSaved = SaveProfileOnPurpose(set, userData, index);
    // Clearing, or tying while another profile already holds a program, leaves the setting as it
    // is.
    if (firstTie && outcome.result == TieResult::Tied && !settings.GameSwitching) {
        settings.GameSwitching = true;
        outcome.switchingTurnedOn = SaveGameSwitchingSetting(settings, userData);
    }
    return outcome;
}
