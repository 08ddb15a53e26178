/*
 * Follows the active window under KWin by loading a generated script into KWin that reports
 * activations and window changes back over D-Bus. Start registers a callback object on the
 * program's own connection, writes the script with that connection's unique name filled in, and
 * has KWin's scripting service load and run it; its result fixes availability once. KWinCallback
 * accepts calls only from the KWin owner recorded at start and forwards them to the watch. The
 * watch keeps the current program and a map of open windows keyed by KWin's window id, and its
 * destructor unloads the script and withdraws the object.
 */
#include "platform/ForegroundBackends.h"
#include "platform/ForegroundProcess.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDir>
#include <QTemporaryFile>

#include <map>
#include <unistd.h>

namespace {

constexpr const char* kCallbackPath = "/io/github/quilbra_mouse/ForegroundWatch";
constexpr const char* kCallbackInterface = "io.github.quilbra_mouse.ForegroundWatch1";
const QString kKWinService = QStringLiteral("org.kde.KWin");

// The KWin script: it reports every activation, and every window that comes and goes, to our own
// connection (its unique name is written in). Plasma 6 names windows "window", Plasma 5.27
// "client"; numbers go as strings, as KWin passes JavaScript numbers as doubles.
constexpr const char* kScript = R"JS(
const service = "%1", path = "%2", iface = "%3";
const plasma6 = workspace.windowActivated !== undefined;
function describe(window) {
    return [String(window.internalId), String(window.pid), String(window.resourceClass), String(window.caption)];
}
function activated(window) {
    const d = window ? describe(window) : ["", "0", "", ""];
    callDBus(service, path, iface, "Activated", d[1], d[2], d[3]);
}
function added(window) {
    if (!window.normalWindow)
        return;
    const d = describe(window);
    callDBus(service, path, iface, "WindowAdded", d[0], d[1], d[2], d[3]);
}
function removed(window) {
    callDBus(service, path, iface, "WindowRemoved", String(window.internalId));
}
(plasma6 ? workspace.windowList() : workspace.clientList()).forEach(added);
(plasma6 ? workspace.windowAdded : workspace.clientAdded).connect(added);
(plasma6 ? workspace.windowRemoved : workspace.clientRemoved).connect(removed);
(plasma6 ? workspace.windowActivated : workspace.clientActivated).connect(activated);
activated(plasma6 ? workspace.activeWindow : workspace.activeClient);
)JS";

// Declared ahead because KWinCallback, which is defined first, keeps a reference to the watch.
class KWinForegroundWatch;

// The object the script calls, on our connection; only KWin may call it.
class KWinCallback : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "io.github.quilbra_mouse.ForegroundWatch1")

public:
    // kwinOwner is KWin's unique bus name at the moment Start ran; calls from any other sender are
    // refused.
    KWinCallback(KWinForegroundWatch& watch, QString kwinOwner) : watch_(watch), kwinOwner_(std::move(kwinOwner)) {}

public slots:
    void Activated(const QString& pid, const QString& resourceClass, const QString& caption);
    void WindowAdded(const QString& id, const QString& pid, const QString& resourceClass, const QString& caption);
    void WindowRemoved(const QString& id);

private:
    bool IsFromKWin();

    // The watch owns this callback through callback_, so the reference never outlives the watch.
    KWinForegroundWatch& watch_;
    QString kwinOwner_;
};

// Follows the active window of KWin (Plasma on Wayland) through a script it runs for us, which
// calls back on the session bus; the script is unloaded when the watch ends.
class KWinForegroundWatch final : public ForegroundWatch {
public:
    // The pid in the plugin name gives each running process its own script name inside KWin.
    explicit KWinForegroundWatch(QObject* parent)
        : ForegroundWatch(parent), bus_(QDBusConnection::sessionBus()),
          pluginName_(QStringLiteral("quilbra-mouse-foreground-%1").arg(::getpid()))
    {
        reason_ = Start();
    }
    ~KWinForegroundWatch() override
    {
        if (!IsAvailable())
            return;
        // The script is unloaded before the object is withdrawn, so it is not left calling a path
        // that no longer exists.
        CallScripting(QStringLiteral("unloadScript"), {pluginName_});
        bus_.unregisterObject(QString::fromLatin1(kCallbackPath));
    }

    bool IsAvailable() const override { return reason_.isEmpty(); }
    QString UnavailableReason() const override { return reason_; }
    QString DesktopName() const override { return QStringLiteral("KDE Plasma"); }
    ForegroundProgram Current() const override { return current_; }

    // Built from the windows the script has reported, with no bus call; windows the script skipped
    // as not normal never appear here.
    std::vector<ForegroundProgram> RunningPrograms() const override
    {
        std::vector<ForegroundProgram> programs;
        for (const auto& [id, program] : windows_)
            AddRunningProgram(programs, program);
        return programs;
    }

