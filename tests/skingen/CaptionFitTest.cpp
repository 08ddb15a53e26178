// Every text the program writes into a skin control fits there, in each of the four languages,
// at the size the program writes it.

#include "SkinFiles.h"

#include "i18n/Captions.h"
#include "i18n/LanguageTables.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace {

enum class Fit {
    Centred,   // the whole rectangle
    Aligned,   // left or right: the engine keeps 4 pixels from the edge
    DropDown,  // left aligned before the chevron
    Record,    // centred between the record dot and the far edge
    Function,  // left aligned after the 22 pixels the program keeps free on the button page
    Wrapped,   // word-wrapped, every line inside the rectangle's height
};

struct CaptionCase {
    const char* skin;
    const char* control;
    std::vector<int> texts;
    int pointSize;
    Fit fit;
    const char* suffix = ""; // appended after the text, as the program does
};

// A button that holds a plain function shows the text of its menu item.
std::vector<int> MenuCaptions()
{
    std::vector<int> texts;
    for (const CaptionBinding& item : kMenuCaptions)
        texts.push_back(item.text);
    return texts;
}

const std::vector<CaptionCase>& CaptionTable()
{
    static const std::vector<CaptionCase> table {
        { "skin_config.ini", "Home Page", { 113 }, 10, Fit::Centred },
        { "skin_config.ini", "Button Page", { 114 }, 10, Fit::Centred },
        { "skin_config.ini", "ADV Page", { 115 }, 10, Fit::Centred },
        { "skin_config.ini", "DPI Page", { 79 }, 10, Fit::Centred },
        { "skin_config.ini", "Language", { 77 }, 8, Fit::DropDown },
        { "skin_config.ini", "Version", { 117 }, 6, Fit::Aligned, "10.10.10" },
        { "skin_config.ini", "Profile5", { 80 }, 8, Fit::Centred, " 5" },
        { "skin_config.ini", "BUTTON_OK", { 85 }, 8, Fit::Centred },
        { "skin_config.ini", "BUTTON_CANCEL", { 86 }, 8, Fit::Centred },
        { "skin_config.ini", "BUTTON_APPLY", { 87 }, 8, Fit::Centred },
        { "skin_config.ini", "Save", { 81 }, 8, Fit::Centred },
        { "skin_config.ini", "Load", { 82 }, 8, Fit::Centred },
        { "skin_config.ini", "Reset", { 83 }, 8, Fit::Centred },
        { "skin_config.ini", "Reset All", { 84 }, 8, Fit::Centred },
        { "skin_button_control.ini", "Macro Edit", { 116 }, 8, Fit::Centred },
        // Function captions: every menu text, and the longest key combination.
        { "skin_button_control.ini", "Btn1", MenuCaptions(), 8, Fit::Function },
        { "skin_button_control.ini", "Btn2", { 62 }, 8, Fit::Function, "+Shift+Alt+Win+Scroll Lock" },
        { "skin_adv_control.ini", "ReportRateCaption", { 92 }, 8, Fit::Aligned },
        { "skin_adv_control.ini", "ScrollSpeedCaption", { 90 }, 8, Fit::Aligned },
        { "skin_adv_control.ini", "RadioOnePageCaption", { 120 }, 8, Fit::Aligned },
        { "skin_adv_control.ini", "DoubleClickSpeedCaption", { 88 }, 8, Fit::Aligned },
        { "skin_adv_control.ini", "EnhancePointCaption", { 91 }, 8, Fit::Aligned },
        { "skin_adv_control.ini", "PointSpeedCaption", { 89 }, 8, Fit::Aligned },
        { "skin_adv_control.ini", "Lower Power", { 110 }, 8, Fit::Aligned },
        { "skin_adv_control.ini", "Moderate Power", { 111 }, 8, Fit::Aligned },
        { "skin_adv_control.ini", "High Power", { 112 }, 8, Fit::Aligned },
        { "skin_adv_control.ini", "ResetCaption", { 118 }, 8, Fit::Aligned },
        { "skin_adv_control.ini", "ResetCaption1", { 119 }, 8, Fit::Aligned },
        { "skin_adv_control.ini", "PointVisibilityCaption", { 121 }, 8, Fit::Aligned },
        { "skin_adv_control.ini", "DisplayPointTrailsCaption", { 122 }, 8, Fit::Aligned },
        { "skin_dpi_control.ini", "DPIModeCaption", { 93 }, 8, Fit::Aligned },
        { "skin_dpi_control.ini", "DPIColorCaption", { 94, 95 }, 8, Fit::Aligned },
        { "skin_dpi_control.ini", "DPIColorMode5", { 80, 93 }, 8, Fit::Centred, "5" },
        { "skin_dpi_control.ini", "BrightnessCaption", { 96 }, 8, Fit::Aligned },
        { "skin_dpi_control.ini", "BreathingCaption", { 97 }, 8, Fit::Aligned },
        { "skin_dpi_control.ini", "BreathLighFuncCaption", { 98 }, 8, Fit::Aligned },
        { "skin_message.ini", "Caption Title", { 61, 100, 102 }, 14, Fit::Centred },
        { "skin_message.ini", "Caption Message", { 101, 103, 106 }, 12, Fit::Wrapped },
        { "skin_message.ini", "Caption Message1", { 104 }, 10, Fit::Centred },
        { "skin_message.ini", "BUTTON_OK", { 85 }, 10, Fit::Centred },
        { "skin_message.ini", "BUTTON_CANCEL", { 86 }, 10, Fit::Centred },
        { "skin_message_hint.ini", "Caption Title", { 61 }, 14, Fit::Centred },
        { "skin_message_hint.ini", "Caption Message", { 99, 105 }, 12, Fit::Wrapped },
        { "skin_message_hint.ini", "BUTTON_OK1", { 85 }, 10, Fit::Centred },
        { "skin_combo.ini", "Caption Title", { 19 }, 14, Fit::Centred },
        { "skin_combo.ini", "Caption Single Key", { 107 }, 8, Fit::Aligned },
        { "skin_fire_button.ini", "Caption Title", { 18 }, 14, Fit::Centred },
        { "skin_fire_button.ini", "Btn Caption", { 137 }, 8, Fit::Aligned },
        { "skin_fire_button.ini", "btn", { 0, 1, 2 }, 8, Fit::DropDown },
        { "skin_fire_button.ini", "Repeat Caption", { 138 }, 8, Fit::Aligned },
        { "skin_fire_button.ini", "Repeat Hint Caption", { 139 }, 8, Fit::Wrapped },
        { "skin_keyboard.ini", "Caption Title", { 17 }, 14, Fit::Centred },
        { "skin_keyboard.ini", "Caption Single Key", { 107 }, 8, Fit::Aligned },
        { "skin_keyboard.ini", "Repeat Caption", { 138 }, 8, Fit::Aligned },
        { "skin_keyboard.ini", "Repeat Hint Caption", { 139 }, 8, Fit::Wrapped },
        { "skin_macro_manager.ini", "Caption Title", { 54 }, 14, Fit::Centred },
        { "skin_macro_manager.ini", "Caption Macro Select", { 108 }, 8, Fit::Centred },
        { "skin_macro_manager.ini", "Caption Key Sequence", { 109 }, 8, Fit::Centred },
        { "skin_macro_manager.ini", "BUTTON_New", { 72 }, 10, Fit::Centred },
        { "skin_macro_manager.ini", "BUTTON_Delete", { 73 }, 10, Fit::Centred },
        { "skin_macro_manager.ini", "BUTTON_Start_Record", { 69, 70 }, 10, Fit::Record },
        { "skin_macro_manager.ini", "BUTTON_OK", { 85 }, 10, Fit::Centred },
        { "skin_macro_manager.ini", "BUTTON_CANCEL", { 86 }, 10, Fit::Centred },
        { "skin_select_macro.ini", "Caption Title", { 55 }, 14, Fit::Centred },
        { "skin_select_macro.ini", "Caption Macro Select", { 108 }, 8, Fit::Centred },
        { "skin_select_macro.ini", "Repeat Caption", { 138 }, 8, Fit::Aligned },
    };
    return table;
}

