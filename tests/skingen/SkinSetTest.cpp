#include "SkinFiles.h"
#include "Skins.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>


using skintest::ControlLine;

namespace {

QStringList numbered(const QString& prefix, int first, int last, const QString& suffix = {})
{
    QStringList names;
    for (int n = first; n <= last; ++n)
        names.append(prefix + QString::number(n) + suffix);
    return names;
}

const QStringList kCommonControls = QStringList { "BUTTON_OK", "BUTTON_CANCEL", "BUTTON_APPLY", "Save", "Load", "Reset", "Reset All" }
    + numbered("Profile", 1, 5) + numbered("Profile ", 1, 5, " name");

struct SkinNames {
    const char* file;
    QStringList names;
};

// The control names the program addresses in each skin.
const std::vector<SkinNames>& SkinTable()
{
    static const std::vector<SkinNames> table {
        { "skin_config.ini",
          QStringList { "Page position", "Home Page", "Button Page", "ADV Page", "DPI Page", "BUTTON_MIN", "BUTTON_EXIT", "WWW",
                        "Help", "Language", "Version", "Battery", "BatteryImage" }
              + kCommonControls },
        { "skin_home_control.ini", {} },
        { "skin_button_control.ini",
          numbered("Btn", 1, 7) + numbered("BtnExt", 1, 7) + QStringList { "MouseImage", "Macro Edit", "BreathLightColor" } },
        { "skin_adv_control.ini",
          { "125Hz", "250Hz", "500Hz", "1000Hz", "ReportRateCaption", "Lower Power", "Moderate Power", "High Power",
            "Enhance pointer precision", "EnhancePointCaption", "Spin Pointer Speed", "Slider Pointer Speed",
            "PointSpeedCaption", "Spin Double Click Speed", "Slider Double Click Speed", "DoubleClickSpeedCaption",
            "Spin scroll speed", "Scroll speed", "ScrollSpeedCaption", "Radio scrollspeed_ON_OFF", "Radio one page",
            "RadioOnePageCaption", "Slider Pointer Visibility", "PointVisibilityCaption", "Display Pointer Trails",
            "DisplayPointTrailsCaption", "ResetCaption", "ResetCaption1" } },
        { "skin_dpi_control.ini",
          numbered("Mode", 1, 6) + numbered("DPICheck", 1, 6) + numbered("DPI", 1, 6) + numbered("DPIColor", 1, 6)
              + numbered("DPIColorMode", 1, 5) + numbered("LightLv", 0, 3) + numbered("BreathSpeed", 0, 3)
              + QStringList { "DPIModeCaption", "DPIColorCaption", "BreathLightFunc", "BreathLighFuncCaption", "BreathLightColor",
                              "Standard Mode", "Breath Mode", "Light", "BrightnessCaption", "Breath Speed", "BreathingCaption" } },
        { "skin_message.ini",
          { "Caption Title", "Caption Message", "Caption Message1", "BUTTON_OK", "BUTTON_CANCEL", "BUTTON_EXIT" } },
        { "skin_message_hint.ini", { "Caption Title", "Caption Message", "Caption Message1", "BUTTON_OK1", "BUTTON_EXIT" } },
        { "skin_combo.ini",
          { "Caption Title", "BUTTON_OK", "BUTTON_CANCEL", "BUTTON_EXIT", "None", "Ctrl", "Shift", "Alt", "Win+", "Single Key",
            "Caption Single Key" } },
        { "skin_fire_button.ini",
          { "Caption Title", "BUTTON_OK", "BUTTON_CANCEL", "BUTTON_EXIT", "btn", "speed", "times", "Btn Caption",
            "Repeat Caption", "Repeat Hint Caption" } },
        { "skin_keyboard.ini",
          { "Caption Title", "BUTTON_OK", "BUTTON_CANCEL", "BUTTON_EXIT", "btn", "speed", "times", "Caption Single Key",
            "Repeat Caption", "Repeat Hint Caption" } },
        { "skin_macro_manager.ini",
          { "Caption Title", "BUTTON_OK", "BUTTON_CANCEL", "BUTTON_EXIT", "BUTTON_List_MacroName", "BUTTON_List_key_sequence",
            "Edit_Times", "BUTTON_New", "BUTTON_Delete", "BUTTON_Start_Record", "BUTTON_Delay_ON_OFF",
            "BUTTON_LoopTimes_ON_OFF", "Caption Macro Select", "Caption Key Sequence" } },
        { "skin_select_macro.ini",
          { "Caption Title", "BUTTON_OK", "BUTTON_CANCEL", "BUTTON_EXIT", "Macro", "repeat1", "repeat2", "repeat3",
            "Caption Macro Select" } },
    };
    return table;
}

// The main window's frame and pages are drawn from skins with a mask only where a window is shaped.
bool isPage(const QString& file) { return file.endsWith("_control.ini"); }

const QStringList kStateKeys { "Normal", "Over", "Down", "Disable" };

class GeneratedSkins : public ::testing::Test {
protected:
    static void SetUpTestSuite() { skintest::EnsureGuiApplication(); }

