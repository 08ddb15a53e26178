// Every text the program writes into a skin control fits there, in each of the four languages,
// at the size the program writes it.

#include "SkinFiles.h"

#include "i18n/Captions.h"
#include "i18n/LanguageTables.h"
#include "skinnames/ControlTable.h"
#include "skinnames/DialogSkins.h"
#include "skinnames/MainWindowSkins.h"
#include "skinnames/MenuCaptions.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// How a caption is placed in its control rectangle. AvailableWidth turns each choice into the
// width the text may take. Wrapped alone is measured as a block of lines rather than as one line.
enum class Fit {
    Centred,  // the whole rectangle
    Tab,      // centred on a page tab, clear of its rounded edges
    Aligned,  // left or right: the engine keeps 4 pixels from the edge
    DropDown, // left aligned before the chevron
    Record,   // centred between the record dot and the far edge
    Function, // left aligned after the 22 pixels the program keeps free on the button page
    Wrapped,  // word-wrapped, every line inside the rectangle's height
};

// A control that shows texts: the caption the control table fixes for it, and texts the program
// writes there besides.
struct CaptionCase {
    // The skin file name, used to look up both the control table and the generated skin; a case
    // whose control is missing from the generated skin stops the test with an assertion.
    std::string_view skin;
    // Looked up in the generated skin for its rectangle, and in the control table for its fixed
    // caption and style.
    ControlName control;
    // Texts written besides the table caption. This may be empty when the table supplies a
    // caption, but together they must give at least one text.
    std::vector<TextId> texts;
    // Points, set on the application font before measuring; where the table styles the control,
    // this must equal the table's font size.
    int pointSize;
    Fit fit;
    // Not translated: the suffix is joined to every language's text before measuring, e.g. the
    // version label followed by "10.10.10".
    const char* suffix = ""; // appended after the text, as the program does
};

// A button that holds a plain function shows the text of its menu item.
std::vector<TextId> MenuCaptions()
{
    std::vector<TextId> texts;
    // Follows the order of kMenuCaptions; duplicates are kept, which only repeats a measurement.
    for (const CaptionBinding& item : kMenuCaptions)
        texts.push_back(item.text);
    return texts;
}

