/*
 * Drives the CPI page of the main window through its skinned controls, checking both what each
 * control shows and which profile or setting fields a click, spin step or slider move changes. A
 * fixture subclass adds readers for control state and replaces the colour dialog with a scripted
 * answer, noting the parent and starting colour of each call. Click effects are tabulated as
 * parameterized cases run by the shared page helper, and swatch colour editing as a second
 * parameter table covering both indicator modes. Further tests cover captions per language,
 * applying edits to the profile file and the receiver, the look of the fixed check box, and
 * switching profiles.
 */
#include "PageFixture.h"

#include "i18n/LangText.h"
#include "mainwindow/CpiPage.h"
#include "profiles/ProfileFiles.h"
#include "skinnames/MainWindowSkins.h"

#include <cstring>
#include <functional>
#include <vector>

namespace {

using namespace CpiPageSkin;

// With red in the lowest byte this is pure red, which the dialog tests expect to be stored as
// steps (9, 0, 0).
constexpr ScreenColor kRed = 0x0000FF;

// Public, so that the case tables can act on the page.
class CpiPageTest : public PageFixture {
public:
    // These readers look up a control on the CPI page by skin name each time, so they see the
    // state left by the last refresh.
    Skin& Cpi() { return Page(PageIndex::Cpi); }
    bool Checked(std::string_view name) { return Control(Cpi(), name).Checked; }
    bool Enabled(std::string_view name) { return Control(Cpi(), name).Enabled; }
    QString Caption(std::string_view name) { return Control(Cpi(), name).Caption; }
    SkinColor Swatch(Skin& skin, std::string_view name) { return Control(skin, name).SwatchColor; }
    void Click(std::string_view name) { ProgramFixture::Click(Cpi(), name); }

    // The colour dialog answers with answer (none: cancelled) and notes what it was opened on.
    void AnswerColorDialog(std::optional<ScreenColor> answer)
    {
        // The lambda copies answer and keeps this, so every dialog call made afterwards appends to
        // the two vectors; they are never cleared between answers.
        window->Cpi().SetColorChooser([this, answer](QWidget* parent, ScreenColor initial) {
            dialogParents.push_back(parent);
            dialogStarts.push_back(initial);
            return answer;
        });
    }

    // Compares the whole record byte by byte, padding included, so a change in any field shows up.
    static bool SameBytes(const ProfileRecord& a, const ProfileRecord& b)
    {
        return std::memcmp(&a, &b, sizeof(ProfileRecord)) == 0;
    }

