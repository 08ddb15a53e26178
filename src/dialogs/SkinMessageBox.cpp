#include "dialogs/SkinMessageBox.h"

#include "skinnames/DialogSkins.h"

namespace {

constexpr int kFirstCancelAnswer = 2;

constexpr TextStyle kMessageStyle{.align = LabelAlign::Centre, .fontSize = 12, .colour = kWhite, .disable = true, .wordWrap = true};
constexpr TextStyle kMessage2Style{.align = LabelAlign::Centre, .fontSize = 10, .colour = kWhite, .disable = true};

} // namespace

SkinMessageBox::SkinMessageBox(std::filesystem::path skinsFolder, QWidget* mainWindow)
    : SkinDialog(nullptr, mainWindow), skinsFolder_(std::move(skinsFolder))
{
    setWindowTitle(QString());
}

SkinMessageBox::~SkinMessageBox() = default;

void SkinMessageBox::BuildMessageSkin(std::string_view skinFileName)
{
    messageSkin_.reset();
    messageSkin_ = std::make_unique<Skin>(skinsFolder_, skinFileName, 0, 0, this, Picture(),
                                           [this](Skin&, SkinControl& button) { MessageSkinClick(button); });
}

void SkinMessageBox::MessageSkinClick(SkinControl& button)
{
    const int answer = IndexOfName(button.Name, MessageBoxSkin::Answers);
    if (answer < 0)
        return;
    CloseWith(answer < kFirstCancelAnswer ? DialogAnswer::Confirmed : DialogAnswer::Cancelled);
}

DialogAnswer ShowSkinMessage(SkinMessageBox& form, std::string_view skinFileName, const QString& message,
                             const QString& title, const QString& message2, const SkinMessageTexts& texts)
{
    form.BuildMessageSkin(skinFileName);
    Skin& skin = *form.messageSkin_;
    form.PlaceOverMainWindow(skin.PictureSize());
    skin.ApplyWindowShape(kShapeTransparent);

    skin.SetText(DialogControls::Title, title.isEmpty() ? texts.defaultTitle : title, kDialogTitleStyle);
    skin.SetText(MessageBoxSkin::Message, message, kMessageStyle);
    skin.SetText(MessageBoxSkin::Message2, message2, kMessage2Style);
    skin.SetText(MessageBoxSkin::NoticeOk, texts.ok, kDialogButtonStyle);
    skin.SetText(DialogControls::Ok, texts.ok, kDialogButtonStyle);
    skin.SetText(DialogControls::Cancel, texts.cancel, kDialogButtonStyle);
    skin.PaintAll();

    const DialogAnswer answer = form.RunModal();
    form.messageSkin_.reset();
    return answer;
}
