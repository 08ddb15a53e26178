#include "app/StartWithoutDisplay.h"

#include "app/CommandLine.h"
#include "app/InstanceCheck.h"
#include "i18n/FileVersion.h"
#include "platform/SingleInstance.h"

#include <QCoreApplication>

#include <iostream>

std::optional<int> StartWithoutDisplay(int& argc, char** argv, const std::vector<std::string>& arguments)
{
    CommandLine line;
    try {
        line = ParseCommandLine(arguments);
    } catch (const CommandLineError&) {
        return std::nullopt; // the program reports it as it reports every start-up error
    }
    if (line.help) {
        std::cout << kProgramHelp;
        return 0;
    }
    if (line.version) {
        std::cout << "quilbra-mouse " << ProgramVersion() << '\n';
        return 0;
    }
    if (!line.destroyMode && !SingleInstance().IsClaimedElsewhere())
        return std::nullopt;
    const QCoreApplication core(argc, argv);
    SingleInstance instance;
    if (RunInstanceCheck(line, instance) == StartDecision::Stop)
        return 0;
    // The other instance ended in the meantime: this one starts, and claims the instance anew.
    return std::nullopt;
}
