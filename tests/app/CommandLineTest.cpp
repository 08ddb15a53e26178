/*
 * Checks ParseCommandLine and TakeProgramOptions against tables of argument lists. A parameterised
 * case fixes, for each list, the destroy and hide modes and the values of the config-dir and
 * virtual-receiver options. Further tests cover the error for a config folder left empty, the help
 * and version flags, and taking options out of a word list while the other words keep their order.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct LineCase {
    std::vector<std::string> arguments;
    bool destroyMode;
    bool showOnConnect;
    std::optional<std::string> configDir;
    std::optional<std::string> virtualReceiver;
};

// GoogleTest prints a parameter through this overload. Bracketing each argument keeps an empty
// word or a trailing space visible, as in "Destroy " and "", which would otherwise be hard to tell
// apart.
void PrintTo(const LineCase& c, std::ostream* out)
{
    if (c.arguments.empty())
        *out << "(no arguments)";
    for (const auto& arg : c.arguments)
        *out << '[' << arg << ']';
}

class CommandLineTest : public testing::TestWithParam<LineCase> {};

} // namespace

TEST_P(CommandLineTest, ModeAndOptions)
{
    const LineCase& expected = GetParam();
    const CommandLine line = ParseCommandLine(expected.arguments);
    EXPECT_EQ(line.destroyMode, expected.destroyMode);
    EXPECT_EQ(line.showOnConnect, expected.showOnConnect);
    EXPECT_EQ(line.options.configDir, expected.configDir);
    EXPECT_EQ(line.options.virtualReceiver, expected.virtualReceiver);
}

const std::optional<std::string> kNone;

// The table shows the rules. Destroy and Hide count only when spelt exactly. Two mode words, or an
// unknown word such as --config-dirD beside Hide, leave both modes off. --config-dir takes the
// next word even when it is Destroy, and the last one given wins. --virtual-receiver without =
// gives an empty value and does not take the next word, so a following Hide still applies.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineTest,
    testing::Values(LineCase{{}, false, true, kNone, kNone}, LineCase{{"Destroy"}, true, true, kNone, kNone},
                    LineCase{{"Hide"}, false, false, kNone, kNone}, LineCase{{"destroy"}, false, true, kNone, kNone},
                    LineCase{{"HIDE"}, false, true, kNone, kNone}, LineCase{{"Destroy "}, false, true, kNone, kNone},
                    LineCase{{""}, false, true, kNone, kNone}, LineCase{{"Destroy", "Hide"}, false, true, kNone, kNone},
                    LineCase{{"Hide", "Hide"}, false, true, kNone, kNone},
                    LineCase{{"Destroy", "Destroy"}, false, true, kNone, kNone},
                    LineCase{{"--config-dir", "D", "Destroy"}, true, true, "D", kNone},
                    LineCase{{"Destroy", "--config-dir", "D"}, true, true, "D", kNone},
                    LineCase{{"--config-dir=/x y", "Hide"}, false, false, "/x y", kNone},
                    LineCase{{"--config-dir", "Destroy"}, false, true, "Destroy", kNone},
                    LineCase{{"--virtual-receiver", "Hide"}, false, false, kNone, ""},
                    LineCase{{"Destroy", "--virtual-receiver=latency=2,drop=5"}, true, true, kNone, "latency=2,drop=5"},
                    LineCase{{"--virtual-receiver", "--config-dir", "D", "Hide", "Destroy"}, false, true, "D", ""},
                    LineCase{{"--virtual-receiverx"}, false, true, kNone, kNone},
                    LineCase{{"--config-dirD", "Hide"}, false, true, kNone, kNone},
                    LineCase{{"--config-dir", "A", "--config-dir", "B"}, false, true, "B", kNone}));

TEST(CommandLine, ConfigDirWithoutAFolderIsAnError)
{
    const std::vector<std::vector<std::string>> lines{
        {"--config-dir"}, {"Hide", "--config-dir"}, {"--config-dir="}, {"--config-dir", ""}};
    // Every list is non-empty, so front() is defined and labels the list that failed to throw.
    for (const auto& arguments : lines)
        EXPECT_THROW(ParseCommandLine(arguments), CommandLineError) << arguments.front();
}

TEST(CommandLine, HelpAndVersionAreNotedWhereverTheyStand)
{
    // In {"--config-dir", "--help"} the option takes --help as its folder, so help stays off. The
    // words "help" and "-help" are not flags.
    const struct {
        std::vector<std::string> arguments;
        bool help;
        bool version;
        // clang-format off
    } cases[] = {
        {{"--help"}, true, false},         {{"-h"}, true, false},
        {{"Destroy", "--help"}, true, false}, {{"--version"}, false, true},
        {{"--config-dir", "D", "--version"}, false, true}, {{"--config-dir", "--help"}, false, false},
        {{"help"}, false, false},          {{"-help"}, false, false},
    };
    // clang-format on
    for (const auto& c : cases) {
        const CommandLine line = ParseCommandLine(c.arguments);
        EXPECT_EQ(line.help, c.help) << c.arguments.back();
        EXPECT_EQ(line.version, c.version) << c.arguments.back();
    }
}

TEST(CommandLine, ProgramOptionsAreTakenOutAndTheOtherWordsKeepTheirOrder)
{
    ProgramOptions options;
    // The other words come back without the options, and the later --config-dir=E overrides D.
    const auto words = TakeProgramOptions(
        {"profile", "--config-dir", "D", "show", "--virtual-receiver=battery=230", "3", "--config-dir=E"}, options);
    EXPECT_EQ(words, (std::vector<std::string>{"profile", "show", "3"}));
    EXPECT_EQ(options.configDir, "E");
    EXPECT_EQ(options.virtualReceiver, "battery=230");
}