// Built once, on the first call, as a function-local static, so both tests share one table and
// MenuCaptions runs only then.
const std::vector<CaptionCase>& CaptionTable()
{
    using enum Fit;
    using namespace AssignmentControls;
    // Each entry names a skin file and one of its controls. A shared control such as the dialog OK
    // button gets one entry per dialog, because each dialog skin gives it its own rectangle.
    static const std::vector<CaptionCase> kTable{
        {FrameSkin::File, FrameSkin::PageTabs[0], {}, 10, Tab},
        {FrameSkin::File, FrameSkin::PageTabs[1], {}, 10, Tab},
        {FrameSkin::File, FrameSkin::PageTabs[2], {}, 10, Tab},
        {FrameSkin::File, FrameSkin::PageTabs[3], {}, 10, Tab},
        {FrameSkin::File, FrameSkin::Language, {}, 8, DropDown},
        {FrameSkin::File, FrameSkin::Version, {TextId::VersionLabel}, 6, Aligned, "10.10.10"},
        {FrameSkin::File, CommonControls::Profiles[4], {TextId::ProfileWord}, 8, Centred, " 5"},
        {FrameSkin::File, CommonControls::Ok, {}, 8, Centred},
        {FrameSkin::File, CommonControls::Cancel, {}, 8, Centred},
        {FrameSkin::File, CommonControls::Apply, {}, 8, Centred},
        {FrameSkin::File, CommonControls::Save, {}, 8, Centred},
        {FrameSkin::File, CommonControls::Load, {}, 8, Centred},
        {FrameSkin::File, CommonControls::Reset, {}, 8, Centred},
        {FrameSkin::File, CommonControls::ResetAll, {}, 8, Centred},
        {ButtonPageSkin::File, ButtonPageSkin::MacroEdit, {}, 8, Centred},
        {HomePageSkin::File, HomePageSkin::GameCaption, {}, 8, Aligned},
        {HomePageSkin::File, HomePageSkin::GameName, {TextId::GameNone}, 8, Aligned},
        {HomePageSkin::File, HomePageSkin::ChooseRunning, {}, 8, Centred},
        {HomePageSkin::File, HomePageSkin::ChooseFile, {}, 8, Centred},
        {HomePageSkin::File, HomePageSkin::ClearGame, {}, 8, Centred},
        // Function captions: every menu text, and the longest key combination.
        {ButtonPageSkin::File, ButtonPageSkin::Buttons[0], MenuCaptions(), 8, Function},
        {ButtonPageSkin::File, ButtonPageSkin::Buttons[1], {TextId::Ctrl}, 8, Function, "+Shift+Alt+Win+Scroll Lock"},
        {AdvancedPageSkin::File, AdvancedPageSkin::ReportRateCaption, {}, 8, Aligned},
        {AdvancedPageSkin::File, AdvancedPageSkin::ScrollSpeedCaption, {}, 8, Aligned},
        {AdvancedPageSkin::File, AdvancedPageSkin::OnePageCaption, {}, 8, Aligned},
        {AdvancedPageSkin::File, AdvancedPageSkin::DoubleClickSpeedCaption, {}, 8, Aligned},
        {AdvancedPageSkin::File, AdvancedPageSkin::EnhancePointCaption, {}, 8, Aligned},
        {AdvancedPageSkin::File, AdvancedPageSkin::PointSpeedCaption, {}, 8, Aligned},
        {AdvancedPageSkin::File, AdvancedPageSkin::PowerCaptions[0], {}, 8, Aligned},
        {AdvancedPageSkin::File, AdvancedPageSkin::PowerCaptions[1], {}, 8, Aligned},
        {AdvancedPageSkin::File, AdvancedPageSkin::PowerCaptions[2], {}, 8, Aligned},
        {AdvancedPageSkin::File, AdvancedPageSkin::ResetCaption, {}, 8, Aligned},
        {AdvancedPageSkin::File, AdvancedPageSkin::ResetCaption1, {}, 8, Aligned},
        {AdvancedPageSkin::File, AdvancedPageSkin::PointVisibilityCaption, {}, 8, Aligned},
        {AdvancedPageSkin::File, AdvancedPageSkin::DisplayPointTrailsCaption, {}, 8, Aligned},
        {CpiPageSkin::File, CpiPageSkin::ModeCaption, {}, 8, Aligned},
        {CpiPageSkin::File,
         CpiPageSkin::ColorCaption,
         {TextId::ProfileColorCaption, TextId::CpiColorCaption},
         8,
         Aligned},
        {CpiPageSkin::File,
         CpiPageSkin::ColorModeCaptions[4],
         {TextId::ProfileWord, TextId::CpiCaption},
         8,
         Centred,
         "5"},
        {CpiPageSkin::File, CpiPageSkin::BrightnessCaption, {}, 8, Aligned},
        {CpiPageSkin::File, CpiPageSkin::BreathingCaption, {}, 8, Aligned},
        {CpiPageSkin::File, CpiPageSkin::BreathLightFuncCaption, {}, 8, Aligned},
        {MessageBoxSkin::QuestionFile,
         DialogControls::Title,
         {TextId::Warning, TextId::ResetTitle, TextId::ResetAllTitle},
         14,
         Centred},
        {MessageBoxSkin::QuestionFile,
         MessageBoxSkin::Message,
         {TextId::ResetQuestion, TextId::ResetAllQuestion, TextId::DeleteSelectedMacroQuestion},
         12,
         Wrapped},
        {MessageBoxSkin::QuestionFile, MessageBoxSkin::Message2, {TextId::SaveBeforeReset}, 10, Centred},
        {MessageBoxSkin::QuestionFile, DialogControls::Ok, {}, 10, Centred},
        {MessageBoxSkin::QuestionFile, DialogControls::Cancel, {}, 10, Centred},
        {MessageBoxSkin::NoticeFile, DialogControls::Title, {TextId::Warning}, 14, Centred},
        {MessageBoxSkin::NoticeFile,
         MessageBoxSkin::Message,
         {TextId::AtLeastOneClick, TextId::SelectMacroFirst},
         12,
         Wrapped},
        {MessageBoxSkin::NoticeFile, MessageBoxSkin::NoticeOk, {}, 10, Centred},
        {CombinationDialogSkin::File, DialogControls::Title, {}, 14, Centred},
        {CombinationDialogSkin::File, SingleKeyCaption, {}, 8, Aligned},
        {CombinationDialogSkin::File, DialogControls::Ok, {}, 10, Centred},
        {CombinationDialogSkin::File, DialogControls::Cancel, {}, 10, Centred},
        {MouseRepeatDialogSkin::File, DialogControls::Title, {}, 14, Centred},
        {MouseRepeatDialogSkin::File, MouseRepeatDialogSkin::ButtonCaption, {}, 8, Aligned},
        {MouseRepeatDialogSkin::File,
         MouseRepeatDialogSkin::Button,
         {TextId::LeftButtonShort, TextId::RightButtonShort, TextId::MiddleButtonShort},
         8,
         DropDown},
        {MouseRepeatDialogSkin::File, RepeatCaption, {}, 8, Aligned},
        {MouseRepeatDialogSkin::File, RepeatHintCaption, {}, 8, Wrapped},
        {MouseRepeatDialogSkin::File, DialogControls::Ok, {}, 10, Centred},
        {MouseRepeatDialogSkin::File, DialogControls::Cancel, {}, 10, Centred},
        {KeyboardRepeatDialogSkin::File, DialogControls::Title, {}, 14, Centred},
        {KeyboardRepeatDialogSkin::File, SingleKeyCaption, {}, 8, Aligned},
        {KeyboardRepeatDialogSkin::File, RepeatCaption, {}, 8, Aligned},
        {KeyboardRepeatDialogSkin::File, RepeatHintCaption, {}, 8, Wrapped},
        {KeyboardRepeatDialogSkin::File, DialogControls::Ok, {}, 10, Centred},
        {KeyboardRepeatDialogSkin::File, DialogControls::Cancel, {}, 10, Centred},
        {MacroManagerDialogSkin::File, DialogControls::Title, {}, 14, Centred},
        {MacroManagerDialogSkin::File, MacroListCaption, {}, 8, Centred},
        {MacroManagerDialogSkin::File, MacroManagerDialogSkin::KeySequenceCaption, {}, 8, Centred},
        {MacroManagerDialogSkin::File, MacroManagerDialogSkin::New, {}, 10, Centred},
        {MacroManagerDialogSkin::File, MacroManagerDialogSkin::Delete, {}, 10, Centred},
        {MacroManagerDialogSkin::File,
         MacroManagerDialogSkin::Record,
         {TextId::StartRecording, TextId::StopRecording},
         10,
         Record},
        {MacroManagerDialogSkin::File, DialogControls::Ok, {}, 10, Centred},
        {MacroManagerDialogSkin::File, DialogControls::Cancel, {}, 10, Centred},
        {MacroSelectDialogSkin::File, DialogControls::Title, {}, 14, Centred},
        {MacroSelectDialogSkin::File, MacroListCaption, {}, 8, Centred},
        {MacroSelectDialogSkin::File, RepeatCaption, {}, 8, Aligned},
        {MacroSelectDialogSkin::File, DialogControls::Ok, {}, 10, Centred},
        {MacroSelectDialogSkin::File, DialogControls::Cancel, {}, 10, Centred},
    };
    return kTable;
}

