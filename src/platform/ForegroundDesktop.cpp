/*
 * Picks the foreground backend from environment strings alone, so the choice can be tested without
 * a real session.
 */
#include "platform/ForegroundDesktop.h"

#include <string_view>

namespace {

// XDG_CURRENT_DESKTOP is a colon-separated list, most specific first ("ubuntu:GNOME").
bool NamesDesktop(std::string_view list, std::string_view desktop)
{
    // Matches each colon-separated name exactly: "ubuntu:GNOME" matches GNOME on its second name,
    // while "GNOME-Flashback" never does.
    while (!list.empty()) {
        const auto colon = list.find(':');
        if (list.substr(0, colon) == desktop)
            return true;
        if (colon == std::string_view::npos)
            break;
        list.remove_prefix(colon + 1);
    }
    return false;
}

} // namespace

ForegroundDesktop ForegroundDesktopOf(const SessionEnvironment& session)
{
    // Either the session type or WAYLAND_DISPLAY marks Wayland; without either, KDE and GNOME fall
    // to X11 or None.
    const bool wayland = session.sessionType == "wayland" || !session.waylandDisplay.empty();
    if (wayland && NamesDesktop(session.currentDesktop, "KDE"))
        return ForegroundDesktop::KWin;
    if (wayland && NamesDesktop(session.currentDesktop, "GNOME"))
        return ForegroundDesktop::GnomeShell;
    if (!session.waylandDisplay.empty())
        return ForegroundDesktop::Wlroots;
    if (!session.display.empty())
        return ForegroundDesktop::X11;
    return ForegroundDesktop::None;
}
