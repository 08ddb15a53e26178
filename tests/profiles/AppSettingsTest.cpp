/*
 * Tests the loading and saving of the application's settings INI files. LoadSettings reads
 * config.ini from the user folder and seeds it from config-set.ini in the program folder when it
 * is missing. It fills absent or empty integer keys with defaults and writes the file back.
 * Malformed numbers, and files that are not regular or cannot be read, throw and leave the file as
 * it was. Further tests pin the integer text rules (hexadecimal for VID and PID), the battery
 * marks, the saving of single keys, and the separate currentDpi.ini file.
 */
#include "profiles/AppSettings.h"
#include "profiles/AtomicFile.h"
#include "profiles/IniFile.h"
#include "profiles/IniValues.h"
#include "support/NonRegularFiles.h"
#include "support/OtherUser.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

class AppSettingsTest : public ::testing::Test {
protected:
    TempFolder program_;
    TempFolder user_;
    // The user folder is a subfolder that does not exist yet, so the fresh-folder test also shows
    // that loading creates it.
    AppFolders folders_{program_.Path(), user_.Path() / "conf"};

    std::filesystem::path ConfigIni() const { return folders_.UserData / "config.ini"; }
};

const char* const kFullConfig =
    "[Setting]\n"
    "VID=0a1b\nPID=C52B\nCurrentProfile=3\nWWW=https://example.org\nOnline=\nHelp=https://example.org/help\n"
    "Language=7\nDPI Indicator=1\nBatteryMaxVol=410\nBatteryMinVol=320\nBatteryDetectPercent=40\n"
    "BatteryValidMin=5\nBatteryValidMax=240\nBatteryLowWarning=25\nBatteryCriticalWarning=0\n";

TEST_F(AppSettingsTest, FreshFolderGetsEveryIntegerDefaultWrittenBack)
{
    const AppSettings settings = LoadSettings(folders_);
    EXPECT_EQ(settings.VendorId, 0x1209);
    EXPECT_EQ(settings.ProductId, 0x0001);
    EXPECT_EQ(settings.CurrentProfile, 0);
    EXPECT_EQ(settings.LanguageIndex, -1);
    EXPECT_EQ(settings.BatteryLowMark, 212);
    EXPECT_EQ(settings.BatteryHighMark, 255);
    // Exactly the twelve integer keys are written, in this order, with the ids as four-digit
    // upper-case hexadecimal; the link keys are not written.
    EXPECT_EQ(ReadText(ConfigIni()),
              "[Setting]\nVID=1209\nPID=0001\nCurrentProfile=0\nLanguage=-1\nDPI Indicator=0\n"
              "BatteryMaxVol=420\nBatteryMinVol=300\nBatteryDetectPercent=50\nBatteryValidMin=0\n"
              "BatteryValidMax=249\nBatteryLowWarning=20\nBatteryCriticalWarning=5\n");
}

TEST_F(AppSettingsTest, TemplateSeedsAMissingConfigAndItsValuesAreUsed)
{
    WriteText(program_ / "config-set.ini", kFullConfig);
    const AppSettings settings = LoadSettings(folders_);
    EXPECT_EQ(settings.VendorId, 0x0A1B);
    EXPECT_EQ(settings.ProductId, 0xC52B);
    EXPECT_EQ(settings.CurrentProfile, 3);
    EXPECT_EQ(settings.WwwLink, "https://example.org");
    EXPECT_EQ(settings.OnlineLink, "");
    EXPECT_EQ(settings.HelpLink, "https://example.org/help");
    EXPECT_EQ(settings.LanguageIndex, 7);
    EXPECT_EQ(settings.CpiIndicatorMode, CpiIndicator::LevelColors);
    EXPECT_EQ(settings.BatteryValidMin, 5);
    EXPECT_EQ(settings.BatteryValidMax, 240);
    EXPECT_EQ(settings.BatteryLowWarning, 25);
    EXPECT_EQ(settings.BatteryCriticalWarning, 0);
    // The template is copied as it is, including the link keys and the empty Online value.
    EXPECT_EQ(ReadText(ConfigIni()), kFullConfig);
}

