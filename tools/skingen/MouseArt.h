#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>

#include <array>

class QPainter;

namespace skingen {

// The mouse seen from above, fitted into a rectangle. Buttons are numbered as the program numbers
// them: 1 left, 2 right, 3 wheel, 4 backward and 5 forward on the left flank, 6 CPI down and
// 7 CPI up behind the wheel.
constexpr int kMouseButtons = 7;

// Where a button's callout line leaves the picture (in the picture's coordinates).
using CalloutEnds = std::array<QPointF, kMouseButtons>;

// highlight 0 draws every button plain; 1..7 lights that button and its callout.
void DrawMouse(QPainter& p, const QRectF& area, int highlight, const CalloutEnds* callouts = nullptr);

// The mouse's outline as a filled silhouette, for icons.
void DrawMouseSilhouette(QPainter& p, const QRectF& area, const QColor& body, const QColor& edge);

} // namespace skingen
