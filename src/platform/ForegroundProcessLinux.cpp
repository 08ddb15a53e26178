/*
 * Describes a process from /proc: its executable link target and, through its command line, the
 * Windows executable it runs. Programs compare on pid, paths and app id but not the title, so the
 * windows of one process merge into one list entry.
 */
#include "platform/ForegroundProcess.h"

#include "platform/WindowsExecutable.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

ForegroundProgram ProgramOfProcess(int pid)
{
    ForegroundProgram program;
    program.pid = pid;
    // A pid of 0 or less gets no /proc lookup and keeps only the pid.
    if (pid <= 0)
        return program;
    const QString folder = QStringLiteral("/proc/%1/").arg(pid);
    program.executablePath = QFileInfo(folder + QStringLiteral("exe")).symLinkTarget();
    QFile commandLine(folder + QStringLiteral("cmdline"));
    if (commandLine.open(QIODevice::ReadOnly)) {
        // cmdline separates its arguments with NUL bytes, so it is passed on as a sized view that
        // keeps them.
        const QByteArray bytes = commandLine.readAll();
        program.windowsExecutable = QString::fromStdString(WindowsExecutableOnCommandLine(
            program.executablePath.toStdString(), std::string_view(bytes.constData(), bytes.size())));
    }
    return program;
}

bool IsSameProgram(const ForegroundProgram& a, const ForegroundProgram& b)
{
    return a.pid == b.pid && a.executablePath == b.executablePath && a.windowsExecutable == b.windowsExecutable
           && a.appId == b.appId;
}

void AddRunningProgram(std::vector<ForegroundProgram>& programs, ForegroundProgram program)
{
    const auto same = [&program](const ForegroundProgram& known) { return IsSameProgram(known, program); };
    if (!program.IsEmpty() && std::none_of(programs.begin(), programs.end(), same))
        programs.push_back(std::move(program));
}