TEST_F(AppSettingsTest, ExistingConfigWinsAndOnlyEmptyKeysAreFilled)
{
    WriteText(program_ / "config-set.ini", kFullConfig);
    // The lower-case section and key still match, and the template is ignored because config.ini
    // exists.
    WriteText(ConfigIni(), "[setting]\nvid=0a1b\nPID=\nLanguage=2\n");
    const AppSettings settings = LoadSettings(folders_);
    EXPECT_EQ(settings.VendorId, 0x0A1B);
    EXPECT_EQ(settings.ProductId, 0x0001);
    EXPECT_EQ(settings.LanguageIndex, 2);
    const IniFile ini(ConfigIni());
    EXPECT_EQ(ini.ReadString("Setting", "VID"), "0a1b");
    EXPECT_EQ(ini.ReadString("Setting", "PID"), "0001");
    EXPECT_EQ(ini.ReadString("Setting", "WWW"), "");
    // Only the twelve integer keys are present: the template's link keys were not merged in.
    EXPECT_EQ(ini.Keys("Setting").size(), 12u);
}

TEST_F(AppSettingsTest, CurrentProfileOutsideRangeReadsAsZeroAndStaysInTheFile)
{
    // Out-of-range values read as 0 without rewriting the key, so the stored text survives.
    for (const char* value : {"5", "-1", "99"}) {
        WriteText(ConfigIni(), std::string("[Setting]\nCurrentProfile=") + value + "\n");
        EXPECT_EQ(LoadSettings(folders_).CurrentProfile, 0) << value;
        EXPECT_EQ(IniFile(ConfigIni()).ReadString("Setting", "CurrentProfile"), value);
    }
}

TEST_F(AppSettingsTest, MalformedNumbersStopLoading)
{
    // In order: a 0x prefix, a non-hex digit, a sign in a hexadecimal field, letters, a fraction,
    // an inner space, and a value beyond the int range.
    const char* const bad[] = {"VID=0x0A1B",
                               "VID=12G4",
                               "PID=-1",
                               "CurrentProfile=abc",
                               "Language=1.5",
                               "BatteryMaxVol=4 20",
                               "DPI Indicator=99999999999"};
    for (const char* line : bad) {
        // WWW=x comes before the bad line, so a partly read file is present that must not be
        // written back.
        const std::string content = std::string("[Setting]\nWWW=x\n") + line + "\n";
        WriteText(ConfigIni(), content);
        EXPECT_THROW(LoadSettings(folders_), IniConversionError) << line;
        EXPECT_EQ(ReadText(ConfigIni()), content) << "nothing is written back";
    }
}

// As written by the program's Windows edition: quoted values.
TEST_F(AppSettingsTest, QuotedValuesAreRead)
{
    // Both double and single quotes around a value are removed.
    WriteText(ConfigIni(), "[Setting]\nVID=\"1A2B\"\nPID='C52B'\nWWW=\"https://example.org\"\nLanguage=\"2\"\n");
    const AppSettings settings = LoadSettings(folders_);
    EXPECT_EQ(settings.VendorId, 0x1A2B);
    EXPECT_EQ(settings.ProductId, 0xC52B);
    EXPECT_EQ(settings.WwwLink, "https://example.org");
    EXPECT_EQ(settings.LanguageIndex, 2);
}

