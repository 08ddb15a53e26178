/*
 * Tests that the window builds page skins lazily and lets their pictures go while it is hidden. At
 * start only the page in front, the button page, is built; any other page is built when it is
 * first shown and must then show profile changes made before it existed. Hiding the window empties
 * every back buffer and the frame's picture. Reopening it decodes them again, and after each page
 * is shown, every skin compares pixel for pixel with a snapshot taken before. A program started
 * with "Hide" builds no page and decodes nothing until it is opened.
 */
#include "PageFixture.h"

#include "mainwindow/AdvancedPageRules.h"
#include "skinnames/MainWindowSkins.h"

#include <map>

namespace {

using PageSkinLifetimeTest = PageFixture;
using HiddenStartTest = ProgramFixture;

// Every skin the window has made, as it looks now.
std::map<int, QImage> Looks(MainWindow& window)
{
    // copy() detaches the snapshot, so releasing the back buffer later cannot change it; the key
    // -1 marks the frame, apart from the page numbers.
    std::map<int, QImage> looks{{-1, window.FrameSkin()->BackBuffer().copy()}};
    for (PageIndex page : kAllPages) {
        if (Skin* skin = window.BuiltPageSkin(page))
            looks[static_cast<int>(page)] = skin->BackBuffer().copy();
    }
    return looks;
}

TEST_F(PageSkinLifetimeTest, OnlyThePageInFrontIsMadeUntilAnotherIsShown)
{
    // The button page is the one in front at start.
    EXPECT_NE(window->BuiltPageSkin(PageIndex::Buttons), nullptr);
    for (PageIndex page : {PageIndex::Home, PageIndex::Advanced, PageIndex::Cpi})
        EXPECT_EQ(window->BuiltPageSkin(page), nullptr) << Slot(page);

    Click(Frame(), PageTab(PageIndex::Cpi));
    Skin* cpi = window->BuiltPageSkin(PageIndex::Cpi);
    ASSERT_NE(cpi, nullptr);
    EXPECT_FALSE(cpi->BackBuffer().isNull());
    EXPECT_TRUE(cpi->Image()->isVisible());
    EXPECT_EQ(window->BuiltPageSkin(PageIndex::Home), nullptr);
}

// The LED colour belongs to the CPI page but shows on the button page too.
TEST_F(PageSkinLifetimeTest, TheButtonPageShowsTheLedColourWhileTheCpiPageIsNotMade)
{
    ASSERT_EQ(window->BuiltPageSkin(PageIndex::Cpi), nullptr);
    const SkinColor profile1Color = 0x00FFFF;
    EXPECT_EQ(Control(Page(PageIndex::Buttons), ButtonPageSkin::BreathLightColor).SwatchColor, profile1Color);
    // Profiles[4] is profile 5: the swatch follows the current profile although the CPI page that
    // owns the colour is never built.
    Click(Frame(), CommonControls::Profiles[4]);
    const SkinColor profile5Color = 0x0000FF;
    EXPECT_EQ(Control(Page(PageIndex::Buttons), ButtonPageSkin::BreathLightColor).SwatchColor, profile5Color);
    EXPECT_EQ(window->BuiltPageSkin(PageIndex::Cpi), nullptr);
}

// Pages that were not there while the profile changed show it as they are first shown.
TEST_F(PageSkinLifetimeTest, AProfileChosenWhileAPageWasNotMadeShowsWhenThePageIsFirstShown)
{
    // Index 2, profile 3, is changed before it is selected, while the Advanced and CPI pages do
    // not exist yet.
    Profiles().Profiles[2].ReportRate = kReportRateCodes[1];
    Profiles().Profiles[2].Brightness = 2;
    Click(Frame(), CommonControls::Profiles[2]);
    ASSERT_EQ(window->BuiltPageSkin(PageIndex::Advanced), nullptr);

    Click(Frame(), PageTab(PageIndex::Advanced));
    Skin& advanced = *window->BuiltPageSkin(PageIndex::Advanced);
    EXPECT_TRUE(advanced.IsChecked(AdvancedPageSkin::ReportRates[1]));
    EXPECT_FALSE(advanced.IsChecked(AdvancedPageSkin::ReportRates[3]));

    Click(Frame(), PageTab(PageIndex::Cpi));
    // Brightness 2, set above, shows as light level 2.
    EXPECT_TRUE(window->BuiltPageSkin(PageIndex::Cpi)->IsChecked(CpiPageSkin::LightLevels[2]));
}

// Hidden, the window lets its pictures go; shown again, every page looks exactly as before.
TEST_F(PageSkinLifetimeTest, HiddenTheWindowKeepsNoPicturesAndShownAgainEveryPageLooksAsBefore)
{
    // Visits every page, so all are built, and ends with Buttons in front.
    for (PageIndex page : {PageIndex::Home, PageIndex::Advanced, PageIndex::Cpi, PageIndex::Buttons})
        Click(Frame(), PageTab(page));
    // Shown again, the window reads the profiles from the files and goes to the stored one.
    Settings().CurrentProfile = 1;
    // Matches the stored CurrentProfile set above, so the profile the reshow goes to is the one
    // selected now and the looks can compare equal.
    Click(Frame(), CommonControls::Profiles[1]);
    const std::map<int, QImage> before = Looks(*window);
    // The frame plus every page.
    ASSERT_EQ(before.size(), 1 + kPageCount);

    window->hide();
    ProcessEvents();
    for (const auto& [skin, look] : Looks(*window))
        EXPECT_TRUE(look.isNull()) << skin;
    EXPECT_TRUE(window->FrameSkin()->Image()->Picture().isNull());

    window->OpenWindow();
    ASSERT_TRUE(window->isVisible());
    // Opening decodes the pictures again.
    EXPECT_FALSE(window->FrameSkin()->PicturesReleased());
    EXPECT_FALSE(window->BuiltPageSkin(PageIndex::Buttons)->PicturesReleased());
    // Each page is shown so it is drawn again, and then Buttons is put back in front as it was in
    // the snapshot.
    for (PageIndex page : kAllPages)
        window->ShowPageSkin(page);
    window->ShowPage(PageIndex::Buttons);
    const std::map<int, QImage> after = Looks(*window);
    for (const auto& [skin, look] : before)
        EXPECT_TRUE(after.at(skin) == look) << skin;
    // The frame's image widget holds the back buffer converted to RGB32.
    EXPECT_TRUE(window->FrameSkin()->Image()->Picture()
                == window->FrameSkin()->BackBuffer().convertToFormat(QImage::Format_RGB32));
}

TEST_F(HiddenStartTest, StartedWithHideTheWindowMakesNoPageAndKeepsNoPictureUntilItIsShown)
{
    MainWindow& form = *StartRunning({"Hide"}).Window();
    EXPECT_TRUE(form.FrameSkin()->PicturesReleased()); // never decoded, not decoded and let go
    ProcessEvents();
    ASSERT_FALSE(form.isVisible());
    for (PageIndex page : kAllPages)
        EXPECT_EQ(form.BuiltPageSkin(page), nullptr) << Slot(page);
    EXPECT_TRUE(form.FrameSkin()->BackBuffer().isNull());

    form.OpenWindow();
    ASSERT_TRUE(form.isVisible());
    EXPECT_FALSE(form.FrameSkin()->BackBuffer().isNull());
    EXPECT_EQ(form.size(), form.FrameSkin()->NormalImage().size());
    Skin* buttons = form.BuiltPageSkin(PageIndex::Buttons);
    ASSERT_NE(buttons, nullptr);
    EXPECT_FALSE(buttons->BackBuffer().isNull());
    // The button page's image widget is the window's newest child.
    EXPECT_EQ(form.children().constLast(), buttons->Image());
    EXPECT_EQ(form.BuiltPageSkin(PageIndex::Cpi), nullptr);
}

} // namespace
