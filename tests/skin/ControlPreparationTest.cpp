// A skin's controls made what the rows of a control table say.
#include "SkinFixture.h"

#include "i18n/LangText.h"
#include "skin/ControlPreparation.h"
#include "skin/PixelOps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// clang-format off
const std::vector<std::string> kControls = {
    "Push,10,10,30,20",  "Radio,50,10,30,20", "Check,90,10,20,20",  "Spin,120,10,60,20", "Slider,10,40,111,20",
    "Label,130,40,60,20", "Inert,10,70,60,20", "Off,80,70,20,20",     "Pic,110,70,20,20",  "Swatch,140,70,20,20",
    "Ticked,170,70,20,20", "Own,10,100,60,20",   "Wrap,80,100,100,20",
};
// clang-format on

const ControlSpec kRows[] = {
    {.name = "Push", .role = ControlRole::Button},
    {.name = "Radio", .role = ControlRole::Radio, .group = 2, .style = LabelStyle{LabelAlign::Centre, 10}},
    {.name = "Check", .role = ControlRole::CheckBox},
    {.name = "Ticked", .role = ControlRole::CheckBox, .value = 1},
    {.name = "Spin", .role = ControlRole::Spin, .min = -5, .max = 5, .value = 2, .showsNumber = false},
    {.name = "Slider", .role = ControlRole::Slider, .min = 1, .max = 6, .value = 6, .reversed = true},
    {.name = "Label", .role = ControlRole::Label, .style = LabelStyle{LabelAlign::Right}},
    {.name = "Inert", .role = ControlRole::InertLabel, .style = LabelStyle{LabelAlign::Left, 6}},
    {.name = "Off", .role = ControlRole::Disabled},
    {.name = "Pic", .role = ControlRole::Picture},
    {.name = "Swatch", .role = ControlRole::Swatch},
    {.name = "Missing", .role = ControlRole::Spin, .min = 0, .max = 3, .style = LabelStyle{}},
    {.name = "Own",
     .role = ControlRole::InertLabel,
     .caption = TextId::Ok,
     .style = LabelStyle{LabelAlign::Left, 8, std::nullopt}},
    {.name = "Wrap",
     .role = ControlRole::Label,
     .caption = TextId::Cancel,
     .style = LabelStyle{.align = LabelAlign::Centre, .fontSize = 12, .colour = kDialogTitleColour, .wordWrap = true}},
};

// Every test gets a skin built from kControls and prepared from kRows.
class ControlPreparation : public ::testing::Test, WithApplication {
protected:
    void SetUp() override
    {
        // A 200 by 130 skin whose control rectangles come from kControls; that list has no entry
        // for the Missing row.
        WriteStateSkin(temp_.Path(), "s.ini", 200, 130, kControls);
        // The last argument is a callback that does nothing.
        skin_ = std::make_unique<Skin>(temp_.Path(), "s.ini", 0, 0, &form_, new PictureWidget(&form_),
                                       [](Skin&, SkinControl&) {});
        // Controls are prepared once here, and each test only reads the result.
        PrepareControls(*skin_, kRows);
    }
    // Looks a control up by the name given in its row.
    const SkinControl& Control(const char* name) { return *skin_->FindButton(name); }

    // Members are destroyed in reverse order, so skin_ goes before the form_ it was given and
    // before the temp folder holding its files.
    TempFolder temp_;
    QWidget form_;
    std::unique_ptr<Skin> skin_;
};

} // namespace

TEST_F(ControlPreparation, TogglesSpinsAndSlidersGetTheirGroupsRangesAndValues)
{
    EXPECT_EQ(Control("Push").Kind, ButtonKind::PushButton);
    // Radio and CheckBox rows both become toggles; only the Radio row's group is set, while Check
    // keeps -1.
    EXPECT_EQ(Control("Radio").Kind, ButtonKind::Toggle);
    EXPECT_EQ(Control("Radio").Group, 2);
    EXPECT_EQ(Control("Check").Kind, ButtonKind::Toggle);
    EXPECT_EQ(Control("Check").Group, -1);
    EXPECT_FALSE(Control("Check").Checked);
    // A row value of 1 makes the box start checked.
    EXPECT_TRUE(Control("Ticked").Checked);
    const SkinControl& spin = Control("Spin");
    EXPECT_EQ(spin.Kind, ButtonKind::Spin);
    EXPECT_EQ(std::vector({spin.SpinMin, spin.SpinMax, spin.SpinValue}), std::vector({-5, 5, 2}));
    // showsNumber set to false in the row turns off the spin's number display.
    EXPECT_FALSE(spin.SpinShowNumber);
    const SkinControl& slider = Control("Slider");
    EXPECT_EQ(slider.Kind, ButtonKind::Slider);
    EXPECT_EQ(std::vector({slider.SliderMin, slider.SliderMax, slider.SliderValue}), std::vector({1, 6, 6}));
    EXPECT_TRUE(slider.SliderReversed);
}

