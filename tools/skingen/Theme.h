#pragma once

#include <QColor>
#include <QFont>

// The one dark theme of the default skins: near-black surfaces, cool greys, one electric-blue
// accent, and red kept for warnings (low battery, recording).
namespace skingen::theme {

inline const QColor kWindow{0x0b, 0x0d, 0x11};
inline const QColor kPanel{0x12, 0x15, 0x1b};
inline const QColor kPanelEdge{0x20, 0x25, 0x2e};
inline const QColor kRaised{0x1a, 0x1e, 0x26};
inline const QColor kRaisedHover{0x22, 0x28, 0x33};
inline const QColor kWell{0x08, 0x09, 0x0c};
inline const QColor kLine{0x2c, 0x32, 0x3d};
inline const QColor kLineHover{0x44, 0x4d, 0x5d};
inline const QColor kMuted{0x6e, 0x77, 0x87};
inline const QColor kSoft{0xa9, 0xb1, 0xbf};
inline const QColor kAccent{0x2f, 0x8c, 0xff};
inline const QColor kAccentBright{0x6c, 0xb0, 0xff};
inline const QColor kAccentDeep{0x14, 0x45, 0x8a};
inline const QColor kAccentGlow{0x2f, 0x8c, 0xff, 0x50};
inline const QColor kDanger{0xe8, 0x3c, 0x3c};
inline const QColor kDangerDeep{0x7a, 0x16, 0x16};
inline const QColor kDisabledFill{0x14, 0x16, 0x1a};
inline const QColor kDisabledLine{0x23, 0x26, 0x2c};
inline const QColor kDisabledMark{0x3a, 0x3f, 0x48};
inline const QColor kSwatchWhite{0xf6, 0xf7, 0xf9};
// Text of the program's standard widgets: menus, file and colour dialogs.
inline const QColor kText{0xe4, 0xe8, 0xee};

// Pixel size of the few language-neutral legends baked into pictures (rates, key caps).
QFont LegendFont(int pixelSize, bool bold = true);

} // namespace skingen::theme
