/*
 * Tracks which program is in front on an X11 display and lists the programs behind the window
 * manager's client list. XcbDesktop keeps a private xcb connection and subscribes to property
 * changes on the root window. When its socket notifier fires, it drains the event queue and calls
 * back whenever _NET_ACTIVE_WINDOW changed. X11ForegroundWatch passes its Update as that callback:
 * it re-reads the active window, builds a ForegroundProgram from that window's properties and
 * emits Changed only when the program differs from the stored one. Queries made outside event
 * handling must be followed by ReadQueuedEventsLater, so that events arriving together with their
 * replies are still read.
 */
#include "platform/ForegroundBackends.h"
#include "platform/ForegroundProcess.h"

#include <QSocketNotifier>
#include <QSysInfo>
#include <QtDebug>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

// xcb allocates each reply with malloc, so std::free is its deleter; a failed request yields a
// null pointer, which is held as empty.
template <typename T>
using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

// One connection to the X server of our own, read on the Qt event loop: it reports changes of the
// root window's _NET_ACTIVE_WINDOW and answers questions about windows.
class XcbDesktop {
public:
    // xcb_connect hands back a connection object even when it fails, so connection_ is never null
    // and its error state is checked instead. On error, root_, the atoms and the notifier stay
    // unset, and IsConnected reports false.
    explicit XcbDesktop(std::function<void()> activeWindowChanged)
        : connection_(xcb_connect(nullptr, nullptr)), activeWindowChanged_(std::move(activeWindowChanged))
    {
        if (xcb_connection_has_error(connection_))
            return;
        // The first screen's root window, on which the active-window and client-list properties
        // are kept.
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        activeWindowAtom_ = Atom("_NET_ACTIVE_WINDOW");
        clientListAtom_ = Atom("_NET_CLIENT_LIST");
        pidAtom_ = Atom("_NET_WM_PID");
        nameAtom_ = Atom("_NET_WM_NAME");
        utf8Atom_ = Atom("UTF8_STRING");
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        // Asks for PropertyNotify events on the root window, which is how changes of
        // _NET_ACTIVE_WINDOW reach ReadEvents. The flush sends the request before any event is
        // awaited.
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &events);
        xcb_flush(connection_);
        notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection_), QSocketNotifier::Read);
        // The notifier is the connection's context object, so the slot disappears with it.
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { ReadEvents(); });
    }
    ~XcbDesktop()
    {
        // Destroyed before the disconnect, so the notifier no longer watches the descriptor once
        // it is closed.
        notifier_.reset();
        xcb_disconnect(connection_);
    }
    XcbDesktop(const XcbDesktop&) = delete;
    XcbDesktop& operator=(const XcbDesktop&) = delete;

    bool IsConnected() const { return !xcb_connection_has_error(connection_); }

    // Reads a single window id. The result is XCB_WINDOW_NONE when the property is absent,
    // malformed or holds only none.
    xcb_window_t ActiveWindow()
    {
        const auto windows = WindowList(root_, activeWindowAtom_, 1);
        return windows.empty() ? xcb_window_t{XCB_WINDOW_NONE} : windows.front();
    }

    // Reads at most kMaxClients ids; any beyond that are not read.
    std::vector<xcb_window_t> ClientWindows() { return WindowList(root_, clientListAtom_, kMaxClients); }

    // The pid is used only when the window is local and _NET_WM_PID is exactly four bytes;
    // otherwise 0 is passed to ProgramOfProcess. The UTF-8 _NET_WM_NAME gives the title, and the
    // legacy WM_NAME is used when that is empty or absent.
    ForegroundProgram ProgramOfWindow(xcb_window_t window)
    {
        const auto pid = Property(window, pidAtom_, XCB_ATOM_CARDINAL, 1);
        const bool local = IsLocal(Property(window, XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING, kMaxText));
        ForegroundProgram program =
            ProgramOfProcess(local && pid.size() == 4 ? *reinterpret_cast<const uint32_t*>(pid.data()) : 0);
        program.appId = WindowClass(window);
        program.title = QString::fromUtf8(Property(window, nameAtom_, utf8Atom_, kMaxText));
        if (program.title.isEmpty())
            program.title = QString::fromLocal8Bit(Property(window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, kMaxText));
        return program;
    }

    // Requests made outside an event may have queued events behind their replies, which the
    // socket will not announce again.
    void ReadQueuedEventsLater()
    {
        // Queued, so the drain runs on the event loop after the current caller has returned, not
        // inside it.
        QMetaObject::invokeMethod(
            notifier_.get(), [this] { ReadEvents(); }, Qt::QueuedConnection);
    }

