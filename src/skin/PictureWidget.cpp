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
    source_ = &picture;
    shown_ = QImage();
    pending_ = QRect(QPoint(0, 0), picture.size());
    ++updates_;
    if (size() != picture.size()) {
        resize(picture.size());
        updateGeometry();
    }
    update();
}

void PictureWidget::UpdatePicture(const QImage& picture, const QRegion& changed, bool repaintAll)
{
    if (!source_ || source_->size() != picture.size()) {
        SetPicture(picture);
        return;
    }
    source_ = &picture;
    const QRegion inside = changed.intersected(QRect(QPoint(0, 0), picture.size()));
    pending_ += inside;
    ++updates_;
    if (repaintAll)
        update();
    else
        update(inside);
}

void PictureWidget::ReleasePicture()
{
    if (source_ && source_ != &released_) {
        released_ = *source_;
        source_ = &released_;
    }
}

void PictureWidget::ClearPicture()
{
    source_ = nullptr;
    released_ = QImage();
    shown_ = QImage();
    pending_ = QRegion();
}

const QImage& PictureWidget::Picture() const
{
    ConvertPending();
    return shown_;
}

void PictureWidget::ConvertPending() const
{
    if (pending_.isEmpty() || !source_)
        return;
    if (shown_.isNull()) {
        shown_ = source_->convertToFormat(QImage::Format_RGB32);
    } else {
        for (const QRect& r : pending_)
            CopyToShown(*source_, r, shown_);
    }
    pending_ = QRegion();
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
    return source_ ? source_->size() : QSize();
}

void PictureWidget::paintEvent(QPaintEvent* event)
{
    ConvertPending();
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
