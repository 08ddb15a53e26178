/*
 * Drives the Advanced page of the running program through its skin controls. Tests check the
 * factory values shown on opening and a table of single clicks, slides and spin steps, each
 * matched to the profile change it should make. They also cover switching profiles, and Apply
 * writing the profile file and the receiver's lighting state. A second fixture installs a
 * RecordingPointerSettings desktop lacking some settings, to check how the page marks controls it
 * cannot apply. Apply must then hand that desktop only the settings it has.
 */
#include "PageFixture.h"

#include "platform/RecordingPointerSettings.h"
#include "profiles/ProfileFiles.h"
#include "skinnames/MainWindowSkins.h"

namespace {

using namespace AdvancedPageSkin;

// Public, so that the case tables can act on the page.
class AdvancedPageTest : public PageFixture {
public:
    // Each helper looks the control up by name when called, so it reflects the page after any
    // earlier action.
    Skin& Adv() { return Page(PageIndex::Advanced); }
    bool Checked(std::string_view name) { return Control(Adv(), name).Checked; }
    int SpinValue(std::string_view name) { return Control(Adv(), name).SpinValue; }
    int SliderValue(std::string_view name) { return Control(Adv(), name).SliderValue; }
    QString Caption(std::string_view name) { return Control(Adv(), name).Caption; }
    // Qualified so that the base's (Skin, name) overload is called rather than this wrapper.
    void Click(std::string_view name) { ProgramFixture::Click(Adv(), name); }

