#include "skin/PictureWidget.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

void CopyToShown(const QImage& picture, const QRect& r, QImage& shown)
{
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const uchar* in = picture.constScanLine(y) + r.left() * 3;
        auto* out = reinterpret_cast<QRgb*>(shown.scanLine(y)) + r.left();
        for (int x = 0; x < r.width(); ++x, in += 3)
            out[x] = qRgb(in[2], in[1], in[0]);
    }
}

} // namespace

PictureWidget::PictureWidget(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureWidget::SetPicture(const QImage& picture)
{
    shown_ = picture.convertToFormat(QImage::Format_RGB32);
    ++updates_;
    if (size() != shown_.size()) {
        resize(shown_.size());
        updateGeometry();
    }
    update();
}

void PictureWidget::UpdatePicture(const QImage& picture, const QRegion& changed, bool repaintAll)
{
    if (shown_.size() != picture.size()) {
        SetPicture(picture);
        return;
    }
    const QRegion inside = changed.intersected(QRect(QPoint(0, 0), picture.size()));
    for (const QRect& r : inside)
        CopyToShown(picture, r, shown_);
    ++updates_;
    if (repaintAll)
        update();
    else
        update(inside);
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
}

QSize PictureWidget::sizeHint() const
{
    return shown_.size();
}

void PictureWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // A translucent shaped window (Wayland) shows nothing where its mask cuts it away.
    const QWidget* form = window();
    if (form->testAttribute(Qt::WA_TranslucentBackground) && !form->mask().isEmpty())
        painter.setClipRegion(form->mask().translated(-mapTo(form, QPoint(0, 0))));
    for (const QRect& r : event->region())
        painter.drawImage(r.topLeft(), shown_, r);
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
