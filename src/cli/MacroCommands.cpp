#include "CliError.h"
#include "CliSupport.h"
#include "Commands.h"
#include "RecordPrinter.h"

#include "dialogs/MacroStore.h"

#include <iostream>

namespace {

constexpr std::string_view Usage = "macros list | macros show N";

// The macro file as it stands, without the repair the program makes; a missing file holds none.
MacroImage ReadMacros(const CliOptions& options)
{
    const std::filesystem::path path = MacroFileName(CliFolders(options).UserData);
    MacroImage image{};
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return image;
    if (const auto problem = ReadMacroFile(path, image))
        throw CliError("invalid macro file: " + *problem);
    return image;
}

std::string Label(const ButtonRecord& macro) { return ToUtf8(macro.Label.Get().substr(0, MaxMacroNameUnits)); }

} // namespace

int RunMacrosCommand(const CliOptions& options, const CommandArgs& args)
{
    if (args.size() == 1 && args[0] == "list") {
        const MacroImage image = ReadMacros(options);
        for (int i = 0; i < image.Count.Get(); ++i)
            std::cout << i << ": " << Label(image.Records[i]) << " (" << int(image.Records[i].Action.EventCount)
                      << " events)\n";
        return 0;
    }
    if (args.size() == 2 && args[0] == "show") {
        const MacroImage image = ReadMacros(options);
        if (image.Count.Get() == 0)
            throw CliError("there are no macros");
        const int index = ParseIndexArgument(args[1], 0, image.Count.Get() - 1, "macro number");
        PrintButtonRecord(std::cout, "", image.Records[index]);
        return 0;
    }
    throw CliError("usage: quilbra-mousectl " + std::string(Usage), 2);
}