    // One entry per dialog call, in call order: the window passed as parent and the colour the
    // dialog was opened on.
    std::vector<QWidget*> dialogParents;
    std::vector<ScreenColor> dialogStarts;
};

TEST_F(CpiPageTest, ShowsTheFactoryProfile)
{
    // In the factory profile level j sits on step j, so each spin's value is j and its caption is
    // the CPI of that step, with the sixth level's step 5 showing as 0.
    const char* numbers[] = {"1000", "2000", "3000", "4000", "7200", "0"};
    for (std::size_t j = 0; j < Spins.size(); ++j) {
        EXPECT_EQ(Control(Cpi(), Spins[j]).SpinValue, static_cast<int>(j));
        EXPECT_EQ(Caption(Spins[j]), numbers[j]);
        EXPECT_EQ(Caption(Modes[j]), numbers[j]);
        // Only the factory current level (index 2) has its Mode button checked, and its check box
        // is the one that is disabled.
        EXPECT_EQ(Checked(Modes[j]), j == 2) << Modes[j];
        EXPECT_TRUE(Enabled(Modes[j])) << Modes[j];
        EXPECT_TRUE(Checked(Checks[j])) << Checks[j];
        EXPECT_EQ(Enabled(Checks[j]), j != 2) << "the current level's box is fixed: " << Checks[j];
    }
    // Profile colours: the five profiles' own.
    const SkinColor profileColors[] = {0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF00FF, 0x0000FF};
    // In profile-colour mode the first five swatches show the five profiles' colours in order.
    for (std::size_t j = 0; j < 5; ++j)
        EXPECT_EQ(Swatch(Cpi(), Colors[j]), profileColors[j]) << Colors[j];
    // The LED swatches on this page and on the button page both show the current profile's colour,
    // which is profile 1's in a fresh fixture.
    EXPECT_EQ(Swatch(Cpi(), BreathLightColor), profileColors[0]);
    EXPECT_EQ(Swatch(Page(PageIndex::Buttons), ButtonPageSkin::BreathLightColor), profileColors[0]);
    EXPECT_EQ(Caption(ColorCaption), "PROFILE COLOR");
    EXPECT_EQ(Caption(ColorModeCaptions[0]), "PROFILE1");
    EXPECT_FALSE(Checked(BreathLightFunc));
    EXPECT_TRUE(Checked("Breath Mode"));
    EXPECT_EQ(Control(Cpi(), Light).SliderValue, 2);
    EXPECT_TRUE(Checked("LightLv2"));
    EXPECT_EQ(Control(Cpi(), BreathSpeed).SliderValue, 2);
    EXPECT_TRUE(Checked("BreathSpeed2"));
}

using ClickCase = PageClickCase<CpiPageTest>;

class CpiPageClicks : public CpiPageTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(CpiPageClicks, EditOnlyTheirFieldsAndShowTheResult)
{
    RunClickCase<CpiPageTest>(*this, GetParam());
}

using T = CpiPageTest;

// Each case gives a name, an optional setup, the action, the change it must make to the current
// profile record, and optional checks on what the page then shows; an empty change lambda means
// the action must leave the record as it was.
INSTANTIATE_TEST_SUITE_P(
    Controls, CpiPageClicks,
    ::testing::Values(
        ClickCase{"Mode2 makes level 2 current",
                  {},
                  [](T& t) { t.Click("Mode2"); },
                  [](ProfileRecord& p) { p.CurrentCpiLevel = 1; },
                  [](T& t) {
                      EXPECT_TRUE(t.Checked("Mode2"));
                      EXPECT_FALSE(t.Checked("Mode3"));
                      EXPECT_FALSE(t.Enabled("DPICheck2"));
                      EXPECT_TRUE(t.Enabled("DPICheck3"));
                  }},
        ClickCase{"DPICheck5 turns level 5 off and its Mode control with it",
                  {},
                  [](T& t) { t.Click("DPICheck5"); },
                  [](ProfileRecord& p) { p.CpiLevels[4].Enabled = 0; },
                  [](T& t) {
                      EXPECT_FALSE(t.Checked("DPICheck5"));
                      EXPECT_FALSE(t.Enabled("Mode5"));
                  }},
        ClickCase{"a level that is off cannot be made current",
                  [](T& t) { t.Current().CpiLevels[4].Enabled = 0; },
                  [](T& t) { t.Click("Mode5"); },
                  [](ProfileRecord&) {},
                  {}},
        ClickCase{"the current level's check box cannot be cleared",
                  {},
                  [](T& t) { t.Click("DPICheck3"); },
                  [](ProfileRecord&) {},
                  [](T& t) { EXPECT_TRUE(t.Checked("DPICheck3")); }},
        ClickCase{"DPICheck6 turns level 6 back on", [](T& t) { t.Current().CpiLevels[5].Enabled = 0; },
                  [](T& t) { t.Click("DPICheck6"); }, [](ProfileRecord& p) { p.CpiLevels[5].Enabled = 1; },
                  [](T& t) { EXPECT_TRUE(t.Enabled("Mode6")); }},
        ClickCase{"stepping DPI4 makes level 4 current even when it is off",
                  [](T& t) { t.Current().CpiLevels[3].Enabled = 0; },
                  [](T& t) { PageFixture::StepSpin(t.Cpi(), "DPI4", true); },
                  [](ProfileRecord& p) {
                      // Factory level 4 is on step 3, so one step up gives step 4, shown as 7200
                      // below.
                      p.CpiLevels[3].CpiIndex = 4;
                      p.CurrentCpiLevel = 3;
                  },
                  [](T& t) {
                      EXPECT_EQ(t.Caption("DPI4"), "7200");
                      EXPECT_EQ(t.Caption("Mode4"), "7200");
                      EXPECT_TRUE(t.Checked("Mode4"));
                      EXPECT_TRUE(t.Checked("DPICheck4"));
                      // The level's record stays off, but as the current level its box is shown
                      // ticked and fixed.
                      EXPECT_FALSE(t.Enabled("DPICheck4"));
                  }},
        ClickCase{"stepping DPI1 down at its lowest step changes nothing",
                  {},
                  [](T& t) { PageFixture::StepSpin(t.Cpi(), "DPI1", false); },
                  [](ProfileRecord&) {},
                  [](T& t) { EXPECT_EQ(t.Caption("DPI1"), "1000"); }},
        ClickCase{"Standard Mode changes the light mode and nothing else",
                  {},
                  [](T& t) { t.Click("Standard Mode"); },
                  [](ProfileRecord& p) { p.LightMode = 0; },
                  [](T& t) { EXPECT_FALSE(t.Checked("Breath Mode")); }},
        ClickCase{"Breath Mode",
                  [](T& t) { t.Current().LightMode = 0; },
                  [](T& t) { t.Click("Breath Mode"); },
                  [](ProfileRecord& p) { p.LightMode = 1; },
                  {}},
        ClickCase{"the brightness dial",
                  {},
                  [](T& t) { PageFixture::SlideTo(t.Cpi(), "Light", 0); },
                  [](ProfileRecord& p) { p.Brightness = 0; },
                  [](T& t) { EXPECT_TRUE(t.Checked("LightLv0")); }},
        ClickCase{"a brightness step button",
                  {},
                  [](T& t) { t.Click("LightLv3"); },
                  [](ProfileRecord& p) { p.Brightness = 3; },
                  [](T& t) { EXPECT_EQ(PageFixture::Control(t.Cpi(), "Light").SliderValue, 3); }},
        ClickCase{"the breathing dial",
                  {},
                  [](T& t) { PageFixture::SlideTo(t.Cpi(), "Breath Speed", 1); },
                  [](ProfileRecord& p) { p.BreathSpeed = 1; },
                  [](T& t) { EXPECT_TRUE(t.Checked("BreathSpeed1")); }},
        ClickCase{"a breathing step button",
                  {},
                  [](T& t) { t.Click("BreathSpeed0"); },
                  [](ProfileRecord& p) { p.BreathSpeed = 0; },
                  [](T& t) { EXPECT_EQ(PageFixture::Control(t.Cpi(), "Breath Speed").SliderValue, 0); }}));

TEST_F(CpiPageTest, TheIndicatorSwitchChangesTheColoursShownAndTheirCaptions)
{
    // Level 6 gets red, green and blue steps 1, 4 and 7, so the sixth swatch has a colour of its
    // own once level colours are shown.
    Current().CpiLevels[5] = {1, 1, 4, 7, 5};
    const ProfileRecord before = Current();
    Click(BreathLightFunc);
    // The switch changes only the program setting; the profile record stays byte-for-byte the
    // same.
    EXPECT_EQ(Settings().CpiIndicatorMode, CpiIndicator::LevelColors);
    EXPECT_TRUE(SameBytes(Current(), before));
    EXPECT_EQ(Caption(ColorCaption), "CPI COLOR");
    for (std::size_t n = 0; n < ColorModeCaptions.size(); ++n)
        EXPECT_EQ(Caption(ColorModeCaptions[n]), "CPI" + QString::number(n + 1));
    // Steps (1, 4, 7) scale to 28, 113 and 198, which pack as blue 0xC6, green 0x71, red 0x1C.
    EXPECT_EQ(Swatch(Cpi(), Colors[5]), 0xC6711Cu) << "level 6: (1, 4, 7)";
    EXPECT_EQ(Swatch(Cpi(), Colors[1]), 0x0071FFu) << "level 2: orange";
    EXPECT_EQ(Swatch(Cpi(), BreathLightColor), 0x00FFFFu) << "the LED shows level 3's yellow";
    EXPECT_EQ(Swatch(Page(PageIndex::Buttons), ButtonPageSkin::BreathLightColor), 0x00FFFFu);

    // Switching back to profile colours relabels the first five swatches, but the sixth is not
    // repainted and keeps the level colour.
    Click(BreathLightFunc);
    EXPECT_EQ(Settings().CpiIndicatorMode, CpiIndicator::ProfileColor);
    EXPECT_EQ(Caption(ColorModeCaptions[4]), "PROFILE5");
    EXPECT_EQ(Swatch(Cpi(), Colors[5]), 0xC6711Cu) << "the sixth swatch keeps its last colour";
}

TEST_F(CpiPageTest, ColourCaptionsFollowTheLanguage)
{
    Click(BreathLightFunc);
    // After the switch to level colours, changing the language must re-caption the colour section
    // from the new table rather than keep the English text.
    window->SetLanguage(static_cast<int>(Language::Japanese));
    EXPECT_EQ(Caption(ColorCaption).toStdString(), LangText(TextId::CpiColorCaption));
    EXPECT_EQ(Caption(ColorModeCaptions[2]).toStdString(), std::string(LangText(TextId::CpiCaption)) + "3");
}

// One swatch-editing case: the indicator mode as a raw integer, the profile made current first,
// the swatch clicked, where its colour is stored, and whether the swatch and the LED swatches must
// show the new colour afterwards.
struct ColorCase {
    const char* what;
    int mode;
    int currentProfile;
    std::string_view swatch;
    // The test writes the three channels through this pointer as consecutive bytes, red first.
    std::function<std::uint8_t*(ProfileSet&)> target; // the first of the three channels edited
    bool swatchShowsIt;                               // in profile-colour mode the sixth swatch is not refreshed
    bool ledShowsIt;
};

// Lets the test output name a failing parameter by its description instead of dumping the
// structure's bytes.
void PrintTo(const ColorCase& c, std::ostream* out)
{
    *out << c.what;
}

class CpiPageColors : public CpiPageTest, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(CpiPageColors, ASwatchEditsItsColourThroughTheDialog)
{
    const ColorCase& c = GetParam();
    // The mode and current profile are set before the channels are written, and the refresh makes
    // the page show the written steps before any click.
    Settings().CpiIndicatorMode = CpiIndicator{c.mode};
    ProgramFixture::Click(Frame(), CommonControls::Profiles[static_cast<std::size_t>(c.currentProfile)]);
    std::uint8_t* channels = c.target(Profiles());
    // Steps (1, 7, 9) scale to 28, 198 and 255, which pack as 0xFFC61C, the colour the dialog must
    // start on.
    channels[0] = 1; // red shown as 28
    channels[1] = 7;
    channels[2] = 9;
    window->RefreshPages();
    // A copy of the profile array taken after the refresh, used to prove that a cancelled dialog
    // stores nothing.
    const auto before = Profiles().Profiles;

