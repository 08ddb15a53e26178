#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <functional>

// The widget that shows a skin: it holds the on-screen copy of the skin's back buffer, takes the
// size of its picture, and forwards mouse presses, moves (also without a button) and releases in
// picture coordinates. A skin keeps its picture up to date through SetPicture and UpdatePicture.
class PictureWidget : public QWidget {
public:
    using MouseHandler = std::function<void(int x, int y)>;
    using ToolTipSource = std::function<QString(int x, int y)>;

    explicit PictureWidget(QWidget* parent = nullptr);

    // Replaces the whole picture (24-bit, Format_BGR888) and resizes the widget to it. The widget
    // reads picture whenever it paints (a page covered by another never converts its picture),
    // so the owner keeps it alive, or calls ReleasePicture before it goes.
    void SetPicture(const QImage& picture);
    // Takes over only the changed part of a picture of the same size (the whole picture when the
    // size differs); repaintAll repaints the whole widget rather than the changed part.
    void UpdatePicture(const QImage& picture, const QRegion& changed, bool repaintAll);
    // The owner's picture is about to go: the widget keeps a shared copy of it to show.
    void ReleasePicture();
    // Lets go of the picture, keeping the widget's size; it shows nothing until the next
    // SetPicture.
    void ClearPicture();
    // The picture as the widget paints it (Format_RGB32); null without one.
    QImage Picture();
    // How many times the picture was replaced or updated; lets tests tell "not repainted" apart.
    int PictureUpdates() const { return updates_; }

    void SetMouseHandlers(MouseHandler down, MouseHandler move, MouseHandler up);
    // Clears the tool tip source too.
    void ClearMouseHandlers();
    // Gives the tool tip for a point of the picture.
    void SetToolTipSource(ToolTipSource source) { toolTip_ = std::move(source); }

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Forward(const MouseHandler& handler, QMouseEvent* event);

    const QImage* source_ = nullptr;
    QImage released_;
    int updates_ = 0;
    MouseHandler down_, move_, up_;
    ToolTipSource toolTip_;
};
