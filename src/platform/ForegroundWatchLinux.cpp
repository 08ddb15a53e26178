/*
 * Builds the foreground watch for this session: it reads four environment variables, lets
 * ForegroundDesktopOf pick a backend, and creates that backend. A wlroots session whose compositor
 * offers nothing falls back to X11 when an X display exists. The None case gets a watch that
 * reports itself unavailable, named from XDG_CURRENT_DESKTOP, with its reason.
 */
#include "platform/ForegroundBackends.h"
#include "platform/ForegroundDesktop.h"

namespace {

// A desktop we have no way to ask: the feature is off, and the reason says so.
class UnavailableForegroundWatch final : public ForegroundWatch {
public:
    UnavailableForegroundWatch(const QString& desktopName, const QString& reason, QObject* parent)
        : ForegroundWatch(parent), desktopName_(desktopName), reason_(reason)
    {
    }

    // Every query answers empty and this class emits no Changed, so callers need only check
    // IsAvailable.
    bool IsAvailable() const override { return false; }
    QString UnavailableReason() const override { return reason_; }
    QString DesktopName() const override { return desktopName_; }
    ForegroundProgram Current() const override { return {}; }
    std::vector<ForegroundProgram> RunningPrograms() const override { return {}; }

private:
    QString desktopName_;
    QString reason_;
};

SessionEnvironment ThisSession()
{
    return {qEnvironmentVariable("XDG_CURRENT_DESKTOP").toStdString(),
            qEnvironmentVariable("XDG_SESSION_TYPE").toStdString(),
            qEnvironmentVariable("WAYLAND_DISPLAY").toStdString(), qEnvironmentVariable("DISPLAY").toStdString()};
}

} // namespace

std::unique_ptr<ForegroundWatch> CreateUnavailableForegroundWatch(const QString& desktopName, const QString& reason,
                                                                  QObject* parent)
{
    return std::make_unique<UnavailableForegroundWatch>(desktopName, reason, parent);
}

std::unique_ptr<ForegroundWatch> CreateForegroundWatch(QObject* parent)
{
    const SessionEnvironment session = ThisSession();
    const QString desktopName = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
    switch (ForegroundDesktopOf(session)) {
    case ForegroundDesktop::X11:
        return CreateX11ForegroundWatch(parent);
    case ForegroundDesktop::Wlroots:
        // The wlroots watch is kept when it works or when there is no X display to try. An empty
        // DISPLAY keeps even an unavailable wlroots watch, with its own reason.
        if (auto watch = CreateWlrootsForegroundWatch(parent); watch->IsAvailable() || session.display.empty())
            return watch;
        return CreateX11ForegroundWatch(parent);
    case ForegroundDesktop::KWin:
        return CreateKWinForegroundWatch(parent);
    case ForegroundDesktop::GnomeShell:
        return CreateGnomeShellForegroundWatch(parent);
    case ForegroundDesktop::None:
        break;
    }
    return CreateUnavailableForegroundWatch(
        desktopName, QStringLiteral("This desktop does not tell other programs which window is in front."), parent);
}