// The control table row for a control of a skin, or nullptr when the skin's rows have no such
// name; TextsOf and the font-size check use the null case to skip the table's data.
const ControlSpec* TableRow(std::string_view skin, ControlName control)
{
    const std::span<const ControlSpec> rows = ControlsOfSkin(skin);
    // The projection compares each row's name member with control, so the first row with that name
    // wins.
    const auto row = std::ranges::find(rows, control, &ControlSpec::name);
    return row == rows.end() ? nullptr : &*row;
}

// The texts of a case: the control table's caption first, then the case's own.
std::vector<TextId> TextsOf(const CaptionCase& c)
{
    // A copy, so the case's own list in the static table is left untouched.
    std::vector<TextId> texts = c.texts;
    // Only an existing row with a caption adds one, at the front; e.g. {GameNone} with a captioned
    // row becomes {caption, GameNone}.
    if (const ControlSpec* row = TableRow(c.skin, c.control); row && row->caption)
        texts.insert(texts.begin(), *row->caption);
    return texts;
}

// A caption that runs into the tab's rounded corners reads as clipped.
constexpr int kTabMargin = 10;

// Width left for the text once this fit's margins are taken off. e.g. a control 100 pixels wide
// leaves 80 for Tab, 96 for Aligned, 72 for DropDown (4 margin and 24 for the chevron), 48 for
// Record, 74 for Function, and the full 100 for Centred or Wrapped.
int AvailableWidth(const QRect& rect, Fit fit)
{
    switch (fit) {
    case Fit::Tab:
        return rect.width() - 2 * kTabMargin;
    case Fit::Aligned:
        return rect.width() - 4;
    case Fit::DropDown:
        return rect.width() - 4 - 24;
    case Fit::Record:
        return rect.width() - 2 * 26;
    case Fit::Function:
        return rect.width() - 22 - 4;
    case Fit::Centred:
    case Fit::Wrapped:
        return rect.width();
    }
    // Reached only for a value outside the enum; a width of 0 makes any non-empty text fail.
    return 0;
}

