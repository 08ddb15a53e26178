#pragma once

#include <string>
#include <string_view>

// The digits-only fields of the dialogs: speed, times and the macro loop count.
struct FieldBounds {
    int Lower;
    int Upper;
};

inline constexpr FieldBounds kSpeedBounds{2, 255};
inline constexpr FieldBounds kTimesBounds{0, 20};
inline constexpr FieldBounds kLoopCountBounds{1, 255};
inline constexpr int kNumericFieldLength = 3;

// The text a field keeps after each change: an empty text stays empty, a value outside the bounds
// becomes the nearer bound, anything else is left as typed.
std::string BoundedFieldText(std::string_view text, FieldBounds bounds);

// The number a field holds, or fallback when its text is not a number.
int FieldValue(std::string_view text, int fallback);