private:
    static constexpr uint32_t kMaxClients = 4096;
    static constexpr uint32_t kMaxText = 1024; // in 32-bit units, as X counts

    // Blocks until the server replies, and returns XCB_ATOM_NONE when interning fails.
    xcb_atom_t Atom(const char* name)
    {
        const XcbReply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, std::strlen(name), name), nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    // Returns the raw bytes of up to length 32-bit units. It returns empty when the request fails
    // or the reply's type differs from the one asked for, which also covers an absent property,
    // whose type comes back as none.
    QByteArray Property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, uint32_t length)
    {
        const XcbReply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(connection_, xcb_get_property(connection_, 0, window, property, type, 0, length),
                                   nullptr),
            &std::free);
        if (!reply || reply->type != type)
            return {};
        return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                          xcb_get_property_value_length(reply.get()));
    }

    // Reinterprets the bytes as window ids and drops any trailing partial id; for example, 10
    // bytes yield 2 ids. Entries equal to XCB_WINDOW_NONE are then removed.
    std::vector<xcb_window_t> WindowList(xcb_window_t window, xcb_atom_t property, uint32_t length)
    {
        const QByteArray bytes = Property(window, property, XCB_ATOM_WINDOW, length);
        std::vector<xcb_window_t> windows(bytes.size() / sizeof(xcb_window_t));
        if (!windows.empty())
            std::memcpy(windows.data(), bytes.constData(), windows.size() * sizeof(xcb_window_t));
        std::erase(windows, XCB_WINDOW_NONE);
        return windows;
    }

    // A window of a program on another machine (ssh -X) has a pid of that machine's.
    static bool IsLocal(const QByteArray& clientMachine)
    {
        // An absent WM_CLIENT_MACHINE counts as local.
        return clientMachine.isEmpty() || clientMachine == QSysInfo::machineHostName().toLocal8Bit();
    }

    // WM_CLASS holds the instance and the class name, each ended by a NUL; the class names the
    // program.
    QString WindowClass(xcb_window_t window)
    {
        const QList<QByteArray> names = Property(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, kMaxText).split('\0');
        // The instance name is used when there is only one name or the class is empty, and an
        // absent property gives an empty string. For example, "xterm\0XTerm\0" splits into xterm,
        // XTerm and an empty tail, giving XTerm.
        return QString::fromLocal8Bit(names.size() > 1 && !names[1].isEmpty() ? names[1] : names[0]);
    }

    // Drains every queued event, then calls the callback once for each batch that held an
    // active-window change. The callback makes requests whose replies can bring more events into
    // the queue, and the socket will not announce those again, so the loop repeats until a drain
    // finds no change.
    void ReadEvents()
    {
        bool changed = true;
        while (changed) {
            changed = false;
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                changed |= IsActiveWindowChange(event);
                std::free(event);
            }
            if (changed)
                activeWindowChanged_();
        }
        // Once the connection is broken, its descriptor would keep waking the notifier, so the
        // notifier is switched off.
        if (!IsConnected()) {
            qWarning("The connection to the X server was lost; the program in front is no longer followed.");
            notifier_->setEnabled(false);
        }
    }

    bool IsActiveWindowChange(const xcb_generic_event_t* event) const
    {
        // The top bit marks events sent by another client; masking it off lets those
        // PropertyNotify events count as well.
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        return property->window == root_ && property->atom == activeWindowAtom_;
    }

    xcb_connection_t* connection_;
    std::function<void()> activeWindowChanged_;
    std::unique_ptr<QSocketNotifier> notifier_;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_atom_t activeWindowAtom_ = XCB_ATOM_NONE;
    xcb_atom_t clientListAtom_ = XCB_ATOM_NONE;
    xcb_atom_t pidAtom_ = XCB_ATOM_NONE;
    xcb_atom_t nameAtom_ = XCB_ATOM_NONE;
    xcb_atom_t utf8Atom_ = XCB_ATOM_NONE;
};

// Follows the window manager's _NET_ACTIVE_WINDOW (EWMH), which every X11 window manager in use
// keeps, and XWayland's window manager for X clients.
class X11ForegroundWatch final : public ForegroundWatch {
public:
    // The callback runs Update. current_ is filled at once, so Current is right before the first
    // change arrives.
    explicit X11ForegroundWatch(QObject* parent) : ForegroundWatch(parent), desktop_([this] { Update(); })
    {
        if (desktop_.IsConnected())
            current_ = ProgramInFront();
    }

    bool IsAvailable() const override { return desktop_.IsConnected(); }
    QString UnavailableReason() const override
    {
        // Shows the DISPLAY variable's value, which is empty when the variable is unset.
        return IsAvailable()
                   ? QString()
                   : QStringLiteral("The X display %1 cannot be reached.").arg(qEnvironmentVariable("DISPLAY"));
    }
    QString DesktopName() const override { return QStringLiteral("X11"); }
    ForegroundProgram Current() const override { return current_; }

    // desktop_ is mutable so that this const method can make requests. Those requests can queue
    // events, which is why a later drain is scheduled.
    std::vector<ForegroundProgram> RunningPrograms() const override
    {
        std::vector<ForegroundProgram> programs;
        if (!IsAvailable())
            return programs;
        for (const xcb_window_t window : desktop_.ClientWindows())
            AddRunningProgram(programs, desktop_.ProgramOfWindow(window));
        desktop_.ReadQueuedEventsLater();
        return programs;
    }

private:
    // An empty ForegroundProgram stands for no active window.
    ForegroundProgram ProgramInFront()
    {
        const xcb_window_t window = desktop_.ActiveWindow();
        return window == XCB_WINDOW_NONE ? ForegroundProgram{} : desktop_.ProgramOfWindow(window);
    }

    // current_ is replaced even when IsSameProgram judges the two the same. Current therefore
    // returns the newest details, while Changed is emitted only on a difference.
    void Update()
    {
        ForegroundProgram program = ProgramInFront();
        const bool changed = !IsSameProgram(program, current_);
        current_ = std::move(program);
        if (changed)
            emit Changed(current_);
    }

    mutable XcbDesktop desktop_;
    ForegroundProgram current_;
};

} // namespace

std::unique_ptr<ForegroundWatch> CreateX11ForegroundWatch(QObject* parent)
{
    return std::make_unique<X11ForegroundWatch>(parent);
}
