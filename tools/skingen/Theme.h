#pragma once

#include <QColor>
#include <QFont>

// The one dark theme of the default skins: near-black surfaces, cool greys, one electric-blue
// accent, and red kept for warnings (low battery, recording).
namespace skingen::theme {

inline const QColor window { 0x0b, 0x0d, 0x11 };
inline const QColor panel { 0x12, 0x15, 0x1b };
inline const QColor panelEdge { 0x20, 0x25, 0x2e };
inline const QColor raised { 0x1a, 0x1e, 0x26 };
inline const QColor raisedHover { 0x22, 0x28, 0x33 };
inline const QColor well { 0x08, 0x09, 0x0c };
inline const QColor line { 0x2c, 0x32, 0x3d };
inline const QColor lineHover { 0x44, 0x4d, 0x5d };
inline const QColor muted { 0x6e, 0x77, 0x87 };
inline const QColor soft { 0xa9, 0xb1, 0xbf };
inline const QColor accent { 0x2f, 0x8c, 0xff };
inline const QColor accentBright { 0x6c, 0xb0, 0xff };
inline const QColor accentDeep { 0x14, 0x45, 0x8a };
inline const QColor accentGlow { 0x2f, 0x8c, 0xff, 0x50 };
inline const QColor danger { 0xe8, 0x3c, 0x3c };
inline const QColor dangerDeep { 0x7a, 0x16, 0x16 };
inline const QColor disabledFill { 0x14, 0x16, 0x1a };
inline const QColor disabledLine { 0x23, 0x26, 0x2c };
inline const QColor disabledMark { 0x3a, 0x3f, 0x48 };
inline const QColor swatchWhite { 0xf6, 0xf7, 0xf9 };
// Text of the program's standard widgets: menus, file and colour dialogs.
inline const QColor text { 0xe4, 0xe8, 0xee };

// Pixel size of the few language-neutral legends baked into pictures (rates, key caps).
QFont LegendFont(int pixelSize, bool bold = true);

} // namespace skingen::theme
