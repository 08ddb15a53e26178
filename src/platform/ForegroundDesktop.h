#pragma once

#include <string>

// Which way of following the program in front fits a desktop session.
enum class ForegroundDesktop { KWin, GnomeShell, Wlroots, X11, None };

// The session as its environment describes it (XDG_CURRENT_DESKTOP, XDG_SESSION_TYPE,
// WAYLAND_DISPLAY, DISPLAY).
struct SessionEnvironment {
    std::string currentDesktop;
    std::string sessionType;
    std::string waylandDisplay;
    std::string display;
};

// KDE and GNOME on Wayland have their own way; any other Wayland session is asked for the wlroots
// protocol; X11 (and an X display beside a Wayland one that offers nothing) by the X server.
ForegroundDesktop ForegroundDesktopOf(const SessionEnvironment& session);
