#pragma once

#include "profiles/KeyTables.h"

#include <cstdint>
#include <optional>

// What a captured key (virtual key and hook flags) does in the dialogs.

// The key a fresh press puts into the key field; none for releases, repeats of a held key and
// keys that cannot be assigned.
std::optional<VirtualKeyRow> KeyForField(unsigned virtualKey, std::uint8_t flags, bool repeat);

// Whether the capture keeps the key from everything else: only keys that can be assigned, and
// only while the dialog is the active window and its key field has the focus or a recording runs.
bool SwallowsKey(unsigned virtualKey, std::uint8_t flags, bool dialogActive, bool keyFieldFocused, bool recording);
