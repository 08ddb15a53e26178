/*
 * Runs a private Xvfb display for the start-up benchmark and watches it through one XCB
 * connection. The constructor picks a free display number, starts the server, retries connecting
 * until it answers, points DISPLAY at it and starts a tray when trayer is installed. Watch must
 * run before WaitForWindow: it subscribes to the root window's child changes and drops events
 * already queued. WaitForWindow then polls that connection for map events and asks the server each
 * mapped window's width. Ready stays false when any step before the connection fails.
 */
#include "XScreen.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// Display numbers tried in order, inclusive: 30 candidates.
constexpr int kFirstDisplay = 91;
constexpr int kLastDisplay = 120;

// A number counts as free only when neither its socket under /tmp/.X11-unix nor its lock file
// exists; the first free one is returned as ":N", for example ":91" when nothing is there.
QString FreeDisplay()
{
    for (int n = kFirstDisplay; n <= kLastDisplay; ++n) {
        if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))
            && !QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            return QStringLiteral(":%1").arg(n);
    }
    // An empty name tells the constructor to give up before starting any process.
    return {};
}

} // namespace

XScreen::XScreen()
{
    display_ = FreeDisplay();
    // Returning here leaves connection_ null, so Ready reports false.
    if (display_.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        return;
    server_.start(QStringLiteral("Xvfb"),
                  {display_, QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x800x24"),
                   QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    const QByteArray name = display_.toLocal8Bit();
    // The server needs time to create its socket, so connecting is retried every 50 ms, at most
    // 100 times (about 5 seconds).
    for (int attempt = 0; attempt < 100 && !connection_; ++attempt) {
        QThread::msleep(50);
        xcb_connection_t* c = xcb_connect(name.constData(), nullptr);
        // xcb_connect hands back a connection object even on failure, and that object still has to
        // be released.
        if (xcb_connection_has_error(c))
            xcb_disconnect(c);
        else
            connection_ = c;
    }
    if (!connection_)
        return;
    // The root of the first screen; Watch subscribes to its children.
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    // Overwriting DISPLAY makes every program started later by this process, the tray included,
    // open its windows on this screen.
    setenv("DISPLAY", name.constData(), 1);
    if (!QStandardPaths::findExecutable(QStringLiteral("trayer")).isEmpty()) {
        tray_.start(QStringLiteral("trayer"),
                    {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                     QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("pixel"),
                     QStringLiteral("--width"), QStringLiteral("64"), QStringLiteral("--heighttype"),
                     QStringLiteral("pixel"), QStringLiteral("--height"), QStringLiteral("24")});
        // The pause after start only helps once the tray process is actually running.
        tray_.waitForStarted();
        // Let the tray claim its selection before programs look for it.
        QThread::msleep(500);
    }
}

XScreen::~XScreen()
{
    // Our client connection is dropped before the server it talks to is terminated.
    if (connection_)
        xcb_disconnect(connection_);
    // The tray goes first, while its server still runs; each process gets up to 2 seconds to end.
    for (QProcess* p : {&tray_, &server_}) {
        p->terminate();
        p->waitForFinished(2000);
    }
}

void XScreen::Watch()
{
    // Substructure notification on the root reports the mapping of its direct children, which are
    // the top-level windows.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
    // Draining what is already queued keeps earlier maps, such as the tray's, from satisfying the
    // next wait.
    while (xcb_generic_event_t* stale = xcb_poll_for_event(connection_))
        std::free(stale);
}

bool XScreen::IsWide(unsigned window, int minWidth)
{
    // A blocking round trip; the reply is null when the window is already gone, which counts as
    // not wide.
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr);
    const bool wide = g && g->width >= minWidth;
    std::free(g);
    return wide;
}

bool XScreen::WaitForWindow(int minWidth, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        // Non-blocking; when nothing is queued the loop sleeps 200 microseconds and checks the
        // deadline again.
        xcb_generic_event_t* event = xcb_poll_for_event(connection_);
        if (!event) {
            QThread::usleep(200);
            continue;
        }
        bool found = false;
        // The mask clears the bit that marks events delivered through SendEvent, so those still
        // compare equal to a map notification.
        if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY)
            found = IsWide(reinterpret_cast<xcb_map_notify_event_t*>(event)->window, minWidth);
        std::free(event);
        if (found)
            return true;
    }
    return false;
}
