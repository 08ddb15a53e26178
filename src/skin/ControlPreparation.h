#pragma once

#include "skin/Skin.h"
#include "skinnames/ControlTable.h"

#include <span>

// Makes each control of the skin what its row says: check boxes (ticked where their value is not
// 0), radio groups, spins and sliders with their ranges and starting values, pictures, swatches,
// controls that never react, and captions (empty until the captions are applied) where the row
// gives their style. Buttons, areas, hidden places and level bars are left to the skin's owner.
// Rows whose control the skin lacks are passed over. Repaints only a check box it ticks.
void PrepareControls(Skin& skin, std::span<const ControlSpec> controls);

// Gives each control whose row names a caption that text in the current language, repainting
// those whose caption changes.
void ApplyFixedCaptions(Skin& skin, std::span<const ControlSpec> controls);
