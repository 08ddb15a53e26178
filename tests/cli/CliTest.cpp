/*
 * Runs the command-line tool as its own process through a shell, with its configuration directory
 * set to a fresh temporary folder, and checks the exit code, standard output, standard error and
 * the files left behind. Run builds the shell command, reads standard output through popen,
 * appends the shell's exit status as a marker, and reads standard error back from a file in a
 * second temporary folder. Profile, macro and settings files are prepared or inspected through the
 * program's own libraries, so the tool's output is compared with records built in the test. Some
 * cases change the environment or user through a shell prefix, and one skips unless run as root.
 */
#include "dialogs/MacroStore.h"
#include "profiles/AtomicFile.h"
#include "profiles/FunctionTemplates.h"
#include "profiles/ProfileFiles.h"
#include "support/NonRegularFiles.h"
#include "support/OtherUser.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <regex>
#include <sstream>

namespace {

// Exit code, standard output and standard error of one tool run.
struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Keeps the lines whose zero-based index is in [first, first + count), each ending in a newline;
// indexes past the end add nothing. Example: Lines("a\nb\nc\n", 1, 1) is "b\n".
std::string Lines(const std::string& text, std::size_t first, std::size_t count)
{
    std::istringstream in(text);
    std::string line, result;
    for (std::size_t i = 0; std::getline(in, line); ++i)
        if (i >= first && i < first + count)
            result += line + "\n";
    return result;
}

// Counts newline characters, so a last line without a newline is not counted; the tool's outputs
// end every line.
std::size_t LineCount(const std::string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

class CliTest : public ::testing::Test {
protected:
    // work_ holds the standard error file and test inputs; user_ is the configuration directory
    // passed to the tool, which UserFileCount inspects.
    TempFolder work_;
    TempFolder user_;

    // Runs the tool with --config-dir pointing at user; the shell reports the exit code last.
    // shellPrefix runs in the same shell first (resource limits, for example).
    CliRun Run(const std::string& arguments, const std::string& shellPrefix = "")
    {
        // For arguments "keys" and no prefix this is: tool --config-dir USER keys 2>WORK/err; echo
        // "#rc=$?". The echo runs after the tool, so $? is its exit status, or 128 plus the signal
        // number when a signal kills it. Arguments are not quoted, so the shell splits them and
        // tests quote paths themselves.
        const std::string command = shellPrefix + QUILBRA_CLI + " --config-dir " + user_.Path().string() + " "
                                    + arguments + " 2>" + (work_ / "err").string() + "; echo \"#rc=$?\"";
        CliRun result;
        // pclose is the deleter, so the shell is waited for when the pipe leaves scope.
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
        char buffer[4096];
        std::size_t n;
        // End of file comes only after the echo, so the marker is always among the bytes read.
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0)
            result.out.append(buffer, n);
        // rfind takes the last marker, so tool output with the same text earlier does not mislead
        // it; erasing from the marker strips the status line from out.
        const auto marker = result.out.rfind("#rc=");
        result.exitCode = std::stoi(result.out.substr(marker + 4));
        result.out.erase(marker);
        // The tool has exited before the shell echoes, so the error file is complete by now.
        result.err = ReadText(work_ / "err");
        return result;
    }

    // Counts every file and directory under the configuration directory recursively; 0 means
    // nothing was created there.
    std::size_t UserFileCount() const
    {
        std::size_t count = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::recursive_directory_iterator(user_.Path()))
            ++count;
        return count;
    }
};

// All sizeof(record) bytes of the in-memory record, compared with file bytes, so a written profile
// file must match the record byte for byte.
std::vector<std::uint8_t> BytesOf(const ProfileRecord& record)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&record);
    return {bytes, bytes + sizeof record};
}

TEST_F(CliTest, ResetAllWritesTheFiveFactoryFiles)
{
    const CliRun r = Run("profiles reset all");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // ProfileFileName takes the zero-based slot, so slots 0..4 are the command line's profiles
    // 1..5.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ReadBytes(ProfileFileName(user_.Path(), i)), BytesOf(FactoryProfile(i))) << "slot " << i;
}

