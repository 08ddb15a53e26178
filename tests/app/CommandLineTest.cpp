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

const std::optional<std::string> none;

INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineTest,
    testing::Values(
        LineCase{{}, false, true, none, none},
        LineCase{{"Destroy"}, true, true, none, none},
        LineCase{{"Hide"}, false, false, none, none},
        LineCase{{"destroy"}, false, true, none, none},
        LineCase{{"HIDE"}, false, true, none, none},
        LineCase{{"Destroy "}, false, true, none, none},
        LineCase{{""}, false, true, none, none},
        LineCase{{"Destroy", "Hide"}, false, true, none, none},
        LineCase{{"Hide", "Hide"}, false, true, none, none},
        LineCase{{"Destroy", "Destroy"}, false, true, none, none},
        LineCase{{"--config-dir", "D", "Destroy"}, true, true, "D", none},
        LineCase{{"Destroy", "--config-dir", "D"}, true, true, "D", none},
        LineCase{{"--config-dir=/x y", "Hide"}, false, false, "/x y", none},
        LineCase{{"--config-dir", "Destroy"}, false, true, "Destroy", none},
        LineCase{{"--virtual-receiver", "Hide"}, false, false, none, ""},
        LineCase{{"Destroy", "--virtual-receiver=latency=2,drop=5"}, true, true, none, "latency=2,drop=5"},
        LineCase{{"--virtual-receiver", "--config-dir", "D", "Hide", "Destroy"}, false, true, "D", ""},
        LineCase{{"--virtual-receiverx"}, false, true, none, none},
        LineCase{{"--config-dirD", "Hide"}, false, true, none, none},
        LineCase{{"--config-dir", "A", "--config-dir", "B"}, false, true, "B", none}));

TEST(CommandLine, ConfigDirWithoutAFolderIsAnError)
{
    const std::vector<std::vector<std::string>> lines{
        {"--config-dir"}, {"Hide", "--config-dir"}, {"--config-dir="}, {"--config-dir", ""}};
    for (const auto& arguments : lines)
        EXPECT_THROW(ParseCommandLine(arguments), CommandLineError) << arguments.front();
}

TEST(CommandLine, HelpAndVersionAreNotedWhereverTheyStand)
{
    const struct {
        std::vector<std::string> arguments;
        bool help;
        bool version;
    } cases[] = {
        {{"--help"}, true, false},         {{"-h"}, true, false},
        {{"Destroy", "--help"}, true, false}, {{"--version"}, false, true},
        {{"--config-dir", "D", "--version"}, false, true}, {{"--config-dir", "--help"}, false, false},
        {{"help"}, false, false},          {{"-help"}, false, false},
    };
    for (const auto& c : cases) {
        const CommandLine line = ParseCommandLine(c.arguments);
        EXPECT_EQ(line.help, c.help) << c.arguments.back();
        EXPECT_EQ(line.version, c.version) << c.arguments.back();
    }
}

TEST(CommandLine, ProgramOptionsAreTakenOutAndTheOtherWordsKeepTheirOrder)
{
    ProgramOptions options;
    const auto words = TakeProgramOptions(
        {"profile", "--config-dir", "D", "show", "--virtual-receiver=battery=230", "3", "--config-dir=E"}, options);
    EXPECT_EQ(words, (std::vector<std::string>{"profile", "show", "3"}));
    EXPECT_EQ(options.configDir, "E");
    EXPECT_EQ(options.virtualReceiver, "battery=230");
}
