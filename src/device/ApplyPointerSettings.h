#pragma once

#include "platform/PointerSettings.h"
#include "profiles/ProfileRecord.h"

// Pushes a profile's pointer settings into the desktop, writing only what differs from what the
// desktop reports. The double-click time is stored in profiles but never applied.
void ApplyPointerSettings(const ProfileRecord& profile, PointerSettings& desktop);