// The file size limit kills the tool (SIGXFSZ) while it writes the first temporary file, as a
// crash or kill -9 in the middle of a save would; the next save cleans up after it.
TEST_F(CliTest, TheNextSaveRemovesWhatAKilledSaveLeft)
{
    // Names of the entries in the profile folder (ProfileFileName with -1 gives the folder) that
    // are temporary names for slot 0's file.
    const auto temporaries = [this] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(ProfileFileName(user_.Path(), -1)))
            if (IsTemporaryNameFor(ProfileFileName(user_.Path(), 0), entry.path()))
                names.push_back(entry.path().filename().string());
        return names;
    };
    // ulimit -c 0 keeps the kill from leaving a core dump; ulimit -f 1 caps written files at one
    // block, so writing past it raises SIGXFSZ.
    const CliRun killed = Run("profiles reset all", "ulimit -c 0; ulimit -f 1; ");
    // 128 + SIGXFSZ is how the shell reports a process killed by that signal.
    EXPECT_EQ(killed.exitCode, 128 + SIGXFSZ) << killed.err;
    // Exactly one temporary file remains and slot 0's final file never appeared, so the save
    // stopped part-way.
    EXPECT_EQ(temporaries().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(ProfileFileName(user_.Path(), 0)));

    // A full run in the same folder succeeds, leaves no temporary names and writes all five
    // factory files.
    const CliRun again = Run("profiles reset all");
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(temporaries(), std::vector<std::string>{});
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ReadBytes(ProfileFileName(user_.Path(), i)), BytesOf(FactoryProfile(i))) << "slot " << i;
}

TEST_F(CliTest, ResetOfOneProfileWritesOnlyItsFile)
{
    // Profile 3 on the command line is slot 2 in file names.
    EXPECT_EQ(Run("profiles reset 3").exitCode, 0);
    EXPECT_EQ(ReadBytes(ProfileFileName(user_.Path(), 2)), BytesOf(FactoryProfile(2)));
    EXPECT_EQ(UserFileCount(), 2u); // config/ and Default3.pro
}

