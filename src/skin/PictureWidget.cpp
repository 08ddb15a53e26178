/*
 * Shows a borrowed 24-bit picture without keeping a converted copy of it. source_ points at the
 * owner's image, and paintEvent converts only the rectangles being painted into RGB32 tiles.
 * SetPicture and UpdatePicture swap the pointer and schedule repaints. ReleasePicture switches
 * source_ to a shared copy in released_ before the owner drops its image, and ClearPicture drops
 * both. Mouse presses, moves, releases and tool tip requests are passed to callbacks as widget
 * coordinates, which match the picture's logical pixels.
 */
#include "skin/PictureWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {

QSize LogicalSize(const QImage& picture)
{
    // Divides the pixel size by the pixel ratio; for example, 200x100 at ratio 2 gives 100x50.
    return picture.deviceIndependentSize().toSize();
}

// r (logical pixels) in the picture's own pixels.
QRect InPicturePixels(const QRect& r, const QImage& picture)
{
    // The ratio is rounded to a whole factor. At ratio 2, logical (5,5) with size 10x4 becomes
    // pixels (10,10) with size 20x8.
    const int scale = qRound(picture.devicePixelRatio());
    return QRect(r.topLeft() * scale, r.size() * scale);
}

// The r part of a 24-bit picture into shown, which is r's size.
void CopyToShown(const QImage& picture, const QRect& r, QImage& shown)
{
    // r's bottom is inclusive. Source bytes are blue, green, red, so in[2] is red.
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const uchar* in = picture.constScanLine(y) + r.left() * 3;
        auto* out = reinterpret_cast<QRgb*>(shown.scanLine(y - r.top()));
        for (int x = 0; x < r.width(); ++x, in += 3)
            out[x] = qRgb(in[2], in[1], in[0]);
    }
}

} // namespace

PictureWidget::PictureWidget(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    // Tells Qt that paintEvent covers the widget, so Qt does not clear the background before each
    // paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureWidget::SetPicture(const QImage& picture)
{
    source_ = &picture;
    ++updates_;
    // Resizes only on a change, avoiding needless layout work when the same-sized picture returns.
    if (size() != LogicalSize(picture)) {
        resize(LogicalSize(picture));
        updateGeometry();
    }
    update();
}

void PictureWidget::UpdatePicture(const QImage& picture, const QRegion& changed, bool repaintAll)
{
    // With no current picture, or a different size or pixel ratio, it falls back to SetPicture,
    // which resizes and repaints everything.
    if (!source_ || source_->size() != picture.size() || source_->devicePixelRatio() != picture.devicePixelRatio()) {
        SetPicture(picture);
        return;
    }
    source_ = &picture;
    ++updates_;
    if (repaintAll)
        update();
    else
        update(changed.intersected(QRect(QPoint(0, 0), LogicalSize(picture))));
}

void PictureWidget::ReleasePicture()
{
    // The check keeps released_ from being assigned to itself. Assigning a QImage shares its data,
    // so the copy is cheap until either side is written.
    if (source_ && source_ != &released_) {
        released_ = *source_;
        source_ = &released_;
    }
}

void PictureWidget::ClearPicture()
{
    source_ = nullptr;
    released_ = QImage();
}

QImage PictureWidget::Picture()
{
    if (!source_)
        return {};
    // grab renders through paintEvent, so the result shows the mask clipping and per-tile
    // conversion as painted.
    return grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void PictureWidget::SetMouseHandlers(MouseHandler down, MouseHandler move, MouseHandler up)
{
    down_ = std::move(down);
    move_ = std::move(move);
    up_ = std::move(up);
}

void PictureWidget::ClearMouseHandlers()
{
    SetMouseHandlers({}, {}, {});
    toolTip_ = {};
}

bool PictureWidget::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    // With no tool tip source the text is empty and any shown tip is hidden. Returning true keeps
    // QWidget from handling the event itself.
    const QString text = toolTip_ ? toolTip_(help->pos().x(), help->pos().y()) : QString();
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), text, this);
    return true;
}

QSize PictureWidget::sizeHint() const
{
    return source_ ? LogicalSize(*source_) : QSize();
}

// Only the rectangles being painted are converted: a copy of the whole picture in the painter's
// format would cost as much memory again as the picture.
void PictureWidget::paintEvent(QPaintEvent* event)
{
    if (!source_)
        return;
    QPainter painter(this);
    // A translucent shaped window (Wayland) shows nothing where its mask cuts it away.
    const QWidget* form = window();
    // The window's mask is in window coordinates, so it is shifted by this widget's offset inside
    // the window.
    if (form->testAttribute(Qt::WA_TranslucentBackground) && !form->mask().isEmpty())
        painter.setClipRegion(form->mask().translated(-mapTo(form, QPoint(0, 0))));
    const QRect inside(QPoint(0, 0), LogicalSize(*source_));
    for (const QRect& r : event->region()) {
        // Parts of the paint region beyond the picture are skipped.
        const QRect part = r.intersected(inside);
        if (part.isEmpty())
            continue;
        const QRect pixels = InPicturePixels(part, *source_);
        QImage converted(pixels.size(), QImage::Format_RGB32);
        CopyToShown(*source_, pixels, converted);
        // The tile takes the picture's ratio, so drawImage places it at its logical size.
        converted.setDevicePixelRatio(source_->devicePixelRatio());
        painter.drawImage(part.topLeft(), converted);
    }
}

void PictureWidget::mousePressEvent(QMouseEvent* event)
{
    Forward(down_, event);
}

void PictureWidget::mouseMoveEvent(QMouseEvent* event)
{
    Forward(move_, event);
}

void PictureWidget::mouseReleaseEvent(QMouseEvent* event)
{
    Forward(up_, event);
}

void PictureWidget::Forward(const MouseHandler& handler, QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    // A copy: the handler may replace the handlers (a click that rebuilds the skin).
    if (const MouseHandler call = handler)
        call(p.x(), p.y());
}