    void SetUp() override { ASSERT_TRUE(QFile::exists(SkinsPath("skin_config.ini"))) << "the build did not draw the skins"; }

    static QString dataPath(const QString& file) { return skintest::GeneratedPath(file); }
    static QString SkinsPath(const QString& file) { return skintest::SkinsPath(file); }

    static QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static QList<ControlLine> controls(const QString& skinFile) { return skintest::SkinControls(skinFile); }

    static std::optional<ControlLine> Control(const QString& skinFile, const QString& name)
    {
        return skintest::SkinControl(skinFile, name);
    }

    static QImage StatePicture(const QString& skinFile, const QString& state)
    {
        const auto ini = skintest::ReadIni(SkinsPath(skinFile));
        return QImage(SkinsPath(ini.value("screen").Value(state)));
    }
};

TEST_F(GeneratedSkins, EverySkinHasEveryControlTheProgramAddresses)
{
    for (const SkinNames& skin : SkinTable()) {
        const QList<ControlLine> lines = controls(skin.file);
        QStringList present;
        for (const ControlLine& line : lines)
            present.append(line.name);
        for (const QString& name : skin.names)
            EXPECT_TRUE(present.contains(name)) << skin.file << " lacks \"" << name.toStdString() << "\"";
    }
}

TEST_F(GeneratedSkins, EveryControlLineIsValidUniqueAndInsideThePicture)
{
    for (const SkinNames& skin : SkinTable()) {
        const auto ini = skintest::ReadIni(SkinsPath(skin.file));
        const skintest::IniSection section = ini.value("buttonpos");
        const QRect picture(QPoint(0, 0), StatePicture(skin.file, "Normal").size());
        QStringList seen;
        for (const QString& key : section.keys) {
            const auto line = skintest::ParseControlLine(section.Value(key));
            ASSERT_TRUE(line) << skin.file << ": " << section.Value(key).toStdString();
            EXPECT_GT(line->rect.width(), 0) << line->name.toStdString();
            EXPECT_GT(line->rect.height(), 0) << line->name.toStdString();
            EXPECT_TRUE(picture.contains(line->rect)) << skin.file << ": " << line->name.toStdString();
            EXPECT_FALSE(seen.contains(line->name)) << skin.file << " repeats " << line->name.toStdString();
            seen.append(line->name);
        }
        EXPECT_EQ(section.keys.size(), section.values.size()) << skin.file << " repeats a key";
    }
}

TEST_F(GeneratedSkins, FourStatePicturesShareOneSize)
{
    for (const SkinNames& skin : SkinTable()) {
        const QImage normal = StatePicture(skin.file, "Normal");
        ASSERT_FALSE(normal.isNull()) << skin.file;
        for (const QString& state : kStateKeys) {
            const QImage picture = StatePicture(skin.file, state);
            EXPECT_EQ(picture.size(), normal.size()) << skin.file << " " << state.toStdString();
        }
    }
}

// A control is drawn by copying its rectangle from one state picture into another, so outside
// the control rectangles the four pictures must agree (up to JPEG noise), or copies leave seams.
TEST_F(GeneratedSkins, StatePicturesDifferOnlyInsideControls)
{
    for (const SkinNames& skin : SkinTable()) {
        const QImage normal = StatePicture(skin.file, "Normal").convertToFormat(QImage::Format_RGB32);
        QImage inside(normal.size(), QImage::Format_Grayscale8);
        inside.fill(0);
        for (const ControlLine& line : controls(skin.file))
            for (int y = line.rect.top(); y <= line.rect.bottom(); ++y)
                std::fill_n(inside.scanLine(y) + line.rect.left(), line.rect.width(), uchar(1));
        for (const QString& state : { QString("Over"), QString("Down"), QString("Disable") }) {
            const QImage other = StatePicture(skin.file, state).convertToFormat(QImage::Format_RGB32);
            int worst = 0;
            QPoint where;
            for (int y = 0; y < normal.height(); ++y)
                for (int x = 0; x < normal.width(); ++x) {
                    if (inside.scanLine(y)[x])
                        continue;
                    const QRgb a = normal.pixel(x, y);
                    const QRgb b = other.pixel(x, y);
                    const int d = std::max({ std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)) });
                    if (d > worst) {
                        worst = d;
                        where = QPoint(x, y);
                    }
                }
            EXPECT_LE(worst, 6) << skin.file << " " << state.toStdString() << " at " << where.x() << "," << where.y();
        }
    }
}

