#pragma once

#include "platform/ForegroundWatch.h"

// The program a process runs: its pid, the target of /proc/PID/exe and, under Wine or Proton, the
// Windows executable on its command line. What cannot be read (a process of another user, one
// that has ended) stays empty.
ForegroundProgram ProgramOfProcess(int pid);

// Whether two reports name the same program, whatever window of it is in front.
bool IsSameProgram(const ForegroundProgram& a, const ForegroundProgram& b);

// Adds the program to a list of running programs, unless it is empty or listed already (for
// another of its windows).
void AddRunningProgram(std::vector<ForegroundProgram>& programs, ForegroundProgram program);
