/*
 * Runs a table of cases through MatchGameProfile, which picks, from five tied executable paths,
 * the profile for a running program, and checks that GamePaths turns a ProfileSet's stored paths
 * into UTF-8. The cases cover a whole path beating a file name, case rules for Linux and Windows
 * paths, Wine and Proton runs matched through the Windows path, and an app id that is used only
 * when the executable is unknown.
 */
#include "profiles/GameMatch.h"

#include "profiles/ProfileSet.h"
#include "profiles/Utf8Text.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

struct MatchCase {
    const char* what;
    std::array<std::string, 5> tied; // GameExePath of profiles 1..5
    // In the cases, the three strings are the executable, a Windows path for it and an app id, in
    // that order.
    ProgramIdentity program;
    // expected is the position in tied, so 1 means the second entry.
    int expected; // profile index, -1 for none
};

// When the executable is one of these loaders, the cases match through the Windows path, and the
// loader's own path never matches a profile.
const std::string kWine = "/usr/lib/wine/wine64-preloader";
const std::string kProton = "/home/u/.steam/steam/steamapps/common/Proton 8.0/dist/bin/wine64";

// clang-format off
const MatchCase kCases[] = {
    {"the whole path", {"", "/usr/games/supertux2"}, {"/usr/games/supertux2", "", "supertux2"}, 1},
    {"the file name when the folder differs", {"", "", "/opt/old/supertux2"}, {"/usr/games/supertux2", "", ""}, 2},
    {"a bare file name", {"supertux2"}, {"/usr/games/supertux2", "", ""}, 0},
    {"Linux names keep their case", {"/usr/games/SuperTux2"}, {"/usr/games/supertux2", "", ""}, -1},
    {"no match", {"/usr/games/frozen-bubble", "", "", "", "xonotic"}, {"/usr/games/supertux2", "", ""}, -1},
    {"empty paths never match", {"", "", "", "", ""}, {"", "", ""}, -1},
    {"a folder never matches", {"/usr/games/"}, {"/usr/games/x", "", ""}, -1},
    {"Wine: the Windows executable, case ignored", {"", "C:\\Games\\Quake\\QUAKE.EXE"},
     {kWine, "C:\\games\\quake\\quake.exe", ""}, 1},
    {"Wine: the file name of a Windows path", {"D:\\Other\\Quake.exe"}, {kWine, "C:\\Games\\quake.exe", ""}, 0},
    {"Proton: drive Z: is the Linux root", {"", "", "", "/home/u/Games/Hades/Hades.exe"},
     {kProton, "Z:\\home\\u\\Games\\Hades\\Hades.exe", ""}, 3},
    {"Proton: a path chosen under a Linux folder, file name in another case", {"/mnt/g/hades.EXE"},
     {kProton, "C:\\Hades\\Hades.exe", ""}, 0},
    {"the Wine loader itself is not the game", {"/usr/bin/other.exe"}, {kWine, "C:\\game.exe", ""}, -1},
    {"two profiles tied to one program: the lowest number wins", {"", "/usr/games/xonotic", "xonotic", "/usr/games/xonotic"},
     {"/usr/games/xonotic", "", ""}, 1},
    {"a whole path beats a lower profile's file name", {"/opt/xonotic", "", "/usr/games/xonotic"},
     {"/usr/games/xonotic", "", ""}, 2},
    {"wlroots: the app id against the file name without extension", {"", "/usr/bin/firefox-esr", "/usr/games/Xonotic.sh"},
     {"", "", "xonotic"}, 2},
    {"wlroots: an app id with no tied name", {"/usr/games/xonotic"}, {"", "", "firefox-esr"}, -1},
    {"the app id is not used when the executable is known", {"/usr/games/xonotic"}, {"/usr/bin/sdl-app", "", "xonotic"}, -1},
};
// clang-format on

class GameMatchTable : public ::testing::TestWithParam<MatchCase> {};

TEST_P(GameMatchTable, FindsTheTiedProfile)
{
    const MatchCase& c = GetParam();
    EXPECT_EQ(MatchGameProfile(c.tied, c.program), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, GameMatchTable, ::testing::ValuesIn(kCases));

TEST(GamePaths, AreTheRecordsPathsInProfileOrder)
{
    ProfileSet set;
    // Profile 3 stores UTF-16 text with non-ASCII characters, which GamePaths must return as its
    // UTF-8 encoding.
    set.Profiles[3].GameExePath.Set(u"/usr/games/\u00e9t\u00e9");
    const std::vector<std::string> paths = GamePaths(set);
    // There is always one path per profile, and an empty string for a profile with no tie.
    ASSERT_EQ(paths.size(), 5u);
    EXPECT_EQ(paths[3], "/usr/games/\xc3\xa9t\xc3\xa9");
    EXPECT_TRUE(paths[0].empty());
}

} // namespace
