/*
 * Tests tying a profile to a game path: TieGame changes only the in-memory ProfileSet, while
 * TieGameAndSave also writes that profile's file and, on the first tie, turns on game switching in
 * the settings file. Paths are limited to kMaxGamePathUnits UTF-16 units, and a longer one is
 * refused with nothing changed. The tests also cover export and import, reading the setting, and
 * the UTF-8 and UTF-16 conversions.
 */
#include "profiles/GameTie.h"

#include "profiles/IniFile.h"
#include "profiles/ProfileFiles.h"
#include "profiles/Utf8Text.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Reads profile index's file from userData and expects a good checksum; otherwise the returned
// record stays zero-initialised.
ProfileRecord ReadBack(const std::filesystem::path& userData, int index)
{
    ProfileRecord record{};
    EXPECT_EQ(ReadProfileFile(ProfileFileName(userData, index), record).status, ChecksummedFileCheck::Good);
    return record;
}

TEST(GameTie, TheFirstTieSavesThePathAndTurnsSwitchingOnALaterOneLeavesTheSetting)
{
    TempFolder user;
    ProfileSet set;
    ResetProfiles(set, -1);
    AppSettings settings;
    // The outcome reports Tied, that switching was turned on, and an empty notSaved list.
    const TieOutcome first = TieGameAndSave(set, settings, user.Path(), 2, "/usr/games/\xc3\xa9t\xc3\xa9");
    EXPECT_EQ(first.result, TieResult::Tied);
    EXPECT_TRUE(first.switchingTurnedOn);
    EXPECT_TRUE(first.notSaved.empty());
    EXPECT_EQ(ReadBack(user.Path(), 2).GameExePath.Get(), u"/usr/games/\u00e9t\u00e9");
    EXPECT_TRUE(ReadGameSwitchingSetting(user.Path()));

    // The user turned it off afterwards: tying another program keeps it off.
    settings.GameSwitching = false;
    SaveGameSwitchingSetting(settings, user.Path());
    // Because the user turned it off, this later tie must not turn switching on again, yet it
    // still saves profile 0.
    const TieOutcome second = TieGameAndSave(set, settings, user.Path(), 0, "xonotic");
    EXPECT_FALSE(second.switchingTurnedOn);
    EXPECT_FALSE(ReadGameSwitchingSetting(user.Path()));
    EXPECT_EQ(ReadBack(user.Path(), 0).GameExePath.Get(), u"xonotic");
}

TEST(GameTie, ClearingEmptiesTheRecordsPath)
{
    TempFolder user;
    ProfileSet set;
    ResetProfiles(set, -1);
    AppSettings settings;
    TieGameAndSave(set, settings, user.Path(), 4, "/usr/games/xonotic");
    // An empty path clears the tie and also rewrites the file with an empty path.
    EXPECT_EQ(TieGameAndSave(set, settings, user.Path(), 4, "").result, TieResult::Cleared);
    EXPECT_TRUE(ReadBack(user.Path(), 4).GameExePath.Get().empty());
    EXPECT_FALSE(AnyGameTied(set));
}

TEST(GameTie, APathLongerThanTheRecordHoldsIsRefusedAndNothingChanges)
{
    TempFolder user;
    ProfileSet set;
    ResetProfiles(set, -1);
    AppSettings settings;
    // 520 units fit; one more does not, nor 260 characters outside the basic plane (520 units + 2).
    const std::string fits = "/" + std::string(kMaxGamePathUnits - 1, 'a');
    // Each appended four-byte sequence is one character outside the basic plane, so it takes two
    // UTF-16 units.
    std::string astral = "/";
    for (int i = 0; i < 260; ++i)
        astral += "\xf0\x9f\x8e\xae";
    EXPECT_EQ(TieGame(set, 1, fits), TieResult::Tied);
    EXPECT_EQ(set.Profiles[1].GameExePath.Get().size(), kMaxGamePathUnits);
    // Because this save is refused, no file is written and settings stays untouched, as checked
    // below.
    EXPECT_EQ(TieGameAndSave(set, settings, user.Path(), 1, fits + "b").result, TieResult::TooLong);
    EXPECT_EQ(TieGame(set, 1, astral), TieResult::TooLong);
    // Both refused paths leave the earlier tie in place.
    EXPECT_EQ(ToUtf8(set.Profiles[1].GameExePath.Get()), fits);
    EXPECT_FALSE(std::filesystem::exists(ProfileFileName(user.Path(), 1)));
    EXPECT_FALSE(settings.GameSwitching);
}

TEST(GameTie, ExportAndImportKeepThePath)
{
    TempFolder folder;
    ProfileSet set;
    ResetProfiles(set, -1);
    // TieGame alone is enough for the export; after the reset, the import must restore the path
    // into the current profile.
    TieGame(set, 0, "C:\\Games\\Quake.exe");
    ASSERT_TRUE(ExportProfile(set, folder / "quake.pro"));
    ResetProfiles(set, -1);
    ASSERT_TRUE(ImportProfile(set, folder / "quake.pro"));
    EXPECT_EQ(set.Current().GameExePath.Get(), u"C:\\Games\\Quake.exe");
}

TEST(GameSwitchingSetting, IsOffWhenAbsentAndReadFromConfigIni)
{
    TempFolder user;
    EXPECT_FALSE(ReadGameSwitchingSetting(user.Path()));
    // A GameSwitching value of "1" under kSettingsSection in kSettingsFileName reads as on.
    IniFile ini(user.Path() / kSettingsFileName);
    ini.WriteString(kSettingsSection, "GameSwitching", "1");
    EXPECT_TRUE(ReadGameSwitchingSetting(user.Path()));
}

TEST(Utf8Text, ToUtf16RoundTripsAndReplacesMalformedBytes)
{
    // The text mixes ASCII with a two-byte, a three-byte and a four-byte UTF-8 sequence.
    const std::string text = "a\xc3\xa9\xe6\xbc\xa2\xf0\x9f\x8e\xae";
    EXPECT_EQ(ToUtf16(text), u"a\u00e9\u6f22\U0001F3AE");
    EXPECT_EQ(ToUtf8(ToUtf16(text)), text);
    // Both an invalid byte and a lead byte cut off at the end become U+FFFD.
    EXPECT_EQ(ToUtf16("x\xff"
                      "y\xc3"),
              u"x\uFFFDy\uFFFD");
    // An overlong two-byte form gives one replacement character per byte.
    EXPECT_EQ(ToUtf16("\xc0\xaf"), u"\uFFFD\uFFFD");
}

} // namespace
