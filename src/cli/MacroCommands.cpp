/*
 * `macros list` and `macros show N` read the macro library straight from the user folder, without
 * the repair the program makes. The list prints each index, label and event count, while show
 * prints every field of one record through PrintButtonRecord. An absent or empty library is only a
 * note for list but an error for show.
 */
#include "CliError.h"
#include "CliSupport.h"
#include "Commands.h"
#include "RecordPrinter.h"

#include "dialogs/MacroStore.h"

#include <iostream>

namespace {

// The macro file as it stands, without the repair the program makes; a missing file holds none.
MacroImage ReadMacros(const std::filesystem::path& path)
{
    MacroImage image{};
    std::error_code error;
    // An error while checking existence is treated as no file, which gives an empty image.
    if (!std::filesystem::exists(path, error))
        return image;
    if (const auto problem = ReadMacroFile(path, image))
        throw CliError("invalid macro file: " + *problem);
    return image;
}

std::string Label(const ButtonRecord& macro)
{
    // The label is cut to kMaxMacroNameUnits UTF-16 units before conversion.
    return ToUtf8(macro.Label.Get().substr(0, kMaxMacroNameUnits));
}

std::string EmptyLibraryText(const std::filesystem::path& path)
{
    std::error_code error;
    if (std::filesystem::exists(path, error))
        return "the macro library " + path.string() + " is empty";
    // The program writes the file, empty, when one of its macro dialogs first opens.
    return "no macros yet: " + path.string() + " does not exist";
}

} // namespace

int RunMacrosCommand(const CliOptions& options, const CommandArgs& args)
{
    const bool list = args.size() == 1 && args[0] == "list";
    const bool show = args.size() == 2 && args[0] == "show";
    if (!list && !show)
        throw UsageError("macros");
    const std::filesystem::path path = MacroFileName(CliFolders(options).UserData);
    // The number is parsed before the file is read, but its range can only be checked once the
    // count is known.
    const int index = show ? ParseNumberArgument(args[1], "macro number") : 0;
    const MacroImage image = ReadMacros(path);
    const int count = image.Count.Get();
    if (count == 0) {
        if (show)
            throw CliError(EmptyLibraryText(path));
        std::cerr << "quilbra-mousectl: " << EmptyLibraryText(path) << '\n';
        return 0;
    }
    if (show) {
        // Macro numbers are 0-based: a count of 3 allows 0..2.
        CheckIndexRange(index, 0, count - 1, "macro number");
        PrintButtonRecord(std::cout, "", image.Records[index]);
        return 0;
    }
    for (int i = 0; i < count; ++i)
        std::cout << i << ": " << Label(image.Records[i]) << " (" << int(image.Records[i].Action.EventCount)
                  << " events)\n";
    return 0;
}
