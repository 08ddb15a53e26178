#pragma once

#include "SkinSheet.h"

#include <QColor>
#include <QPainterPath>
#include <QRectF>

#include <functional>

// The looks of the control kinds, each drawn in its four states, and the pieces of background
// art that several skins share.
namespace skingen {

// A small monochrome symbol drawn centred in a rectangle in the given colour.
using Icon = std::function<void(QPainter&, const QRectF&, const QColor&)>;

// Push buttons.
Look pushButton();
Look confirmButton();
Look iconButton(Icon icon, bool closes = false);
Look dropDown();
Look functionRow();
Look recordButton();

// Toggles: the Down picture is also the checked look.
Look pageTab();
Look profileItem();
Look switchToggle();
Look checkBox();
Look radioButton();
Look segment(Icon icon = {});

// Value controls.
Look swatch();
Look spin();
Look sliderGroove();
Look dial(const RingGeometry& ring);
Look levelBar();

// A place where the program lays an edit box or a list: a dark well, the same in every state.
Look fieldPlace();

// Background pieces.
QPainterPath roundedRect(const QRectF& rect, qreal radius);
void fillWindow(QPainter& p, const QRectF& rect, qreal radius);
void drawPanel(QPainter& p, const QRectF& rect, qreal radius = 10);
void drawWellFrame(QPainter& p, const QRectF& wellRect);
void drawSectionMark(QPainter& p, const QRectF& captionRect);
void drawLegend(QPainter& p, const QRectF& rect, const QString& text, const QColor& colour, int pixelSize,
                Qt::Alignment align = Qt::AlignCenter);
void drawWordmark(QPainter& p, const QRectF& rect, int pixelSize);

// A ring control's geometry: centre in the middle of a square of side 2 * outer + 2 * margin,
// arc from the lower left clockwise over the top to the lower right (270 degrees).
RingGeometry dialGeometry(const QRect& square, int outer, int inner);

// Symbols.
Icon minimiseIcon();
Icon closeIcon();
Icon globeIcon();
Icon helpIcon();
Icon steadyLightIcon();
Icon breathingIcon();
Icon barsIcon(int filled, int total);
Icon stopwatchIcon();
Icon loopIcon();
Icon legendIcon(const QString& text, int pixelSize);
Icon repeatCountIcon();
Icon repeatToggleIcon();
Icon repeatHoldIcon();
Icon speedIcon();

} // namespace skingen