// A profile file the user cannot read: named with the reason, nothing applied, the file whole.
TEST_F(CliTest, ApplyRefusesWhenAProfileFileCannotBeRead)
{
    ASSERT_EQ(Run("profiles reset all").exitCode, 0);
    const std::filesystem::path second = ProfileFileName(user_.Path(), 1);
    const std::vector<std::uint8_t> before = ReadBytes(second);
    // Both folders go to an unprivileged user so the tool, started as that user, can still reach
    // them; mode none then makes only the second profile unreadable.
    GiveToUnprivilegedUser(user_.Path());
    GiveToUnprivilegedUser(work_.Path());
    std::filesystem::permissions(second, std::filesystem::perms::none);
    const TestUser nobody = UnprivilegedUser();
    // Root reads files whatever their mode, so as root the tool starts through setpriv with the
    // unprivileged ids and no supplementary groups; otherwise the current user already lacks
    // access.
    const std::string asUser = RunningAsRoot() ? "setpriv --reuid=" + std::to_string(nobody.uid)
                                                     + " --regid=" + std::to_string(nobody.gid) + " --clear-groups "
                                               : "";
    const CliRun r = Run("--virtual-receiver apply", asUser);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_EQ(r.out, "");
    // The message carries the path and the strerror text for EACCES in parentheses.
    EXPECT_NE(r.err.find(second.string() + " (" + std::strerror(EACCES) + ")"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("quilbra-mousectl: nothing was applied\n"), std::string::npos) << r.err;
    // Read permission is restored only so the bytes can be compared; the file must be unchanged.
    std::filesystem::permissions(second, std::filesystem::perms::owner_read);
    EXPECT_EQ(ReadBytes(second), before);
}

// The receiver took the profile, the files could not be written: exit 1 with each file and why.
TEST_F(CliTest, ApplyThatCannotSaveExitsWithTheReason)
{
    // Mounting needs root; without it the test is skipped.
    if (!RunningAsRoot())
        GTEST_SKIP() << kNeedsRootToMount;
    ASSERT_EQ(Run("profiles reset all").exitCode, 0);
    const std::filesystem::path folder = ProfileFileName(user_.Path(), -1);
    // The optional is empty when mounting fails; the mount is held until the test ends.
    std::optional<TestMount> readOnly = TestMount::ReadOnly(folder);
    ASSERT_TRUE(readOnly);
    const CliRun r = Run("--virtual-receiver apply");
    EXPECT_EQ(r.exitCode, 1) << r.err;
    // Output shows the receiver took profile 1 even though the save failed.
    EXPECT_TRUE(r.out.starts_with("applied profile 1: ")) << r.out;
    // A single line of standard error, naming slot 4's file with the EROFS text, and slot 0's file
    // still holds its factory bytes.
    EXPECT_EQ(LineCount(r.err), 1u) << r.err;
    EXPECT_NE(r.err.find(ProfileFileName(user_.Path(), 4).string() + " (" + std::strerror(EROFS) + ")"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(ReadBytes(ProfileFileName(user_.Path(), 0)), BytesOf(FactoryProfile(0)));
}

TEST_F(CliTest, ErrorsAreOneLineNonZeroAndWriteNothing)
{
    // Out-of-range and non-numeric numbers, extra or missing words, unknown commands and options,
    // and receiver ids not of the form VVVV:PPPP.
    const char* const bad[] = {"profiles reset 0",
                               "profiles reset 6",
                               "profiles reset x",
                               "profiles reset 1 2",
                               "profiles",
                               "profile show",
                               "profile show a b",
                               "keys extra",
                               "macros",
                               "macros show 0",
                               "macros show x",
                               "settings extra",
                               "nonsense",
                               "help nonsense",
                               "descriptor",
                               "devices extra",
                               "apply --fast",
                               "battery --wait x",
                               "use-receiver 1209:001",
                               "use-receiver 1209:0001 extra",
                               "use-receiver 12090001"};
    for (const char* arguments : bad) {
        const CliRun r = Run(arguments);
        EXPECT_NE(r.exitCode, 0) << arguments;
        EXPECT_EQ(r.out, "") << arguments;
        EXPECT_TRUE(r.err.starts_with("quilbra-mousectl: ")) << arguments << ": " << r.err;
        EXPECT_EQ(LineCount(r.err), 1u) << arguments << ": " << r.err;
        // No failure may create anything in the configuration directory.
        EXPECT_EQ(UserFileCount(), 0u) << arguments;
    }
}

// Whatever the command, a usage error ends in the same form: the program and the command's usage.
TEST_F(CliTest, UsageErrorsShareOneForm)
{
    // Exit code 2 marks a usage error, and the whole standard error text is compared, not a
    // prefix.
    const struct {
        const char* arguments;
        const char* err;
        // clang-format off
    } cases[] = {
        {"profiles", "quilbra-mousectl: usage: quilbra-mousectl profiles reset [1..5|all]\n"},
        {"profile show", "quilbra-mousectl: usage: quilbra-mousectl profile {show FILE | select N | game N [PATH | --clear]}\n"},
        {"profile select", "quilbra-mousectl: usage: quilbra-mousectl profile {show FILE | select N | game N [PATH | --clear]}\n"},
        {"descriptor a b", "quilbra-mousectl: usage: quilbra-mousectl descriptor FILE\n"},
        {"macros remove 1", "quilbra-mousectl: usage: quilbra-mousectl macros {list | show N}\n"},
        {"keys extra", "quilbra-mousectl: usage: quilbra-mousectl keys\n"},
        {"apply --fast",
         "quilbra-mousectl: unknown argument '--fast'; usage: quilbra-mousectl apply [--profile 1..5] [--trace]\n"},
        {"receiver-state", "quilbra-mousectl: receiver-state needs --virtual-receiver; usage: quilbra-mousectl "
                           "receiver-state [COMMAND ...]\n"},
    };
    // clang-format on
    for (const auto& c : cases) {
        const CliRun r = Run(c.arguments);
        EXPECT_EQ(r.exitCode, 2) << c.arguments;
        EXPECT_EQ(r.err, c.err) << c.arguments;
    }
}

// Help and version answer on standard output with exit 0, wherever they are asked for.
TEST_F(CliTest, HelpAndVersionAnswer)
{
    const struct {
        const char* arguments;
        const char* firstLine;
        // clang-format off
    } cases[] = {
        {"--help", "quilbra-mousectl: the command-line tool of quilbra-mouse, which configures the Quilbra wireless"},
        {"-h", "quilbra-mousectl: the command-line tool of quilbra-mouse, which configures the Quilbra wireless"},
        {"help", "quilbra-mousectl: the command-line tool of quilbra-mouse, which configures the Quilbra wireless"},
        {"help apply", "usage: quilbra-mousectl apply [--profile 1..5] [--trace]"},
        {"apply --help", "usage: quilbra-mousectl apply [--profile 1..5] [--trace]"},
        {"macros -h", "usage: quilbra-mousectl macros {list | show N}"},
        {"--version", "quilbra-mousectl " QUILBRA_VERSION},
    };
    // clang-format on
    for (const auto& c : cases) {
        const CliRun r = Run(c.arguments);
        EXPECT_EQ(r.exitCode, 0) << c.arguments;
        // Only the first output line is compared; version ends with the build's version macro.
        EXPECT_EQ(Lines(r.out, 0, 1), std::string(c.firstLine) + "\n") << c.arguments;
        EXPECT_EQ(r.err, "") << c.arguments;
    }
}

TEST_F(CliTest, HelpListsEveryCommandWithItsUsage)
{
    // Each usage must follow a newline and two spaces and be followed by a space, so a short usage
    // such as keys matches only as a whole usage, not inside a longer word.
    const std::string help = Run("--help").out;
    for (const char* usage : {"profiles reset [1..5|all]", "profile {show FILE | select N | game N [PATH | --clear]}",
                              "keys", "macros {list | show N}", "settings", "devices",
                              "apply [--profile 1..5] [--trace]", "battery [--wait SECONDS]", "descriptor FILE",
                              "receiver-state [COMMAND ...]", "use-receiver [VVVV:PPPP]", "watch [--seconds S]"})
        EXPECT_NE(help.find("\n  " + std::string(usage) + " "), std::string::npos) << usage;
    EXPECT_NE(help.find("Exit codes: 0 done, 1 failed, 2 usage error or no receiver.\n"), std::string::npos);
}

// Without a running program there is no current profile to select (the program's own tests
// select through it).
TEST_F(CliTest, ProfileSelectNeedsTheRunningProgram)
{
    // A bus with nobody on it, whatever the machine's own session runs.
    const CliRun r = Run("profile select 3", "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent ");
    // A well-formed request that cannot be done exits 1; select 6 is out of range and so a usage
    // error with 2.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "quilbra-mousectl: quilbra-mouse is not running; `apply --profile 3` writes that profile to the "
                     "receiver\n");
    EXPECT_EQ(Run("profile select 6").exitCode, 2);
    EXPECT_EQ(UserFileCount(), 0u);
}

TEST_F(CliTest, ProfileShowPrintsEveryField)
{
    ProfileSet set;
    ResetProfiles(set, -1);
    ButtonRecord& button = set.Profiles[1].ButtonSlots[3];
    button.Action = kFunctionTemplates[18].Action; // Copy: Ctrl+C
    // SaveProfiles gives an empty result on success; slot 1 holds the changed button.
    ASSERT_TRUE(SaveProfiles(set, user_.Path(), 1).empty());

    const CliRun r = Run("profile show " + ProfileFileName(user_.Path(), 1).string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // 2 name lines, 7 buttons of 14 lines, then 8, 30 and 8 more: 2 + 98 + 46 = 146 lines.
    EXPECT_EQ(LineCount(r.out), 2 + 7 * 14 + 8 + 30 + 8u);
    EXPECT_EQ(Lines(r.out, 0, 2), "ProfileName: \"Default2\"\nGameExePath: \"\"\n");
    EXPECT_EQ(Lines(r.out, 2 + 3 * 14 + 6, 8), "ButtonSlots[3].Action.Kind: 5\n"
                                               "ButtonSlots[3].Action.FunctionId: 36 (Copy)\n"
                                               "ButtonSlots[3].Action.SingleKey: 0\n"
                                               "ButtonSlots[3].Action.ButtonIndex: 0\n"
                                               "ButtonSlots[3].Action.EventCount: 4\n"
                                               "ButtonSlots[3].Action.CheckByte: 0x5E\n"
                                               "ButtonSlots[3].Action.PressMask: 03 00 00 00 00\n"
                                               "ButtonSlots[3].Action.Events: L-CTRL P, C P, C R, L-CTRL R\n");
    EXPECT_NE(r.out.find("ButtonSlots[0].Action.SingleKey: 135 (Left button)\n"), std::string::npos);
    EXPECT_NE(r.out.find("ButtonSlots[6].Action.FunctionId: 31 (CPI +)\n"), std::string::npos);
    EXPECT_NE(r.out.find("ProfileColor: 0 9 0\nCpiLevels[0].Enabled: 1\n"), std::string::npos);
    EXPECT_NE(r.out.find("DoubleClickTime: 550\n"), std::string::npos);
}

TEST_F(CliTest, ProfileShowNamesWhatIsWrongWithAFile)
{
    // Flipping the low bit of byte 100 keeps the size but changes the content, so the read reports
    // a checksum mismatch rather than a size error.
    std::vector<std::uint8_t> bytes = BytesOf(FactoryProfile(0));
    bytes[100] ^= 1;
    WriteBytes(work_ / "flipped.pro", bytes);
    const CliRun r = Run("profile show " + (work_ / "flipped.pro").string());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.starts_with("quilbra-mousectl: invalid profile file: checksum mismatch")) << r.err;
    // A file that does not exist is reported as missing.
    EXPECT_EQ(Run("profile show " + (work_ / "none.pro").string()).err,
              "quilbra-mousectl: invalid profile file: missing\n");
}

TEST_F(CliTest, KeysListsEveryKeyIndexUnderAHeading)
{
    const CliRun r = Run("keys");
    ASSERT_EQ(r.exitCode, 0);
    // One heading line then 141 key lines, so Lines(r.out, n, 1) is key n with the heading at
    // index 0.
    EXPECT_EQ(LineCount(r.out), 1 + 141u);
    EXPECT_EQ(Lines(r.out, 0, 1), "key  name             vkey      receiver\n");
    EXPECT_EQ(Lines(r.out, 1, 1), "  1  A                0x41       31\n");
    EXPECT_EQ(Lines(r.out, 60, 1), " 60  Left             0x25 ext   79\n");
    EXPECT_EQ(Lines(r.out, 108, 1), "108  NPAD Enter       0x0D ext  108\n");
    EXPECT_EQ(Lines(r.out, 135, 1), "135  Left button      -         181\n");
    EXPECT_EQ(Lines(r.out, 141, 1), "141  -                -         137\n");
}

TEST_F(CliTest, AnEmptyMacroLibraryIsNamedAsSuch)
{
    const std::string file = MacroFileName(user_.Path()).string();
    const struct {
        const char* arguments;
        int exitCode;
        std::string err;
    } withoutFile[] = {
        {"macros list", 0, "quilbra-mousectl: no macros yet: " + file + " does not exist\n"},
        {"macros show 0", 1, "quilbra-mousectl: no macros yet: " + file + " does not exist\n"},
        {"macros show abc", 2, "quilbra-mousectl: macro number must be a number, not 'abc'\n"},
    };
    // Without the file, list still exits 0 while show exits 1, and a non-numeric number gives a
    // usage error instead of the missing-file message.
    for (const auto& c : withoutFile) {
        const CliRun r = Run(c.arguments);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.arguments;
        EXPECT_EQ(r.out, "") << c.arguments;
        EXPECT_EQ(r.err, c.err) << c.arguments;
    }
    EXPECT_EQ(UserFileCount(), 0u);

    MacroStore store(user_.Path());
    store.LoadMacros(false); // writes the empty library, as the program's first macro dialog does
    const CliRun empty = Run("macros list");
    EXPECT_EQ(empty.exitCode, 0);
    EXPECT_EQ(empty.out, "");
    // An existing but empty library prints nothing on standard output, says so on standard error,
    // and still exits 0.
    EXPECT_EQ(empty.err, "quilbra-mousectl: the macro library " + file + " is empty\n");
}

TEST_F(CliTest, MacrosListAndShowReadTheFileWithoutChangingIt)
{
    EXPECT_EQ(Run("macros list").out, "");
    EXPECT_EQ(UserFileCount(), 0u);

    MacroStore store(user_.Path());
    store.LoadMacros(false);
    store.AddMacro();
    // Two events with the same key index 57 and only event 0 marked as a press, so the macro reads
    // as a press then a release.
    store.WorkingRecord.Action.EventCount = 2;
    store.WorkingRecord.Action.Events[0] = 57;
    store.WorkingRecord.Action.Events[1] = 57;
    store.WorkingRecord.Action.SetPress(0, true);
    store.RenameMacro(0, u"Jump");
    store.AddMacro();
    // A non-ASCII label checks that names come back unchanged in the list output.
    store.RenameMacro(1, u"Späť");
    ASSERT_TRUE(store.SaveMacros());
    const std::vector<std::uint8_t> before = ReadBytes(MacroFileName(user_.Path()));

    EXPECT_EQ(Run("macros list").out, "0: Jump (2 events)\n1: Späť (0 events)\n");
    const CliRun show = Run("macros show 0");
    EXPECT_EQ(show.exitCode, 0);
    EXPECT_NE(show.out.find("Label: \"Jump\"\n"), std::string::npos);
    EXPECT_NE(show.out.find("Action.Events: Spacebar P, Spacebar R\n"), std::string::npos);
    // Two macros exist, so valid numbers are 0..1.
    EXPECT_EQ(Run("macros show 2").err, "quilbra-mousectl: macro number must be 0..1, not 2\n");
    EXPECT_EQ(ReadBytes(MacroFileName(user_.Path())), before);

    std::vector<std::uint8_t> damaged = before;
    // Dropping the last byte leaves 8803 bytes against the expected 8804; the tool reports the
    // sizes and leaves the file as it is.
    damaged.pop_back();
    WriteBytes(MacroFileName(user_.Path()), damaged);
    const CliRun bad = Run("macros list");
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_EQ(bad.err, "quilbra-mousectl: invalid macro file: size is 8803 bytes, not 8804\n");
    EXPECT_EQ(ReadBytes(MacroFileName(user_.Path())), damaged);
}

// The receiver commands against the virtual receiver and its faults: exit code, standard output
// (a pattern: the time taken varies) and standard error.
TEST_F(CliTest, ReceiverCommandsSayWhatHappened)
{
    // Battery commands print this notice on standard error first, so it begins each expected error
    // text.
    const std::string waiting = "quilbra-mousectl: waiting 2 s for battery reports (--wait SECONDS to change)\n";
    const struct {
        const char* arguments;
        int exitCode;
        const char* out;
        std::string err;
        // clang-format off
    } cases[] = {
        {"--virtual-receiver apply", 0, "applied profile 1: 15 commands acknowledged in [0-9]+\\.[0-9]{2} s\n", ""},
        {"--virtual-receiver apply --profile 4", 0,
         "applied profile 4: [0-9]+ commands acknowledged in [0-9]+\\.[0-9]{2} s\n", ""},
        {"--virtual-receiver=short=12 apply", 1, "",
         "quilbra-mousectl: apply stopped at command 12 of 15, ButtonKeyCommand (05 53 04 ff a5 b9 00): "
         "short write: 3 of 7 bytes\n"},
        {"--virtual-receiver=latency=5,unplug=8 apply", 1, "",
         "quilbra-mousectl: apply stopped at command 8 of 15, ButtonKeyCommand (05 53 00 ff a5 b5 00): "
         "the receiver was removed\n"},
        {"--virtual-receiver=drop=2 apply", 1, "",
         "quilbra-mousectl: apply stopped at command 2 of 15, CpiLevelCommand (05 b2 01 09 00 09 00): "
         "no acknowledgement within 3 s\n"},
        {"--virtual-receiver=wrong=7 apply", 1, "",
         "quilbra-mousectl: apply stopped at command 7 of 15, LightingCommand (05 31 04 04 20 00 00): "
         "wrong answer 0xB1 instead of 0x31, no acknowledgement within 3 s\n"},
        {"--virtual-receiver=battery=230 battery --wait 2", 0, "(battery 41% level 230 reading 230\n)+", waiting},
        {"--virtual-receiver=charging battery --wait 2", 0, "(battery charging reading 0\n)+", waiting},
        {"--virtual-receiver battery --wait 2", 1, "", waiting + "quilbra-mousectl: no battery reading within 2 s\n"},
        {"--virtual-receiver=battery=252 battery --wait 2", 1, "",
         waiting + "quilbra-mousectl: battery reading 252 ignored: outside BatteryValidMin..BatteryValidMax (0..249)\n"
                   "quilbra-mousectl: no battery reading within 2 s\n"},
    };
    // clang-format on
    for (const auto& c : cases) {
        const CliRun r = Run(c.arguments);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.arguments << ": " << r.err;
        // out is a regular expression and regex_match needs the whole output to match, so varying
        // timings use digit patterns and (...\n)+ allows any number of repeated battery reports. A
        // fault option's number is the command where it strikes: short=12 stops at command 12 of
        // 15.
        EXPECT_TRUE(std::regex_match(r.out, std::regex(c.out))) << c.arguments << ": " << r.out;
        EXPECT_EQ(r.err, c.err) << c.arguments;
    }
}

TEST_F(CliTest, SettingsPrintsEverySettingAndTheBatteryMarks)
{
    // Only VID, Language and BatteryDetectPercent are set, so the other lines show defaults; VID
    // c52b prints as C52B. The 18 lines from index 2 are compared.
    WriteText(user_ / "config.ini", "[Setting]\nVID=c52b\nLanguage=2\nBatteryDetectPercent=40\n");
    const CliRun r = Run("settings");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Lines(r.out, 2, 18),
              "VendorId: C52B\nProductId: 0001\nCurrentProfile: 0\nWwwLink: \nOnlineLink: \nHelpLink: \n"
              "LanguageIndex: 2\nCpiIndicatorMode: 0\nBatteryMaxVol: 420\nBatteryMinVol: 300\n"
              "BatteryDetectPercent: 40\nBatteryValidMin: 0\nBatteryValidMax: 249\nBatteryLowMark: 170\n"
              "BatteryHighMark: 238\nBatteryLowWarning: 20\nBatteryCriticalWarning: 5\nGameSwitching: 0\n");
}

TEST_F(CliTest, SettingsReportsASettingsFileThatIsNotAFile)
{
    // A FIFO in place of config.ini is reported as not a regular file, and it stays a FIFO.
    MakeNonRegular(user_ / "config.ini", NonRegularKind::Fifo);
    const CliRun r = Run("settings");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "quilbra-mousectl: " + NotRegularFileMessage(user_ / "config.ini") + "\n");
    EXPECT_TRUE(std::filesystem::is_fifo(user_ / "config.ini"));
}

