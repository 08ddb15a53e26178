/*
 * Turns a skin's theme section into a Qt palette by matching each key to a palette role. When the
 * frame skin has a theme, it installs Fusion, Qt's own dialogs and that palette for the whole
 * application.
 */
#include "mainwindow/SkinTheme.h"

#include "platform/IniText.h"

#include <QApplication>
#include <QColor>
#include <QStyle>

#include <algorithm>
#include <array>
#include <string_view>

namespace {

struct ThemeRole {
    std::string_view key;
    QPalette::ColorRole role;
};

// Keys are looked up in this table case-insensitively; a key not listed is ignored.
constexpr std::array<ThemeRole, 19> kThemeRoles = {{
    {"Window", QPalette::Window},
    {"WindowText", QPalette::WindowText},
    {"Base", QPalette::Base},
    {"AlternateBase", QPalette::AlternateBase},
    {"Text", QPalette::Text},
    {"PlaceholderText", QPalette::PlaceholderText},
    {"Button", QPalette::Button},
    {"ButtonText", QPalette::ButtonText},
    {"BrightText", QPalette::BrightText},
    {"Highlight", QPalette::Highlight},
    {"HighlightedText", QPalette::HighlightedText},
    {"ToolTipBase", QPalette::ToolTipBase},
    {"ToolTipText", QPalette::ToolTipText},
    {"Light", QPalette::Light},
    {"Midlight", QPalette::Midlight},
    {"Mid", QPalette::Mid},
    {"Dark", QPalette::Dark},
    {"Shadow", QPalette::Shadow},
    {"Link", QPalette::Link},
}};

constexpr std::string_view kDisabledKey = "Disabled";
// The "Disabled" colour goes to these three text roles in the Disabled group only.
constexpr std::array<QPalette::ColorRole, 3> kDisabledTextRoles = {QPalette::WindowText, QPalette::Text,
                                                                   QPalette::ButtonText};
constexpr const char* kThemeStyle = "Fusion";

} // namespace

QPalette ThemePalette(const SkinFileSection& theme, const QPalette& base)
{
    QPalette palette = base;
    // Entries are applied in section order, so when two keys set the same role, the later one
    // wins.
    for (const auto& [key, value] : theme) {
        const QColor colour(QString::fromStdString(value));
        if (!colour.isValid())
            continue;
        if (SameIniName(key, kDisabledKey)) {
            for (QPalette::ColorRole role : kDisabledTextRoles)
                palette.setColor(QPalette::Disabled, role, colour);
            continue;
        }
        // A named reference: clang 14 cannot capture a structured binding.
        const auto found =
            std::ranges::find_if(kThemeRoles, [&name = key](const ThemeRole& r) { return SameIniName(r.key, name); });
        if (found != kThemeRoles.end())
            palette.setColor(found->role, colour);
    }
    return palette;
}

void ApplySkinTheme(const SkinFile& frame)
{
    // Without a theme, the style, the dialogs and the palette stay as the platform gives them.
    if (frame.theme.empty())
        return;
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication::setStyle(QString::fromLatin1(kThemeStyle));
    // The base is Fusion's standard palette, since the style was set just before; roles the theme
    // does not name keep Fusion's colours.
    QApplication::setPalette(ThemePalette(frame.theme, QApplication::style()->standardPalette()));
}
