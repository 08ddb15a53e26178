/*
 * Sets up each test's own copy of the program data and starts quilbra-mouse inside the test
 * process, with the fixture's folders and test doubles. It then lets Qt's event loop run until the
 * start-up work is done. Start builds the command line with the fixture's options first. It hands
 * the one-use pointer settings and foreground watch to the program, so each applies only to the
 * next start. StartRunning keeps the program in program_ and checks that it reached the message
 * loop. A global test environment creates the single QApplication before any test and destroys it
 * after all of them.
 */
#include "ProgramFixture.h"

#include <QApplication>
#include <QElapsedTimer>

#include <fstream>
#include <sstream>

namespace {

// Copies the skins folder with all its contents, then each loose file only where the source has
// it, so a missing icon or config-set.ini is not an error.
void CopyFolder(const std::filesystem::path& from, const std::filesystem::path& to)
{
    namespace fs = std::filesystem;
    fs::copy(from / "skins", to / "skins", fs::copy_options::recursive);
    for (const char* file : {"Icon.ico", "IconUnplug.ico", "config-set.ini"}) {
        if (fs::exists(from / file))
            fs::copy_file(from / file, to / file);
    }
}

} // namespace

ProgramFixture::ProgramFixture()
{
    // Each fixture copies into its own temporary folder, so a test may delete or rewrite skins
    // without touching the source data or other tests.
    CopyFolder(QUILBRA_PROGRAM_DATA, ProgramData());
}

std::unique_ptr<Program> ProgramFixture::Start(std::vector<std::string> words, bool virtualReceiver)
{
    // Our options come before the test's words: words {"Hide"} give --config-dir <user folder>
    // --virtual-receiver Hide.
    std::vector<std::string> arguments = {"--config-dir", UserFolder().string()};
    if (virtualReceiver)
        arguments.push_back("--virtual-receiver");
    arguments.insert(arguments.end(), words.begin(), words.end());

    StartupOptions options;
    options.programData = ProgramData();
    options.runtimeFolder = RuntimeFolder();
    options.instanceCheck.debug = &std::clog;
    // Errors are collected instead of shown, so tests can check errors_. The lambda holds this, so
    // the fixture has to outlive the program.
    options.showError = [this](const QString& message) { errors_.push_back(message); };
    // Moving from the members leaves them null, so a later Start without setting them again gets
    // NullPointerSettings and a null foreground watch.
    options.pointerSettings = pointerSettings_ ? std::move(pointerSettings_) : std::make_unique<NullPointerSettings>();
    options.busAddress = busAddress_;
    options.foregroundWatch = std::move(foregroundWatch_);
    return std::make_unique<Program>(std::move(arguments), std::move(options));
}

Program& ProgramFixture::StartRunning(std::vector<std::string> words)
{
    program_ = Start(std::move(words));
    EXPECT_EQ(program_->Start(), Program::kRunMessageLoop);
    EXPECT_TRUE(AwaitStartupWork(*program_));
    return *program_;
}

void ProgramFixture::ProcessEvents(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    // Handles events in slices of at most 5 ms until the time is spent, so events posted meanwhile
    // run too; it always waits the full time, even with nothing queued.
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

bool ProgramFixture::AwaitStartupWork(const Program& program)
{
    // Ready once the link has no receiver arrival pending and the program has a switcher; the
    // result is returned so callers can assert it.
    return ProcessEventsUntil([&program] { return !program.Link()->ArrivalPending() && program.Switcher(); });
}

void ProgramFixture::Click(Skin& skin, std::string_view control)
{
    const SkinControl* button = skin.FindButton(control);
    // ASSERT in a void function returns from Click at once, so no mouse events go to a skin
    // without that control.
    ASSERT_NE(button, nullptr) << control;
    const SkinPoint at = button->MainArea.Rect.CenterPoint();
    // The last argument goes false, true, false at the centre of the control's main area: pointer
    // over it, button down, button up.
    skin.HandleMouse(at.x, at.y, true, false);
    skin.HandleMouse(at.x, at.y, true, true);
    skin.HandleMouse(at.x, at.y, true, false);
}

std::string ReadFile(const std::filesystem::path& path)
{
    // Binary mode keeps line endings byte for byte in both ReadFile and WriteFile.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    // Creates missing parent folders, so a test can write into a fresh user folder.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

namespace {

// Widgets need one application object for the whole test program.
class QtApplication : public ::testing::Environment {
public:
    void SetUp() override
    {
        // Static because QApplication keeps using argc and argv for as long as it exists.
        static int argc = 1;
        static char name[] = "mainwindow_tests";
        static char* argv[] = {name, nullptr};
        application_ = std::make_unique<QApplication>(argc, argv);
        // Closing or hiding the main window must not quit the application between tests.
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void TearDown() override { application_.reset(); }

private:
    std::unique_ptr<QApplication> application_;
};

// Registered during static initialisation, so the application exists before the first test; Google
// Test takes ownership of the environment.
[[maybe_unused]] const auto* const kQtApplication = ::testing::AddGlobalTestEnvironment(new QtApplication);

} // namespace
