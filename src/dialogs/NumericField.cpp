/*
 * Parses the text of digit-only fields and keeps it within bounds, turning an out-of-range number
 * into the nearer bound.
 */
#include "dialogs/NumericField.h"

#include <charconv>

std::string BoundedFieldText(std::string_view text, FieldBounds bounds)
{
    if (text.empty())
        return {};
    // Text that is not a number parses as Lower, passes both checks and is kept as typed; with
    // bounds 2..255, "1" becomes "2" and "300" becomes "255".
    const int value = FieldValue(text, bounds.Lower);
    if (value < bounds.Lower)
        return std::to_string(bounds.Lower);
    if (value > bounds.Upper)
        return std::to_string(bounds.Upper);
    return std::string(text);
}

int FieldValue(std::string_view text, int fallback)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "12a" gives fallback rather than 12.
    return text.empty() || error != std::errc() || end != text.data() + text.size() ? fallback : value;
}