int AvailableWidth(const QRect& rect, Fit fit)
{
    switch (fit) {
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
    return 0;
}

class CaptionFit : public ::testing::Test {
protected:
    static void SetUpTestSuite() { skintest::EnsureGuiApplication(); }
};

TEST_F(CaptionFit, EveryCaptionFitsInEveryLanguage)
{
    // Captions are drawn on pictures, whose resolution is 96 dots per inch.
    const QImage canvas(1, 1, QImage::Format_RGB888);
    const Language languages[] = { Language::English, Language::SimplifiedChinese, Language::TraditionalChinese,
                                   Language::Japanese };
    for (const CaptionCase& c : CaptionTable()) {
        const std::optional<skintest::ControlLine> line = skintest::SkinControl(c.skin, c.control);
        ASSERT_TRUE(line) << c.skin << ": " << c.control;
        QFont font = QGuiApplication::font();
        font.setPointSize(c.pointSize);
        const QFontMetrics metrics(font, &canvas);
        for (Language language : languages)
            for (int index : c.texts) {
                const QString text = QString::fromUtf8(LanguageTableOf(language)[std::size_t(index)]) + c.suffix;
                const std::string where = std::string(c.skin) + ": " + c.control + ": " + text.toStdString();
                if (c.fit == Fit::Wrapped) {
                    const QRect needed = metrics.boundingRect(QRect(0, 0, line->rect.width(), 10000), Qt::TextWordWrap, text);
                    EXPECT_LE(needed.height(), line->rect.height()) << where;
                    EXPECT_LE(needed.width(), line->rect.width()) << where;
                    continue;
                }
                EXPECT_LE(metrics.horizontalAdvance(text), AvailableWidth(line->rect, c.fit)) << where;
                EXPECT_LE(metrics.height(), line->rect.height()) << where;
            }
    }
}

} // namespace
