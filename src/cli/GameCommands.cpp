/*
 * Implements two commands: `profile N game`, which shows, ties or clears the program path of one
 * profile, and `watch`, which prints each program that comes to the front with the profile it
 * would select. Both start from LoadStoredProfiles, which reads the settings and the five profiles
 * from the user folder. A tie is saved through TieGameAndSave, and only after that is a running
 * window asked to reload. The watch needs the Qt application, a ForegroundWatch and a local event
 * loop, which a signal handler or a timer ends through the file-scope watchLoop pointer.
 */
#include "CliError.h"
#include "CliSupport.h"
#include "Commands.h"
#include "RunningProgram.h"

#include "app/ForegroundIdentity.h"
#include "platform/ForegroundWatch.h"
#include "profiles/GameMatch.h"
#include "profiles/GameTie.h"
#include "profiles/IniValues.h"
#include "profiles/ProfileFiles.h"
#include "profiles/Utf8Text.h"

#include <QEventLoop>
#include <QTimer>

#include <csignal>
#include <iostream>

namespace {

// Settings and profiles are loaded together so that a tie can save both and a watch can match
// against both.
struct StoredProfiles {
    AppFolders folders;
    AppSettings settings;
    ProfileSet profiles;
};

// The settings and the five profiles as the window would load them; files that cannot be used
// are named on standard error.
StoredProfiles LoadStoredProfiles(const CliOptions& options)
{
    StoredProfiles stored;
    stored.folders = CliFolders(options);
    try {
        stored.settings = LoadSettings(stored.folders);
        // A profile file that cannot be used is reported but does not stop the command; only a
        // settings conversion error ends it, with the settings file path added for context.
        for (const FileProblem& problem : LoadProfiles(stored.profiles, stored.settings, stored.folders.UserData, -1))
            std::cerr << "quilbra-mousectl: " << FileProblemsLine({problem}) << '\n';
    } catch (const IniConversionError& error) {
        throw CliError((stored.folders.UserData / kSettingsFileName).string() + ": " + error.what());
    }
    return stored;
}

// The number is 1-based and is used as index number-1, so callers must have checked it is 1..5. An
// empty path prints as "no program".
void PrintTie(int number, const ProfileSet& profiles)
{
    const std::string path = ToUtf8(profiles.Profiles[static_cast<std::size_t>(number - 1)].GameExePath.Get());
    std::cout << "profile " << number << ": " << (path.empty() ? "no program" : path) << '\n';
}

// The running window shows and matches the new path at once.
void TellRunningProgram(const CliOptions& options)
{
    if (const std::unique_ptr<RunningProgram> program = RunningProgram::Find(options))
        program->ReloadProfiles();
}

// The checks run in order: a kept file refuses before anything is written, then TooLong, then
// files that failed to save. The running window is told only once the save has succeeded.
int TieCommand(const CliOptions& options, int number, const std::string& path)
{
    StoredProfiles stored = LoadStoredProfiles(options);
    // Its file is kept unread: saving now would replace the user's profile with factory values.
    if (stored.profiles.FileKept[static_cast<std::size_t>(number - 1)])
        throw CliError("profile " + std::to_string(number) + "'s file cannot be read; nothing was changed");
    const TieOutcome outcome =
        TieGameAndSave(stored.profiles, stored.settings, stored.folders.UserData, number - 1, path);
    if (outcome.result == TieResult::TooLong)
        throw CliError("the path is longer than a profile holds (" + std::to_string(kMaxGamePathUnits)
                       + " UTF-16 units); nothing was changed");
    if (!outcome.notSaved.empty())
        throw CliError(FileProblemsLine(outcome.notSaved));
    PrintTie(number, stored.profiles);
    // The note goes to standard error so that standard output keeps only the tie record.
    if (outcome.switchingTurnedOn)
        std::cerr << "quilbra-mousectl: profiles now follow the program in front (GameSwitching=1 in "
                  << (stored.folders.UserData / kSettingsFileName).string() << ")\n";
    TellRunningProgram(options);
    return 0;
}

// The executable path is preferred, with the app id as a fallback; a Windows executable, when
// known, is added in parentheses.
std::string Describe(const ForegroundProgram& program)
{
    if (program.IsEmpty())
        return "no window";
    std::string text = program.executablePath.isEmpty() ? "app id " + program.appId.toStdString()
                                                        : program.executablePath.toStdString();
    if (!program.windowsExecutable.isEmpty())
        text += " (" + program.windowsExecutable.toStdString() + ")";
    return text;
}

// A match is a 0-based index. No match falls back to CurrentProfile, also stored 0-based. For
// example, CurrentProfile 2 with no match gives "profile 3 (the user's own)", and match 0 gives
// "profile 1".
std::string WouldSelect(const ForegroundProgram& program, const StoredProfiles& stored)
{
    const int match = MatchGameProfile(GamePaths(stored.profiles), IdentityOf(program));
    if (match < 0)
        return "profile " + std::to_string(stored.settings.CurrentProfile + 1) + " (the user's own)";
    std::string text = "profile " + std::to_string(match + 1);
    return stored.settings.GameSwitching ? text : text + " (but GameSwitching is off)";
}

// Set only while loop.exec runs, so that the signal handler can find the loop to end.
QEventLoop* watchLoop = nullptr;

// The quit is queued rather than called, so the loop ends when it next processes events rather
// than inside the handler.
void EndWatch(int)
{
    if (watchLoop)
        QMetaObject::invokeMethod(watchLoop, &QEventLoop::quit, Qt::QueuedConnection);
}

} // namespace