TEST_F(CliTest, SettingsReportsAMalformedNumberWithItsFile)
{
    // A value with a 0x prefix is rejected as an integer; the message names the file, and the file
    // text is unchanged.
    WriteText(user_ / "config.ini", "[Setting]\nPID=0x0001\n");
    const CliRun r = Run("settings");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err,
              "quilbra-mousectl: " + (user_ / "config.ini").string() + ": '0x0001' is not a valid integer value\n");
    EXPECT_EQ(ReadText(user_ / "config.ini"), "[Setting]\nPID=0x0001\n");
}

} // namespace

namespace {

// Reads the stored game path of a zero-based slot; a file that fails its check records a failure
// without stopping and yields the zeroed record's path.
std::u16string StoredGamePath(const std::filesystem::path& userData, int index)
{
    ProfileRecord record{};
    EXPECT_EQ(ReadProfileFile(ProfileFileName(userData, index), record).status, ChecksummedFileCheck::Good);
    return record.GameExePath.Get();
}

// Points the session bus at a path where nothing listens, so no running program can answer.
constexpr const char* kNoBus = "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent ";

} // namespace

TEST_F(CliTest, ProfileGameTiesPrintsAndClearsAProgramAndTheFirstTieTurnsSwitchingOn)
{
    // The first tie also turns on GameSwitching in config.ini and says so on standard error; the
    // second tie prints nothing there.
    const CliRun tie = Run("profile game 2 /usr/games/xonotic", kNoBus);
    ASSERT_EQ(tie.exitCode, 0) << tie.err;
    EXPECT_EQ(tie.out, "profile 2: /usr/games/xonotic\n");
    EXPECT_EQ(tie.err, "quilbra-mousectl: profiles now follow the program in front (GameSwitching=1 in "
                           + (user_ / "config.ini").string() + ")\n");
    EXPECT_EQ(StoredGamePath(user_.Path(), 1), u"/usr/games/xonotic");
    EXPECT_NE(ReadText(user_ / "config.ini").find("GameSwitching=1"), std::string::npos);

    // Single quotes keep the shell from eating the backslashes.
    const CliRun second = Run("profile game 5 'C:\\Games\\Quake.exe'", kNoBus);
    EXPECT_EQ(second.out, "profile 5: C:\\Games\\Quake.exe\n");
    EXPECT_EQ(second.err, "");
    // Without a path the command prints the stored tie.
    EXPECT_EQ(Run("profile game 2").out, "profile 2: /usr/games/xonotic\n");

    const CliRun clear = Run("profile game 2 --clear", kNoBus);
    EXPECT_EQ(clear.exitCode, 0) << clear.err;
    EXPECT_EQ(clear.out, "profile 2: no program\n");
    // Clearing slot 1 leaves slot 4's tie in place.
    EXPECT_EQ(StoredGamePath(user_.Path(), 1), u"");
    EXPECT_EQ(StoredGamePath(user_.Path(), 4), u"C:\\Games\\Quake.exe");
}

