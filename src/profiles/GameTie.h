#pragma once

#include "profiles/AppSettings.h"
#include "profiles/FileProblem.h"
#include "profiles/ProfileSet.h"

#include <filesystem>
#include <string_view>
#include <vector>

// The longest program path a profile record holds, in UTF-16 code units.
inline constexpr std::size_t kMaxGamePathUnits = 520;

enum class TieResult { Tied, Cleared, TooLong };

// Ties the program at path (UTF-8; empty unties) to profile index in memory. A path longer than
// the record holds is refused and nothing changes.
TieResult TieGame(ProfileSet& set, int index, std::string_view path);

bool AnyGameTied(const ProfileSet& set);

struct TieOutcome {
    TieResult result = TieResult::Tied;
    bool switchingTurnedOn = false;
    std::vector<FileProblem> notSaved;
};

// TieGame, then saves that profile's file; tying the first program of the five turns the
// switching on in config.ini.
TieOutcome TieGameAndSave(ProfileSet& set, AppSettings& settings, const std::filesystem::path& userData, int index,
                          std::string_view path);