// Takes NUMBER [PATH|--clear]. A single argument prints the tie, and --clear becomes an empty path
// that unties the profile. A literal empty argument is refused, so clearing must be spelled out.
int RunProfileGameCommand(const CliOptions& options, const CommandArgs& args)
{
    if (args.empty() || args.size() > 2)
        throw UsageError("profile");
    const int number = ParseIndexArgument(args[0], 1, 5, "profile number");
    if (args.size() == 1) {
        PrintTie(number, LoadStoredProfiles(options).profiles);
        return 0;
    }
    const std::string path = args[1] == "--clear" ? std::string() : args[1];
    if (args[1] != "--clear" && path.empty())
        throw UsageError("profile", "an empty path");
    return TieCommand(options, number, path);
}

// Takes watch [--seconds N], where N is 1..86400; without --seconds only Ctrl+C or SIGTERM ends
// it.
int RunWatchCommand(const CliOptions& options, const CommandArgs& args)
{
    int seconds = 0;
    if (args.size() == 2 && args[0] == "--seconds")
        seconds = ParseIndexArgument(args[1], 1, 24 * 3600, "--seconds");
    else if (!args.empty())
        throw UsageError("watch");
    // Profiles are read once, so changes made while watching are not reflected in the printed
    // selections.
    const StoredProfiles stored = LoadStoredProfiles(options);
    EnsureCliApplication();
    const std::unique_ptr<ForegroundWatch> watch = CreateForegroundWatch();
    if (!watch->IsAvailable())
        throw CliError("the program in front cannot be watched here: " + watch->UnavailableReason().toStdString());
    std::cerr << "quilbra-mousectl: watching the program in front on " << watch->DesktopName().toStdString()
              << " (Ctrl+C ends)" << std::endl;
    const auto print = [&stored](const ForegroundProgram& program) {
        std::cout << Describe(program) << " -> " << WouldSelect(program, stored) << std::endl;
    };
    // The current program is printed before connecting, so the first line shows the state at
    // start.
    print(watch->Current());
    QObject::connect(watch.get(), &ForegroundWatch::Changed, print);
    QEventLoop loop;
    watchLoop = &loop;
    std::signal(SIGINT, EndWatch);
    std::signal(SIGTERM, EndWatch);
    if (seconds > 0)
        QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    // Cleared after the loop so that a late signal finds no loop to quit.
    watchLoop = nullptr;
    return 0;
}
