#pragma once

#include <QString>

#include <string_view>

// The program's tables hold UTF-8 text; Qt wants QString.
inline QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
