/*
 * One message box window that builds a new skin for each message. ShowSkinMessage builds the skin
 * from the named file, then sizes and shapes the window to its picture and fills its captions. It
 * runs the box modally and drops the skin afterwards. A click on a button is answered by that
 * button's position in MessageBoxSkin::Answers.
 */
#include "dialogs/SkinMessageBox.h"

#include "skin/ControlPreparation.h"
#include "skinnames/ControlTable.h"
#include "skinnames/DialogSkins.h"
#include "skinnames/SkinColours.h"

namespace {

// Answer buttons at index 0 and 1 confirm; index 2 and later cancel.
constexpr int kFirstCancelAnswer = 2;

} // namespace

SkinMessageBox::SkinMessageBox(std::filesystem::path skinsFolder, QWidget* mainWindow)
    : SkinDialog(nullptr, mainWindow), skinsFolder_(std::move(skinsFolder))
{
    setWindowTitle(QString());
}

SkinMessageBox::~SkinMessageBox() = default;

void SkinMessageBox::BuildMessageSkin(std::string_view skinFileName)
{
    // The old skin is destroyed before the new one is built on the same picture widget.
    messageSkin_.reset();
    messageSkin_ = std::make_unique<Skin>(skinsFolder_, skinFileName, 0, 0, this, Picture(),
                                          [this](Skin&, SkinControl& button) { MessageSkinClick(button); });
}

void SkinMessageBox::MessageSkinClick(SkinControl& button)
{
    // A control not listed in Answers gives -1 and leaves the box open.
    const int answer = IndexOfName(button.Name, MessageBoxSkin::Answers);
    if (answer < 0)
        return;
    CloseWith(answer < kFirstCancelAnswer ? DialogAnswer::Confirmed : DialogAnswer::Cancelled);
}

DialogAnswer ShowSkinMessage(SkinMessageBox& form, std::string_view skinFileName, const QString& message,
                             const QString& title, const QString& message2, const SkinMessageTexts& texts)
{
    form.BuildMessageSkin(skinFileName);
    // Friendship gives this function access to the private skin and the protected placement and
    // run methods.
    Skin& skin = *form.messageSkin_;
    form.PlaceOverMainWindow(skin.PictureSize());
    skin.ApplyWindowShape(kShapeTransparent);

    PrepareControls(skin, ControlsOfSkin(skinFileName));
    skin.SetCaption(DialogControls::Title, title.isEmpty() ? texts.defaultTitle : title);
    skin.SetCaption(MessageBoxSkin::Message, message);
    skin.SetCaption(MessageBoxSkin::Message2, message2);
    // Both the notice's OK and the dialog OK get the same caption, so whichever one the chosen
    // skin has shows it.
    skin.SetCaption(MessageBoxSkin::NoticeOk, texts.ok);
    skin.SetCaption(DialogControls::Ok, texts.ok);
    skin.SetCaption(DialogControls::Cancel, texts.cancel);
    skin.PaintAll();

    const DialogAnswer answer = form.RunModal();
    // The skin lives only while the box is shown, so MessageSkin() is null between messages.
    form.messageSkin_.reset();
    return answer;
}
