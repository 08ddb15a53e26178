#pragma once

#include "skin/Skin.h"

#include <string_view>

// Sets every fixed caption that the control table lists for skinFile, in the current language,
// and the profile buttons' "PROFILE n" captions. Does not repaint.
void ApplyTableCaptions(Skin& skin, std::string_view skinFile);
