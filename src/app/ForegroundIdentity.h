#pragma once

#include "platform/ForegroundWatch.h"
#include "profiles/GameMatch.h"

// The program in front as the matching compares it.
inline ProgramIdentity IdentityOf(const ForegroundProgram& program)
{
    return {program.executablePath.toStdString(), program.windowsExecutable.toStdString(), program.appId.toStdString()};
}
