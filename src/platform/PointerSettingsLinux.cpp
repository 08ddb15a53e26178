/*
 * Picks the pointer-settings backend for the running session. The checks run in a fixed order:
 * GNOME, then KDE, then Sway's socket, then a pure X11 display. If none of them yields a backend,
 * the result is a null backend named after XDG_CURRENT_DESKTOP. CreateDesktopPointerSettings does
 * not probe the session itself; it hands the probing function to DeferredPointerSettings.
 */
#include "platform/DeferredPointerSettings.h"
#include "platform/GnomePointerSettings.h"
#include "platform/KdePointerSettings.h"
#include "platform/PointerSettings.h"
#include "platform/SwayPointerSettings.h"
#include "platform/X11PointerSettings.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QStandardPaths>

namespace {

bool SessionIs(const QByteArray& desktops, const char* name)
{
    // XDG_CURRENT_DESKTOP is a colon-separated list, so "ubuntu:GNOME" matches GNOME; the
    // comparison ignores case.
    for (const QByteArray& desktop : desktops.split(':')) {
        if (desktop.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The session's desktop by XDG_CURRENT_DESKTOP and the sockets it announces; an X11 session of
// any other desktop falls back to the pointer devices themselves.
std::unique_ptr<PointerSettings> SessionPointerSettings()
{
    const QByteArray desktops = qgetenv("XDG_CURRENT_DESKTOP");
    if (SessionIs(desktops, "GNOME")) {
        // A GNOME session whose backend cannot be created falls through to the later checks.
        if (auto gnome = GnomePointerSettings::Create())
            return gnome;
    }
    if (SessionIs(desktops, "KDE"))
        return std::make_unique<KdePointerSettings>(
            QDBusConnection::sessionBus(),
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString());
    if (const QByteArray sway = qgetenv("SWAYSOCK"); !sway.isEmpty())
        return std::make_unique<SwayPointerSettings>(sway.toStdString());
    // Requiring WAYLAND_DISPLAY to be empty keeps the X11 backend out of a Wayland session that
    // also sets DISPLAY.
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && !qEnvironmentVariableIsEmpty("DISPLAY")) {
        if (auto x11 = X11PointerSettings::Create())
            return x11;
    }
    // An unrecognised desktop is reported by its raw variable, colons included, for example
    // "ubuntu:GNOME" when the GNOME backend failed.
    return std::make_unique<NullPointerSettings>(desktops.isEmpty() ? std::string() : desktops.toStdString());
}

} // namespace

std::unique_ptr<PointerSettings> CreateDesktopPointerSettings()
{
    return std::make_unique<DeferredPointerSettings>(SessionPointerSettings);
}
