/*
 * Tests the skinned message box that the main window shows. Each test queues a zero timer that
 * runs inside the box's modal loop, inspects the box's skin and answers by clicking a control,
 * closing or rejecting. The test then checks the answer returned once the loop ends. A
 * parameterised suite maps each control, the window system's close command and a missing skin file
 * to Confirmed or Cancelled. The other tests check captions, flags, size and centring over the
 * main window.
 */
#include "ProgramFixture.h"

#include "i18n/LangText.h"
#include "mainwindow/MainWindow.h"
#include "skinnames/DialogSkins.h"

#include <QTimer>

namespace {

// One case: the test name, the skin file, the control to click and the expected answer.
struct AnswerCase {
    const char* description;
    std::string_view skinFile;
    const char* answer; // a control, or "" for the window system's close command
    DialogAnswer result;
};

class MessageBoxFixture : public ProgramFixture {
protected:
    void SetUp() override { form_ = StartRunning().Window(); }

    // Converts the language table entry at index from UTF-8, passing its length so that no
    // terminator is needed.
    QString Text(int index)
    {
        const std::string_view text = LangText(index);
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }

    // Shows a message and, inside its modal loop, looks at it and answers it.
    DialogAnswer Show(std::string_view skinFile, const QString& title,
                      const std::function<void(SkinMessageBox&)>& whileShown)
    {
        SkinMessageBox& box = form_->MessageBox();
        // The callback captures locals of Show by reference, which stay valid because Show is
        // still inside the modal loop when the timer fires.
        QTimer::singleShot(0, [&] { whileShown(box); });
        return ShowSkinMessage(box, skinFile, QStringLiteral("Message"), title, QStringLiteral("Second"),
                               SkinMessageTexts{Text(61), Text(85), Text(86)});
    }

    MainWindow* form_ = nullptr;
};

class MessageBox : public MessageBoxFixture, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(MessageBox, ReturnsTheAnswer)
{
    const AnswerCase& c = GetParam();
    const DialogAnswer result = Show(c.skinFile, QStringLiteral("Title"), [&](SkinMessageBox& box) {
        ASSERT_NE(box.MessageSkin(), nullptr);
        // An empty answer closes the window instead of clicking a control.
        if (*c.answer)
            Click(*box.MessageSkin(), c.answer);
        else
            box.close();
    });
    EXPECT_EQ(result, c.result);
    // After any answer the skin is released and the box is hidden.
    EXPECT_EQ(form_->MessageBox().MessageSkin(), nullptr);
    EXPECT_FALSE(form_->MessageBox().isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, MessageBox,
    ::testing::Values(
        AnswerCase{"question_ok", MessageBoxSkin::QuestionFile, "BUTTON_OK", DialogAnswer::Confirmed},
        AnswerCase{"question_cancel", MessageBoxSkin::QuestionFile, "BUTTON_CANCEL", DialogAnswer::Cancelled},
        AnswerCase{"question_close_mark", MessageBoxSkin::QuestionFile, "BUTTON_EXIT", DialogAnswer::Cancelled},
        AnswerCase{"question_closed", MessageBoxSkin::QuestionFile, "", DialogAnswer::Cancelled},
        AnswerCase{"notice_ok", MessageBoxSkin::NoticeFile, "BUTTON_OK1", DialogAnswer::Confirmed},
        AnswerCase{"missing_skin_closed", "no_such_skin.ini", "", DialogAnswer::Cancelled}),
    [](const auto& info) { return std::string(info.param.description); });

TEST_F(MessageBoxFixture, ShowsItsTextsCentredOverTheMainWindowWithTheWarningWordForNoTitle)
{
    // Moving the window past the left edge makes the centring check use negative coordinates: box
    // left equals main left plus half the width difference.
    form_->move(-300, 40);
    // An empty title makes the box show Text(61) as its title.
    Show(MessageBoxSkin::QuestionFile, QString(), [&](SkinMessageBox& box) {
        Skin& skin = *box.MessageSkin();
        EXPECT_EQ(skin.FindButton(DialogControls::Title)->Caption, Text(61));
        EXPECT_EQ(skin.FindButton(MessageBoxSkin::Message)->Caption, QStringLiteral("Message"));
        EXPECT_TRUE(skin.FindButton(MessageBoxSkin::Message)->WordWrap);
        EXPECT_FALSE(skin.FindButton(MessageBoxSkin::Message)->Enabled);
        EXPECT_EQ(skin.FindButton(MessageBoxSkin::Message2)->Caption, QStringLiteral("Second"));
        EXPECT_EQ(skin.FindButton(DialogControls::Ok)->Caption, Text(85));
        EXPECT_EQ(skin.FindButton(DialogControls::Cancel)->Caption, Text(86));
        EXPECT_TRUE(skin.FindButton(DialogControls::Ok)->Enabled);
        const QSize size = skin.NormalImage().size();
        EXPECT_EQ(box.size(), size);
        const QRect main = form_->geometry();
        EXPECT_EQ(box.pos(), QPoint(main.left() + (main.width() - size.width()) / 2,
                                    main.top() + (main.height() - size.height()) / 2));
        // Rejecting ends the modal loop so that Show returns.
        box.reject();
    });
}

TEST_F(MessageBoxFixture, TheResetQuestionUsesTheTablesTexts)
{
    // The same timer technique inspects the box that ShowMessage builds from the text ids.
    QTimer::singleShot(0, [&] {
        Skin& skin = *form_->MessageBox().MessageSkin();
        EXPECT_EQ(skin.FindButton(DialogControls::Title)->Caption, Text(102));
        EXPECT_EQ(skin.FindButton(MessageBoxSkin::Message)->Caption, Text(103));
        EXPECT_EQ(skin.FindButton(MessageBoxSkin::Message2)->Caption, Text(104));
        Click(skin, DialogControls::Cancel);
    });
    // ShowMessage looks up the title and both message texts by id, and Cancel answers Cancelled.
    EXPECT_EQ(form_->ShowMessage(MessageBoxSkin::QuestionFile, TextId::ResetAllQuestion, TextId::ResetAllTitle,
                                 TextId::SaveBeforeReset),
              DialogAnswer::Cancelled);
}

} // namespace