TEST_F(GeneratedSkins, StatePicturesAreJpegWithFullResolutionChroma)
{
    for (const SkinNames& skin : SkinTable()) {
        for (const QString& state : kStateKeys) {
            const QString file = skintest::ReadIni(SkinsPath(skin.file)).value("screen").Value(state);
            ASSERT_TRUE(file.endsWith(".jpg")) << file.toStdString();
            const auto factors = skintest::JpegSamplingFactors(Bytes(SkinsPath(file)));
            ASSERT_EQ(factors.size(), 3) << file.toStdString();
            for (const auto& f : factors)
                EXPECT_EQ(f, qMakePair(1, 1)) << file.toStdString();
        }
    }
}

TEST_F(GeneratedSkins, FrameAndPagesFitTogether)
{
    const QImage frame = StatePicture("skin_config.ini", "Normal");
    EXPECT_EQ(frame.size(), QSize(988, 563));
    const auto page = Control("skin_config.ini", "Page position");
    ASSERT_TRUE(page);
    for (const SkinNames& skin : SkinTable()) {
        if (isPage(skin.file)) {
            EXPECT_EQ(StatePicture(skin.file, "Normal").size(), page->rect.size()) << skin.file;
        }
    }
}

TEST_F(GeneratedSkins, MasksAre24BitAndCutARoundedWindow)
{
    for (const SkinNames& skin : SkinTable()) {
        const QString maskFile = skintest::ReadIni(SkinsPath(skin.file)).value("screen").Value("Mask");
        if (isPage(skin.file)) {
            EXPECT_TRUE(maskFile.isEmpty()) << skin.file << ": pages are not windows of their own";
            continue;
        }
        ASSERT_FALSE(maskFile.isEmpty()) << skin.file;
        EXPECT_EQ(skintest::BmpBitCount(Bytes(SkinsPath(maskFile))), 24) << maskFile.toStdString();
        const QImage mask = QImage(SkinsPath(maskFile)).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(mask.size(), StatePicture(skin.file, "Normal").size()) << maskFile.toStdString();
        const QRgb white = qRgb(255, 255, 255);
        EXPECT_EQ(mask.pixel(0, 0), white) << maskFile.toStdString() << ": corners are cut";
        EXPECT_EQ(mask.pixel(mask.width() - 1, mask.height() - 1), white) << maskFile.toStdString();
        qsizetype opaque = 0;
        for (int y = 0; y < mask.height(); ++y) {
            // Each row is one opaque run: white only at the two ends, never inside the window.
            int runs = 0;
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
        EXPECT_GT(opaque, all * 9 / 10) << maskFile.toStdString();
        EXPECT_LT(opaque, all) << maskFile.toStdString();
    }
}

TEST_F(GeneratedSkins, EveryWindowSaysWhereItOpens)
{
    for (const SkinNames& skin : SkinTable()) {
        const QStringList xy = skintest::ReadIni(SkinsPath(skin.file)).value("screen").Value("StartPosi").split(',');
        ASSERT_EQ(xy.size(), 2) << skin.file;
        bool okX = false;
        bool okY = false;
        xy[0].toInt(&okX);
        xy[1].toInt(&okY);
        EXPECT_TRUE(okX && okY) << skin.file;
    }
}

struct SliderCase {
    const char* file;
    const char* name;
    bool ring;
};

const SliderCase kSliders[] = {
    { "skin_adv_control.ini", "Slider Pointer Speed", false },
    { "skin_adv_control.ini", "Slider Double Click Speed", false },
    { "skin_adv_control.ini", "Scroll speed", false },
    { "skin_adv_control.ini", "Slider Pointer Visibility", false },
    { "skin_dpi_control.ini", "Light", true },
    { "skin_dpi_control.ini", "Breath Speed", true },
};

TEST_F(GeneratedSkins, ThumbHasItsKeyColourAroundItAndFitsEverySlider)
{
    const QImage thumb = QImage(SkinsPath("scroll_arrow_down.bmp")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(thumb.isNull());
    const QRgb key = thumb.pixel(0, thumb.height() / 2);
    EXPECT_EQ(thumb.pixel(0, 0), key);
    EXPECT_NE(thumb.pixel(thumb.width() / 2, thumb.height() / 2), key);
    for (const SliderCase& slider : kSliders) {
        const auto line = Control(slider.file, slider.name);
        ASSERT_TRUE(line) << slider.name;
        // The engine drops the thumb of a track shorter than the thumb or narrower than half of it.
        EXPECT_LE(thumb.height(), line->rect.height()) << slider.name;
        EXPECT_LT(thumb.width() / 2, line->rect.width()) << slider.name;
        EXPECT_EQ(line->IsArc(), slider.ring) << slider.name;
        if (slider.ring) {
            EXPECT_LT(line->ring[3], line->ring[2]) << slider.name;
            EXPECT_TRUE(line->rect.contains(QPoint(line->ring[0], line->ring[1]))) << slider.name;
        }
    }
}

TEST_F(GeneratedSkins, SliderFillsShowInTheDownPicture)
{
    for (const SliderCase& slider : kSliders) {
        const auto line = Control(slider.file, slider.name);
        ASSERT_TRUE(line);
        const QImage normal = StatePicture(slider.file, "Normal").copy(line->rect);
        const QImage down = StatePicture(slider.file, "Down").copy(line->rect);
        qsizetype brighter = 0;
        for (int y = 0; y < normal.height(); ++y)
            for (int x = 0; x < normal.width(); ++x)
                brighter += qBlue(down.pixel(x, y)) > qBlue(normal.pixel(x, y)) + 60;
        EXPECT_GT(brighter, normal.width()) << slider.name << ": the track has no visible fill";
    }
}

TEST_F(GeneratedSkins, BatteryPicturesLoadAtTheSizeOfTheirPlace)
{
    const auto place = Control("skin_config.ini", "BatteryImage");
    ASSERT_TRUE(place);
    const QStringList files = QStringList { "BatteryStateNone.bmp" } + numbered("BatteryState", 0, 6, ".bmp");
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
    const auto place = Control("skin_button_control.ini", "MouseImage");
    ASSERT_TRUE(place);
    const QImage plain(SkinsPath("MouseImage/MouseImage0.jpg"));
    ASSERT_EQ(plain.size(), place->rect.size());
    for (int n = 1; n <= 7; ++n) {
        const QImage lit(SkinsPath(QString("MouseImage/MouseImage%1.jpg").arg(n)));
        EXPECT_EQ(lit.size(), place->rect.size()) << n;
        EXPECT_NE(lit, plain) << "button " << n << " is not highlighted";
    }
}

// Swatches are recoloured where the picture is near white, in every state.
TEST_F(GeneratedSkins, SwatchFacesAreNearWhite)
{
    const std::pair<const char*, QStringList> swatches[] = {
        { "skin_dpi_control.ini", numbered("DPIColor", 1, 6) + QStringList { "BreathLightColor" } },
        { "skin_button_control.ini", { "BreathLightColor" } },
    };
    for (const auto& [file, names] : swatches)
        for (const QString& name : names) {
            const auto line = Control(file, name);
            ASSERT_TRUE(line) << name.toStdString();
            for (const QString& state : kStateKeys) {
                const QColor centre = StatePicture(file, state).pixelColor(line->rect.center());
                EXPECT_GT(std::min({ centre.red(), centre.green(), centre.blue() }), 224) << name.toStdString() << " " << state.toStdString();
            }
        }
}

// Controls whose caption keeps the colour sampled from the picture get the complement of their
// centre pixel: that pixel must be dark for the caption to be light and readable.
TEST_F(GeneratedSkins, SampledCaptionColoursAreReadable)
{
    const std::pair<const char*, QStringList> captions[] = {
        { "skin_config.ini", { "Battery" } },
        { "skin_adv_control.ini", { "Spin Pointer Speed", "Spin Double Click Speed", "Spin scroll speed" } },
        { "skin_combo.ini", { "Caption Single Key" } },
        { "skin_keyboard.ini", { "Caption Single Key" } },
        { "skin_fire_button.ini", { "btn" } },
        { "skin_select_macro.ini", { "Macro", "Caption Macro Select" } },
        { "skin_macro_manager.ini", { "Caption Macro Select", "Caption Key Sequence" } },
    };
    for (const auto& [file, names] : captions)
        for (const QString& name : names) {
            const auto line = Control(file, name);
            ASSERT_TRUE(line) << name.toStdString();
            const QRect r = line->rect;
            const QColor centre = StatePicture(file, "Normal").pixelColor(r.left() + r.width() / 2, r.top() + r.height() / 2);
            EXPECT_LT(centre.lightness(), 80) << file << ": " << name.toStdString();
        }
}

TEST_F(GeneratedSkins, TrayIconsHoldSeveralSizes)
{
    for (const char* file : { "Icon.ico", "IconUnplug.ico" }) {
        EXPECT_GE(skintest::IcoImageCount(Bytes(dataPath(file))), 3) << file;
        EXPECT_FALSE(QImage(dataPath(file)).isNull()) << file;
    }
    EXPECT_NE(Bytes(dataPath("Icon.ico")), Bytes(dataPath("IconUnplug.ico")));
}

TEST_F(GeneratedSkins, FactorySettingsHoldTheDefaults)
{
    const skintest::IniSection setting = skintest::ReadIni(dataPath("config-set.ini")).value("setting");
    const std::pair<const char*, const char*> expected[] = {
        { "VID", "1209" }, { "PID", "0001" }, { "CurrentProfile", "0" }, { "Language", "-1" }, { "DPI Indicator", "0" },
        { "BatteryMaxVol", "420" }, { "BatteryMinVol", "300" }, { "BatteryDetectPercent", "50" },
        { "BatteryValidMin", "0" }, { "BatteryValidMax", "249" }, { "WWW", "" }, { "Help", "" }, { "Online", "" },
    };
    for (const auto& [key, value] : expected) {
        EXPECT_TRUE(setting.keys.contains(key)) << key;
        EXPECT_EQ(setting.Value(key), QString(value)) << key;
    }
}

TEST_F(GeneratedSkins, GeneratingAgainGivesTheSameBytes)
{
    QTemporaryDir again;
    ASSERT_TRUE(skingen::GenerateAll(QDir(again.path())));
    const QDir root(again.path());
    int files = 0;
    for (QDirIterator it(again.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext(); ++files) {
        const QString relative = root.relativeFilePath(it.next());
        EXPECT_EQ(Bytes(it.filePath()), Bytes(dataPath(relative))) << relative.toStdString();
    }
    EXPECT_EQ(QDir(dataPath("skins")).entryList(QDir::Files).size() + QDir(dataPath("skins/MouseImage")).entryList(QDir::Files).size() + 2, files);  // and the two icons
}

} // namespace
