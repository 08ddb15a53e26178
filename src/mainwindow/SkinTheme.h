#pragma once

#include "skin/SkinFile.h"

#include <QPalette>

// base with the colours of a skin's [THEME] section. Each key names a palette role ("Window",
// "WindowText", "Base", "Text", "Button", "ButtonText", "Highlight", ...) and "Disabled" the text
// of disabled items; each value is a colour such as "#12151B". Keys match case-insensitively;
// unknown keys and unreadable colours are left out.
QPalette ThemePalette(const SkinFileSection& theme, const QPalette& base);

// Draws every standard widget of the program in the frame skin's theme colours: the menus (the
// tray's too), the file and colour dialogs, plain message boxes. It is set application-wide, so
// widgets made later follow it; with Qt's own dialogs and the Fusion style, because native
// dialogs and some styles ignore the palette. A frame skin without a theme changes nothing.
void ApplySkinTheme(const SkinFile& frame);
