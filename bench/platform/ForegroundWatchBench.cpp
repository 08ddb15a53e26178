// The X11 foreground watch on Xvfb with openbox and two test windows: the time from asking the
// window manager to activate a window to the watch's report, and the processor time the watch
// takes while nothing changes.
#include "platform/ForegroundWatch.h"

#include "platform/ForegroundTestSupport.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <sys/resource.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

// The processor time of this whole process, user plus system, in seconds.
double ProcessorSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Xvfb, openbox and two copies of the test window, started once for every benchmark.
class BenchDesktop {
public:
    // Xvfb with -displayfd 1 writes its display number to standard output once it takes clients;
    // that line becomes DISPLAY, and with the Wayland and desktop variables removed and the xcb
    // platform set, Qt in this process uses that screen.
    BenchDesktop()
    {
        ForegroundTestApp();
        server_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                               QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        // Without the number within 10 s the constructor stops here, windows_ stays empty and
        // Ready() is false.
        if (!server_.waitForReadyRead(10000))
            return;
        qputenv("DISPLAY", ":" + server_.readLine().trimmed());
        qunsetenv("WAYLAND_DISPLAY");
        qunsetenv("XDG_CURRENT_DESKTOP");
        qputenv("QT_QPA_PLATFORM", "xcb");
        windowManager_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        connection_ = xcb_connect(nullptr, nullptr);
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        activeWindow_ = Atom("_NET_ACTIVE_WINDOW");
        // The check property appears on the root once openbox runs; the test windows start only
        // after it, so that it manages them and lists them in _NET_CLIENT_LIST.
        RunUntil([this] { return WindowManagerReady(); });
        programs_.Start(QStringLiteral("alpha"));
        programs_.Start(QStringLiteral("beta"));
        RunUntil([this] { return ClientWindows().size() >= 2; });
        windows_ = ClientWindows();
    }
    // Stops the window manager before the server it runs on.
    ~BenchDesktop()
    {
        if (connection_)
            xcb_disconnect(connection_);
        StopProcess(windowManager_);
        StopProcess(server_);
    }

    bool Ready() const { return windows_.size() >= 2; }
    // Wraps the index, so counting up alternates between the two windows; call it only when
    // Ready().
    xcb_window_t Window(std::size_t index) const { return windows_[index % windows_.size()]; }

    // Asks the window manager, as a pager would, to activate the window.
    void Activate(xcb_window_t window)
    {
        // An EWMH _NET_ACTIVE_WINDOW message, sent to the root with the substructure masks so that
        // the window manager receives it.
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = activeWindow_;
        message.data.data32[0] = 2; // from a pager
        xcb_send_event(connection_, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&message));
        // Flushes so the request leaves before the caller starts waiting for the report.
        xcb_flush(connection_);
    }

private:
    // Interns the name, creating the atom when it does not exist yet; 0 when there is no reply.
    xcb_atom_t Atom(const char* name)
    {
        auto* reply =
            xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, std::strlen(name), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : 0;
        std::free(reply);
        return atom;
    }

    // Reads a window list from a root property, at most 64 entries since the length asked for is
    // in 32-bit units; the value length comes in bytes, hence the division. Empty without a reply.
    std::vector<xcb_window_t> RootWindows(const char* property)
    {
        auto* reply = xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, root_, Atom(property), XCB_ATOM_WINDOW, 0, 64), nullptr);
        std::vector<xcb_window_t> windows;
        if (reply) {
            const auto* begin = static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
            windows.assign(begin, begin + xcb_get_property_value_length(reply) / sizeof(xcb_window_t));
        }
        std::free(reply);
        return windows;
    }
    std::vector<xcb_window_t> ClientWindows() { return RootWindows("_NET_CLIENT_LIST"); }
    bool WindowManagerReady() { return !RootWindows("_NET_SUPPORTING_WM_CHECK").empty(); }

    QProcess server_;
    QProcess windowManager_;
    TestPrograms programs_;
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_atom_t activeWindow_ = 0;
    std::vector<xcb_window_t> windows_;
};

BenchDesktop& Desktop()
{
    // One desktop for every benchmark in the process, started at the first call.
    static BenchDesktop desktop;
    return desktop;
}

// Manual time: each iteration runs from the activation request to the first non-empty report, or
// to the 2 s time-out when none comes.
void BM_ActivationToReport(benchmark::State& state)
{
    if (!Desktop().Ready()) {
        state.SkipWithError("Xvfb, openbox or the test windows did not start");
        return;
    }
    const auto watch = CreateForegroundWatch();
    int reports = 0;
    // Counts every report, empty ones too, so an activation reported first as an empty front and
    // then as the program adds 2.
    QObject::connect(watch.get(), &ForegroundWatch::Changed, [&reports] { ++reports; });
    std::size_t next = 0;
    for (auto _ : state) {
        QEventLoop loop;
        // openbox reports no window in front for a moment between two: wait for the program.
        const auto reported =
            QObject::connect(watch.get(), &ForegroundWatch::Changed, &loop, [&loop](const ForegroundProgram& program) {
                if (!program.IsEmpty())
                    loop.quit();
            });
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        QElapsedTimer elapsed;
        elapsed.start();
        // Alternating the windows makes each activation a change of the front window.
        Desktop().Activate(Desktop().Window(next++));
        loop.exec();
        state.SetIterationTime(elapsed.nsecsElapsed() / 1e9);
        QObject::disconnect(reported);
    }
    state.counters["reports_per_activation"] = static_cast<double>(reports) / state.iterations();
}
BENCHMARK(BM_ActivationToReport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

// The watch has nothing to do between changes: no timers, no polling.
void BM_IdleProcessorTime(benchmark::State& state)
{
    const auto watch = CreateForegroundWatch();
    for (auto _ : state) {
        const double before = ProcessorSeconds();
        QEventLoop loop;
        // Idles the event loop 5 s and records, in ms, the processor time the whole process used
        // in that span.
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
        state.counters["cpu_ms_per_5s"] = (ProcessorSeconds() - before) * 1000;
    }
}
BENCHMARK(BM_IdleProcessorTime)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
