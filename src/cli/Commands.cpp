/*
 * Keeps every command in one static table of name, usage, summary, help details and run function.
 * Dispatch and help text both read that table. kCommands exposes the table as a span, and
 * FindCommand looks a word up in it. UsageError builds the exit-code-2 error whose text ends with
 * the table's usage line for the command, so usage messages always match what `help` prints. The
 * table holds no state beyond its constant rows, so the functions here may be called in any order
 * and from any command.
 */
#include "Commands.h"

#include <algorithm>
#include <iterator>

namespace {

// Each command group adds its row here and its source file to CMakeLists.txt. The details are
// the contract scripts rely on: change them only together with the output they describe.
const CommandEntry kCommandTable[] = {
    {"profiles", "profiles reset [1..5|all]", "resets profiles to factory values and saves them",
     "Without a number, or with \"all\", resets all five profiles. Prints one line per file\n"
     "written: \"reset PATH\".\n",
     RunProfilesCommand},
    {"profile", "profile {show FILE | select N | game N [PATH | --clear]}",
     "prints a profile file; selects the running program's profile; ties a program to a profile",
     "show FILE: one \"Field: value\" line per field of the 1761-byte profile, in the order of the\n"
     "file. Exit 1 when the file is missing, has the wrong size or a bad checksum.\n"
     "select N: makes profile N (1..5) the one the running quilbra-mouse shows and writes next;\n"
     "nothing is written to the receiver. Prints \"selected profile N\". Exit 1 when quilbra-mouse\n"
     "is not running (then `apply --profile N` writes profile N).\n"
     "game N: prints \"profile N: PATH\", the program tied to profile N, or \"profile N: no program\".\n"
     "game N PATH: ties the program at PATH to profile N (while it is in front, profile N is worn);\n"
     "a path as the desktop names the program, a file name alone, or a Windows game's .exe.\n"
     "--clear unties it. Saves profile N's file, prints the tie as above, tells a running\n"
     "quilbra-mouse to reload. Tying the first program turns switching on (GameSwitching=1 in\n"
     "config.ini). Exit 1 when the path is longer than a profile holds (520 UTF-16 units) or the\n"
     "file cannot be read or written; nothing is changed then.\n",
     RunProfileCommand},
    {"watch", "watch [--seconds S]", "prints each program that comes to the front and the profile it would wear",
     "One line for the program in front now, then one per change until Ctrl+C (or S seconds):\n"
     "  EXECUTABLE [(WINDOWS.EXE)] -> profile N\n"
     "\"app id ID\" stands for the executable where the desktop names none, \"no window\" for none in\n"
     "front. N is the tied profile, or the user's own followed by \"(the user's own)\"; a tied\n"
     "profile adds \"(but GameSwitching is off)\" while switching is off. Exit 1 with the reason when\n"
     "this desktop cannot tell which program is in front.\n",
     RunWatchCommand},
    {"keys", "keys", "the key table: index, name, virtual key, receiver code",
     "A heading line, then one line per key index 1..141: index, name (\"-\" for none), Windows\n"
     "virtual key in hex with \"ext\" for extended keys (\"-\" for none), receiver key code.\n",
     RunKeysCommand},
    {"macros", "macros {list | show N}", "the macro library",
     "list: one line per macro, \"N: NAME (E events)\", N counting from 0; nothing on standard\n"
     "output and a note on standard error when the library is empty or there is no macro file.\n"
     "show N: one \"Field: value\" line per field of macro N.\n"
     "Exit 1 when the macro file is damaged (it is never changed), 2 for a number out of range.\n",
     RunMacrosCommand},
    {"settings", "settings", "every setting as loaded, with the battery marks",
     "One \"Name: value\" line per setting, after the two folders. BatteryLowMark and\n"
     "BatteryHighMark are the raw readings shown as 0 % and 100 %.\n",
     RunSettingsCommand},
    {"devices", "devices", "HID devices that could be the receiver, and why (not)",
     "One line per HID device with the receiver's VID:PID or usage page 0xF1F2: path, VID:PID,\n"
     "the collection as `descriptor` prints it, then \"match\" or \"no match: REASON\". A device\n"
     "with the receiver's signature but other identifiers adds \", but it has the receiver's\n"
     "signature: quilbra-mousectl use-receiver VVVV:PPPP takes it\"; one that cannot be opened adds\n"
     "\", but it cannot be opened (is the udev rule installed?)\".\n"
     "Exit 0 when one matches, 2 when none does.\n",
     RunDevicesCommand},
    {"use-receiver", "use-receiver [VVVV:PPPP]", "stores the receiver's identifiers in config.ini",
     "Writes VID and PID (hexadecimal) into config.ini; without VVVV:PPPP, those of the only\n"
     "device with the receiver's signature. One line: \"receiver VVVV:PPPP stored in PATH\".\n"
     "Exit 0 stored, 1 the file cannot be written, 2 no device with the signature, several of\n"
     "them (name one), or not VVVV:PPPP.\n",
     RunUseReceiverCommand},
    {"apply", "apply [--profile 1..5] [--trace]", "writes a profile to the receiver",
     "Writes the current profile (or profile N) as the window's Apply does, saving the five\n"
     "profile files first. While quilbra-mouse runs, it owns the receiver: it writes its own\n"
     "current profile (or profile N, which it then shows), after any write already under way.\n"
     "On success one line:\n"
     "  applied profile N: C commands acknowledged in S.SS s\n"
     "On failure one line on standard error naming the command that failed, its position and\n"
     "why: no acknowledgement within 3 s, a wrong answer, a short write, or the receiver removed.\n"
     "--trace prints each command before that: its seven bytes in hex, then \"ack\" or \"fail\".\n"
     "Exit 0 all acknowledged, 1 stopped at a command, 2 no receiver.\n",
     RunApplyCommand},
    {"battery", "battery [--wait SECONDS]", "battery level and charging, as the window shows them",
     "Waits SECONDS (default 10) for the receiver's battery reports (through quilbra-mouse while\n"
     "it runs). For each report the window takes it prints what the window then shows and the\n"
     "raw reading R of the report, and when\n"
     "the display changes without a report (charging ended) what it shows:\n"
     "  battery P% level L reading R   P percent between the marks of `settings`, L the average\n"
     "  battery charging reading 0\n"
     "  battery no reading\n"
     "Readings outside BatteryValidMin..BatteryValidMax are ignored, as the window ignores them;\n"
     "the first is noted on standard error. Exit 0 when something was shown, 1 when no reading\n"
     "came within the time, 2 no receiver.\n",
     RunBatteryCommand},
    {"descriptor", "descriptor FILE", "what a HID report descriptor declares",
     "One line per top-level collection, with the lengths and report IDs Windows would report.\n"
     "Exit 1 when the file cannot be read or the descriptor is malformed.\n",
     RunDescriptorCommand},
    {"receiver-state", "receiver-state [COMMAND ...]", "with --virtual-receiver: what the receiver holds",
     "Runs COMMAND (if given) on the virtual receiver, then prints what the receiver holds.\n"
     "Exits with COMMAND's exit code.\n",
     RunReceiverStateCommand},
};

} // namespace

