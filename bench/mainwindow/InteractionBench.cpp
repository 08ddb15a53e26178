// What a user waits for in the main window, through its real widgets on the offscreen platform
// (quilbra-mouse started in this process with the virtual receiver on the default skins): each
// figure runs from the input to the moment the changed picture has been painted.
#include "app/Program.h"
#include "mainwindow/MainWindow.h"
#include "platform/PointerSettings.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>

#include <array>
#include <memory>

namespace {

constexpr int kPaintTimeoutMs = 2000;

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int Count() const { return paints_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints_;
        return false;
    }

private:
    int paints_ = 0;
};

// Delivers events until widget has painted; false after the time-out.
bool WaitForPaint(QWidget& widget, const std::function<void()>& input)
{
    const PaintCounter counter(widget);
    input();
    QElapsedTimer timer;
    timer.start();
    while (counter.Count() == 0 && timer.elapsed() < kPaintTimeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    return counter.Count() > 0;
}

QApplication& Application()
{
    static int argc = 1;
    static char name[] = "bench_interaction";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(argc, argv);
    return application;
}

class RunningProgram {
public:
    RunningProgram()
    {
        Application();
        StartupOptions options;
        options.programData = QUILBRA_PROGRAM_DATA;
        options.runtimeFolder = runtime_.path();
        options.showError = [](const QString&) {};
        options.pointerSettings = std::make_unique<NullPointerSettings>();
        program_ = std::make_unique<Program>(
            std::vector<std::string>{"--config-dir", user_.path().toStdString(), "--virtual-receiver"},
            std::move(options));
        started_ = program_->Start() == Program::kRunMessageLoop && program_->Window()->isVisible();
        QCoreApplication::processEvents();
    }

    bool Started() const { return started_; }
    MainWindow& Window() { return *program_->Window(); }
    Skin& Frame() { return *Window().FrameSkin(); }

    // A click on a control of a skin as the picture widget hands it over: move, press, release.
    static void Click(Skin& skin, std::string_view control)
    {
        const SkinPoint at = skin.FindButton(control)->MainArea.Rect.CenterPoint();
        skin.HandleMouse(at.x, at.y, true, false);
        skin.HandleMouse(at.x, at.y, true, true);
        skin.HandleMouse(at.x, at.y, true, false);
    }

    bool ShowPage(PageIndex page)
    {
        Skin& skin = *Window().ShowPageSkin(page);
        return WaitForPaint(*skin.Image(), [this, page] { Click(Frame(), PageTab(page)); });
    }

private:
    QTemporaryDir user_;
    QTemporaryDir runtime_;
    std::unique_ptr<Program> program_;
    bool started_ = false;
};

void RequirePaint(benchmark::State& state, bool painted)
{
    if (!painted)
        state.SkipWithError("the window did not paint");
}

// A profile button of the frame: the window shows the other profile (the pages refresh; on the
// default skins the frame's buttons are what changes on screen).
void BM_ProfileButtonClick(benchmark::State& state)
{
    RunningProgram run;
    if (!run.Started())
        return state.SkipWithError("quilbra-mouse did not start");
    int profile = 0;
    for (auto _ : state) {
        profile = 1 - profile;
        RequirePaint(state, WaitForPaint(*run.Frame().Image(), [&] {
                         run.Click(run.Frame(), CommonControls::Profiles[static_cast<std::size_t>(profile)]);
                     }));
    }
}

// A tab of the frame, every page having been shown once.
void BM_PageSwitch(benchmark::State& state)
{
    RunningProgram run;
    if (!run.Started())
        return state.SkipWithError("quilbra-mouse did not start");
    for (PageIndex page : kAllPages)
        run.ShowPage(page);
    std::size_t next = 0;
    for (auto _ : state)
        RequirePaint(state, run.ShowPage(kAllPages[next++ % kAllPages.size()]));
}

// The first time a page is shown its skin is made: that click costs more than later ones. (The
// button page is made as the window first shows.)
void BM_FirstShowOfPage(benchmark::State& state)
{
    const PageIndex page = static_cast<PageIndex>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<RunningProgram>();
        if (!run->Started())
            return state.SkipWithError("quilbra-mouse did not start");
        state.ResumeTiming();
        RequirePaint(state, run->ShowPage(page));
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
}

// An item of the language menu: every caption of the window in the other language.
void BM_LanguageSwitch(benchmark::State& state)
{
    RunningProgram run;
    if (!run.Started())
        return state.SkipWithError("quilbra-mouse did not start");
    const QList<QAction*> languages = run.Window().LanguageMenu().actions();
    std::size_t next = 0;
    for (auto _ : state) {
        QAction* item = languages[static_cast<qsizetype>(next++ % static_cast<std::size_t>(languages.size()))];
        RequirePaint(state, WaitForPaint(*run.Frame().Image(), [item] { item->trigger(); }));
    }
}

// Hidden to the tray (its pictures let go), then the tray's "Config": to the painted page.
void BM_ReopenFromTray(benchmark::State& state)
{
    RunningProgram run;
    if (!run.Started())
        return state.SkipWithError("quilbra-mouse did not start");
    MainWindow& form = run.Window();
    const Skin* buttons = form.BuiltPageSkin(PageIndex::Buttons);
    if (!buttons)
        return state.SkipWithError("the button page was not made at start-up");
    QWidget& page = *buttons->Image();
    for (auto _ : state) {
        state.PauseTiming();
        form.hide();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        RequirePaint(state, WaitForPaint(page, [&form] { form.OpenWindow(); }));
    }
}

BENCHMARK(BM_ProfileButtonClick)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_PageSwitch)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_LanguageSwitch)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_ReopenFromTray)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FirstShowOfPage)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->ArgName("page")
    ->Arg(static_cast<int>(PageIndex::Home))
    ->Arg(static_cast<int>(PageIndex::Advanced))
    ->Arg(static_cast<int>(PageIndex::Cpi));

} // namespace
