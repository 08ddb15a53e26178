#pragma once

#include "skin/Skin.h"
#include "skin/SkinColours.h"

#include <span>
#include <string_view>

// Preparation steps that the frame and several pages share.

inline constexpr int kLabelFontSize = 8;

// Radio-group numbers are handed out per skin, in the order its groups are made.
class GroupCounter {
public:
    int Next() { return next_++; }

private:
    int next_ = 0;
};

// A label shows a caption (empty until the captions are applied) in white at size 8; an inert one
// never reacts to the pointer.
void MakeLabel(Skin& skin, std::string_view name, LabelAlign align, bool inert);
void MakeLabels(Skin& skin, std::span<const std::string_view> names, LabelAlign align, bool inert);

// The profile buttons become a radio group (the next number of groups), the command buttons and
// the profile buttons centred labels; the profile name controls never react.
void SetupCommonControls(Skin& skin, GroupCounter& groups);

// Sets every fixed caption that the control table lists for skinFile, in the current language,
// and the profile buttons' "PROFILE n" captions. Does not repaint.
void ApplyTableCaptions(Skin& skin, std::string_view skinFile);
