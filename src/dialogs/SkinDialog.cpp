/*
 * Base of the skinned modal dialogs: it sizes and places the frameless window over the main window
 * and turns QDialog's integer result into a DialogAnswer.
 */
#include "dialogs/SkinDialog.h"

SkinDialog::SkinDialog(QWidget* parent, QWidget* mainWindow)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), mainWindow_(mainWindow), picture_(new PictureWidget(this))
{
    setModal(true);
    picture_->move(0, 0);
}

void SkinDialog::reject()
{
    // Routed through the virtual CloseWith so subclasses see cancels too.
    CloseWith(DialogAnswer::Cancelled);
}

void SkinDialog::PlaceOverMainWindow(QSize size, SkinPoint offset)
{
    setFixedSize(size);
    if (!mainWindow_)
        return;
    const QRect window = mainWindow_->geometry();
    // A window at left 100 and 800 wide with a 400-wide dialog and offset -1 gives 100 + (800 -
    // 400) / 2 = 300.
    const int left = offset.x >= 0 ? window.left() + offset.x : window.left() + (window.width() - size.width()) / 2;
    const int top = offset.y >= 0 ? window.top() + offset.y : window.top() + (window.height() - size.height()) / 2;
    move(left, top);
}

DialogAnswer SkinDialog::RunModal()
{
    // Any result other than Confirmed maps to Cancelled.
    return exec() == static_cast<int>(DialogAnswer::Confirmed) ? DialogAnswer::Confirmed : DialogAnswer::Cancelled;
}

void SkinDialog::CloseWith(DialogAnswer answer)
{
    done(static_cast<int>(answer));
}
