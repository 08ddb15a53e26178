/*
 * Checks the generated skin set against the control tables and against what the drawing engine
 * needs. For every described skin file, the control lines are parsed with the skintest readers and
 * the four state pictures are loaded through the file's screen section. Pictures are compared
 * pixel by pixel by the largest channel difference. Masks of control rectangles separate the parts
 * that may change between states from the parts that must not. Further tests check the formats and
 * sizes of masks, battery, mouse and icon pictures, the double-size drawings and the factory
 * settings, and that generating again into a fresh folder gives the same bytes.
 */
#include "SkinFiles.h"
#include "Skins.h"

#include "skinnames/ControlTable.h"
#include "skinnames/DialogSkins.h"
#include "skinnames/MainWindowSkins.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using skintest::ControlLine;
using skintest::FromView;

namespace {

// e.g. ("BatteryState", 0, 6, ".bmp") gives BatteryState0.bmp through BatteryState6.bmp; a first
// number greater than the last gives an empty list.
QStringList Numbered(const QString& prefix, int first, int last, const QString& suffix = {})
{
    QStringList names;
    for (int n = first; n <= last; ++n)
        names.append(prefix + QString::number(n) + suffix);
    return names;
}

// The main window's frame and pages are drawn from skins with a mask only where a window is shaped.
bool IsPage(std::string_view file)
{
    // Decided by the file name alone.
    return file.ends_with("_control.ini");
}

// Keys of the screen section that name each state's picture; Normal is the reference the other
// states are compared with.
const QStringList kStateKeys{"Normal", "Over", "Down", "Disable"};

// Roles whose controls look the same in every state: nothing about them reacts.
bool IsStill(ControlRole role)
{
    // Any role not listed here counts as reacting, so its rectangle is excluded from the
    // still-pixel checks.
    switch (role) {
    case ControlRole::InertLabel:
    case ControlRole::Picture:
    case ControlRole::Area:
    case ControlRole::Hidden:
    case ControlRole::Disabled:
        return true;
    default:
        return false;
    }
}

// The controls of one kind in the tables, as (skin file, control) pairs; optional ones only
// where the default set draws them.
std::vector<std::pair<std::string_view, const ControlSpec*>> ControlsWithRole(ControlRole role)
{
    std::vector<std::pair<std::string_view, const ControlSpec*>> found;
    // A control the tables describe but the generated skin lacks is left out, which drops the
    // optional controls the default set does not draw.
    for (std::string_view file : DescribedSkinFiles())
        for (const ControlSpec& control : ControlsOfSkin(file))
            if (control.role == role && skintest::SkinControl(file, control.name))
                found.emplace_back(file, &control);
    return found;
}

class GeneratedSkins : public ::testing::Test {
protected:
    static void SetUpTestSuite() { skintest::EnsureGuiApplication(); }

    void SetUp() override
    {
        // Each test stops at once when the frame skin is missing, since every check reads
        // generated files.
        ASSERT_TRUE(QFile::exists(SkinsPath(FrameSkin::File))) << "the build did not draw the skins";
    }

    static QString DataPath(const QString& file) { return skintest::GeneratedPath(file); }
    // Two overloads, so table names (string_view) and file names read from ini files (QString)
    // both resolve under the skins folder.
    static QString SkinsPath(std::string_view file) { return skintest::SkinsPath(FromView(file)); }
    static QString SkinsPath(const QString& file) { return skintest::SkinsPath(file); }

    static QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        // An unreadable file yields empty bytes, which the format readers then report as 0 or as
        // an empty list.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static QList<ControlLine> Controls(std::string_view skinFile) { return skintest::SkinControls(skinFile); }

    static std::optional<ControlLine> Control(std::string_view skinFile, std::string_view name)
    {
        return skintest::SkinControl(skinFile, name);
    }