// The span covers the whole static array, so its length is the number of rows above and it grows
// with each row added. The rows live for the whole run, which keeps every pointer FindCommand
// hands out valid until the program ends.
const std::span<const CommandEntry> kCommands(kCommandTable);

// Looks a command word up with an exact, case-sensitive comparison against each row's name.
// "Profile" or "profile " finds nothing, and the caller receives null rather than an exception.
const CommandEntry* FindCommand(std::string_view name)
{
    // The projection compares only the name field, so other columns never take part in the search.
    // The search stops at the first row whose name is equal. If two rows shared a name, the later
    // row would never be found, which is why names must stay unique.
    const auto found = std::ranges::find(kCommands, name, &CommandEntry::name);
    // The result is the address of a row inside the static array rather than a copy. When no row
    // matches, the result is null.
    return found == kCommands.end() ? nullptr : &*found;
}

// Builds the usage error that every command throws for wrong arguments, using the same usage text
// the table shows in help.
CliError UsageError(std::string_view command, const std::string& problem)
{
    // A command name missing from the table is still allowed here; the lookup then yields null and
    // the fallback below takes over.
    const CommandEntry* entry = FindCommand(command);
    // When a problem is given, it comes first, followed by "; ". For example, "too many arguments"
    // becomes "too many arguments; usage: quilbra-mousectl use-receiver [VVVV:PPPP]". With no
    // problem, the message is only the usage part.
    std::string message = problem.empty() ? std::string() : problem + "; ";
    // A command name that is not in the table stands for its own usage line. For example, "foo"
    // gives "usage: quilbra-mousectl foo", so the message is never left without a usage part.
    message.append("usage: quilbra-mousectl ").append(entry ? entry->usage : command);
    // Exit code 2 is what scripts see for any usage mistake. The receiver commands also use code 2
    // for "no receiver".
    return CliError(message, 2);
}
