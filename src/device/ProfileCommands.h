#pragma once

#include "device/CommandReport.h"
#include "profiles/AppSettings.h"
#include "profiles/ProfileRecord.h"

#include <vector>

// A profile as the receiver is told it: the commands of each part, in the order they are sent.

// With level colours shown, the level's own colour; otherwise the profile colour.
Command CpiLevelCommandFor(const ProfileRecord& profile, int level, CpiIndicator cpiIndicatorMode);
Command LightingCommandFor(const ProfileRecord& profile);
// One ButtonKeyCommand, or the button data in four-byte pieces and a ButtonEndCommand.
std::vector<Command> ButtonCommandsFor(const ProfileRecord& profile, int button);
// The whole profile in the order it is written: the six CPI levels, the lighting, the seven
// buttons, and the level in use again, so that it is the last one the receiver gets.
std::vector<Command> ProfileCommandsFor(const ProfileRecord& profile, CpiIndicator cpiIndicatorMode);