    static QImage StatePicture(std::string_view skinFile, const QString& state)
    {
        const auto ini = skintest::ReadIni(SkinsPath(skinFile));
        // The state key names a picture relative to the skins folder. Converting to RGB32 gives
        // every picture one pixel format, so pixel values compare directly. A missing key or file
        // gives a null image.
        return QImage(SkinsPath(ini.value("screen").Value(state))).convertToFormat(QImage::Format_RGB32);
    }
};

int ChannelDistance(QRgb a, QRgb b)
{
    // e.g. (10,200,30) against (20,180,30) gives 20, the green difference.
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// Pixels of rect that one picture shows clearly unlike the other (well beyond JPEG noise).
int ChangedPixels(const QImage& a, const QImage& b, const QRect& rect)
{
    int changed = 0;
    // A rectangle's right and bottom are inclusive, so every pixel of it is visited; a distance
    // above 32 counts as a change.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            changed += ChannelDistance(a.pixel(x, y), b.pixel(x, y)) > 32;
    return changed;
}

// A change a user sees: at least one pixel in a hundred of the control, and never only a speck.
bool VisiblyChanged(const QImage& a, const QImage& b, const QRect& rect)
{
    // e.g. a 40 x 20 control needs max(12, 8) = 12 changed pixels, while a 200 x 50 control needs
    // 100.
    return ChangedPixels(a, b, rect) >= std::max(12, rect.width() * rect.height() / 100);
}

TEST_F(GeneratedSkins, EverySkinHasEveryControlTheProgramAddresses)
{
    for (std::string_view file : DescribedSkinFiles()) {
        QStringList present;
        for (const ControlLine& line : Controls(file))
            present.append(line.name);
        // Optional controls may be left out of a skin; every other control the tables list for
        // that file must have a line.
        for (const ControlSpec& control : ControlsOfSkin(file)) {
            if (control.optional)
                continue;
            EXPECT_TRUE(present.contains(FromView(control.name))) << file << " lacks \"" << control.name << "\"";
        }
    }
}

TEST_F(GeneratedSkins, EveryControlAndSkinFileOfTheSetIsInTheTables)
{
    // Only files named skin_*.ini count. Their number must equal the tables' list, and every
    // control line in them must be known to that file's table.
    const QStringList files = QDir(skintest::GeneratedPath("skins")).entryList({"skin_*.ini"}, QDir::Files);
    EXPECT_EQ(files.size(), qsizetype(DescribedSkinFiles().size()));
    for (const QString& file : files) {
        const std::string name = file.toStdString();
        const std::span<const ControlSpec> table = ControlsOfSkin(name);
        EXPECT_FALSE(table.empty()) << name << " is not in the tables";
        for (const ControlLine& line : Controls(name)) {
            const std::string control = line.name.toStdString();
            EXPECT_TRUE(std::ranges::any_of(table, [&](const ControlSpec& spec) { return spec.name == control; }))
                << name << ": the tables do not know \"" << control << "\"";
        }
    }
}

// What a control does shows in the pictures: a control that reacts looks different under the
// pointer (sliders and level bars show their fill in the Down picture), a check box or radio
// button looks different when ticked (the Down picture), and a label or place that never reacts
// looks the same in every state wherever no reacting control overlaps it.
TEST_F(GeneratedSkins, EveryControlHasTheLookOfItsRole)
{
    for (std::string_view file : DescribedSkinFiles()) {
        const QImage normal = StatePicture(file, "Normal");
        const QImage over = StatePicture(file, "Over");
        const QImage down = StatePicture(file, "Down");
        const QImage disable = StatePicture(file, "Disable");
        // 1 marks pixels covered by any reacting control. The default case below ignores those
        // pixels, so a still label under a button is not blamed for the button's change.
        QImage reacting(normal.size(), QImage::Format_Grayscale8);
        reacting.fill(0);
        std::vector<std::pair<const ControlSpec*, QRect>> drawn;
        for (const ControlSpec& control : ControlsOfSkin(file)) {
            if (const auto line = Control(file, control.name)) {
                drawn.emplace_back(&control, line->rect);
                // Only reacting roles are marked; a still control's own pixels stay 0 unless a
                // reacting control overlaps them.
                if (!IsStill(control.role))
                    for (int y = line->rect.top(); y <= line->rect.bottom(); ++y)
                        std::fill_n(reacting.scanLine(y) + line->rect.left(), line->rect.width(), uchar(1));
            }
        }
        for (const auto& [control, rect] : drawn) {
            const std::string where = std::string(file) + ": " + std::string(control->name);
            // Sliders and level bars are judged on the Down picture alone. Check boxes and radio
            // buttons are judged on both Down and Over, and the other reacting roles on Over
            // alone.
            switch (control->role) {
            case ControlRole::Slider:
            case ControlRole::Level:
                EXPECT_TRUE(VisiblyChanged(normal, down, rect)) << where << " shows no fill";
                break;
            case ControlRole::CheckBox:
            case ControlRole::Radio:
                EXPECT_TRUE(VisiblyChanged(normal, down, rect)) << where << " looks the same ticked";
                EXPECT_TRUE(VisiblyChanged(normal, over, rect)) << where << " does not react to the pointer";
                break;
            case ControlRole::Button:
            case ControlRole::Label:
            case ControlRole::Swatch:
            case ControlRole::Spin:
                EXPECT_TRUE(VisiblyChanged(normal, over, rect)) << where << " does not react to the pointer";
                break;
            // Still roles: every pixel not covered by a reacting control must stay within 6 of the
            // Normal picture in the Over, Down and Disable pictures.
            default: {
                int worst = 0;
                for (int y = rect.top(); y <= rect.bottom(); ++y)
                    for (int x = rect.left(); x <= rect.right(); ++x)
                        if (!reacting.scanLine(y)[x])
                            for (const QImage* other : {&over, &down, &disable})
                                worst = std::max(worst, ChannelDistance(normal.pixel(x, y), other->pixel(x, y)));
                EXPECT_LE(worst, 6) << where << " changes with the state but never reacts";
            }
            }
        }
    }
}

TEST_F(GeneratedSkins, EveryControlLineIsValidUniqueAndInsideThePicture)
{
    for (std::string_view file : DescribedSkinFiles()) {
        const auto ini = skintest::ReadIni(SkinsPath(file));
        const skintest::IniSection section = ini.value("buttonpos");
        // The Normal picture's bounds; every control rectangle must lie wholly inside them.
        const QRect picture(QPoint(0, 0), StatePicture(file, "Normal").size());
        QStringList seen;
        for (const QString& key : section.keys) {
            const auto line = skintest::ParseControlLine(section.Value(key));
            // ASSERT, because a line that does not parse has no rectangle to check.
            ASSERT_TRUE(line) << file << ": " << section.Value(key).toStdString();
            EXPECT_GT(line->rect.width(), 0) << line->name.toStdString();
            EXPECT_GT(line->rect.height(), 0) << line->name.toStdString();
            EXPECT_TRUE(picture.contains(line->rect)) << file << ": " << line->name.toStdString();
            // Names must be unique within a file, since SkinControl returns only the first match.
            EXPECT_FALSE(seen.contains(line->name)) << file << " repeats " << line->name.toStdString();
            seen.append(line->name);
        }
        // ReadIni keeps every key in keys but only one value per lower-case key, so equal sizes
        // mean no key repeats, even in a different case.
        EXPECT_EQ(section.keys.size(), section.values.size()) << file << " repeats a key";
    }
}

TEST_F(GeneratedSkins, FourStatePicturesShareOneSize)
{
    for (std::string_view file : DescribedSkinFiles()) {
        const QImage normal = StatePicture(file, "Normal");
        // ASSERT, because with no Normal picture the size comparisons say nothing.
        ASSERT_FALSE(normal.isNull()) << file;
        for (const QString& state : kStateKeys) {
            const QImage picture = StatePicture(file, state);
            EXPECT_EQ(picture.size(), normal.size()) << file << " " << state.toStdString();
        }
    }
}

// A control is drawn by copying its rectangle from one state picture into another, so outside
// the control rectangles the four pictures must agree (up to JPEG noise), or copies leave seams.
TEST_F(GeneratedSkins, StatePicturesDifferOnlyInsideControls)
{
    for (std::string_view file : DescribedSkinFiles()) {
        const QImage normal = StatePicture(file, "Normal");
        // 1 marks pixels inside any control line, which are allowed to differ between states.
        QImage inside(normal.size(), QImage::Format_Grayscale8);
        inside.fill(0);
        for (const ControlLine& line : Controls(file))
            for (int y = line.rect.top(); y <= line.rect.bottom(); ++y)
                std::fill_n(inside.scanLine(y) + line.rect.left(), line.rect.width(), uchar(1));
        for (const QString& state : {QString("Over"), QString("Down"), QString("Disable")}) {
            const QImage other = StatePicture(file, state);
            int worst = 0;
            QPoint where;
            for (int y = 0; y < normal.height(); ++y)
                for (int x = 0; x < normal.width(); ++x) {
                    if (inside.scanLine(y)[x])
                        continue;
                    const int d = ChannelDistance(normal.pixel(x, y), other.pixel(x, y));
                    if (d > worst) {
                        worst = d;
                        where = QPoint(x, y);
                    }
                }
            // where reports the worst pixel outside the controls, to locate the seam.
            EXPECT_LE(worst, 6) << file << " " << state.toStdString() << " at " << where.x() << "," << where.y();
        }
    }
}

TEST_F(GeneratedSkins, StatePicturesAreJpegWithFullResolutionChroma)
{
    for (std::string_view file : DescribedSkinFiles()) {
        for (const QString& state : kStateKeys) {
            const QString picture = skintest::ReadIni(SkinsPath(file)).value("screen").Value(state);
            ASSERT_TRUE(picture.endsWith(".jpg")) << picture.toStdString();
            const auto factors = skintest::JpegSamplingFactors(Bytes(SkinsPath(picture)));
            // Three components with (1,1) sampling each means colour is stored at full resolution,
            // with no chroma subsampling.
            ASSERT_EQ(factors.size(), 3) << picture.toStdString();
            for (const auto& f : factors)
                EXPECT_EQ(f, qMakePair(1, 1)) << picture.toStdString();
        }
    }
}

TEST_F(GeneratedSkins, FrameAndPagesFitTogether)
{
    const QImage frame = StatePicture(FrameSkin::File, "Normal");
    // The frame is fixed at 988 x 563, and every page picture must match the size of the
    // PagePosition rectangle inside it.
    EXPECT_EQ(frame.size(), QSize(988, 563));
    const auto page = Control(FrameSkin::File, FrameSkin::PagePosition);
    ASSERT_TRUE(page);
    for (std::string_view file : DescribedSkinFiles()) {
        if (IsPage(file)) {
            EXPECT_EQ(StatePicture(file, "Normal").size(), page->rect.size()) << file;
        }
    }
}

TEST_F(GeneratedSkins, MasksAre24BitAndCutARoundedWindow)
{
    for (std::string_view file : DescribedSkinFiles()) {
        const QString maskFile = skintest::ReadIni(SkinsPath(file)).value("screen").Value("Mask");
        if (IsPage(file)) {
            // Pages draw inside the frame window, so they have no mask.
            EXPECT_TRUE(maskFile.isEmpty()) << file << ": pages are not windows of their own";
            continue;
        }
        ASSERT_FALSE(maskFile.isEmpty()) << file;
        EXPECT_EQ(skintest::BmpBitCount(Bytes(SkinsPath(maskFile))), 24) << maskFile.toStdString();
        const QImage mask = QImage(SkinsPath(maskFile)).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(mask.size(), StatePicture(file, "Normal").size()) << maskFile.toStdString();
        const QRgb white = qRgb(255, 255, 255);
        // The top-left and bottom-right pixels must be white, the part cut away.
        EXPECT_EQ(mask.pixel(0, 0), white) << maskFile.toStdString() << ": corners are cut";
        EXPECT_EQ(mask.pixel(mask.width() - 1, mask.height() - 1), white) << maskFile.toStdString();
        qsizetype opaque = 0;
        for (int y = 0; y < mask.height(); ++y) {
            // Each row is one opaque run: white only at the two ends, never inside the window.
            int runs = 0;
            // runs counts the starts of non-white stretches; e.g. a row white, dark, dark, white
            // has one run, and white in the middle of the window would split it into two.
            bool inside = false;
            for (int x = 0; x < mask.width(); ++x) {
                const bool solid = mask.pixel(x, y) != white;
                opaque += solid;
                runs += solid && !inside;
                inside = solid;
            }
            EXPECT_EQ(runs, 1) << maskFile.toStdString() << " row " << y;
        }
        const qsizetype all = qsizetype(mask.width()) * mask.height();
        // More than nine tenths opaque but not all of it, so the mask cuts the corners without
        // cutting into the window.
        EXPECT_GT(opaque, all * 9 / 10) << maskFile.toStdString();
        EXPECT_LT(opaque, all) << maskFile.toStdString();
    }
}

TEST_F(GeneratedSkins, EveryWindowSaysWhereItOpens)
{
    for (std::string_view file : DescribedSkinFiles()) {
        // StartPosi must be two integers separated by a comma; a missing key gives one empty field
        // and fails the size check.
        const QStringList xy = skintest::ReadIni(SkinsPath(file)).value("screen").Value("StartPosi").split(',');
        ASSERT_EQ(xy.size(), 2) << file;
        bool okX = false;
        bool okY = false;
        xy[0].toInt(&okX);
        xy[1].toInt(&okY);
        EXPECT_TRUE(okX && okY) << file;
    }
}

// The lighting sliders of the CPI page are dials; every other slider is a straight track.
bool IsDial(std::string_view file, std::string_view name)
{
    // Only these two sliders are dials; the thumb test expects exactly these to have full arc
    // numbers.
    return file == CpiPageSkin::File && (name == CpiPageSkin::Light || name == CpiPageSkin::BreathSpeed);
}

TEST_F(GeneratedSkins, ThumbHasItsKeyColourAroundItAndFitsEverySlider)
{
    const QImage thumb = QImage(SkinsPath(QString("scroll_arrow_down.bmp"))).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(thumb.isNull());
    // The left edge at half height is taken as the key colour around the thumb; the corner must
    // share it and the centre must not.
    const QRgb key = thumb.pixel(0, thumb.height() / 2);
    EXPECT_EQ(thumb.pixel(0, 0), key);
    EXPECT_NE(thumb.pixel(thumb.width() / 2, thumb.height() / 2), key);
    int dials = 0;
    for (const auto& [file, slider] : ControlsWithRole(ControlRole::Slider)) {
        const auto line = Control(file, slider->name);
        ASSERT_TRUE(line) << slider->name;
        // The engine drops the thumb of a track shorter than the thumb or narrower than half of it.
        EXPECT_LE(thumb.height(), line->rect.height()) << slider->name;
        EXPECT_LT(thumb.width() / 2, line->rect.width()) << slider->name;
        const bool dial = IsDial(file, slider->name);
        dials += dial;
        // A slider has full arc numbers exactly when it is one of the two dials, and the count of
        // dials must come to 2.
        EXPECT_EQ(line->IsArc(), dial) << slider->name;
        if (dial) {
            EXPECT_LT(line->ring[3], line->ring[2]) << slider->name;
            // ring[3] must be below ring[2], and the point (ring[0], ring[1]) must lie inside the
            // slider's rectangle.
            EXPECT_TRUE(line->rect.contains(QPoint(line->ring[0], line->ring[1]))) << slider->name;
        }
    }
    EXPECT_EQ(dials, 2);
}

TEST_F(GeneratedSkins, SliderFillsShowInTheDownPicture)
{
    const auto sliders = ControlsWithRole(ControlRole::Slider);
    EXPECT_FALSE(sliders.empty());
    for (const auto& [file, slider] : sliders) {
        const auto line = Control(file, slider->name);
        ASSERT_TRUE(line);
        const QImage normal = StatePicture(file, "Normal").copy(line->rect);
        const QImage down = StatePicture(file, "Down").copy(line->rect);
        qsizetype brighter = 0;
        for (int y = 0; y < normal.height(); ++y)
            for (int x = 0; x < normal.width(); ++x)
                brighter += qBlue(down.pixel(x, y)) > qBlue(normal.pixel(x, y)) + 60;
        EXPECT_GT(brighter, normal.width()) << slider->name << ": the track has no visible fill";
    }
}

TEST_F(GeneratedSkins, BatteryPicturesLoadAtTheSizeOfTheirPlace)
{
    const auto place = Control(FrameSkin::File, FrameSkin::BatteryImage);
    ASSERT_TRUE(place);
    // Eight files: a none state and states 0 to 6. Each must be a 24-bit bitmap of the battery
    // place's size and differ from every earlier one.
    const QStringList files = QStringList{"BatteryStateNone.bmp"} + Numbered("BatteryState", 0, 6, ".bmp");
    QList<QImage> pictures;
    for (const QString& file : files) {
        EXPECT_EQ(skintest::BmpBitCount(Bytes(SkinsPath(file))), 24) << file.toStdString();
        const QImage picture(SkinsPath(file));
        EXPECT_EQ(picture.size(), place->rect.size()) << file.toStdString();
        for (const QImage& earlier : pictures)
            EXPECT_NE(picture, earlier) << file.toStdString() << " repeats another state";
        pictures.append(picture);
    }
}

TEST_F(GeneratedSkins, MousePicturesMatchTheirPlaceAndDifferPerButton)
{
    const auto place = Control(ButtonPageSkin::File, ButtonPageSkin::MouseImage);
    ASSERT_TRUE(place);
    const QImage plain(SkinsPath(QString("MouseImage/MouseImage0.jpg")));
    ASSERT_EQ(plain.size(), place->rect.size());
    // Pictures 1 to 7 each highlight a button and must differ from the plain picture 0.
    for (int n = 1; n <= 7; ++n) {
        const QImage lit(SkinsPath(QString("MouseImage/MouseImage%1.jpg").arg(n)));
        EXPECT_EQ(lit.size(), place->rect.size()) << n;
        EXPECT_NE(lit, plain) << "button " << n << " is not highlighted";
    }
}

// Swatches are recoloured where the picture is near white, in every state.
TEST_F(GeneratedSkins, SwatchFacesAreNearWhite)
{
    const auto swatches = ControlsWithRole(ControlRole::Swatch);
    EXPECT_FALSE(swatches.empty());
    for (const auto& [file, swatch] : swatches) {
        const auto line = Control(file, swatch->name);
        ASSERT_TRUE(line) << swatch->name;
        for (const QString& state : kStateKeys) {
            // Only the centre pixel is tested; each of its channels must be above 224 in all four
            // states.
            const QColor centre = StatePicture(file, state).pixelColor(line->rect.center());
            EXPECT_GT(std::min({centre.red(), centre.green(), centre.blue()}), 224)
                << file << ": " << swatch->name << " " << state.toStdString();
        }
    }
}

// Controls whose caption keeps the colour sampled from the picture get the complement of their
// centre pixel: that pixel must be dark for the caption to be light and readable.
TEST_F(GeneratedSkins, SampledCaptionColoursAreReadable)
{
    using namespace AssignmentControls;
    // Only these controls keep the sampled colour, so only their centre pixels are held to the
    // darkness limit.
    const std::pair<std::string_view, std::vector<ControlName>> captions[] = {
        {FrameSkin::File, {FrameSkin::Battery}},
        {AdvancedPageSkin::File,
         {AdvancedPageSkin::PointerSpeedSpin, AdvancedPageSkin::DoubleClickSpin, AdvancedPageSkin::ScrollSpeedSpin}},
        {CombinationDialogSkin::File, {SingleKeyCaption}},
        {KeyboardRepeatDialogSkin::File, {SingleKeyCaption}},
        {MouseRepeatDialogSkin::File, {MouseRepeatDialogSkin::Button}},
        {MacroSelectDialogSkin::File, {MacroSelectDialogSkin::Macro, MacroListCaption}},
        {MacroManagerDialogSkin::File, {MacroListCaption, MacroManagerDialogSkin::KeySequenceCaption}},
    };
    for (const auto& [file, names] : captions)
        for (ControlName name : names) {
            const auto line = Control(file, name);
            ASSERT_TRUE(line) << name;
            const QRect r = line->rect;
            const QColor centre =
                StatePicture(file, "Normal").pixelColor(r.left() + r.width() / 2, r.top() + r.height() / 2);
            // QColor lightness runs from 0 to 255, so a value below 80 is dark and its complement
            // comes out light.
            EXPECT_LT(centre.lightness(), 80) << file << ": " << name;
        }
}

TEST_F(GeneratedSkins, TrayIconsHoldSeveralSizes)
{
    for (const char* file : {"Icon.ico", "IconUnplug.ico"}) {
        // Each icon file must hold at least three images, and Qt must be able to decode it.
        EXPECT_GE(skintest::IcoImageCount(Bytes(DataPath(file))), 3) << file;
        EXPECT_FALSE(QImage(DataPath(file)).isNull()) << file;
    }
    EXPECT_NE(Bytes(DataPath("Icon.ico")), Bytes(DataPath("IconUnplug.ico")));
}

// Desktops pick the icon by size from the theme folders; the scalable one must be the same drawing.
TEST_F(GeneratedSkins, ThemeIconsComeInEverySizeAndTheScalableOneIsTheSameDrawing)
{
    QImage largest;
    // The loop leaves the 256 picture in largest, and the scalable drawing is compared with that
    // picture.
    for (int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QImage png(
            DataPath(QString("icons/hicolor/%1x%1/apps/io.github.quilbra_mouse.QuilbraMouse.png").arg(side)));
        ASSERT_EQ(png.size(), QSize(side, side)) << side;
        // The corner must be fully transparent and the centre fully opaque.
        EXPECT_EQ(png.pixelColor(0, 0).alpha(), 0) << side;
        EXPECT_EQ(png.pixelColor(side / 2, side / 2).alpha(), 255) << side;
        largest = png.convertToFormat(QImage::Format_ARGB32);
    }
    QSvgRenderer svg(DataPath("icons/hicolor/scalable/apps/io.github.quilbra_mouse.QuilbraMouse.svg"));
    ASSERT_TRUE(svg.isValid());
    QImage rendered(largest.size(), QImage::Format_ARGB32);
    rendered.fill(Qt::transparent);
    QPainter p(&rendered);
    svg.render(&p);
    p.end();
    int differing = 0;
    for (int y = 0; y < rendered.height(); ++y)
        for (int x = 0; x < rendered.width(); ++x)
            differing += std::abs(rendered.pixelColor(x, y).alpha() - largest.pixelColor(x, y).alpha()) > 128;
    // A pixel differs when its alpha differs by more than 128; fewer than one in 200 may, e.g.
    // under 327 of the 65536 pixels at 256 x 256.
    EXPECT_LT(differing, rendered.width() * rendered.height() / 200);
}

// The largest difference between the four pixels of the 2 x 2 block at (x, y).
int BlockSpread(const QImage& picture, int x, int y)
{
    // Callers pass even coordinates inside the double-size picture, so x + 1 and y + 1 stay in
    // range.
    const QRgb block[4] = {picture.pixel(x, y), picture.pixel(x + 1, y), picture.pixel(x, y + 1),
                           picture.pixel(x + 1, y + 1)};
    int spread = 0;
    for (QRgb a : block)
        for (QRgb b : block)
            spread = std::max(
                {spread, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
    return spread;
}

// Every picture and mask has a drawing at twice the size for screens at 200 %: the same drawing
// (each 2 x 2 block averages to the 1x pixel, a little apart only along edges) with detail of its
// own along the edges, which a 1x picture with its pixels doubled would not have.
TEST_F(GeneratedSkins, EveryPictureAndMaskIsAlsoDrawnAtTwiceTheSize)
{
    int pictures = 0;
    for (const QString& folder : {QString("skins"), QString("skins/MouseImage")})
        for (const QString& name : QDir(DataPath(folder)).entryList({"*.jpg", "*.bmp"}, QDir::Files)) {
            // Names containing @ are the double-size files themselves.
            if (name.contains("@"))
                continue;
            ++pictures;
            const QString file = folder + "/" + name;
            const QImage low = QImage(DataPath(file)).convertToFormat(QImage::Format_RGB32);
            const qsizetype dot = file.lastIndexOf('.');
            const QImage high =
                QImage(DataPath(file.left(dot) + "@2x" + file.mid(dot))).convertToFormat(QImage::Format_RGB32);
            ASSERT_EQ(high.size(), low.size() * 2) << file.toStdString();
            int detailed = 0;
            double difference = 0;
            for (int y = 0; y < low.height(); ++y)
                for (int x = 0; x < low.width(); ++x) {
                    // A block counts as detailed when its four pixels spread more than 32. A 1x
                    // picture with doubled pixels gives a spread of 0 everywhere, so no block
                    // would count.
                    detailed += BlockSpread(high, 2 * x, 2 * y) > 32;
                    const int sum = qGray(high.pixel(2 * x, 2 * y)) + qGray(high.pixel(2 * x + 1, 2 * y))
                                    + qGray(high.pixel(2 * x, 2 * y + 1)) + qGray(high.pixel(2 * x + 1, 2 * y + 1));
                    // The gray mean of each 2 x 2 block is compared with its 1x pixel; the mean of
                    // these differences over the picture must stay below 6.
                    difference += std::abs(sum / 4.0 - qGray(low.pixel(x, y)));
                }
            EXPECT_GT(detailed, 0) << file.toStdString();
            EXPECT_LT(difference / (low.width() * low.height()), 6.0) << file.toStdString();
        }
    // More than 40 1x pictures across both folders, so the check cannot pass on an empty folder.
    EXPECT_GT(pictures, 40);
}

TEST_F(GeneratedSkins, IconsComeAtTwiceTheirSizesToo)
{
    for (const char* file : {"Icon.ico", "IconUnplug.ico"}) {
        QList<QSize> sizes;
        const QByteArray bytes = Bytes(DataPath(file));
        for (int i = 0; i < skintest::IcoImageCount(bytes); ++i) {
            // Each 16-byte directory entry starts at 6 + 16 i with the width byte, and 0 stands
            // for 256.
            const int side = static_cast<unsigned char>(bytes[6 + 16 * i]);
            sizes.append(QSize(side ? side : 256, side ? side : 256));
        }
        // Each size from 32 to 256, twice the listed sizes, must be present.
        for (int side : {16, 22, 24, 32, 48, 64, 128})
            EXPECT_TRUE(sizes.contains(QSize(side * 2, side * 2))) << file << " " << side * 2;
    }
    for (int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QImage png(
            DataPath(QString("icons/hicolor/%1x%1@2/apps/io.github.quilbra_mouse.QuilbraMouse.png").arg(side)));
        EXPECT_EQ(png.size(), QSize(2 * side, 2 * side)) << side;
    }
}

TEST_F(GeneratedSkins, FactorySettingsHoldTheDefaults)
{
    const skintest::IniSection setting = skintest::ReadIni(DataPath("config-set.ini")).value("setting");
    // clang-format off
    const std::pair<const char*, const char*> expected[] = {
        { "VID", "1209" }, { "PID", "0001" }, { "CurrentProfile", "0" }, { "Language", "-1" }, { "DPI Indicator", "0" },
        { "BatteryMaxVol", "420" }, { "BatteryMinVol", "300" }, { "BatteryDetectPercent", "50" },
        { "BatteryValidMin", "0" }, { "BatteryValidMax", "249" }, { "BatteryLowWarning", "20" },
        { "BatteryCriticalWarning", "5" }, { "WWW", "" }, { "Help", "" }, { "Online", "" },
    };
    // clang-format on
    for (const auto& [key, value] : expected) {
        // Value also returns empty for a missing key, so it is the keys check that makes an empty
        // default such as WWW pass only when the key is present.
        EXPECT_TRUE(setting.keys.contains(key)) << key;
        EXPECT_EQ(setting.Value(key), QString(value)) << key;
    }
}

TEST_F(GeneratedSkins, GeneratingAgainGivesTheSameBytes)
{
    QTemporaryDir again;
    // Regenerates into a temporary folder, which is removed when again goes out of scope.
    ASSERT_TRUE(skingen::GenerateAll(QDir(again.path())));
    const QDir root(again.path());
    int files = 0;
    // files counts every regenerated file, and each must match the installed file byte for byte.
    for (QDirIterator it(again.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext(); ++files) {
        const QString relative = root.relativeFilePath(it.next());
        EXPECT_EQ(Bytes(it.filePath()), Bytes(DataPath(relative))) << relative.toStdString();
    }
    int themeIcons = 0;
    for (QDirIterator it(DataPath("icons"), QDir::Files, QDirIterator::Subdirectories); it.hasNext(); it.next())
        ++themeIcons;
    // The regenerated set must hold exactly the files of the skins folder and of its MouseImage
    // folder, plus the theme icons and the two tray icons, so no file is missing or extra.
    EXPECT_EQ(QDir(DataPath("skins")).entryList(QDir::Files).size()
                  + QDir(DataPath("skins/MouseImage")).entryList(QDir::Files).size() + 2 + themeIcons,
              files); // and the two tray icons
}

} // namespace