TEST_F(CliTest, ProfileGameRefusesWhatTheRecordCannotHoldAndChangesNothing)
{
    // An over-long path exits 1, leaves GameSwitching unset and keeps profile 1 without a program.
    const CliRun tooLong = Run("profile game 1 /" + std::string(520, 'a'), kNoBus);
    EXPECT_EQ(tooLong.exitCode, 1);
    EXPECT_EQ(tooLong.out, "");
    EXPECT_EQ(tooLong.err, "quilbra-mousectl: the path is longer than a profile holds (520 UTF-16 units); nothing was "
                           "changed\n");
    EXPECT_EQ(ReadText(user_ / "config.ini").find("GameSwitching"), std::string::npos);
    EXPECT_EQ(Run("profile game 1").out, "profile 1: no program\n");

    // A missing number, number 6, an extra word and an empty path are all usage errors.
    for (const char* arguments : {"profile game", "profile game 6 x", "profile game 1 a b", "profile game 1 ''"})
        EXPECT_EQ(Run(arguments).exitCode, 2) << arguments;
}

// Without a desktop the watch says why, and fails.
TEST_F(CliTest, WatchWithoutADesktopSaysWhy)
{
    // env removes the display variables and empties XDG_CURRENT_DESKTOP, so no desktop can be
    // detected.
    const CliRun r =
        Run("watch --seconds 1", "env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE XDG_CURRENT_DESKTOP= ");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(r.err.starts_with("quilbra-mousectl: the program in front cannot be watched here: ")) << r.err;
    // The message must carry a reason after the fixed text, not end right after it.
    EXPECT_GT(r.err.size(), std::string("quilbra-mousectl: the program in front cannot be watched here: \n").size());
    EXPECT_EQ(Run("watch --seconds x").exitCode, 2);
}
