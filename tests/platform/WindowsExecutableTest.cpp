/*
 * Table tests for two pure functions, each row carrying a description that is streamed into the
 * failure message. WindowsExecutableOnCommandLine takes a process's executable path and its
 * command line and returns the Windows program that a Wine loader runs, or an empty string.
 * ForegroundDesktopOf maps a session's environment to the ForegroundDesktop way of watching the
 * front window.
 */
#include "platform/WindowsExecutable.h"
#include "platform/ForegroundDesktop.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

// The command lines are std::string literals with the s suffix so that their embedded NULs are
// kept; a plain char literal would stop at the first NUL.
struct CommandLineCase {
    const char* what;
    std::string executable;
    std::string commandLine; // NUL-separated, as in /proc/PID/cmdline
    std::string windowsExecutable;
};

// clang-format off
const CommandLineCase kCommandLines[] = {
    {"a Linux program", "/usr/bin/xterm", "xterm\0-e\0bash\0"s, ""},
    {"an archiver given an .exe is no game", "/usr/bin/7z", "7z\0x\0setup.exe\0"s, ""},
    {"Wine names the program by its Windows path", "/usr/lib/wine/wine64", "C:\\Games\\Quake\\quake.exe\0"s,
     "C:\\Games\\Quake\\quake.exe"},
    {"the preloader before the loader", "/usr/lib/wine/wine64-preloader",
     "/usr/lib/wine/wine64-preloader\0/usr/lib/wine/wine64\0/home/u/Games/doom.EXE\0-fullscreen\0"s,
     "/home/u/Games/doom.EXE"},
    {"the 32-bit preloader", "/opt/wine/bin/wine-preloader", "Z:\\srv\\old.exe\0"s, "Z:\\srv\\old.exe"},
    {"Proton's steam.exe starts the game", "/home/u/.steam/common/Proton 8.0/files/bin/wine64-preloader",
     "C:\\windows\\system32\\steam.exe\0Z:\\home\\u\\.steam\\common\\Game\\game.exe\0-dx11\0"s,
     "Z:\\home\\u\\.steam\\common\\Game\\game.exe"},
    {"steam.exe alone is the Steam client", "/usr/bin/wine64", "C:\\Program Files (x86)\\Steam\\steam.exe\0"s,
     "C:\\Program Files (x86)\\Steam\\steam.exe"},
    {"spaces inside one argument", "/usr/bin/wine", "C:\\Program Files\\My Game\\My Game.exe\0"s,
     "C:\\Program Files\\My Game\\My Game.exe"},
    {"a whole command line in one argument", "/usr/bin/wine",
     "start.exe\0\"C:\\Program Files\\My Game\\run me.exe\" -windowed\0"s, "C:\\Program Files\\My Game\\run me.exe"},
    {"an unquoted command line in one argument", "/usr/bin/wine", "D:\\game.exe -log x.exe\0"s, "D:\\game.exe"},
    {"\".exe\" inside a folder name", "/usr/bin/wine", "C:\\my.exed\\tool.exe\0"s, "C:\\my.exed\\tool.exe"},
    {"the Wine loader with no program", "/usr/bin/wine64", "/usr/bin/wine64\0--version\0"s, ""},
    {"a bare \".exe\" names nothing", "/usr/bin/wine64", ".exe\0"s, ""},
    {"a command line without the last NUL", "/usr/bin/wine", "C:\\a.exe"s, "C:\\a.exe"},
    {"an empty command line (a zombie)", "/usr/bin/wine", ""s, ""},
    {"another loader's rewritten name", "/usr/bin/box64", "C:\\Games\\b.exe\0"s, "C:\\Games\\b.exe"},
    {"wineserver runs no program", "/usr/bin/wineserver", "wineserver\0C:\\x.exe\0"s, ""},
};
// clang-format on

TEST(WindowsExecutableOnCommandLine, FindsTheProgramWineRuns)
{
    // The rows expect the following. An .exe argument counts only under a Wine loader or a
    // rewritten Windows-path name. Leading loader paths and a steam.exe followed by another .exe
    // are skipped. A whole command line in one argument is cut at its quotes or at the first .exe
    // that ends a word. A missing final NUL is accepted, and wineserver or an empty line gives an
    // empty result.
    for (const auto& c : kCommandLines)
        EXPECT_EQ(WindowsExecutableOnCommandLine(c.executable, c.commandLine), c.windowsExecutable) << c.what;
}

struct SessionCase {
    const char* what;
    // The four strings are filled in field order from each row.
    SessionEnvironment session;
    ForegroundDesktop desktop;
};

// clang-format off
const SessionCase kSessions[] = {
    {"Plasma on Wayland", {"KDE", "wayland", "wayland-0", ":1"}, ForegroundDesktop::KWin},
    {"Plasma on X11", {"KDE", "x11", "", ":0"}, ForegroundDesktop::X11},
    {"GNOME on Wayland, in a list", {"ubuntu:GNOME", "wayland", "wayland-0", ":0"}, ForegroundDesktop::GnomeShell},
    {"GNOME on Wayland seen from a shell without the display", {"GNOME", "wayland", "", ""}, ForegroundDesktop::GnomeShell},
    {"GNOME on Xorg", {"GNOME", "x11", "", ":0"}, ForegroundDesktop::X11},
    {"a name that only contains KDE", {"NOTKDE", "wayland", "wayland-1", ""}, ForegroundDesktop::Wlroots},
    {"Sway", {"sway", "wayland", "wayland-1", ":0"}, ForegroundDesktop::Wlroots},
    {"an unnamed Wayland compositor", {"", "", "wayland-0", ""}, ForegroundDesktop::Wlroots},
    {"a bare X server", {"", "", "", ":5"}, ForegroundDesktop::X11},
    {"a console", {"", "tty", "", ""}, ForegroundDesktop::None},
};
// clang-format on

TEST(ForegroundDesktopOf, ChoosesTheWayThatFitsTheSession)
{
    // The rows expect the desktop name to match only a whole entry of a colon-separated list
    // (NOTKDE is not KDE). An x11 session type chooses X11 even under a desktop that could run
    // Wayland. GNOME on Wayland is chosen with no display variables set. A bare Wayland display
    // gives Wlroots, a bare X display gives X11, and a tty session gives None.
    for (const auto& c : kSessions)
        EXPECT_EQ(ForegroundDesktopOf(c.session), c.desktop) << c.what;
}

} // namespace
