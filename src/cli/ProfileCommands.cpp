/*
 * Implements `profiles reset [N|all]`, which writes factory profiles to the working files, and
 * three forms of `profile`. `profile select N` asks a running window to switch profiles, `profile
 * show FILE` checks a profile file and prints its fields, and `profile game` is passed on to
 * RunProfileGameCommand.
 */
#include "CliError.h"
#include "CliSupport.h"
#include "Commands.h"
#include "RecordPrinter.h"
#include "RunningProgram.h"

#include "profiles/ProfileFiles.h"

#include <iostream>

namespace {

// Writes the factory profile of one slot or of all five to the working files.
int ResetCommand(const CliOptions& options, const CommandArgs& args)
{
    if (args.size() > 1)
        throw UsageError("profiles");
    // No argument means all. All becomes index -1 for ResetProfiles and SaveProfiles; otherwise,
    // for example, "3" becomes index 2.
    const bool all = args.empty() || args[0] == "all";
    const int index = all ? -1 : ParseIndexArgument(args[0], 1, 5, "profile number") - 1;
    const AppFolders folders = CliFolders(options);
    ProfileSet set;
    ResetProfiles(set, index);
    if (const std::vector<FileProblem> notSaved = SaveProfiles(set, folders.UserData, index); !notSaved.empty())
        throw CliError(FileProblemsLine(notSaved));
    // Runs only after a successful save and names the file of each slot that was reset.
    for (int j = 0; j < static_cast<int>(kProfileCount); ++j)
        if (all || j == index)
            std::cout << "reset " << ProfileFileName(folders.UserData, j).string() << '\n';
    return 0;
}

// The profile a running program shows and writes next; without one there is nothing to select.
int SelectCommand(const CliOptions& options, const std::string& number)
{
    // The number is checked before the program is looked for.
    const int profile = ParseIndexArgument(number, 1, 5, "profile number");
    const std::unique_ptr<RunningProgram> program = RunningProgram::Find(options);
    if (!program)
        throw CliError("quilbra-mouse is not running; `apply --profile " + std::to_string(profile)
                       + "` writes that profile to the receiver");
    program->SelectProfile(profile);
    std::cout << "selected profile " << profile << '\n';
    return 0;
}

} // namespace

int RunProfilesCommand(const CliOptions& options, const CommandArgs& args)
{
    if (args.empty() || args[0] != "reset")
        throw UsageError("profiles");
    return ResetCommand(options, CommandArgs(args.begin() + 1, args.end()));
}

int RunProfileCommand(const CliOptions& options, const CommandArgs& args)
{
    // select with one number is matched first, then game with any arguments; anything else must be
    // show with exactly one file.
    if (args.size() == 2 && args[0] == "select")
        return SelectCommand(options, args[1]);
    if (!args.empty() && args[0] == "game")
        return RunProfileGameCommand(options, CommandArgs(args.begin() + 1, args.end()));
    if (args.size() != 2 || args[0] != "show")
        throw UsageError("profile");
    ProfileRecord record;
    const ChecksummedFileCheck check = ReadProfileFile(args[1], record);
    // Any status but Good refuses to print, so a file with a bad checksum shows nothing.
    if (check.status != ChecksummedFileCheck::Good)
        throw CliError("invalid profile file: " + check.Describe());
    PrintProfileRecord(std::cout, record);
    return 0;
}
