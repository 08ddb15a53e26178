/*
 * A ForegroundWatch that tests drive by hand: the overrides return the public fields available,
 * current and running, and Bring sets the current program and emits Changed. ProgramAt builds a
 * program with only a pid (4242 unless given) and an executable path.
 */
#pragma once

#include "platform/ForegroundWatch.h"

#include <vector>

// A desktop the test drives: it brings programs to the front by hand.
class FakeForegroundWatch : public ForegroundWatch {
public:
    bool IsAvailable() const override { return available; }
    QString UnavailableReason() const override
    {
        return available ? QString() : QStringLiteral("no desktop in this test");
    }
    QString DesktopName() const override { return QStringLiteral("Test"); }
    ForegroundProgram Current() const override { return current; }
    std::vector<ForegroundProgram> RunningPrograms() const override { return running; }

    void Bring(const ForegroundProgram& program)
    {
        // current is set before the signal, so a handler that calls Current() sees the new
        // program.
        current = program;
        emit Changed(program);
    }

    bool available = true;
    ForegroundProgram current;
    std::vector<ForegroundProgram> running;
};

inline ForegroundProgram ProgramAt(const QString& executable, int pid = 4242)
{
    ForegroundProgram program;
    program.pid = pid;
    program.executablePath = executable;
    return program;
}