    AnswerColorDialog(std::nullopt);
    Click(c.swatch);
    // The size check runs only after the first click; the later clicks keep appending to the same
    // vectors.
    ASSERT_EQ(dialogStarts.size(), 1u);
    EXPECT_EQ(dialogStarts[0], 0xFFC61Cu) << "the dialog starts on the colour scaled to 8 bits";
    EXPECT_EQ(dialogParents[0], window);
    EXPECT_EQ(std::memcmp(&before, &Profiles().Profiles, sizeof before), 0) << "cancel changes nothing";

    // Answering with the starting colour must store the same steps again, since each shown value
    // maps back to its own step.
    AnswerColorDialog(0xFFC61C); // confirmed unchanged
    Click(c.swatch);
    EXPECT_EQ(channels[0], 1) << "28 is stored back as 1";
    EXPECT_EQ(channels[1], 7) << "198 is stored back as 7";
    EXPECT_EQ(channels[2], 9);

    AnswerColorDialog(kRed);
    Click(c.swatch);
    EXPECT_EQ(channels[0], 9);
    EXPECT_EQ(channels[1], 0);
    EXPECT_EQ(channels[2], 0);
    // Whether the clicked swatch and the LED swatches show red depends on whether each is redrawn
    // for the edited target, as the case flags say.
    EXPECT_EQ(Swatch(Cpi(), c.swatch) == kRed, c.swatchShowsIt);
    EXPECT_EQ(Swatch(Cpi(), BreathLightColor) == kRed, c.ledShowsIt);
    EXPECT_EQ(Swatch(Page(PageIndex::Buttons), ButtonPageSkin::BreathLightColor) == kRed, c.ledShowsIt);
}

INSTANTIATE_TEST_SUITE_P(
    Swatches, CpiPageColors,
    ::testing::Values(ColorCase{"profile colours: DPIColor3 edits profile 3 whatever is current", 0, 0, "DPIColor3",
                                [](ProfileSet& s) { return s.Profiles[2].ProfileColor; }, true, false},
                      ColorCase{"profile colours: DPIColor6 edits the current profile", 0, 3, "DPIColor6",
                                [](ProfileSet& s) { return s.Profiles[3].ProfileColor; }, false, true},
                      ColorCase{"profile colours: the LED swatch edits the current profile", 0, 1, BreathLightColor,
                                [](ProfileSet& s) { return s.Profiles[1].ProfileColor; }, true, true},
                      ColorCase{"level colours: DPIColor5 edits level 5 of the current profile", 1, 4, "DPIColor5",
                                [](ProfileSet& s) { return &s.Profiles[4].CpiLevels[4].R; }, true, false},
                      ColorCase{"level colours: the LED swatch edits the current level", 1, 2, BreathLightColor,
                                [](ProfileSet& s) { return &s.Profiles[2].CpiLevels[2].R; }, true, true}));

TEST_F(CpiPageTest, TheButtonPageSwatchFollowsTheLedColour)
{
    AnswerColorDialog(kRed);
    // Calling the window's chooser directly for the LED swatch must also refresh the button page
    // swatch and store red step 9 in the current profile's colour.
    EXPECT_TRUE(window->ChooseLedColor(ColorSwatch::Led()));
    EXPECT_EQ(Swatch(Page(PageIndex::Buttons), ButtonPageSkin::BreathLightColor), kRed);
    EXPECT_EQ(Current().ProfileColor[0], 9);
}

TEST_F(CpiPageTest, ApplyWritesTheEditsToTheFileAndTheReceiver)
{
    // Level colours are turned on first, so the sixth swatch edits level 6 and the receiver is
    // expected to get level colours.
    Settings().CpiIndicatorMode = CpiIndicator::LevelColors;
    window->RefreshPages();
    // Stepping DPI3 makes level 3 current, then Mode2 makes level 2 current, so the stored current
    // level ends as index 1.
    StepSpin(Cpi(), "DPI3", true); // level 3: 4000, and current
    Click("DPICheck6");
    Click("Mode2");
    Click("Standard Mode");
    Click("LightLv1");
    AnswerColorDialog(kRed);
    Click("DPIColor6");
    ProgramFixture::Click(Frame(), CommonControls::Apply);

    ProfileRecord stored{};
    // Apply must have written profile 0's file with a valid checksum and contents identical to the
    // edited record in memory.
    ASSERT_EQ(ReadProfileFile(ProfileFileName(UserFolder(), 0), stored).status, ChecksummedFileCheck::Good);
    EXPECT_TRUE(SameBytes(stored, Current()));
    EXPECT_EQ(stored.CpiLevels[2].CpiIndex, 3);
    EXPECT_EQ(stored.CpiLevels[5].Enabled, 0);
    EXPECT_EQ(stored.CurrentCpiLevel, 1);
    EXPECT_EQ(stored.LightMode, 0);
    EXPECT_EQ(stored.Brightness, 1);
    // The receiver must have been told the current level and level 6's colour, even though level 6
    // was just turned off.
    const ReceiverState& receiver = program_->Receiver()->State();
    EXPECT_EQ(receiver.LevelInUse(), 1);
    ASSERT_TRUE(receiver.CpiLevels()[5]);
    EXPECT_EQ(receiver.CpiLevels()[5]->red, 9) << "level colours are sent in indicator mode";
    EXPECT_EQ(receiver.CpiLevels()[5]->green, 0);
    ASSERT_TRUE(receiver.LightingState());
    EXPECT_EQ(receiver.LightingState()->lighting & 0x07, 0x01) << "steady light at brightness 1";
}

// Each level's button names the CPI of the level's step, wherever the step comes from.
TEST_F(CpiPageTest, TheLevelButtonsFollowTheirSteps)
{
    // Level 4 starts on step 3; two steps up reach step 5, whose CPI is 0, and both the spin and
    // the Mode button show it.
    StepSpin(Cpi(), "DPI4", true);
    StepSpin(Cpi(), "DPI4", true);
    EXPECT_EQ(Caption("DPI4"), "0");
    EXPECT_EQ(Caption("Mode4"), "0");
    StepSpin(Cpi(), "DPI1", true);
    EXPECT_EQ(Caption("Mode1"), "2000");

    // Profile 1's data is changed directly; selecting it must show that value, while Mode1 shows
    // profile 1's untouched step rather than the edit made to profile 0.
    Profiles().Profiles[1].CpiLevels[5].CpiIndex = 1;
    ProgramFixture::Click(Frame(), CommonControls::Profiles[1]);
    EXPECT_EQ(Caption("Mode6"), "2000");
    EXPECT_EQ(Caption("Mode1"), "1000");

    // Resetting the data directly does not repaint the page, so the refresh is needed before the
    // factory captions can be read.
    ResetProfiles(Profiles(), -1);
    window->RefreshPages();
    const char* factory[] = {"1000", "2000", "3000", "4000", "7200", "0"};
    for (std::size_t j = 0; j < Modes.size(); ++j)
        EXPECT_EQ(Caption(Modes[j]), factory[j]) << Modes[j];
}

// The current level's box is ticked and cannot be cleared: it must look so, not like a ticked box
// a click would clear, nor like an unticked disabled one.
TEST_F(CpiPageTest, TheCurrentLevelsCheckBoxLooksTickedAndDisabled)
{
    Skin& skin = Cpi();
    SkinControl& box = *skin.FindButton("DPICheck3");
    ASSERT_TRUE(box.Checked);
    ASSERT_FALSE(box.Enabled);
    const SkinRect r = box.MainArea.Rect;
    // Paints the box into the back buffer and copies just its rectangle, so the three states are
    // compared by their pixels.
    const auto shown = [&] {
        skin.PaintButton(&box);
        return skin.BackBuffer().copy(r.left, r.top, r.Width(), r.Height());
    };
    const QImage fixed = shown();
    // The same box is repainted as ticked and clickable, then as unticked and disabled; the fixed
    // state must differ from both.
    skin.SetEnabled("DPICheck3", true);
    const QImage ticked = shown();
    skin.SetChecked("DPICheck3", false);
    skin.SetEnabled("DPICheck3", false);
    const QImage disabled = shown();
    EXPECT_NE(fixed, ticked);
    EXPECT_NE(fixed, disabled);
}

TEST_F(CpiPageTest, AnotherProfileShowsItsOwnValuesAndTheEditsStayInMemory)
{
    Click("Mode5");
    Click("LightLv0");
    // Profile 1 is given its own current level and a step 5 on level 4 before it is selected, so
    // every check below tells the two profiles apart.
    Profiles().Profiles[1].CurrentCpiLevel = 0;
    Profiles().Profiles[1].CpiLevels[3].CpiIndex = 5;
    ProgramFixture::Click(Frame(), CommonControls::Profiles[1]);
    EXPECT_TRUE(Checked("Mode1"));
    EXPECT_EQ(Caption("DPI4"), "0");
    EXPECT_TRUE(Checked("LightLv2"));
    // Switching back must show profile 0's earlier edits, which stayed in memory without any
    // Apply.
    ProgramFixture::Click(Frame(), CommonControls::Profiles[0]);
    EXPECT_TRUE(Checked("Mode5"));
    EXPECT_EQ(Caption("DPI4"), "4000");
    EXPECT_TRUE(Checked("LightLv0"));
}

} // namespace
