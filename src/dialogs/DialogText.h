#pragma once

#include "i18n/LangText.h"

#include <QString>

// A text of the current language for a dialog's controls.
inline QString DialogText(TextId id)
{
    const std::string_view text = LangText(id);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