    // current_ is always replaced, so a newer caption is kept, but Changed is emitted only when
    // IsSameProgram reports a difference.
    void Activate(ForegroundProgram program)
    {
        const bool changed = !IsSameProgram(program, current_);
        current_ = std::move(program);
        if (changed)
            emit Changed(current_);
    }
    // A repeated id replaces the program stored for it.
    void AddWindow(const QString& id, ForegroundProgram program) { windows_[id] = std::move(program); }
    void RemoveWindow(const QString& id) { windows_.erase(id); }

private:
    // Empty when the script runs, else why not.
    QString Start()
    {
        if (!bus_.isConnected())
            return QStringLiteral("There is no session bus to reach KWin on.");
        // The owner's unique name is kept so that IsFromKWin can check every caller. If KWin
        // restarts under a new unique name, its calls are refused.
        const QString kwinOwner = bus_.interface()->serviceOwner(kKWinService);
        if (kwinOwner.isEmpty())
            return QStringLiteral("KWin's scripting service (org.kde.KWin) is not on the session bus.");
        callback_ = std::make_unique<KWinCallback>(*this, kwinOwner);
        // Registered before the script runs, because on start the script at once reports every
        // existing window and the active one to this path.
        if (!bus_.registerObject(QString::fromLatin1(kCallbackPath), callback_.get(), QDBusConnection::ExportAllSlots))
            return QStringLiteral("The watch's object could not be put on the session bus.");
        // The file stays in script_ for the watch's lifetime; QTemporaryFile removes it when the
        // watch is destroyed.
        script_.setFileTemplate(QDir::tempPath() + QStringLiteral("/quilbra-mouse-kwin-XXXXXX.js"));
        // %1 becomes this connection's unique name, so the script calls back to this process
        // alone. A failed open, write or flush gives a reason that names the temp folder.
        if (!script_.open()
            || script_.write(QString::fromLatin1(kScript)
                                 .arg(bus_.baseService(), QString::fromLatin1(kCallbackPath),
                                      QString::fromLatin1(kCallbackInterface))
                                 .toUtf8())
                   < 0
            || !script_.flush())
            return QStringLiteral("The KWin script could not be written to %1.").arg(QDir::tempPath());
        // A script of ours left loaded by an earlier process with this pid would refuse the name.
        CallScripting(QStringLiteral("unloadScript"), {pluginName_});
        // loadScript answers with the script's id, or a negative number when KWin refuses the
        // script.
        const QDBusReply<int> id = CallScripting(QStringLiteral("loadScript"), {script_.fileName(), pluginName_});
        if (!id.isValid() || id.value() < 0)
            return QStringLiteral("KWin did not load the script that reports the active window.");
        // Plasma 6 puts a loaded script at /Scripting/Script<id>, Plasma 5 at /<id>.
        for (const QString& path : {QStringLiteral("/Scripting/Script%1"), QStringLiteral("/%1")}) {
            // Each candidate object path is tried in turn, and the first one that answers run
            // without an error means the script is running.
            const QDBusMessage run = QDBusMessage::createMethodCall(
                kKWinService, path.arg(id.value()), QStringLiteral("org.kde.kwin.Script"), QStringLiteral("run"));
            if (bus_.call(run).type() == QDBusMessage::ReplyMessage)
                return {};
        }
        // Neither path ran the script, so the loaded script is unloaded before giving up.
        CallScripting(QStringLiteral("unloadScript"), {pluginName_});
        return QStringLiteral("KWin did not run the script that reports the active window.");
    }

    // Makes a blocking call to org.kde.kwin.Scripting at /Scripting and returns the reply whether
    // or not it is an error.
    QDBusMessage CallScripting(const QString& method, const QVariantList& arguments)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(kKWinService, QStringLiteral("/Scripting"),
                                                           QStringLiteral("org.kde.kwin.Scripting"), method);
        call.setArguments(arguments);
        return bus_.call(call);
    }

    QDBusConnection bus_;
    QString pluginName_;
    std::unique_ptr<KWinCallback> callback_;
    QTemporaryFile script_;
    QString reason_;
    ForegroundProgram current_;
    // Keyed by KWin's internalId as text, which is the value WindowRemoved sends back.
    std::map<QString, ForegroundProgram> windows_;
};

// The pid arrives as a string, and a string that is not a number converts to 0.
ForegroundProgram ProgramOfWindow(const QString& pid, const QString& resourceClass, const QString& caption)
{
    ForegroundProgram program = ProgramOfProcess(pid.toInt());
    program.appId = resourceClass;
    program.title = caption;
    return program;
}

// The sender's unique name is compared with KWin's owner recorded in Start. Any other caller gets
// an AccessDenied error reply, and nothing changes.
bool KWinCallback::IsFromKWin()
{
    if (message().service() == kwinOwner_)
        return true;
    sendErrorReply(QDBusError::AccessDenied, QStringLiteral("Only KWin reports the active window."));
    return false;
}

// The script sends pid "0" and empty texts when no window is active; that case maps to an empty
// program instead of one looked up for pid 0.
void KWinCallback::Activated(const QString& pid, const QString& resourceClass, const QString& caption)
{
    if (IsFromKWin())
        watch_.Activate(resourceClass.isEmpty() && pid == QStringLiteral("0")
                            ? ForegroundProgram{}
                            : ProgramOfWindow(pid, resourceClass, caption));
}

void KWinCallback::WindowAdded(const QString& id, const QString& pid, const QString& resourceClass,
                               const QString& caption)
{
    // Only normal windows reach this slot, because the script filters out the rest.
    if (IsFromKWin())
        watch_.AddWindow(id, ProgramOfWindow(pid, resourceClass, caption));
}

// Ids that were never added, such as those of windows that are not normal, erase nothing.
void KWinCallback::WindowRemoved(const QString& id)
{
    if (IsFromKWin())
        watch_.RemoveWindow(id);
}

} // namespace

// Returned even when Start failed; IsAvailable and UnavailableReason report the failure.
std::unique_ptr<ForegroundWatch> CreateKWinForegroundWatch(QObject* parent)
{
    return std::make_unique<KWinForegroundWatch>(parent);
}

#include "KWinForegroundWatch.moc"