// Fixture whose suite setup creates the GUI application before any test, since fonts and font
// metrics need one.
class CaptionFit : public ::testing::Test {
protected:
    static void SetUpTestSuite() { skintest::EnsureGuiApplication(); }
};

// Measures every text of every case, in each language and at the case's point size, against the
// control's rectangle in the generated skin.
TEST_F(CaptionFit, EveryCaptionFitsInEveryLanguage)
{
    // Captions are drawn on pictures, whose resolution is 96 dots per inch.
    const QImage canvas(1, 1, QImage::Format_RGB888);
    // Every text is checked in each of these languages, so a translation longer than the English
    // text fails its case.
    const Language languages[] = {Language::English, Language::SimplifiedChinese, Language::TraditionalChinese,
                                  Language::Japanese};
    for (const CaptionCase& c : CaptionTable()) {
        // The rectangle comes from the generated skin rather than the tables, so the check sees
        // what the program will lay out.
        const std::optional<skintest::ControlLine> line = skintest::SkinControl(c.skin, c.control);
        // ASSERT ends the whole test at the first missing control, since that case has no
        // rectangle to measure against.
        ASSERT_TRUE(line) << c.skin << ": " << c.control;
        const std::vector<TextId> texts = TextsOf(c);
        // EXPECT rather than ASSERT: an empty list only measures nothing for this case, and the
        // loop goes on.
        EXPECT_FALSE(texts.empty()) << c.skin << ": " << c.control;
        // The size checked is the one the table styles the caption with.
        if (const ControlSpec* row = TableRow(c.skin, c.control); row && row->style) {
            EXPECT_EQ(row->style->fontSize, c.pointSize) << c.skin << ": " << c.control;
        }
        // The application's default font, so the family is whatever the platform supplies; only
        // its size is changed.
        QFont font = QGuiApplication::font();
        font.setPointSize(c.pointSize);
        // Measuring against the one-pixel image makes the metrics use that image's resolution
        // rather than the screen's.
        const QFontMetrics metrics(font, &canvas);
        for (Language language : languages)
            for (TextId index : texts) {
                // The TextId indexes the language table directly, and the suffix is appended after
                // the UTF-8 text is converted.
                const QString text = QString::fromUtf8(LanguageTableOf(language)[std::size_t(index)]) + c.suffix;
                const std::string where =
                    std::string(c.skin) + ": " + std::string(c.control) + ": " + text.toStdString();
                if (c.fit == Fit::Wrapped) {
                    // A height of 10000 leaves the height unbounded, so the result gives the
                    // height the wrapped lines need at the control's width. A single word wider
                    // than the control makes the result wider than the rectangle, which the second
                    // check catches.
                    const QRect needed =
                        metrics.boundingRect(QRect(0, 0, line->rect.width(), 10000), Qt::TextWordWrap, text);
                    EXPECT_LE(needed.height(), line->rect.height()) << where;
                    EXPECT_LE(needed.width(), line->rect.width()) << where;
                    // Wrapped texts skip the single-line checks below.
                    continue;
                }
                // A single line must fit in the width AvailableWidth leaves, and the font's full
                // line height must fit the rectangle; e.g. a control 20 pixels high fails when
                // metrics.height() is 21.
                EXPECT_LE(metrics.horizontalAdvance(text), AvailableWidth(line->rect, c.fit)) << where;
                EXPECT_LE(metrics.height(), line->rect.height()) << where;
            }
    }
}

// A control that gets a fixed caption from the tables and is drawn in the default skins is
// checked above.
TEST_F(CaptionFit, EveryFixedCaptionOfTheTablesIsChecked)
{
    // For each skin file the tables describe, every control that has a fixed caption and is
    // present in the generated skin must have a case in CaptionTable, so a new captioned control
    // cannot go unmeasured.
    for (std::string_view file : DescribedSkinFiles())
        for (const ControlSpec& control : ControlsOfSkin(file)) {
            // Skips controls without a fixed caption and optional controls the default skins leave
            // out, for which SkinControl finds no line.
            if (!control.caption || !skintest::SkinControl(file, control.name))
                continue;
            EXPECT_TRUE(std::ranges::any_of(
                CaptionTable(), [&](const CaptionCase& c) { return c.skin == file && c.control == control.name; }))
                << file << ": " << control.name << " has no case";
        }
}

} // namespace