TEST_F(ControlPreparation, StyledCaptionsAreWhiteAndOnlyInertOnesStopReacting)
{
    struct Case {
        const char* name;
        int align, fontSize;
        bool enabled;
    };
    // Alignment comes out as 0 for Centre, 1 for Right and -1 for Left. The Label row gives no
    // size and gets 8. Every styled caption is white, only the InertLabel row is disabled, and
    // none of the three rows names a caption.
    for (const Case& c : {Case{"Radio", 0, 10, true}, Case{"Label", 1, 8, true}, Case{"Inert", -1, 6, false}}) {
        const SkinControl& control = Control(c.name);
        EXPECT_EQ(control.TextAlign, c.align) << c.name;
        EXPECT_EQ(control.FontSize, c.fontSize) << c.name;
        EXPECT_EQ(control.TextColor, static_cast<SkinColor>(kWhite)) << c.name;
        EXPECT_EQ(control.Enabled, c.enabled) << c.name;
        EXPECT_TRUE(control.Caption.isEmpty()) << c.name;
    }
}

TEST_F(ControlPreparation, PicturesHideSwatchesShowColoursAndDisabledControlsNeverReact)
{
    EXPECT_EQ(Control("Pic").Kind, ButtonKind::Picture);
    // A Picture control starts hidden.
    EXPECT_FALSE(Control("Pic").Visible);
    EXPECT_EQ(Control("Swatch").Kind, ButtonKind::Swatch);
    EXPECT_FALSE(Control("Off").Enabled);
    EXPECT_TRUE(Control("Push").Enabled);
    // A row whose name has no control in the skin creates nothing.
    EXPECT_EQ(skin_->FindButton("Missing"), nullptr);
}

TEST_F(ControlPreparation, AStyleGivesItsColourAndWrappingOrLeavesTheSkinsColour)
{
    const SkinControl& own = Control("Own");
    const SkinPoint centre = own.MainArea.Rect.CenterPoint();
    // With no colour in its style, Own keeps the skin's colour, taken here as the centre pixel of
    // the normal image with all 24 colour bits flipped. That colour must differ from white, or the
    // check could not tell it from the styled default.
    const SkinColor skinColour = PixelColor(skin_->NormalImage(), centre.x, centre.y) ^ 0xFFFFFF;
    ASSERT_NE(skinColour, static_cast<SkinColor>(kWhite));
    EXPECT_EQ(own.TextColor, skinColour);
    EXPECT_FALSE(own.WordWrap);
    // Own is disabled because its role is InertLabel, not because of its style.
    EXPECT_FALSE(own.Enabled);
    const SkinControl& wrap = Control("Wrap");
    // An explicit colour, word wrap and font size in a style are used as given.
    EXPECT_EQ(wrap.TextColor, static_cast<SkinColor>(kDialogTitleColour));
    EXPECT_TRUE(wrap.WordWrap);
    EXPECT_EQ(wrap.FontSize, 12);
    EXPECT_TRUE(wrap.Enabled);
}

TEST_F(ControlPreparation, FixedCaptionsComeInTheCurrentLanguageAndOthersStayEmpty)
{
    for (Language language : {Language::English, Language::Japanese}) {
        // Each language is chosen before the captions are applied again, so each pass must show
        // the newly chosen language's text.
        ChooseLanguageTable(static_cast<int>(language), "");
        ApplyFixedCaptions(*skin_, kRows);
        EXPECT_EQ(Control("Own").Caption, QString::fromUtf8(LangText(TextId::Ok)));
        EXPECT_EQ(Control("Wrap").Caption, QString::fromUtf8(LangText(TextId::Cancel)));
        // Rows with no caption keep an empty one.
        EXPECT_TRUE(Control("Label").Caption.isEmpty());
    }
    // After the loop Japanese is current, so Wrap's caption must differ from the English entry for
    // Cancel.
    EXPECT_NE(Control("Wrap").Caption,
              QString::fromUtf8(LanguageTableOf(Language::English)[std::size_t(TextId::Cancel)]));
}
