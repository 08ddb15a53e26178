#pragma once

#include "dialogs/DialogAnswer.h"
#include "skin/PictureWidget.h"
#include "skin/Skin.h"

#include <QDialog>

// A frameless, modal window that a skin draws through one picture widget and that opens over the
// main window: the message box and the assignment dialog.
class SkinDialog : public QDialog {
public:
    PictureWidget* Picture() const { return picture_; }

    // The window system's close command and Esc cancel.
    void reject() override;

protected:
    // mainWindow (may be null) is the window the dialog opens over.
    SkinDialog(QWidget* parent, QWidget* mainWindow);

    // Sizes the dialog to size and places it offset from the main window's left and top edges,
    // centred over the main window on an axis whose offset is negative.
    void PlaceOverMainWindow(QSize size, SkinPoint offset = {-1, -1});
    // Runs the dialog modally until it closes.
    DialogAnswer RunModal();
    // Ends the modal run with answer.
    virtual void CloseWith(DialogAnswer answer);

private:
    QWidget* mainWindow_;
    PictureWidget* picture_;
};
