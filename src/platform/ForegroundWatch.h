#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

// The program whose window is in front, as far as the desktop tells us. X11, KWin and GNOME give
// the process (so the executable and its command line); wlroots compositors give only the app id.
struct ForegroundProgram {
    int pid = 0;               // 0 when the desktop does not say
    QString executablePath;    // the target of /proc/PID/exe, empty when unknown
    QString windowsExecutable; // under Wine or Proton, the .exe named on the command line
    QString appId;             // Wayland app_id, X11 WM_CLASS class or KWin resource class
    QString title;             // the window's title, for people choosing from a list

    bool IsEmpty() const { return pid == 0 && executablePath.isEmpty() && appId.isEmpty(); }
    friend bool operator==(const ForegroundProgram&, const ForegroundProgram&) = default;
};

// Watches which program is in front, driven by the desktop's events (never polling). Changed is
// emitted once per change of program in front, with an empty program when no window is.
class ForegroundWatch : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Whether this desktop can tell us; when it cannot, UnavailableReason says why, for the user.
    virtual bool IsAvailable() const = 0;
    virtual QString UnavailableReason() const = 0;
    // The desktop's name as shown to the user ("X11", "KDE Plasma", "GNOME", "Sway", ...).
    virtual QString DesktopName() const = 0;
    virtual ForegroundProgram Current() const = 0;
    // Programs that have windows now, for choosing one to tie to a profile.
    virtual std::vector<ForegroundProgram> RunningPrograms() const = 0;

signals:
    void Changed(const ForegroundProgram& program);
};

// The watch for the desktop session this process runs in (from XDG_CURRENT_DESKTOP,
// WAYLAND_DISPLAY and DISPLAY); one that reports itself unavailable when none fits.
std::unique_ptr<ForegroundWatch> CreateForegroundWatch(QObject* parent = nullptr);