    // A spin and the slider beside it show level.
    void ExpectPair(std::string_view spin, std::string_view slider, int level)
    {
        // Spin value, spin caption and slider must agree, so a control that failed to follow
        // another is caught.
        EXPECT_EQ(SpinValue(spin), level) << spin;
        EXPECT_EQ(Caption(spin), QString::number(level)) << spin;
        EXPECT_EQ(SliderValue(slider), level) << slider;
    }
};

TEST_F(AdvancedPageTest, ShowsTheFactoryProfile)
{
    // Factory profile: 500 Hz, precision off, levels 0, 5 and 3, line scrolling, trails off with
    // length 6.
    EXPECT_TRUE(Checked("500Hz"));
    EXPECT_FALSE(Checked(EnhancePointerPrecision));
    ExpectPair(PointerSpeedSpin, PointerSpeedSlider, 0);
    ExpectPair(DoubleClickSpin, DoubleClickSlider, 5);
    ExpectPair(ScrollSpeedSpin, ScrollSpeedSlider, 3);
    EXPECT_TRUE(Checked(ScrollModes[0]));
    EXPECT_FALSE(Checked(PointerTrails));
    EXPECT_EQ(SliderValue(PointerTrailSlider), 6);
}

using ClickCase = PageClickCase<AdvancedPageTest>;

// Each parameter is one ClickCase, run by RunClickCase on a freshly started fixture.
class AdvancedPageClicks : public AdvancedPageTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(AdvancedPageClicks, EditOnlyTheirFieldsAndShowTheResult)
{
    RunClickCase<AdvancedPageTest>(*this, GetParam());
}

using T = AdvancedPageTest;

// Per case: a name, an empty field, the action, the profile change expected of it, and optional
// extra checks. Rate codes are 1, 2 and 8 for 125, 250 and 1000 Hz. A pointer spin step up from
// level 0 to 1 stores 12. A double-click step down from 5 to 4 stores 200 + 4 × 70 = 480 ms. Wheel
// lines are stored as the level itself. Clicking a caption must change nothing.
INSTANTIATE_TEST_SUITE_P(
    Controls, AdvancedPageClicks,
    ::testing::Values(
        ClickCase{"1000 Hz",
                  {},
                  [](T& t) { t.Click("1000Hz"); },
                  [](ProfileRecord& p) { p.ReportRate = 8; },
                  [](T& t) { EXPECT_FALSE(t.Checked("500Hz")); }},
        ClickCase{"125 Hz", {}, [](T& t) { t.Click("125Hz"); }, [](ProfileRecord& p) { p.ReportRate = 1; }, {}},
        ClickCase{"250 Hz", {}, [](T& t) { t.Click("250Hz"); }, [](ProfileRecord& p) { p.ReportRate = 2; }, {}},
        ClickCase{"enhanced precision",
                  {},
                  [](T& t) { t.Click(EnhancePointerPrecision); },
                  [](ProfileRecord& p) { p.EnhancePointerPrecision = 1; },
                  {}},
        ClickCase{"pointer speed slider at -5 stores 1",
                  {},
                  [](T& t) { PageFixture::SlideTo(t.Adv(), PointerSpeedSlider, -5); },
                  [](ProfileRecord& p) { p.PointerSpeed.Set(1); },
                  [](T& t) { t.ExpectPair(PointerSpeedSpin, PointerSpeedSlider, -5); }},
        ClickCase{"pointer speed slider at 5 stores 20",
                  {},
                  [](T& t) { PageFixture::SlideTo(t.Adv(), PointerSpeedSlider, 5); },
                  [](ProfileRecord& p) { p.PointerSpeed.Set(20); },
                  [](T& t) { t.ExpectPair(PointerSpeedSpin, PointerSpeedSlider, 5); }},
        ClickCase{"pointer speed slider at -4 stores 2",
                  {},
                  [](T& t) { PageFixture::SlideTo(t.Adv(), PointerSpeedSlider, -4); },
                  [](ProfileRecord& p) { p.PointerSpeed.Set(2); },
                  {}},
        ClickCase{"pointer speed spin up moves the slider",
                  {},
                  [](T& t) { PageFixture::StepSpin(t.Adv(), PointerSpeedSpin, true); },
                  [](ProfileRecord& p) { p.PointerSpeed.Set(12); },
                  [](T& t) { t.ExpectPair(PointerSpeedSpin, PointerSpeedSlider, 1); }},
        ClickCase{"double-click slider (reversed) at 10 stores 900 ms",
                  {},
                  [](T& t) { PageFixture::SlideTo(t.Adv(), DoubleClickSlider, 10); },
                  [](ProfileRecord& p) { p.DoubleClickTime.Set(900); },
                  [](T& t) { t.ExpectPair(DoubleClickSpin, DoubleClickSlider, 10); }},
        ClickCase{"double-click slider at 0 stores 200 ms",
                  {},
                  [](T& t) { PageFixture::SlideTo(t.Adv(), DoubleClickSlider, 0); },
                  [](ProfileRecord& p) { p.DoubleClickTime.Set(200); },
                  {}},
        ClickCase{"double-click spin down moves the slider",
                  {},
                  [](T& t) { PageFixture::StepSpin(t.Adv(), DoubleClickSpin, false); },
                  [](ProfileRecord& p) { p.DoubleClickTime.Set(480); },
                  [](T& t) { t.ExpectPair(DoubleClickSpin, DoubleClickSlider, 4); }},
        ClickCase{"scroll slider stores the lines as they are",
                  {},
                  [](T& t) { PageFixture::SlideTo(t.Adv(), ScrollSpeedSlider, 7); },
                  [](ProfileRecord& p) { p.WheelScrollLines.Set(7); },
                  [](T& t) { t.ExpectPair(ScrollSpeedSpin, ScrollSpeedSlider, 7); }},
        ClickCase{"scroll spin up",
                  {},
                  [](T& t) { PageFixture::StepSpin(t.Adv(), ScrollSpeedSpin, true); },
                  [](ProfileRecord& p) { p.WheelScrollLines.Set(4); },
                  [](T& t) { t.ExpectPair(ScrollSpeedSpin, ScrollSpeedSlider, 4); }},
        ClickCase{"one page per notch",
                  {},
                  [](T& t) { t.Click(ScrollModes[1]); },
                  [](ProfileRecord& p) { p.ScrollOnePage = 1; },
                  [](T& t) { EXPECT_FALSE(t.Checked(ScrollModes[0])); }},
        ClickCase{"trail length",
                  {},
                  [](T& t) { PageFixture::SlideTo(t.Adv(), PointerTrailSlider, 2); },
                  [](ProfileRecord& p) { p.PointerTrailLength.Set(2); },
                  {}},
        ClickCase{"pointer trails",
                  {},
                  [](T& t) { t.Click(PointerTrails); },
                  [](ProfileRecord& p) { p.PointerTrails = 1; },
                  {}},
        ClickCase{"a caption does nothing", {}, [](T& t) { t.Click(PointSpeedCaption); }, [](ProfileRecord&) {}, {}}));

TEST_F(AdvancedPageTest, LinesModeComesBackFromOnePage)
{
    // Clicking lines mode after one page must write ScrollOnePage back to 0, so one field serves
    // both radio choices.
    Click(ScrollModes[1]);
    Click(ScrollModes[0]);
    EXPECT_EQ(Current().ScrollOnePage, 0);
}

TEST_F(AdvancedPageTest, ThePageFollowsTheSelectedProfile)
{
    // The second profile is edited in memory, so what the page shows on switching can only come
    // from that record.
    ProfileRecord& second = Profiles().Profiles[1];
    second.ReportRate = 1;
    second.PointerSpeed.Set(3);
    second.DoubleClickTime.Set(260);
    second.WheelScrollLines.Set(10);
    second.ScrollOnePage = 1;
    second.EnhancePointerPrecision = 1;
    second.PointerTrails = 1;
    second.PointerTrailLength.Set(1);
    // This edit of the first profile is checked again after switching back.
    Click("1000Hz");

    // Stored speed 3 shows level -3, 260 ms rounds down to level 0, and 10 wheel lines show 10.
    ProgramFixture::Click(Frame(), CommonControls::Profiles[1]);
    EXPECT_TRUE(Checked("125Hz"));
    ExpectPair(PointerSpeedSpin, PointerSpeedSlider, -3);
    ExpectPair(DoubleClickSpin, DoubleClickSlider, 0);
    ExpectPair(ScrollSpeedSpin, ScrollSpeedSlider, 10);
    EXPECT_TRUE(Checked(ScrollModes[1]));
    EXPECT_TRUE(Checked(EnhancePointerPrecision));
    EXPECT_TRUE(Checked(PointerTrails));
    EXPECT_EQ(SliderValue(PointerTrailSlider), 1);

    ProgramFixture::Click(Frame(), CommonControls::Profiles[0]);
    EXPECT_TRUE(Checked("1000Hz")) << "the edit of profile 1 is still in memory";
    ExpectPair(PointerSpeedSpin, PointerSpeedSlider, 0);
}

TEST_F(AdvancedPageTest, ApplyWritesThePollingRateAndThePointerSettings)
{
    // Level 3 is stored as 16 and 250 Hz as rate code 2.
    Click("250Hz");
    SlideTo(Adv(), PointerSpeedSlider, 3);
    Click(PointerTrails);
    ProgramFixture::Click(Frame(), CommonControls::Apply);
    ProfileRecord stored{};
    // The field checks mean nothing unless the file read back passes its checksum.
    ASSERT_EQ(ReadProfileFile(ProfileFileName(UserFolder(), 0), stored).status, ChecksummedFileCheck::Good);
    EXPECT_EQ(stored.ReportRate, 2);
    EXPECT_EQ(stored.PointerSpeed.Get(), 16);
    EXPECT_EQ(stored.PointerTrails, 1);
    const ReceiverState& receiver = program_->Receiver()->State();
    // Asserted first, because the next check dereferences it.
    ASSERT_TRUE(receiver.LightingState());
    EXPECT_EQ(receiver.LightingState()->reportRate, 2);
}

// A desktop with pointer speed and acceleration only, as GNOME without double-click would be.
class AdvancedPageOnDesktopTest : public AdvancedPageTest {
protected:
    // The desktop has a mouse acceleration triple and speed 10, and lacks double-click time, wheel
    // lines and trails. It is set before the base SetUp runs, so the program starts with this
    // desktop.
    void SetUp() override
    {
        auto desktop = std::make_unique<RecordingPointerSettings>();
        desktop->desktop = "Plain Desk";
        desktop->mouse = MouseAcceleration{6, 10, 0};
        desktop->speed = 10;
        desktop->missing = {PointerSetting::DoubleClickTime, PointerSetting::WheelLines, PointerSetting::Trails};
        // A non-owning pointer taken before the move, used to read the recorded writes after
        // Apply.
        desktop_ = desktop.get();
        pointerSettings_ = std::move(desktop);
        AdvancedPageTest::SetUp();
    }

