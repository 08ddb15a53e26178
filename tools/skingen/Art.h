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
Look PushButton();
Look ConfirmButton();
Look IconButton(Icon icon, bool closes = false);
Look DropDown();
Look FunctionRow();
Look RecordButton();

// Toggles: the Down picture is also the checked look.
Look PageTab();
Look ProfileItem();
Look SwitchToggle();
Look CheckBox();
Look RadioButton();
Look Segment(Icon icon = {});

// Value controls.
Look Swatch();
Look Spin();
Look SliderGroove();
Look Dial(const RingGeometry& ring);
Look LevelBar();

// A place where the program lays an edit box or a list: a dark well, the same in every state.
Look FieldPlace();

// Background pieces.
QPainterPath RoundedRect(const QRectF& rect, qreal radius);
void FillWindow(QPainter& p, const QRectF& rect, qreal radius);
void DrawPanel(QPainter& p, const QRectF& rect, qreal radius = 10);
void DrawWellFrame(QPainter& p, const QRectF& wellRect);
void DrawSectionMark(QPainter& p, const QRectF& captionRect);
void DrawLegend(QPainter& p, const QRectF& rect, const QString& text, const QColor& colour, int pixelSize,
                Qt::Alignment align = Qt::AlignCenter);
void DrawWordmark(QPainter& p, const QRectF& rect, int pixelSize);

// A ring control's geometry: centre in the middle of a square of side 2 * outer + 2 * margin,
// arc from the lower left clockwise over the top to the lower right (270 degrees).
RingGeometry DialGeometry(const QRect& square, int outer, int inner);

// Symbols.
Icon MinimiseIcon();
Icon CloseIcon();
Icon GlobeIcon();
Icon HelpIcon();
Icon SteadyLightIcon();
Icon BreathingIcon();
Icon BarsIcon(int filled, int total);
Icon StopwatchIcon();
Icon LoopIcon();
Icon LegendIcon(const QString& text, int pixelSize);
Icon RepeatCountIcon();
Icon RepeatToggleIcon();
Icon RepeatHoldIcon();
Icon SpeedIcon();

} // namespace skingen
