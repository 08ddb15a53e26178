#pragma once

#include "platform/PointerSettings.h"
#include "profiles/ProfileRecord.h"

// Pushes a profile's pointer settings into the desktop, writing only what differs from what the
// desktop reports. A setting the desktop does not have reads as nothing and is left alone.
void ApplyPointerSettings(const ProfileRecord& profile, PointerSettings& desktop);
