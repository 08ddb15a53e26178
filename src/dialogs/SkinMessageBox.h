#pragma once

#include "dialogs/SkinDialog.h"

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

// The skinned, shaped, modal message box. One exists for the whole run; every message builds its
// own skin from the file the caller names, which decides the buttons it offers.
class SkinMessageBox : public SkinDialog {
public:
    // mainWindow (may be null) is the window the box is centred over.
    SkinMessageBox(std::filesystem::path skinsFolder, QWidget* mainWindow);
    ~SkinMessageBox() override;

    // The skin of the message on screen, or null.
    Skin* MessageSkin() const { return messageSkin_.get(); }

private:
    friend DialogAnswer ShowSkinMessage(SkinMessageBox& form, std::string_view skinFileName, const QString& message,
                                        const QString& title, const QString& message2, const SkinMessageTexts& texts);

    void BuildMessageSkin(std::string_view skinFileName);
    void MessageSkinClick(SkinControl& button);

    std::filesystem::path skinsFolder_;
    std::unique_ptr<Skin> messageSkin_;
};

// Shows message (word-wrapped), title (the default title when empty) and message2 in the box
// built from skinFileName, modally. OK answers Confirmed.
DialogAnswer ShowSkinMessage(SkinMessageBox& form, std::string_view skinFileName, const QString& message,
                             const QString& title, const QString& message2, const SkinMessageTexts& texts);
