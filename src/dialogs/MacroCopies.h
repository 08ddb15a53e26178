#pragma once

#include "profiles/ProfileRecord.h"

#include <string>
#include <string_view>

// A button given a macro holds a copy of the macro's record; the copy is found again by the
// macro's name.

// A macro's name as the store and the buttons compare it: its first 15 units.
std::u16string MacroName(const ButtonRecord& macro);

// Whether button holds a macro named name.
bool HoldsMacro(const ButtonRecord& button, std::u16string_view name);

// Whether two copies of a macro play the same: the same events, loop count and delay.
bool SamePlayback(const ButtonRecord& a, const ButtonRecord& b);
