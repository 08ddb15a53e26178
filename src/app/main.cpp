/*
 * Starts quilbra-mouse. Requests that need no display end before any QApplication exists;
 * otherwise the application is built, Program starts, and the message loop runs only when Start
 * returns kRunMessageLoop.
 */
#include "app/Program.h"
#include "app/StartWithoutDisplay.h"
#include "platform/FontConfiguration.h"
#include "platform/Memory.h"
#include "platform/StartupTrace.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    TraceStartupPhase("main");
    // Copied before QApplication, which may remove the options it handles from argc and argv.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (const std::optional<int> exitCode = StartWithoutDisplay(argc, argv, arguments))
        return *exitCode;

    ReturnLargeBlocksWhenFreed();
    const FontConfigurationPreload fonts;
    QApplication application(argc, argv);
    TraceStartupPhase("application");
    SetApplicationIdentity();
    // The window hides to the tray; only Exit or a "Destroy" start end the program.
    application.setQuitOnLastWindowClosed(false);

    Program program(arguments);
    const int started = program.Start();
    return started == Program::kRunMessageLoop ? QApplication::exec() : started;
}
