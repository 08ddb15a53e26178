#pragma once

#include <string>
#include <string_view>

// The Windows program a Wine or Proton process runs. Its /proc/PID/exe is the Wine loader, so the
// game is known only from its command line (the NUL-separated bytes of /proc/PID/cmdline), which
// names it as a Windows path ("C:\Games\game.exe") or a Unix one ("/home/u/game.exe").
//
// Returns the first .exe named on the command line that is not a launcher (Proton's steam.exe,
// Wine's start.exe) unless only launchers are named; empty when nothing is. Arguments of a program
// that is not the Wine loader are not looked at (an archiver given "setup.exe" is no game), only
// its first word, which Wine sets to the Windows path of the program it runs.
std::string WindowsExecutableOnCommandLine(std::string_view executablePath, std::string_view commandLine);

// Whether the executable is one of Wine's loaders (wine, wine64, wine-preloader, wine64-preloader
// and the builds named after them, as Proton ships).
bool IsWineLoader(std::string_view executablePath);
