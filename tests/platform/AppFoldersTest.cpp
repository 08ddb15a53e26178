/*
 * Checks where the program finds its data: the shared folder relative to the executable, and the
 * user folder chosen from an option, XDG_CONFIG_HOME or HOME, in that order.
 */
#include "platform/AppFolders.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramDataFolderTest, IsTheExecutablesFolderWhenItHoldsSkins)
{
    TempFolder prefix;
    std::filesystem::create_directories(prefix / "bin");
    // Without skins beside the executable, the data folder is share/quilbra-mouse under the
    // executable folder's parent; once bin/skins exists, bin itself is used.
    EXPECT_EQ(ProgramDataFolderFor(prefix / "bin"), prefix / "share" / "quilbra-mouse");
    std::filesystem::create_directories(prefix / "bin" / "skins");
    EXPECT_EQ(ProgramDataFolderFor(prefix / "bin"), prefix / "bin");
}

TEST(UserDataFolderTest, PrefersTheOptionThenXdgThenHome)
{
    struct Case {
        std::optional<std::filesystem::path> configDir;
        const char* xdg;
        const char* home;
        std::filesystem::path expected;
    };
    // A relative or empty XDG value is passed over in favour of HOME's .config, an empty option
    // path counts as no option, and with neither variable set the result is an empty path.
    const Case cases[] = {
        {"/opt/conf", "/x", "/h", "/opt/conf"},
        {std::nullopt, "/x", "/h", "/x/quilbra-mouse"},
        {std::nullopt, "relative", "/h", "/h/.config/quilbra-mouse"},
        {std::nullopt, "", "/h", "/h/.config/quilbra-mouse"},
        {std::nullopt, nullptr, "/h", "/h/.config/quilbra-mouse"},
        {std::filesystem::path(), nullptr, "/h", "/h/.config/quilbra-mouse"},
        {std::nullopt, nullptr, nullptr, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UserDataFolderFor(c.configDir, c.xdg, c.home), c.expected)
            << (c.xdg ? c.xdg : "(null)") << ' ' << (c.home ? c.home : "(null)");
}

TEST(LocateAppFoldersTest, UsesTheConfigDirOption)
{
    EXPECT_EQ(LocateAppFolders(std::filesystem::path("/tmp/q")).UserData, "/tmp/q");
}

} // namespace
