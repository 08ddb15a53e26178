/*
 * Turns GNOME Shell's focus reports into ForegroundProgram values for the rest of the program. At
 * construction the watch checks once that the extension's service is on the session bus. It then
 * subscribes to the FocusChanged signal and fetches the Focused property, so Current() has a value
 * before the first signal arrives. The signal, the property and the Windows method all carry (iss)
 * structures; ReadWindow unpacks them and ProgramOfWindow fills in the process details.
 * RunningPrograms asks the extension afresh on each call instead of keeping a list.
 */
#include "platform/ForegroundBackends.h"
#include "platform/ForegroundProcess.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>

namespace {

// Used only in the message that tells the user how to turn the extension on.
constexpr const char* kExtensionUuid = "foreground@quilbra-mouse.github.io";
const QString kService = QStringLiteral("io.github.quilbra_mouse.ForegroundWindow");
const QString kPath = QStringLiteral("/io/github/quilbra_mouse/ForegroundWindow");
const QString kInterface = QStringLiteral("io.github.quilbra_mouse.ForegroundWindow1");

// A pid of 0 with no WM class is how "no focused window" is told apart, and it becomes an empty
// program rather than one looked up for process 0. Otherwise the process fields come from the pid,
// and the window's class and title replace appId and title.
ForegroundProgram ProgramOfWindow(int pid, const QString& wmClass, const QString& title)
{
    if (pid == 0 && wmClass.isEmpty())
        return {};
    ForegroundProgram program = ProgramOfProcess(pid);
    program.appId = wmClass;
    program.title = title;
    return program;
}

// One (iss) structure: pid, WM class, title.
ForegroundProgram ReadWindow(const QDBusArgument& argument)
{
    int pid = 0;
    QString wmClass;
    QString title;
    argument.beginStructure();
    argument >> pid >> wmClass >> title;
    argument.endStructure();
    return ProgramOfWindow(pid, wmClass, title);
}

// Follows the focused window of GNOME Shell through the extension shipped with the program, which
// exports it on the session bus. GNOME Shell tells no other program, so without the extension the
// feature is off, and the reason names the command that enables it.
class GnomeShellForegroundWatch final : public ForegroundWatch {
    Q_OBJECT

public:
    explicit GnomeShellForegroundWatch(QObject* parent) : ForegroundWatch(parent), bus_(QDBusConnection::sessionBus())
    {
        // This is the only check, and reason_ is never cleared afterwards, so a watch built before
        // the extension was enabled stays unavailable for its whole life.
        if (!bus_.isConnected() || !bus_.interface()->isServiceRegistered(kService)) {
            reason_ = QStringLiteral("The GNOME Shell extension that tells which window is in front is not enabled. "
                                     "Enable it with: gnome-extensions enable %1")
                          .arg(QString::fromLatin1(kExtensionUuid));
            return;
        }
        // Given by name, only the signals of the name's owner (the shell) come through.
        bus_.connect(kService, kPath, kInterface, QStringLiteral("FocusChanged"), this,
                     SLOT(OnFocusChanged(int, QString, QString)));
        // The current window is read only after the signal is subscribed, so a focus change from
        // then on still reaches OnFocusChanged. Properties.Get wraps the (iss) structure in a
        // variant, which is unwrapped below.
        const QDBusMessage reply = Call(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                        {kInterface, QStringLiteral("Focused")});
        // On an error reply current_ keeps its empty default until the first FocusChanged arrives.
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            current_ = ReadWindow(reply.arguments().front().value<QDBusVariant>().variant().value<QDBusArgument>());
    }

    bool IsAvailable() const override { return reason_.isEmpty(); }
    QString UnavailableReason() const override { return reason_; }
    QString DesktopName() const override { return QStringLiteral("GNOME"); }
    ForegroundProgram Current() const override { return current_; }

    // Makes a blocking call to the extension on every use; an unavailable watch or an error reply
    // gives an empty list.
    std::vector<ForegroundProgram> RunningPrograms() const override
    {
        std::vector<ForegroundProgram> programs;
        if (!IsAvailable())
            return programs;
        const QDBusMessage reply = Call(kInterface, QStringLiteral("Windows"), {});
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return programs;
        // The reply is an array of (iss) structures; each one is read in turn and handed to
        // AddRunningProgram.
        const auto windows = reply.arguments().front().value<QDBusArgument>();
        windows.beginArray();
        while (!windows.atEnd())
            AddRunningProgram(programs, ReadWindow(windows));
        windows.endArray();
        return programs;
    }

private slots:
    void OnFocusChanged(int pid, const QString& wmClass, const QString& title)
    {
        ForegroundProgram program = ProgramOfWindow(pid, wmClass, title);
        // current_ is replaced even when the program counts as the same, so a newer title is kept,
        // but Changed is emitted only when IsSameProgram reports a difference.
        const bool changed = !IsSameProgram(program, current_);
        current_ = std::move(program);
        if (changed)
            emit Changed(current_);
    }

private:
    // Every call goes to the extension's object under its well-known name, and bus_.call blocks
    // until the reply arrives or the D-Bus timeout passes.
    QDBusMessage Call(const QString& interface, const QString& method, const QVariantList& arguments) const
    {
        QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, interface, method);
        call.setArguments(arguments);
        return bus_.call(call);
    }

    QDBusConnection bus_;
    QString reason_;
    ForegroundProgram current_;
};

} // namespace

// The watch is built even when the extension is absent; callers learn this through IsAvailable and
// UnavailableReason.
std::unique_ptr<ForegroundWatch> CreateGnomeShellForegroundWatch(QObject* parent)
{
    return std::make_unique<GnomeShellForegroundWatch>(parent);
}

#include "GnomeShellForegroundWatch.moc"
