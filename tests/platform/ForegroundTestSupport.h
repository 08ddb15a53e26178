#pragma once

#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>

// What the foreground watch's tests on real desktops share: the application, waiting on its event
// loop, and the programs whose windows they bring to the front.

inline QCoreApplication& ForegroundTestApp()
{
    static int argc = 1;
    static char name[] = "foreground-tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// Runs the event loop until done() holds, for at most patienceMs, looking every 20 ms at least.
// (processEvents with a time limit would spin instead of waiting.)
inline bool RunUntil(const std::function<bool()>& done, int patienceMs = 30000)
{
    const QDeadlineTimer patience(patienceMs);
    QTimer tick;
    tick.start(20);
    bool finished = false;
    while (!(finished = done()) && !patience.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return finished; // done() is asked once a round: it may act as well as look
}

// What a command prints, its standard output trimmed.
inline QString Output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

inline void StopProcess(QProcess& process)
{
    process.terminate();
    if (!process.waitForFinished(3000))
        process.kill();
    process.waitForFinished(3000);
}

// Copies of the test window, each under its own name (which becomes its window class and app id),
// ended with the test.
class TestPrograms {
public:
    ~TestPrograms()
    {
        for (auto& [name, program] : programs_)
            StopProcess(*program);
    }

    // Starts the copy named name with the arguments; returns the copy's path.
    QString Start(const QString& name, const QStringList& arguments = {})
    {
        const auto path = folder_ / name.toStdString();
        std::filesystem::copy_file(QUILBRA_FOREGROUND_TEST_WINDOW, path);
        auto& program = programs_[name];
        program = std::make_unique<QProcess>();
        program->start(QString::fromStdString(path.string()), arguments);
        program->waitForStarted(5000);
        return QString::fromStdString(path.string());
    }

    qint64 Pid(const QString& name) const { return programs_.at(name)->processId(); }

private:
    TempFolder folder_;
    std::map<QString, std::unique_ptr<QProcess>> programs_;
};
