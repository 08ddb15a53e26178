// What PaintButton puts into the back buffer for each kind and state, checked pixel by pixel:
// every state picture of the fixture tells its pixels apart (see SkinFixture.h).
#include "SkinFixture.h"

#include "skin/PixelOps.h"
#include "skin/Skin.h"
#include "skin/SkinFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

// SkinColor keeps red in its lowest byte, so 0x0000FF is red; the ShowPicture test relies on that
// order when it expects qRgb(255, 0, 0) from a picture filled with kRed.
constexpr SkinColor kRed = 0x0000FF;
constexpr SkinColor kGrey = 0x808080;
constexpr SkinColor kWhite = 0xFFFFFF;

// The bounding box of the pixels in rect that no longer come from the state picture.
SkinRect ChangedBounds(const QImage& image, const SkinRect& rect, FixtureState state)
{
    // The box starts inside out, with left at rect.right and right at rect.left, so the first
    // changed pixel collapses it to that one pixel; for rect {0, 10, 100, 30} and a first change
    // at (5, 12) it becomes {5, 12, 6, 13}. If nothing changed, the inside-out box comes back
    // unchanged, with no positive width.
    SkinRect box{rect.right, rect.bottom, rect.left, rect.top};
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            // StateAt tells from the fixture's encoding which state picture a pixel came from, so
            // pixels still showing the expected state are skipped.
            if (StateAt(image, x, y) == state)
                continue;
            // Right and bottom are taken one past the pixel, keeping the box half-open like the
            // rectangles the tests compare it with.
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                   std::max(box.bottom, y + 1)};
        }
    }
    // Only left, top, right and bottom carry meaning; the callers compare them with insets and
    // margins rather than exact values.
    return box;
}

// True only if every pixel of the half-open rect equals colour exactly; an empty rect is vacuously
// true.
bool RectIsColour(const QImage& image, const SkinRect& rect, SkinColor colour)
{
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            if (PixelColor(image, x, y) != colour)
                return false;
        }
    }
    return true;
}

// Each test builds its own skin in a fresh temporary folder, so nothing painted or cached in one
// test reaches the next.
class SkinRender : public ::testing::Test, WithApplication {
protected:
    // SetUp only makes sure the application exists; every test then calls Build or writes its own
    // files.
    void SetUp() override { EnsureApplication(); }

    // A 200 x 120 state skin with the given controls; states lists which pictures exist.
    Skin& Build(const std::vector<std::string>& controls,
                std::vector<FixtureState> states = {NormalState, OverState, DownState, DisableState})
    {
        // keys is indexed by the state value itself, so it must list the ini keys in the order of
        // the FixtureState values.
        const char* keys[4] = {"Normal", "Over", "Down", "Disable"};
        std::vector<std::string> screen;
        for (FixtureState s : states) {
            // Only the listed states get a full-size 200 x 120 picture and a screen line, so a
            // state left out is absent from the skin file altogether.
            WriteBmp24(temp_.Path() / kStateFiles[s], StatePicture(200, 120, s));
            screen.push_back(std::string(keys[s]) + "=" + kStateFiles[s]);
        }
        WriteSkinFile(temp_.Path() / "s.ini", screen, controls);
        // A null callback means clicks notify nobody; passing form_ and image_ lets the tests
        // check what reaches the widget.
        skin_ = std::make_unique<Skin>(temp_.Path(), "s.ini", 0, 0, &form_, &image_, nullptr);
        return *skin_;
    }
    // The back buffer is where PaintButton draws; the widget's picture is a copy of it in RGB32.
    const QImage& Buffer() const { return skin_->BackBuffer(); }
    SkinControl& Button(const char* name) { return *skin_->FindButton(name); }

    TempFolder temp_;
    QWidget form_;
    PictureWidget image_{&form_};
    std::unique_ptr<Skin> skin_;
};

TEST_F(SkinRender, PictureFollowsTheStateWithCheckedFirst)
{
    Skin& skin = Build({"B,10,10,30,20"});
    SkinControl& b = Button("B");
    const SkinRect r = b.MainArea.Rect;
    // The table encodes the order of precedence. A disabled control shows Disable whatever the
    // pointer does. A checked one shows Down even without hover. A press shows Down only while
    // hovered; pressed but not hovered falls back to Normal, as when the pointer leaves a held
    // button.
    const struct {
        bool checked, enabled, hover, pressed;
        FixtureState expected;
        // clang-format off
    } cases[] = {
        {false, true, false, false, NormalState}, {false, true, true, false, OverState},   {false, true, true, true, DownState},
        {false, true, false, true, NormalState},  {true, true, false, false, DownState},   {false, false, true, true, DisableState},
        {false, false, false, false, DisableState},
    };
    // clang-format on
    for (const auto& c : cases) {
        b.Checked = c.checked;
        b.Enabled = c.enabled;
        b.MainArea.Hover = c.hover;
        b.MainArea.Pressed = c.pressed;
        // PaintButton repaints this control alone, so each case overwrites only the control's
        // rectangle in the buffer.
        skin.PaintButton(&b);
        EXPECT_TRUE(RectIsState(Buffer(), r, c.expected))
            << c.checked << c.enabled << c.hover << c.pressed << " expected state " << c.expected;
    }
    // The strip above the control, rows 0 to 9, must still be Normal after all the cases.
    EXPECT_TRUE(RectIsState(Buffer(), {0, 0, 200, 10}, NormalState)); // nothing outside the control

    // Ticked but fixed: half Down, half Disable, so that it reads as both.
    b.Checked = true;
    b.Enabled = false;
    b.MainArea.Hover = true;
    skin.PaintButton(&b);
    // Ticked and disabled blends the two pictures: each channel is the rounded-up mean, (a + b +
    // 1) / 2. The fixture puts the state in the top byte and x and y in the lower two, so at (20,
    // 25) only the top byte differs from either picture.
    const SkinColor mixedBlue = (kStateBlue[DownState] + kStateBlue[DisableState] + 1) / 2;
    EXPECT_EQ(PixelColor(Buffer(), 20, 25), mixedBlue << 16 | 20 << 8 | 25);
}

