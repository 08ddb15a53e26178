/*
 * Checks desktop entry parsing against a table of cases, and the lookup across a list of folders,
 * where the first folder holding a matching entry wins. Each table row gives the entry text, the
 * program looked for and the expected name, or null when no entry may come back. The folder test
 * also covers a folder that does not exist, a file that is not a .desktop file, a Windows path and
 * an empty program.
 */
#include "mainwindow/DesktopEntries.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

struct EntryCase {
    const char* what;
    const char* text;
    const char* program;
    const char* name; // null: no entry
};

// clang-format off
const EntryCase kCases[] = {
    {"Exec with arguments", "[Desktop Entry]\nName=SuperTux\nIcon=supertux\nExec=supertux2 %U\n", "supertux2", "SuperTux"},
    {"a full path in Exec", "[Desktop Entry]\nName=Xonotic\nExec=/usr/games/xonotic-sdl\n", "xonotic-sdl", "Xonotic"},
    {"env and assignments first", "[Desktop Entry]\nName=Game\nExec=env SDL_VIDEODRIVER=x11 game --full\n", "game", "Game"},
    {"quoted program", "[Desktop Entry]\nName=Q\nExec=\"/opt/My Game/q\" -x\n", "q", "Q"},
    {"TryExec", "[Desktop Entry]\nName=T\nTryExec=tgame\nExec=launcher tgame\n", "tgame", "T"},
    {"another program", "[Desktop Entry]\nName=SuperTux\nExec=supertux2\n", "supertux", nullptr},
    {"only the Desktop Entry group counts",
     "[Desktop Action New]\nExec=game\n[Desktop Entry]\nName=Other\nExec=other\n", "game", nullptr},
    {"no name", "[Desktop Entry]\nExec=game\n", "game", nullptr},
};
// clang-format on

TEST(DesktopEntries, ParseTable)
{
    for (const EntryCase& c : kCases) {
        const auto entry = ParseDesktopEntry(c.text, c.program);
        // The presence of an entry must match whether a name is expected; the row's description is
        // streamed so a failing row names itself.
        ASSERT_EQ(entry.has_value(), c.name != nullptr) << c.what;
        if (entry) {
            EXPECT_EQ(entry->name, c.name) << c.what;
        }
    }
}

// The folder that does not exist comes first and must be skipped. The user folder comes before the
// system one, so its entry wins even though both name the same program.
TEST(DesktopEntries, TheFirstFolderThatHasTheProgramWins)
{
    TempFolder user;
    TempFolder system;
    WriteText(user / "xonotic.desktop", "[Desktop Entry]\nName=Mine\nIcon=/home/me/x.png\nExec=xonotic\n");
    WriteText(system / "xonotic.desktop", "[Desktop Entry]\nName=System\nIcon=xonotic\nExec=xonotic\n");
    WriteText(system / "readme.txt", "[Desktop Entry]\nName=Not an entry\nExec=readme\n");
    const std::vector<std::filesystem::path> folders = {user.Path() / "missing", user.Path(), system.Path()};
    // A full path is looked up, yet the entry whose Exec is the bare name xonotic matches, so only
    // the program's last path part is compared.
    const auto found = FindDesktopEntry(folders, "/usr/games/xonotic");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->name, "Mine");
    EXPECT_EQ(found->icon, "/home/me/x.png");
    // readme.txt holds entry text whose Exec is readme, but it is not used because the file is not
    // a .desktop file.
    EXPECT_FALSE(FindDesktopEntry(folders, "/usr/bin/readme"));
    EXPECT_FALSE(FindDesktopEntry(folders, "C:\\Games\\Quake.exe"));
    EXPECT_FALSE(FindDesktopEntry(folders, ""));
}

} // namespace