TEST(ParseIniIntTest, AcceptsWhatTheSettingsHold)
{
    struct Case {
        const char* text;
        bool hexadecimal;
        int value;
    };
    // Hexadecimal text of eight F digits wraps to -1 as a 32-bit value; decimal allows one sign
    // and leading zeros, and INT_MAX is accepted.
    const Case cases[] = {
        {"0a1b", true, 0x0A1B}, {"C52B", true, 0xC52B}, {"1", true, 1},      {"FFFFFFFF", true, -1},
        {"-1", false, -1},      {"+7", false, 7},       {"0042", false, 42}, {"2147483647", false, 2147483647}};
    for (const Case& c : cases)
        EXPECT_EQ(ParseIniInt(c.text, c.hexadecimal), c.value) << c.text;
    // Decimal rejects empty text, two signs, any prefix, an exponent, and INT_MAX plus one.
    for (const char* text : {"", "+-1", "0x10", "$10", "1e3", "2147483648"})
        EXPECT_THROW(ParseIniInt(text, false), IniConversionError) << text;
    // Hexadecimal rejects empty text, a 0x prefix, any sign, and more than eight digits.
    for (const char* text : {"", "0x10", "-10", "+10", "100000000"})
        EXPECT_THROW(ParseIniInt(text, true), IniConversionError) << text;
}

TEST(WriteIniIntTest, WritesUpperCaseHexOfAtLeastFourDigitsOrPlainDecimal)
{
    struct Case {
        int value;
        bool hexadecimal;
        const char* text;
    };
    // Hexadecimal is padded to four digits and grows beyond that when needed, and -1 is written as
    // FFFFFFFF, so the written text parses back to the same value.
    const Case cases[] = {{0xab, true, "00AB"},   {0xC52B, true, "C52B"}, {0x12345, true, "12345"},
                          {-1, true, "FFFFFFFF"}, {-1, false, "-1"},      {42, false, "42"}};
    TempFolder folder;
    IniFile ini(folder / "a.ini");
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteIniInt(ini, "Setting", "Key", c.value, c.hexadecimal));
        // A new IniFile for each check, so what is read is the text on disk rather than the
        // writer's state.
        EXPECT_EQ(IniFile(folder / "a.ini").ReadString("Setting", "Key"), c.text) << c.value;
    }
}

TEST(IniConversionErrorTest, NamesTheText)
{
    EXPECT_STREQ(IniConversionError("0x0A1B").what(), "'0x0A1B' is not a valid integer value");
}

TEST(BatteryMarksTest, FollowTheVoltageDivider)
{
    struct Case {
        int minVol, maxVol, percent, low, high;
    };
    // Every row fits a mark of voltage times percent times 255 over 18000, rounded down and
    // clamped to 0 through 255, with High never below Low. For example, 300 and 420 at 50 give 212
    // and 297, and 297 clamps to 255.
    const Case cases[] = {{300, 420, 50, 212, 255}, {420, 300, 50, 255, 255}, {300, 200, 50, 212, 212},
                          {300, 420, 0, 0, 0},      {-300, 420, 50, 0, 255},  {300, 420, 40, 170, 238}};
    for (const Case& c : cases) {
        const BatteryMarks marks = ComputeBatteryMarks(c.minVol, c.maxVol, c.percent);
        EXPECT_EQ(marks.Low, c.low) << c.minVol << ' ' << c.maxVol << ' ' << c.percent;
        EXPECT_EQ(marks.High, c.high) << c.minVol << ' ' << c.maxVol << ' ' << c.percent;
    }
}

TEST_F(AppSettingsTest, SavedSettingsReplaceOnlyTheirKeys)
{
    WriteText(program_ / "config-set.ini", kFullConfig);
    AppSettings settings = LoadSettings(folders_);
    settings.CurrentProfile = 4;
    settings.CpiIndicatorMode = CpiIndicator::ProfileColor;
    settings.LanguageIndex = 3;
    // SaveCurrentProfileSetting writes DPI Indicator as well as CurrentProfile (ProfileColor is
    // stored as 0), and SaveLanguageSetting writes Language.
    ASSERT_TRUE(SaveCurrentProfileSetting(settings, folders_.UserData));
    ASSERT_TRUE(SaveLanguageSetting(settings, folders_.UserData));
    std::string expected = kFullConfig;
    // The expected text is the template with three lines replaced in place, so the keys keep their
    // order and every other line stays as it was.
    for (const auto& [from, to] :
         {std::pair{"CurrentProfile=3", "CurrentProfile=4"}, std::pair{"DPI Indicator=1", "DPI Indicator=0"},
          std::pair{"Language=7", "Language=3"}})
        expected.replace(expected.find(from), std::string_view(from).size(), to);
    EXPECT_EQ(ReadText(ConfigIni()), expected);
}

