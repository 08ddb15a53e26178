#include "dialogs/SkinMessageBox.h"

#include "skinnames/DialogSkins.h"

namespace {

constexpr int kFirstCancelAnswer = 2;

constexpr int kTitleColour = 0xFF6400;
constexpr int kWhite = 0xFFFFFF;
constexpr SkinColor kTransparent = 0xFFFFFF;

struct MessageText {
    std::string_view control;
    int fontSize;
    int colour;
    bool inert;
    bool wordWrap;
};

constexpr MessageText kTitleText{DialogControls::Title, 14, kTitleColour, true, false};
constexpr MessageText kMessageText{MessageBoxSkin::Message, 12, kWhite, true, true};
constexpr MessageText kMessage2Text{MessageBoxSkin::Message2, 10, kWhite, true, false};
constexpr MessageText kOk1Text{MessageBoxSkin::NoticeOk, 10, kWhite, false, false};
constexpr MessageText kOkText{DialogControls::Ok, 10, kWhite, false, false};
constexpr MessageText kCancelText{DialogControls::Cancel, 10, kWhite, false, false};

void SetMessageText(Skin& skin, const MessageText& t, const QString& text)
{
    skin.SetText(t.control, text, {.align = 0, .fontSize = t.fontSize, .colour = t.colour, .disable = t.inert, .wordWrap = t.wordWrap});
}

} // namespace

SkinMessageBox::SkinMessageBox(std::filesystem::path skinsFolder, QWidget* mainWindow)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint), skinsFolder_(std::move(skinsFolder)),
      mainWindow_(mainWindow), picture_(new PictureWidget(this))
{
    setModal(true);
    setWindowTitle(QString());
    picture_->move(0, 0);
}

SkinMessageBox::~SkinMessageBox() = default;

void SkinMessageBox::reject()
{
    done(SkinMessageCancel);
}

void SkinMessageBox::BuildMessageSkin(std::string_view skinFileName)
{
    messageSkin_.reset();
    messageSkin_ = std::make_unique<Skin>(skinsFolder_, skinFileName, 0, 0, this, picture_,
                                           [this](Skin&, SkinControl& button) { MessageSkinClick(button); });
}

void SkinMessageBox::PlaceOverMainWindow()
{
    const QSize size = messageSkin_->PictureSize();
    setFixedSize(size);
    if (!mainWindow_)
        return;
    const QRect main = mainWindow_->geometry();
    move(main.left() + (main.width() - size.width()) / 2, main.top() + (main.height() - size.height()) / 2);
}

void SkinMessageBox::MessageSkinClick(SkinControl& button)
{
    const int answer = IndexOfName(button.Name, MessageBoxSkin::Answers);
    if (answer < 0)
        return;
    done(answer < kFirstCancelAnswer ? SkinMessageOk : SkinMessageCancel);
}

int ShowSkinMessage(SkinMessageBox& form, std::string_view skinFileName, const QString& message, const QString& title,
                    const QString& message2, const SkinMessageTexts& texts)
{
    form.BuildMessageSkin(skinFileName);
    Skin& skin = *form.messageSkin_;
    form.PlaceOverMainWindow();
    skin.ApplyWindowShape(kTransparent);

    SetMessageText(skin, kTitleText, title.isEmpty() ? texts.defaultTitle : title);
    SetMessageText(skin, kMessageText, message);
    SetMessageText(skin, kMessage2Text, message2);
    SetMessageText(skin, kOk1Text, texts.ok);
    SetMessageText(skin, kOkText, texts.ok);
    SetMessageText(skin, kCancelText, texts.cancel);
    skin.PaintAll();

    const int result = form.exec();
    form.messageSkin_.reset();
    return result == SkinMessageOk ? SkinMessageOk : SkinMessageCancel;
}