TEST_F(SkinRender, MissingPicturesLeaveThePixelsOrFallBack)
{
    // Only Normal and Down exist here, so hover and disable have no picture of their own to show.
    Skin& skin = Build({"B,10,10,30,20", "Off,50,10,30,20"}, {NormalState, DownState});
    SkinControl& b = Button("B");
    // The last argument is the button: false only hovers, true presses, as the next call shows.
    skin.HandleMouse(20, 20, true, false);
    EXPECT_TRUE(b.MainArea.Hover);
    // With no Over picture a hover leaves the Normal pixels in place rather than drawing anything
    // else.
    EXPECT_TRUE(RectIsState(Buffer(), b.MainArea.Rect, NormalState)); // no Over picture
    skin.HandleMouse(20, 20, true, true);
    EXPECT_TRUE(RectIsState(Buffer(), b.MainArea.Rect, DownState));
    // Likewise, with no Disable picture a disabled control keeps its Normal look.
    skin.SetEnabled("Off", false);
    EXPECT_TRUE(RectIsState(Buffer(), Button("Off").MainArea.Rect, NormalState)); // no Disable picture
}

TEST_F(SkinRender, TheImageShowsTheBackBufferAfterEachEvent)
{
    Skin& skin = Build({"B,10,10,30,20"});
    skin.PaintAll();
    skin.HandleMouse(20, 20, true, false);
    // After the event the skin has pushed the buffer to the widget, so nothing is left pending.
    EXPECT_FALSE(skin.Dirty());
    EXPECT_EQ(image_.Picture(), Buffer().convertToFormat(QImage::Format_RGB32));
    const int updates = image_.PictureUpdates();
    // A move within the same control changes no state, so the widget must not be updated again.
    skin.HandleMouse(21, 21, true, false); // nothing changes
    EXPECT_EQ(image_.PictureUpdates(), updates);
    // A new caption costs one update; setting the same caption a second time costs none.
    skin.SetCaption("B", QStringLiteral("x"));
    EXPECT_EQ(image_.PictureUpdates(), updates + 1);
    skin.SetCaption("B", QStringLiteral("x"));
    EXPECT_EQ(image_.PictureUpdates(), updates + 1);
    EXPECT_EQ(image_.Picture(), Buffer().convertToFormat(QImage::Format_RGB32));
}

TEST_F(SkinRender, SpinHalvesShowTheirOwnState)
{
    // The spin's two halves are on its right, up at the top and down at the bottom; its left part
    // holds the number.
    Skin& skin = Build({"Spin,100,10,60,21"});
    skin.MakeSpin("Spin", 0, 9, 4, false, {});
    skin.PaintAll();
    // Pressing the up half draws Down in that half only; the other half and the number stay
    // Normal.
    skin.HandleMouse(150, 12, true, true);
    const SkinControl& spin = Button("Spin");
    EXPECT_TRUE(RectIsState(Buffer(), spin.SpinUpArea.Rect, DownState));
    EXPECT_TRUE(RectIsState(Buffer(), spin.SpinDownArea.Rect, NormalState));
    EXPECT_TRUE(RectIsState(Buffer(), spin.SpinTextArea.Rect, NormalState));
    // With the button released over the down half, that half alone shows Over.
    skin.HandleMouse(150, 28, true, false);
    EXPECT_TRUE(RectIsState(Buffer(), spin.SpinDownArea.Rect, OverState));
}

