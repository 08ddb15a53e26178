#pragma once

#include "skin/PictureWidget.h"
#include "skin/Skin.h"

#include <QDialog>
#include <QString>

#include <filesystem>
#include <memory>
#include <string_view>

// The texts the message box brings of its own, in the user's language: the title used when the
// caller gives none, and the captions of the OK and Cancel buttons.
struct SkinMessageTexts {
    QString defaultTitle;
    QString ok;
    QString cancel;
};

inline constexpr int SkinMessageOk = 1;
inline constexpr int SkinMessageCancel = 2;

// The skinned, shaped, modal message box. One exists for the whole run; every message builds its
// own skin from the file the caller names, which decides the buttons it offers.
class SkinMessageBox : public QDialog {
public:
    // mainWindow (may be null) is the window the box is centred over.
    SkinMessageBox(std::filesystem::path skinsFolder, QWidget* mainWindow);
    ~SkinMessageBox() override;

    // The skin of the message on screen, or null.
    Skin* MessageSkin() const { return messageSkin_.get(); }
    PictureWidget* Picture() const { return picture_; }

    // Closing the box by the window system's close command counts as Cancel.
    void reject() override;

private:
    friend int ShowSkinMessage(SkinMessageBox& form, std::string_view skinFileName, const QString& message,
                               const QString& title, const QString& message2, const SkinMessageTexts& texts);

    void BuildMessageSkin(std::string_view skinFileName);
    void PlaceOverMainWindow();
    void MessageSkinClick(SkinControl& button);

    std::filesystem::path skinsFolder_;
    QWidget* mainWindow_;
    PictureWidget* picture_;
    std::unique_ptr<Skin> messageSkin_;
};

// Shows message (word-wrapped), title (the default title when empty) and message2 in the box
// built from skinFileName, modally. Returns SkinMessageOk or SkinMessageCancel.
int ShowSkinMessage(SkinMessageBox& form, std::string_view skinFileName, const QString& message, const QString& title,
                    const QString& message2, const SkinMessageTexts& texts);