TEST_F(AppSettingsTest, DeviceCpiLevelIsReadWrittenAndDefaulted)
{
    AppSettings settings;
    // A missing currentDpi.ini reads as -1 and is created holding that default.
    ReadDeviceCpiLevel(settings, folders_.UserData);
    EXPECT_EQ(settings.LastDeviceCpiLevel, -1);
    EXPECT_EQ(ReadText(folders_.UserData / "currentDpi.ini"), "[Setting]\nDPI=-1\n");

    settings.LastDeviceCpiLevel = 4;
    ASSERT_TRUE(WriteDeviceCpiLevel(settings, folders_.UserData));
    settings.LastDeviceCpiLevel = -1;
    ReadDeviceCpiLevel(settings, folders_.UserData);
    EXPECT_EQ(settings.LastDeviceCpiLevel, 4);

    WriteText(folders_.UserData / "currentDpi.ini", "[Setting]\nDPI=four\n");
    EXPECT_THROW(ReadDeviceCpiLevel(settings, folders_.UserData), IniConversionError);
}

// The message of the SettingsFileNotRegularError that read throws; empty when it throws none.
std::string NotRegularErrorOf(const std::function<void()>& read)
{
    // Only SettingsFileNotRegularError is caught; any other exception goes on to the test.
    try {
        read();
    } catch (const SettingsFileNotRegularError& error) {
        return error.what();
    }
    return {};
}

// Never read (a FIFO would block), never replaced, and reported: start-up ends on it as on a
// malformed number.
TEST_F(AppSettingsTest, SettingsFilesThatAreNotFilesAreReportedAndLeft)
{
    // Each kind gets its own folder with both files made non-regular, and the program folder holds
    // no template.
    for (const NonRegularKind kind : kNonRegularKinds) {
        TempFolder other;
        const AppFolders where{program_.Path(), other.Path()};
        MakeNonRegular(other / "config.ini", kind);
        MakeNonRegular(other / "currentDpi.ini", kind);
        EXPECT_EQ(NotRegularErrorOf([&] { LoadSettings(where); }), NotRegularFileMessage(other / "config.ini"))
            << NameOf(kind);
        AppSettings settings;
        EXPECT_EQ(NotRegularErrorOf([&] { ReadDeviceCpiLevel(settings, other.Path()); }),
                  NotRegularFileMessage(other / "currentDpi.ini"))
            << NameOf(kind);
        EXPECT_TRUE(IsStillNonRegular(other / "config.ini", kind)) << NameOf(kind);
        EXPECT_TRUE(IsStillNonRegular(other / "currentDpi.ini", kind)) << NameOf(kind);
    }
}

// A settings file the user cannot read is not replaced by the defaults: start-up ends on it, naming
// the file and the reason.
TEST_F(AppSettingsTest, ASettingsFileThatCannotBeReadIsReportedAndLeft)
{
    TempFolder other;
    const AppFolders where{program_.Path(), other.Path()};
    WriteText(other / "config.ini", "[Setting]\nCurrentProfile=3\n");
    // Read as the unprivileged user, since root would not be stopped by the file mode.
    GiveToUnprivilegedUser(other.Path());
    std::filesystem::permissions(other / "config.ini", std::filesystem::perms::none);
    const std::string message = RunUnprivileged([&] { return NotRegularErrorOf([&] { LoadSettings(where); }); });
    // An unreadable file raises the same error type, naming the path and the system's reason.
    EXPECT_EQ(message, (other / "config.ini").string() + " cannot be read (" + std::strerror(EACCES)
                           + "); it was left as it is");
    // Read permission is given back so the test itself can check that the content is unchanged.
    std::filesystem::permissions(other / "config.ini", std::filesystem::perms::owner_read);
    EXPECT_EQ(ReadText(other / "config.ini"), "[Setting]\nCurrentProfile=3\n");
}

} // namespace