TEST_F(SkinRender, LevelBarFillsByPercentageAndThreshold)
{
    Skin& skin = Build({"H,10,10,100,10", "V,150,10,10,40"});
    const struct {
        const char* name;
        int value;
        bool reversed;
        SkinRect fill;
        FixtureState fillState;
        // clang-format off
    } cases[] = {
        {"H", 20, false, {10, 10, 30, 20}, DownState},   {"H", 21, false, {10, 10, 31, 20}, OverState},
        {"H", 21, true, {89, 10, 110, 20}, OverState},   {"H", -1, false, {10, 10, 10, 20}, DownState},
        {"V", 50, false, {150, 30, 160, 50}, OverState}, {"V", 50, true, {150, 10, 160, 30}, OverState},
        {"V", 100, false, {150, 10, 160, 50}, OverState},
    };
    // clang-format on
    for (const auto& c : cases) {
        // The sixth argument, false here, keeps the caption off, so only the bar changes the
        // pixels.
        skin.MakeLevel(c.name, 0, 100, c.value, 20, false, c.reversed);
        skin.PaintButton(&Button(c.name));
        const SkinRect m = Button(c.name).MainArea.Rect;
        EXPECT_TRUE(RectIsState(Buffer(), c.fill, c.fillState)) << c.name << c.value;
        for (int y = m.top; y < m.bottom; ++y) {
            for (int x = m.left; x < m.right; ++x) {
                // ContainsInclusive counts the right and bottom edges as well; the extra
                // comparisons make the fill half-open, so an empty fill such as {10, 10, 10, 20}
                // holds no pixel.
                const bool inFill = c.fill.ContainsInclusive(x, y) && x < c.fill.right && y < c.fill.bottom;
                if (!inFill) {
                    // ASSERT stops at the first stray pixel instead of reporting every pixel of
                    // the bar.
                    ASSERT_EQ(StateAt(Buffer(), x, y), NormalState) << c.name << c.value << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST_F(SkinRender, LevelCaptionIsCentredWithAHalo)
{
    Skin& skin = Build({"Battery,20,20,120,30"});
    skin.MakeLevel("Battery", 0, 100, 50, 0, false, false);
    skin.PaintAll();
    // The bar painted without its caption is kept as the reference against which the caption's
    // changes are measured.
    const QImage bare = Buffer().copy();
    skin.MakeLevel("Battery", 0, 100, 50, 0, true, false);
    // The first colour is the text colour; white text over the bar is what makes the brightened
    // pixels counted below.
    skin.SetColors("Battery", kWhite, 0, false);
    skin.PaintAll();
    // Text in white brightens pixels, its black halo darkens others around it.
    const SkinRect m = Button("Battery").MainArea.Rect;
    const auto grey = [](const QImage& image, int x, int y) { return qGray(image.pixel(x, y)); };
    int brighter = 0, darker = 0;
    SkinRect drawn{m.right, m.bottom, m.left, m.top};
    for (int y = m.top; y < m.bottom; ++y) {
        for (int x = m.left; x < m.right; ++x) {
            const int change = grey(Buffer(), x, y) - grey(bare, x, y);
            // The two thresholds tell a clear brightening, the white glyphs, from a clear
            // darkening, the black halo, and ignore small anti-aliasing changes.
            brighter += change > 64;
            darker += change < -32;
            if (change != 0)
                drawn = {std::min(drawn.left, x), std::min(drawn.top, y), std::max(drawn.right, x + 1),
                         std::max(drawn.bottom, y + 1)};
        }
    }
    EXPECT_GT(brighter, 10);
    EXPECT_GT(darker, 10);
    // The margins on both sides of everything drawn must match within 3 pixels, which is what
    // centred means here.
    EXPECT_NEAR((drawn.left - m.left) - (m.right - drawn.right), 0, 3);
    EXPECT_NEAR((drawn.top - m.top) - (m.bottom - drawn.bottom), 0, 3);
    // With threshold 0, the 50 % value fills the left part of the bar with Over, and the caption
    // in the middle leaves its first ten columns alone.
    EXPECT_TRUE(RectIsState(Buffer(), {20, 20, 30, 50}, OverState)); // the bar itself is untouched at the ends
}

TEST_F(SkinRender, CaptionAlignmentInsetsFourPixels)
{
    Skin& skin = Build({"L,0,10,100,20", "C,0,40,100,20", "R,0,70,100,20"});
    skin.SetText("L", QStringLiteral("Mid"), {.align = LabelAlign::Left, .fontSize = 10, .colour = kWhite});
    skin.SetText("C", QStringLiteral("Mid"), {.align = LabelAlign::Centre, .fontSize = 10, .colour = kWhite});
    skin.SetText("R", QStringLiteral("Mid"), {.align = LabelAlign::Right, .fontSize = 10, .colour = kWhite});
    skin.PaintAll();
    const SkinRect left = ChangedBounds(Buffer(), Button("L").MainArea.Rect, NormalState);
    const SkinRect centre = ChangedBounds(Buffer(), Button("C").MainArea.Rect, NormalState);
    const SkinRect right = ChangedBounds(Buffer(), Button("R").MainArea.Rect, NormalState);
    // Left alignment starts 4 pixels inside the control; the extra 2 pixels of slack allow for the
    // first glyph's side bearing.
    EXPECT_GE(left.left, 4);
    EXPECT_LE(left.left, 6);
    EXPECT_LE(right.right, 96);
    EXPECT_GE(right.right, 94);
    // Centred text has equal margins within 2 pixels, measured from the control's 0 to 100 span.
    EXPECT_NEAR(centre.left, 100 - centre.right, 2);
    EXPECT_NEAR(centre.top - 40, 60 - centre.bottom, 3); // centred vertically
}

TEST_F(SkinRender, LongCaptionEndsInAnEllipsisOrWraps)
{
    Skin& skin = Build({"One,10,10,80,40", "Wrap,100,10,80,100"});
    const QString text = QStringLiteral("many words that are far too long for one line");
    skin.SetText("One", text, {.align = LabelAlign::Left, .fontSize = 8, .colour = kWhite});
    skin.SetText("Wrap", text, {.align = LabelAlign::Centre, .fontSize = 8, .colour = kWhite, .wordWrap = true});
    skin.PaintAll();
    // The scan stops at x 95, so it covers only the single-line control at 10 to 90 and not the
    // wrapped one.
    const SkinRect single = ChangedBounds(Buffer(), {0, 0, 95, 120}, NormalState);
    // 14 is the control's left edge, 10, plus the 4-pixel inset.
    EXPECT_GE(single.left, 14);
    EXPECT_LE(single.right, 90);
    EXPECT_GE(single.right, 80); // filled up to the edge by the ellipsis
    // A height under 16 pixels shows the long text stayed on one line.
    EXPECT_LT(single.Height(), 16);
    // The gap between the two controls must stay untouched, so the single-line text never spills
    // past its control.
    EXPECT_TRUE(RectIsState(Buffer(), {90, 0, 100, 120}, NormalState));

    const SkinRect wrapped = ChangedBounds(Buffer(), {95, 0, 200, 120}, NormalState);
    EXPECT_GT(wrapped.Height(), 30); // several lines
    // The wrapped block is centred both ways, within 4 pixels vertically and 6 horizontally.
    EXPECT_NEAR(wrapped.top - 10, 110 - wrapped.bottom, 4);
    EXPECT_NEAR(wrapped.left - 100, 180 - wrapped.right, 6);
}

TEST_F(SkinRender, SetTextKeepsWhatItIsToldToKeep)
{
    Skin& skin = Build({"T,10,10,50,20"});
    // The text colour the skin sampled from its Normal picture; options without a colour must keep
    // it.
    const SkinColor sampled = Button("T").TextColor;
    skin.SetEnabled("T", false);
    // A text rectangle without width, such as {5, 5, 5, 30}, is not taken: the control's own
    // rectangle is used, as the next check shows. Options without .disable leave the control's
    // enabled state as it was.
    skin.SetText("T", QStringLiteral("a"),
                 {.align = LabelAlign::Right, .fontSize = 9, .wordWrap = true, .textRect = {5, 5, 5, 30}});
    EXPECT_EQ(Button("T").TextColor, sampled);
    EXPECT_EQ(Button("T").TextRect, (SkinRect{10, 10, 60, 30}));
    EXPECT_FALSE(Button("T").Enabled);
    // With an explicit colour and a text rectangle that has width, both are taken exactly as
    // given.
    skin.SetText(
        "T", QStringLiteral("a"),
        {.align = LabelAlign::Right, .fontSize = 9, .colour = 0x123456, .disable = true, .textRect = {1, 2, 3, 4}});
    EXPECT_EQ(Button("T").TextColor, 0x123456u);
    EXPECT_EQ(Button("T").TextRect, (SkinRect{1, 2, 3, 4}));
    // After .disable, enabling with an empty list leaves the control disabled.
    skin.SetEnabledList({}, true);
    EXPECT_FALSE(Button("T").Enabled);
}

TEST_F(SkinRender, SwatchTakesItsColourOnNearWhitePixelsOnly)
{
    // The swatch area is a checkerboard of pure white and 0xE1E1E1 inside a grey frame, so the
    // test shows both count as near white.
    QImage normal = SolidPicture(60, 40, kGrey);
    for (int y = 10; y < 30; ++y) {
        for (int x = 10; x < 30; ++x)
            SetPixelColor(normal, x, y, (x + y) % 2 ? kWhite : 0xE1E1E1);
    }
    WriteBmp24(temp_.Path() / "n.bmp", normal);
    WriteSkinFile(temp_.Path() / "s.ini", {"Normal=n.bmp"}, {"Swatch,5,5,30,30"});
    // A skin with no form, no widget and no callback still paints its back buffer, which is all
    // this test reads.
    Skin skin(temp_.Path(), "s.ini", 0, 0, nullptr, nullptr, nullptr);
    skin.MakeSwatch("Swatch");
    skin.SetSwatchColor("Swatch", kRed);
    EXPECT_TRUE(RectIsColour(skin.BackBuffer(), {10, 10, 30, 30}, kRed));
    // The grey parts of the swatch rectangle, outside the checkerboard, must keep their colour.
    EXPECT_TRUE(RectIsColour(skin.BackBuffer(), {5, 5, 35, 10}, kGrey));
    EXPECT_TRUE(RectIsColour(skin.BackBuffer(), {30, 10, 35, 35}, kGrey));
}

TEST_F(SkinRender, OverlayFollowsTheStateAndTheMaskKeepsTheControl)
{
    Skin& skin = Build({"B,10,10,20,20"});
    WriteBmp24(temp_.Path() / "on.bmp", SolidPicture(50, 50, 0x111111));
    WriteBmp24(temp_.Path() / "oo.bmp", SolidPicture(50, 50, 0x222222));
    WriteBmp24(temp_.Path() / "od.bmp", SolidPicture(50, 50, 0x333333));
    // The mask is black except a white band ten pixels wide on its left.
    QImage mask = SolidPicture(50, 50, 0);
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 10; ++x)
            SetPixelColor(mask, x, y, kWhite);
    }
    WriteBmp24(temp_.Path() / "om.bmp", mask);
    // The overlay area is 40 x 40, so the mask's white band covers columns 100 to 109 of the
    // buffer.
    const SkinRect area{100, 50, 140, 90};
    skin.SetOverlayImages("B", temp_.Path(), "on.bmp", "oo.bmp", "od.bmp", "om.bmp", area);
    skin.PaintAll();
    EXPECT_TRUE(RectIsColour(Buffer(), {110, 50, 140, 90}, 0x111111));
    // Where the mask is white the overlay is not drawn, and the skin's own Normal pixels stay.
    EXPECT_TRUE(RectIsState(Buffer(), {100, 50, 110, 90}, NormalState)); // white in the mask
    // Hover and press switch the overlay to its hover and pressed pictures, just as they switch
    // the control.
    skin.HandleMouse(15, 15, true, false);
    EXPECT_TRUE(RectIsColour(Buffer(), {110, 50, 140, 90}, 0x222222));
    skin.HandleMouse(15, 15, true, true);
    EXPECT_TRUE(RectIsColour(Buffer(), {110, 50, 140, 90}, 0x333333));

    // A hover file that does not exist drops the whole overlay, and the other pictures are freed.
    skin.SetOverlayImages("B", temp_.Path(), "on.bmp", "missing.bmp", "od.bmp", "", area);
    EXPECT_TRUE(Button("B").OverlayRect.IsEmpty());
    EXPECT_TRUE(Button("B").OverlayNormal.isNull());
}

// The hover and pressed pictures are read only when shown, so whether the control gets an overlay
// is decided from their files; each of these leaves it without one.
TEST_F(SkinRender, OverlayIsDroppedWhenAHoverOrPressedFileIsNoPicture)
{
    struct Case {
        const char* file;
        // For a null content the file is never written, so it does not exist.
        const char* content; // nullptr: the file does not exist
    };
    // clang-format off
    const Case cases[] = {
        {"gone.bmp", nullptr},
        {"empty.bmp", ""},
        {"text.bmp", "not a bitmap"},
        {"broken.jpg", "\xFF\xD8\xFF\xE0 not a jpeg header"},
    };
    // clang-format on
    Skin& skin = Build({"B,10,10,20,20"});
    WriteBmp24(temp_.Path() / "on.bmp", SolidPicture(50, 50, 0x111111));
    WriteBmp24(temp_.Path() / "oo.bmp", SolidPicture(50, 50, 0x222222));
    const SkinRect area{100, 50, 140, 90};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        if (c.content)
            WriteText(temp_.Path() / c.file, c.content);
        // A valid set comes first, so the next call has an overlay to drop and the check cannot
        // pass by default.
        skin.SetOverlayImages("B", temp_.Path(), "on.bmp", "oo.bmp", "oo.bmp", "", area);
        ASSERT_FALSE(Button("B").OverlayRect.IsEmpty());
        // The case's file goes in as the pressed picture; whatever its fault, the overlay must be
        // dropped at once.
        skin.SetOverlayImages("B", temp_.Path(), "on.bmp", "oo.bmp", c.file, "", area);
        EXPECT_TRUE(Button("B").OverlayRect.IsEmpty());
        EXPECT_TRUE(Button("B").OverlayNormal.isNull());
    }
}

TEST_F(SkinRender, AttachedAreaShowsTheControlStateFromTheSkinPictures)
{
    Skin& skin = Build({"Label,10,10,40,20", "Area,100,40,50,50"});
    // The attached area is hidden and from then on shows Label's state, drawn from the skin's own
    // state pictures.
    skin.AttachOverlay("Label", "Area");
    EXPECT_FALSE(Button("Area").Visible);
    skin.PaintAll();
    EXPECT_TRUE(RectIsState(Buffer(), {100, 40, 150, 90}, NormalState));
    skin.HandleMouse(20, 20, true, false);
    EXPECT_TRUE(RectIsState(Buffer(), {100, 40, 150, 90}, OverState));
    // Moving onto the hidden area leaves Label, so the area returns to Normal instead of taking a
    // hover of its own.
    skin.HandleMouse(120, 60, true, false); // the hidden area itself is not hit
    EXPECT_TRUE(RectIsState(Buffer(), {100, 40, 150, 90}, NormalState));
}

TEST_F(SkinRender, ShowPictureWritesIntoTheNormalPicture)
{
    // Near overlaps Pic; Plain is never made a picture control.
    Skin& skin = Build({"Pic,20,20,30,30", "Near,20,20,40,40", "Plain,100,20,30,30"});
    WriteBmp24(temp_.Path() / "battery.bmp", SolidPicture(40, 40, kRed));
    skin.MakePicture("Pic");
    skin.ShowPicture("Pic", temp_.Path(), "battery.bmp");
    // ShowPicture on a control that is not a picture changes nothing.
    skin.ShowPicture("Plain", temp_.Path(), "battery.bmp");
    // A name leading out of the folder leaves the shown picture as it was.
    skin.ShowPicture("Pic", temp_.Path(), "../battery.bmp");
    EXPECT_TRUE(RectIsColour(Buffer(), {20, 20, 50, 50}, kRed));
    // The picture is 40 x 40 but fills only the 30 x 30 control; the column to its right stays
    // Normal.
    EXPECT_TRUE(RectIsState(Buffer(), {50, 20, 60, 60}, NormalState));
    EXPECT_TRUE(RectIsState(Buffer(), {100, 20, 130, 50}, NormalState));
    // Near repaints over Pic from the Normal picture, so the red shows through only because
    // ShowPicture wrote it into that picture.
    skin.PaintAll(); // "Near" covers the picture with its Normal look, which now holds the picture
    EXPECT_TRUE(RectIsColour(Buffer(), {20, 20, 50, 50}, kRed));
    EXPECT_EQ(image_.Picture().pixel(25, 25), qRgb(255, 0, 0));
}

TEST_F(SkinRender, StraightSliderTrackFillAndKeyedThumb)
{
    // The thumb is an 11 x 20 picture whose key colour is green and whose body is red.
    WriteBmp24(temp_.Path() / "scroll_arrow_down.bmp", ThumbPicture(11, 20, 0x00FF00, kRed));
    Skin& skin = Build({"S,10,80,111,20"});
    skin.MakeSlider("S", 0, 10, 5, false);
    skin.PaintAll();
    const SkinControl& s = Button("S");
    // The thumb travels 111 - 11 = 100 pixels over the range 0 to 10, 10 pixels a step, so value 5
    // puts its left edge at 10 + 50 = 60.
    ASSERT_EQ(s.ThumbArea.Rect, (SkinRect{60, 80, 71, 100}));
    EXPECT_TRUE(RectIsState(Buffer(), {10, 80, 60, 100}, DownState));    // filled up to the thumb
    EXPECT_TRUE(RectIsState(Buffer(), {71, 80, 121, 100}, NormalState)); // the rest of the track
    EXPECT_EQ(PixelColor(Buffer(), 65, 90), kRed);                       // the thumb
    // The thumb's key-coloured corners let the track show through: the top-left one shows the
    // fill, the bottom-right one the unfilled track.
    EXPECT_EQ(StateAt(Buffer(), 60, 80), DownState);                     // its key-coloured corner
    EXPECT_EQ(StateAt(Buffer(), 70, 99), NormalState);
}

TEST_F(SkinRender, ArcSliderFillsQuadrantsUpToTheThumbAndDrawsTheNeedle)
{
    WriteBmp24(temp_.Path() / "scroll_arrow_down.bmp", ThumbPicture(10, 10, 0x00FF00, kRed));
    // A dial from the left (180 degrees) clockwise through the top to the right.
    Skin& skin = Build({"Dial,0,0,100,100,50,50,45,25,10,50,90,50"});
    // 9 of 0 to 18 is halfway along the sweep.
    skin.MakeSlider("Dial", 0, 18, 9, false); // halfway: straight up
    skin.SetColors("Dial", 0, kWhite, false);
    skin.PaintAll();
    const SkinControl& d = Button("Dial");
    // The test pins the exact angle the skin computes for the halfway value.
    EXPECT_NEAR(d.CurrentAngle, 90.5, 1e-9);
    EXPECT_EQ(StateAt(Buffer(), 20, 30), DownState);   // top-left quadrant: filled
    EXPECT_EQ(StateAt(Buffer(), 80, 30), NormalState); // top-right: not yet
    EXPECT_EQ(StateAt(Buffer(), 20, 80), NormalState); // bottom: outside the sweep
    // The needle runs from the centre upwards: a white core in a half-bright border.
    int core = 0, border = 0;
    // Row 35 crosses the vertical needle; counting across it measures the needle's width.
    for (int x = 46; x < 55; ++x) {
        core += PixelColor(Buffer(), x, 35) == kWhite;
        border += PixelColor(Buffer(), x, 35) == 0x7F7F7F;
    }
    EXPECT_EQ(core, 2);
    EXPECT_EQ(border, 2);
    // The needle stops short of the centre region, so just above it the track stays Normal.
    EXPECT_EQ(StateAt(Buffer(), 50, 22), NormalState); // it stops two pixels inside the inner circle
}

TEST_F(SkinRender, ArcFillEndsInTheQuadrantOfTheThumb)
{
    WriteBmp24(temp_.Path() / "scroll_arrow_down.bmp", ThumbPicture(10, 10, 0x00FF00, kRed));
    Skin& skin = Build({"Dial,0,0,100,100,50,50,45,25,10,50,90,50"}); // left, over the top, to the right
    skin.MakeSlider("Dial", 0, 18, 0, false);
    const struct {
        int value;
        int x, y;
        FixtureState expected;
        // clang-format off
    } cases[] = {
        {0, 5, 49, DownState},    {0, 5, 45, NormalState},   // a single row: the fill starts at the left
        {4, 10, 45, DownState},   {4, 10, 20, NormalState},  // 220 degrees: cut at the thumb's height
        {13, 60, 20, DownState},  {13, 90, 20, NormalState}, // 310 degrees: upper right, cut at the thumb's x
        {18, 90, 20, DownState},  {18, 20, 20, DownState},   {18, 80, 80, NormalState},
    };
    // clang-format on
    for (const auto& c : cases) {
        // SetSliderValue repaints at once; the buffer is read with no PaintAll between.
        skin.SetSliderValue("Dial", c.value);
        EXPECT_EQ(StateAt(Buffer(), c.x, c.y), c.expected) << "value " << c.value << " at " << c.x << "," << c.y;
    }
}

TEST(PixelOps, KeyedCopyReadsCutOutsAndFullPicturesAndHonoursTheMask)
{
    QImage dest = SolidPicture(20, 10, 0x010101);
    const QImage full = SolidPicture(20, 10, 0x020202);
    QImage cut = SolidPicture(4, 4, 0x030303);
    SetPixelColor(cut, 0, 0, 0x00FF00);
    // The 4 x 4 cut-out is placed at R's corner, so its key-coloured pixel (0, 0) lands at (5, 5)
    // and leaves the destination there.
    KeyedCopy(dest, {0, 0, 20, 10}, cut, {5, 5, 9, 9}, 0x00FF00, nullptr, {0, 0});
    EXPECT_EQ(PixelColor(dest, 5, 5), 0x010101u); // key colour: destination kept
    EXPECT_EQ(PixelColor(dest, 6, 5), 0x030303u);
    EXPECT_EQ(PixelColor(dest, 9, 9), 0x010101u); // right and bottom edges excluded

    QImage mask = SolidPicture(4, 4, 0);
    SetPixelColor(mask, 1, 1, kWhite);
    // The mask is read at the same offsets as the source, so its white pixel at (1, 1) keeps the
    // destination there.
    KeyedCopy(dest, {0, 0, 2, 2}, full, {0, 0, 3, 3}, kWhite, &mask, {0, 0});
    EXPECT_EQ(PixelColor(dest, 0, 0), 0x020202u);
    EXPECT_EQ(PixelColor(dest, 1, 1), 0x010101u); // white in the mask
    EXPECT_EQ(PixelColor(dest, 2, 2), 0x020202u); // beyond D, within R

    // A zero-width D copies nothing, even though R covers the whole picture.
    KeyedCopy(dest, {0, 0, 0, 5}, full, {0, 0, 20, 10}, kWhite, nullptr, {0, 0}); // empty D: nothing
    EXPECT_EQ(PixelColor(dest, 15, 0), 0x010101u);
    // R reaches past both pictures; only the part inside them is copied.
    KeyedCopy(dest, {0, 0, 5, 5}, cut, {18, 8, 22, 12}, kWhite, nullptr, {0, 0}); // clipped, no crash
    EXPECT_EQ(PixelColor(dest, 19, 9), 0x030303u);
}

} // namespace

namespace {

// While a skin is off screen its pictures go; read again, every control shows its state as before,
// also one changed meanwhile, and a picture shown meanwhile is there.
TEST_F(SkinRender, PicturesReadAgainShowEveryControlAsItIsNow)
{
    Skin& skin = Build({"Box,10,10,30,20", "Off,50,10,30,20", "Pic,100,20,30,30", "Later,140,20,30,30"});
    WriteBmp24(temp_.Path() / "battery.bmp", SolidPicture(30, 30, kRed));
    WriteBmp24(temp_.Path() / "other.bmp", SolidPicture(30, 30, 0x00FF00));
    skin.MakeToggle("Box", -1);
    skin.MakePicture("Pic");
    skin.MakePicture("Later");
    skin.ShowPicture("Pic", temp_.Path(), "battery.bmp");
    skin.SetEnabled("Off", false);
    skin.PaintAll();

    // Releasing frees the pictures and the back buffer and clears the widget's picture.
    skin.ReleasePictures();
    EXPECT_TRUE(Buffer().isNull());
    EXPECT_TRUE(image_.Picture().isNull());
    // Changes made while the pictures are gone must not paint; they show after the restore.
    skin.SetChecked("Box", true);
    skin.ShowPicture("Later", temp_.Path(), "other.bmp");
    // A missing file leaves the picture already shown.
    skin.ShowPicture("Pic", temp_.Path(), "missing.bmp"); // keeps the picture it has
    EXPECT_TRUE(Buffer().isNull());

    // Read ahead: Normal, the shown pictures, and the state pictures in use when they went.
    const std::vector<std::filesystem::path> ahead = skin.PicturesToRestore();
    // The list holds Normal, the shown pictures in the order they were shown, and Disable, which
    // Off was using when the pictures went. Down is not in it, yet Box, ticked meanwhile, still
    // shows Down after the restore.
    EXPECT_EQ(ahead, (std::vector<std::filesystem::path>{temp_.Path() / kStateFiles[NormalState],
                                                         temp_.Path() / "battery.bmp", temp_.Path() / "other.bmp",
                                                         temp_.Path() / kStateFiles[DisableState]}));
    // The preload reads the listed files ahead, and RestorePictures takes them from it.
    const SkinImagePreload preload(ahead);
    skin.RestorePictures();
    // Once everything is restored, nothing is left to read ahead.
    EXPECT_TRUE(skin.PicturesToRestore().empty());
    EXPECT_TRUE(RectIsState(Buffer(), Button("Box").MainArea.Rect, DownState));
    EXPECT_TRUE(RectIsState(Buffer(), Button("Off").MainArea.Rect, DisableState));
    EXPECT_TRUE(RectIsColour(Buffer(), {100, 20, 130, 50}, kRed));
    EXPECT_TRUE(RectIsColour(Buffer(), {140, 20, 170, 50}, 0x00FF00));
    EXPECT_TRUE(RectIsState(Buffer(), {0, 0, 10, 10}, NormalState));
    EXPECT_EQ(image_.Picture(), Buffer().convertToFormat(QImage::Format_RGB32));
}

// A skin that leaves its pictures until it is first shown ends up exactly as one that read them at
// once: the controls get their colours from the Normal picture, except those the owner chose.
TEST_F(SkinRender, DeferredPicturesLookAsIfReadAtOnce)
{
    Skin& now =
        Build({"Box,10,10,60,20", "Own,80,10,60,20", "Text,10,50,60,20", "Plain,80,50,60,20", "Off,150,50,40,20"});
    PictureWidget deferredImage{&form_};
    // The deferred skin gets the parsed skin file instead of its name and reads no picture until
    // RestorePictures.
    Skin deferred(temp_.Path(), ReadSkinFile(temp_.Path() / "s.ini"), 0, 0, &form_, &deferredImage, nullptr,
                  Skin::Pictures::WhenShown);
    EXPECT_TRUE(deferred.PicturesReleased());
    EXPECT_TRUE(deferred.BackBuffer().isNull());
    EXPECT_TRUE(deferredImage.Picture().isNull());
    // The size is known without any picture.
    EXPECT_EQ(deferred.PictureSize(), QSize(200, 120));
    // Even before any control is set, the list holds Normal, Down and Disable, and leaves Over
    // out.
    EXPECT_EQ(deferred.PicturesToRestore(),
              (std::vector<std::filesystem::path>{temp_.Path() / kStateFiles[NormalState],
                                                  temp_.Path() / kStateFiles[DownState],
                                                  temp_.Path() / kStateFiles[DisableState]}));
    // Both skins get exactly the same calls, so only the time their pictures are read can differ.
    for (Skin* skin : {&now, &deferred}) {
        for (const char* name : {"Box", "Own", "Text", "Plain", "Off"})
            skin->SetText(name, QStringLiteral("Ab"), {.align = LabelAlign::Centre, .fontSize = 9});
        skin->SetText("Text", QStringLiteral("Ab"), {.align = LabelAlign::Centre, .fontSize = 9, .colour = 0x00FF00});
        // The last argument true here, for the control the owner colours itself, so its colours
        // must survive the late reading of the Normal picture.
        skin->SetColors("Own", 0x0000FF, 0x00FFFF, true);
        skin->MakeToggle("Box", -1);
        skin->SetChecked("Box", true);
        skin->SetEnabled("Off", false);
    }
    deferred.RestorePictures();
    now.PaintAll();
    for (const char* name : {"Box", "Own", "Text", "Plain", "Off"}) {
        EXPECT_EQ(deferred.FindButton(name)->TextColor, now.FindButton(name)->TextColor) << name;
        EXPECT_EQ(deferred.FindButton(name)->AccentColor, now.FindButton(name)->AccentColor) << name;
    }
    // The two buffers must match pixel for pixel, and so must the two widgets.
    EXPECT_EQ(deferred.BackBuffer(), Buffer());
    EXPECT_EQ(deferredImage.Picture(), image_.Picture());
}

// A preload made while another exists (the window shown during start-up) leaves the outer one's
// pictures to it: none is read from its file twice.
TEST_F(SkinRender, NestedPreloadsEachServeTheirOwnPictures)
{
    WriteStateSkin(temp_.Path(), "s.ini", 200, 100, {"B,10,10,30,20"});
    const std::filesystem::path outerPicture = temp_.Path() / kStateFiles[DownState];
    const std::filesystem::path innerPicture = temp_.Path() / kStateFiles[DisableState];
    // The outer preload reads Down now, so removing the file afterwards shows whether the picture
    // came from the preload or from the disk.
    const SkinImagePreload outer({outerPicture});
    ASSERT_TRUE(RectIsState(LoadSkinImage(outerPicture), {0, 0, 200, 100}, DownState));
    std::filesystem::remove(outerPicture);
    // The inner preload is tried once with a list and once with none; in both, the outer preload
    // still serves its picture.
    for (const std::vector<std::filesystem::path>& innerList : {std::vector{innerPicture}, {}}) {
        const SkinImagePreload inner(innerList);
        EXPECT_TRUE(RectIsState(LoadSkinImage(outerPicture), {0, 0, 200, 100}, DownState));
        EXPECT_TRUE(RectIsState(LoadSkinImage(innerPicture), {0, 0, 200, 100}, DisableState));
    }
}

// A picture read inside a nested cache (a page made while the program starts) is kept by the
// outermost one: read again after the inner scope, it is not read from its file; once the
// outermost scope ends, the file is read again.
TEST_F(SkinRender, NestedCachesReadEachPictureOnceForTheOutermostScope)
{
    WriteStateSkin(temp_.Path(), "s.ini", 200, 100, {"B,10,10,30,20"});
    const std::filesystem::path picture = temp_.Path() / kStateFiles[DownState];
    {
        // A picture read inside the inner cache is kept by the outermost one.
        const SkinImageCache outer;
        {
            const SkinImageCache inner;
            ASSERT_TRUE(RectIsState(LoadSkinImage(picture), {0, 0, 200, 100}, DownState));
        }
        // With the file gone, a later nested cache still returns the picture the outer one keeps.
        std::filesystem::remove(picture);
        const SkinImageCache later;
        EXPECT_TRUE(RectIsState(LoadSkinImage(picture), {0, 0, 200, 100}, DownState));
    }
    // Once the outermost cache is gone the file is read again, and since it was deleted the result
    // is null.
    EXPECT_TRUE(LoadSkinImage(picture).isNull());
}

// Taken in any order, each picture once or twice, whether the worker or the caller decodes it.
TEST_F(SkinRender, PicturesReadAheadAreThoseTheFilesHold)
{
    WriteStateSkin(temp_.Path(), "s.ini", 200, 100, {"B,10,10,30,20"});
    const std::vector<std::pair<std::filesystem::path, std::optional<FixtureState>>> listed = {
        {temp_.Path() / kStateFiles[NormalState], NormalState},
        {temp_.Path() / "missing.jpg", std::nullopt},
        {temp_.Path() / kStateFiles[DownState], DownState},
        {temp_.Path() / kStateFiles[DisableState], DisableState}};
    std::vector<std::filesystem::path> paths;
    for (const auto& [path, state] : listed)
        paths.push_back(path);
    // The third order takes index 2 twice, so a picture already taken must come back the same a
    // second time.
    for (const std::vector<std::size_t>& order : {std::vector<std::size_t>{0, 1, 2, 3}, {3, 2, 1, 0}, {2, 0, 2, 3}}) {
        const SkinImagePreload preload(paths);
        for (std::size_t i : order) {
            const QImage image = LoadSkinImage(listed[i].first);
            if (const std::optional<FixtureState> state = listed[i].second)
                EXPECT_TRUE(RectIsState(image, {0, 0, 200, 100}, *state)) << i;
            else
                EXPECT_TRUE(image.isNull());
        }
        // Over was never listed, yet it is still read from its file while the preload exists.
        EXPECT_TRUE(RectIsState(LoadSkinImage(temp_.Path() / kStateFiles[OverState]), {0, 0, 200, 100}, OverState));
    }
}

} // namespace
