#include "app/Program.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    SetApplicationIdentity();
    // The window hides to the tray; only Exit or a "Destroy" start end the program.
    application.setQuitOnLastWindowClosed(false);

    std::vector<std::string> arguments;
    const QStringList all = QCoreApplication::arguments();
    for (qsizetype i = 1; i < all.size(); ++i)
        arguments.push_back(all[i].toStdString());

    Program program(std::move(arguments));
    const int started = program.Start();
    return started == Program::RunMessageLoop ? QApplication::exec() : started;
}