    QString ToolTip(std::string_view name) { return Control(Adv(), name).ToolTip; }
    SkinColor TextColor(std::string_view name) { return Control(Adv(), name).TextColor; }

    RecordingPointerSettings* desktop_ = nullptr;
};

// Text colour of a caption whose setting the desktop applies.
constexpr SkinColor kWhiteText = 0xFFFFFF;
// Text colour of a caption whose setting the desktop cannot take.
constexpr SkinColor kDimmedText = 0x808080;

TEST_F(AdvancedPageOnDesktopTest, MarksWhatTheDesktopCannotTake)
{
    // The desktop's name, "Plain Desk", appears in the message.
    const QString notApplied =
        QStringLiteral("Not applied on Plain Desk: it has no such setting. The profile keeps the value.");
    // Caption rows are checked by text colour, the others for staying enabled; every row not
    // applied must carry the tooltip.
    const struct {
        ControlName name;
        bool caption;
        bool applied;
        // clang-format off
    } cases[] = {
        {EnhancePointCaption, true, true},       {EnhancePointerPrecision, false, true},
        {PointSpeedCaption, true, true},         {PointerSpeedSlider, false, true},
        {DoubleClickSpeedCaption, true, false},  {DoubleClickSlider, false, false},
        {DoubleClickSpin, false, false},         {ScrollSpeedCaption, true, false},
        {OnePageCaption, true, false},           {ScrollModes[1], false, false},
        {PointVisibilityCaption, true, false},   {DisplayPointTrailsCaption, true, false},
        {PointerTrails, false, false},           {PointerTrailSlider, false, false},
    };
    // clang-format on
    for (const auto& c : cases) {
        // An applied control has an empty tooltip, not just a different one.
        EXPECT_EQ(ToolTip(c.name), c.applied ? QString() : notApplied) << c.name;
        if (c.caption) {
            EXPECT_EQ(TextColor(c.name), c.applied ? kWhiteText : kDimmedText) << c.name;
        } else {
            // Unapplied controls stay enabled because they still edit the profile.
            EXPECT_TRUE(Control(Adv(), c.name).Enabled) << c.name;
        }
    }
    // The tooltip must also be found by hit testing 2 pixels inside a caption, not only through
    // the control's field.
    const SkinRect caption = Control(Adv(), DoubleClickSpeedCaption).MainArea.Rect;
    EXPECT_EQ(Adv().ToolTipAt(caption.left + 2, caption.top + 2), notApplied);
    const SkinRect applied = Control(Adv(), PointSpeedCaption).MainArea.Rect;
    EXPECT_EQ(Adv().ToolTipAt(applied.left + 2, applied.top + 2), QString());
}

// The marked controls still edit the profile, which keeps the values in its file; Apply gives the
// desktop only what it has.
TEST_F(AdvancedPageOnDesktopTest, ApplyWritesOnlyWhatTheDesktopHas)
{
    SlideTo(Adv(), PointerSpeedSlider, 3);
    SlideTo(Adv(), DoubleClickSlider, 10);
    SlideTo(Adv(), ScrollSpeedSlider, 7);
    Click(PointerTrails);
    Click(EnhancePointerPrecision);
    ProgramFixture::Click(Frame(), CommonControls::Apply);
    // Exactly two writes, in this order: the acceleration triple with its last value now 1 from
    // enhanced precision, then speed 16 for level 3. Nothing is written for the settings the
    // desktop lacks.
    EXPECT_EQ(desktop_->writes, (std::vector<std::string>{"mouse 6,10,1", "speed 16"}));
    ProfileRecord stored{};
    ASSERT_EQ(ReadProfileFile(ProfileFileName(UserFolder(), 0), stored).status, ChecksummedFileCheck::Good);
    // The file still keeps the values the desktop could not take: level 10 as 900 ms, 7 lines,
    // trails on.
    EXPECT_EQ(stored.DoubleClickTime.Get(), 900);
    EXPECT_EQ(stored.WheelScrollLines.Get(), 7);
    EXPECT_EQ(stored.PointerTrails, 1);
}

// The program's own test desktop has no pointer settings and no name.
TEST_F(AdvancedPageTest, ADesktopWithoutPointerSettingsMarksEverySetting)
{
    // With no desktop name the message says "this desktop", and every caption is dimmed.
    for (ControlName caption : {EnhancePointCaption, PointSpeedCaption, DoubleClickSpeedCaption, ScrollSpeedCaption,
                                PointVisibilityCaption}) {
        EXPECT_EQ(Control(Adv(), caption).TextColor, kDimmedText) << caption;
        EXPECT_EQ(Control(Adv(), caption).ToolTip,
                  QStringLiteral("Not applied on this desktop: it has no such setting. The profile keeps the value."));
    }
}

} // namespace
