/*
 * Checks the device protocol pieces that work without hardware: command report formatting and the
 * settle rule, matching a HID entry against the receiver's signature, the ReceiverState record of
 * applied commands, parsing of virtual receiver options, the ReceiverModel that answers written
 * reports, and the battery arithmetic. ReceiverEntry builds one entry that matches kIdentity in
 * every checked respect. The mismatch table changes one thing at a time, so each case expects
 * exactly one reason. Most tests are table driven and stream the case name or value into the
 * failure message so that rows can be told apart.
 */
#include "device/BatteryGauge.h"
#include "device/CommandOutcome.h"
#include "device/CommandReport.h"
#include "device/ReceiverMatch.h"
#include "device/ReceiverModel.h"
#include "device/ReceiverState.h"
#include "device/VirtualReceiverOptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace {

const ReceiverIdentity kIdentity{0x1209, 0x0001};

// Every field that ReceiverMismatch checks is set here to its matching value, so changing any one
// of them should give a single reason.
HidDeviceEntry ReceiverEntry()
{
    HidDeviceEntry e;
    e.path = "/dev/hidraw3";
    e.vendorId = 0x1209;
    e.productId = 0x0001;
    e.caps.usagePage = 0xF1F2;
    e.caps.usage = 0xF1F2;
    e.caps.reportByteLength = {6, 7, 0};
    e.caps.valueCaps = {ValueCap{ReportType::Input, 5}, ValueCap{ReportType::Output, 2},
                        ValueCap{ReportType::Output, 5}};
    return e;
}

TEST(CommandReport, IsReportIdCodeAndArgumentsInLowerCaseHex)
{
    const CommandReport r = MakeCommandReport({ByteOf(CommandCode::CpiLevelCommand), 0, 9, 0, 10, 4});
    EXPECT_EQ(FormatReport(r), "05 b2 00 09 00 0a 04");
}

TEST(CommandReport, OnlyLightingAndButtonEndAndKeyCommandsSettle)
{
    for (int code = 0; code < 256; ++code) {
        // Only these three of the 256 byte values may need settle time.
        const bool settles = code == 49 || code == 82 || code == 83;
        EXPECT_EQ(NeedsSettleTime(static_cast<std::uint8_t>(code)), settles) << code;
    }
}

struct MismatchCase {
    const char* name;
    void (*change)(HidDeviceEntry&);
    const char* reason;
};

const MismatchCase kMismatchCases[] = {
    {"vendor", [](HidDeviceEntry& e) { e.vendorId = 0x046D; }, "vendor 0x046D is not 0x1209"},
    {"product", [](HidDeviceEntry& e) { e.productId = 0x0002; }, "product 0x0002 is not 0x0001"},
    {"descriptor", [](HidDeviceEntry& e) { e.descriptorError = "cannot be read"; },
     "report descriptor: cannot be read"},
    {"pointer interface",
     [](HidDeviceEntry& e) {
         e.caps.usagePage = 1;
         e.caps.usage = 2;
     },
     "usage page 0x0001 is not 0xF1F2"},
    {"usage", [](HidDeviceEntry& e) { e.caps.usage = 1; }, "usage 0x0001 is not 0xF1F2"},
    {"input length", [](HidDeviceEntry& e) { e.caps.reportByteLength[0] = 9; }, "input report length 9 is not 6"},
    {"output length", [](HidDeviceEntry& e) { e.caps.reportByteLength[1] = 8; }, "output report length 8 is not 7"},
    {"input value id", [](HidDeviceEntry& e) { e.caps.valueCaps[0].reportId = 4; }, "no input value report with ID 5"},
    {"output value id", [](HidDeviceEntry& e) { e.caps.valueCaps.pop_back(); }, "no output value report with ID 5"},
};

TEST(ReceiverMatch, TheReceiverMatches)
{
    // An empty reason means a match, and IsReceiver agrees with it.
    EXPECT_EQ(ReceiverMismatch(ReceiverEntry(), kIdentity), "");
    EXPECT_TRUE(IsReceiver(ReceiverEntry(), kIdentity));
}

TEST(ReceiverMatch, GivesTheFirstReasonForEachDifference)
{
    for (const MismatchCase& c : kMismatchCases) {
        HidDeviceEntry e = ReceiverEntry();
        c.change(e);
        EXPECT_EQ(ReceiverMismatch(e, kIdentity), c.reason) << c.name;
    }
}

TEST(ReceiverState, KeepsLevelsLightingAndKeyButtons)
{
    ReceiverState s;
    s.Apply({ByteOf(CommandCode::CpiLevelCommand), 2, 9, 0, 3, 1});
    s.Apply({ByteOf(CommandCode::LightingCommand), 4, 0x0C, 0x40, 0, 0});
    // Sets button 0 to key code 181. The all-zero command after it clears button 5, while button 6
    // is never touched and stays Unset.
    s.Apply({ByteOf(CommandCode::ButtonKeyCommand), 0, 0xFF, 0xA5, 181, 0});
    s.Apply({ByteOf(CommandCode::ButtonKeyCommand), 5, 0, 0, 0, 0});
    s.Apply({ByteOf(CommandCode::CpiLevelCommand), 7, 1, 1, 1, 1}); // no such level: ignored
    ASSERT_TRUE(s.CpiLevels()[2]);
    EXPECT_EQ(s.CpiLevels()[2]->code, 1);
    // The ignored command for level 7 leaves the level in use at 2.
    EXPECT_EQ(s.LevelInUse(), 2);
    EXPECT_EQ(s.LightingState()->lighting, 0x0C);
    EXPECT_EQ(s.Buttons()[0].form, ReceiverState::Button::Form::Key);
    EXPECT_EQ(s.Buttons()[0].keyCode, 181);
    EXPECT_EQ(s.Buttons()[5].form, ReceiverState::Button::Form::Cleared);
    EXPECT_EQ(s.Buttons()[6].form, ReceiverState::Button::Form::Unset);
}

TEST(ReceiverState, ReassemblesButtonDataAtTheEndCommand)
{
    ReceiverState s;
    // The chunks arrive at offsets 0, 4 and 8 but leave the button Unset. Only the end command
    // makes button 3 hold all 12 bytes in offset order.
    s.Apply({ByteOf(CommandCode::ButtonDataCommand), 0, 3, 4, 0x5E, 3});
    s.Apply({ByteOf(CommandCode::ButtonDataCommand), 4, 0, 0, 0, 0});
    s.Apply({ByteOf(CommandCode::ButtonDataCommand), 8, 58, 48, 48, 58});
    EXPECT_EQ(s.Buttons()[3].form, ReceiverState::Button::Form::Unset);
    s.Apply({ByteOf(CommandCode::ButtonEndCommand), 0x80, 0, 0, 0, 0});
    EXPECT_EQ(s.Buttons()[3].form, ReceiverState::Button::Form::Data);
    EXPECT_EQ(s.Buttons()[3].data, (std::vector<std::uint8_t>{3, 4, 0x5E, 3, 0, 0, 0, 0, 58, 48, 48, 58}));
    // Describe numbers buttons from one, so index 3 shows as button 4, with its bytes in
    // lower-case hex.
    EXPECT_NE(s.Describe().find("button 4: data 03 04 5e 03 00 00 00 00 3a 30 30 3a\n"), std::string::npos);
}

TEST(VirtualReceiverOptions, ReadsEveryOption)
{
    const auto o = ParseVirtualReceiverOptions(
        "latency=7,battery=230,charging,full,cpi=3,drop=5,late=6:4000,wrong=7,short=8,unplug=9");
    EXPECT_EQ(o.latencyMs, 7);
    EXPECT_EQ(o.batteryReading, 230);
    EXPECT_TRUE(o.charging);
    EXPECT_TRUE(o.full);
    EXPECT_EQ(o.cpiLevel, 3);
    EXPECT_EQ(o.dropCommand, 5);
    EXPECT_EQ(o.lateCommand, 6);
    EXPECT_EQ(o.lateMs, 4000);
    EXPECT_EQ(o.wrongCommand, 7);
    EXPECT_EQ(o.shortCommand, 8);
    EXPECT_EQ(o.unplugCommand, 9);
}

TEST(VirtualReceiverOptions, EmptyTextGivesDefaults)
{
    const auto o = ParseVirtualReceiverOptions("");
    // Without a battery option there is no battery reading.
    EXPECT_FALSE(o.batteryReading);
    EXPECT_EQ(o.dropCommand, 0);
    EXPECT_EQ(o.IdentityOr({0x1209, 0x0001}), (ReceiverIdentity{0x1209, 0x0001}));
}

TEST(VirtualReceiverOptions, IdentifiersReplaceTheConfiguredOnesOneByOne)
{
    // Hex digits are accepted in either case, and an identifier not given keeps the configured
    // value.
    EXPECT_EQ(ParseVirtualReceiverOptions("vid=1234,pid=abCD").IdentityOr({0x1209, 0x0001}),
              (ReceiverIdentity{0x1234, 0xABCD}));
    EXPECT_EQ(ParseVirtualReceiverOptions("pid=00ff").IdentityOr({0x1209, 0x0001}), (ReceiverIdentity{0x1209, 0x00FF}));
}

TEST(VirtualReceiverOptions, RefusesWhatItCannotRead)
{
    // The strings include a missing value, a negative or too large number, a zero command number,
    // late without its delay, an unknown option, a value on a flag, stray characters, and too few
    // or too many hex digits.
    for (const char* text : {"latency", "latency=-1", "battery=256", "drop=0", "late=3", "late=x:5", "speed=3",
                             "charging=1", "cpi=2x", "vid=123", "vid=12345", "pid=12g4", "vid", "pid=-123"})
        EXPECT_THROW(ParseVirtualReceiverOptions(text), std::invalid_argument) << text;
}

// What the receiver does with the third report it is written, under each fault.
struct ReplyCase {
    const char* options;
    std::vector<std::uint8_t> third;
    int bytesTaken;
    std::optional<ReceiverModel::Reply> reply;
};

class ReceiverModelReplyTest : public testing::TestWithParam<ReplyCase> {};

TEST_P(ReceiverModelReplyTest, AnswersTheThirdReport)
{
    const ReplyCase& c = GetParam();
    ReceiverModel model(ParseVirtualReceiverOptions(c.options));
    // Written twice before the case's report, so options that fault command 3 hit exactly c.third.
    const std::vector<std::uint8_t> first{5, ByteOf(CommandCode::CpiLevelCommand), 0, 9, 9, 0, 4};
    model.Take(first);
    model.Take(first);
    const ReceiverModel::Outcome outcome = model.Take(c.third);
    EXPECT_EQ(outcome.bytesTaken, c.bytesTaken);
    ASSERT_EQ(outcome.reply.has_value(), c.reply.has_value());
    if (c.reply) {
        EXPECT_EQ(outcome.reply->afterMs, c.reply->afterMs);
        EXPECT_EQ(outcome.reply->removal, c.reply->removal);
        EXPECT_EQ(outcome.reply->report, c.reply->report);
    }
    // Every written report is counted, even one with another report ID, a short one, or one that
    // gets no reply.
    EXPECT_EQ(model.CommandsReceived(), 3);
}

const std::vector<std::uint8_t> kKeyCommand{5, ByteOf(CommandCode::ButtonKeyCommand), 2, 0xFF, 0xA5, 0xB7, 0};
const InputReportData kKeyAck{ByteOf(CommandCode::ButtonKeyCommand), 2, 0xFF, 0xA5, 0xB7};

// latency=4 answers after 4 ms with the code and the next four bytes; late=3:900 delays that
// answer to 900 ms; wrong=3 flips the code's top bit after the 2 ms the case without latency
// shows; short=3 takes 3 of 7 bytes and gives no reply; unplug=3 gives a removal with no report.
INSTANTIATE_TEST_SUITE_P(
    Faults, ReceiverModelReplyTest,
    testing::Values(
        ReplyCase{"latency=4", kKeyCommand, 7, ReceiverModel::Reply{4, false, kKeyAck}},
        ReplyCase{"late=3:900", kKeyCommand, 7, ReceiverModel::Reply{900, false, kKeyAck}},
        ReplyCase{"wrong=3", kKeyCommand, 7,
                  ReceiverModel::Reply{2, false, {ByteOf(CommandCode::ButtonKeyCommand) ^ 0x80, 2, 0xFF, 0xA5, 0xB7}}},
        ReplyCase{"drop=3", kKeyCommand, 7, std::nullopt}, ReplyCase{"short=3", kKeyCommand, 3, std::nullopt},
        ReplyCase{"latency=6,unplug=3", kKeyCommand, 7, ReceiverModel::Reply{6, true, {}}},
        ReplyCase{"", {6, ByteOf(CommandCode::ButtonKeyCommand), 2, 0xFF, 0xA5, 0xB7, 0}, 7, std::nullopt},
        ReplyCase{"", {5, ByteOf(CommandCode::ButtonKeyCommand), 2}, 3, std::nullopt}));

TEST(ReceiverModel, ReportsItsLevelThenItsScheduleWhenOpened)
{
    ReceiverModel model(ParseVirtualReceiverOptions("cpi=2,battery=230"));
    // A battery option gives a schedule of repeated reports, and default options give none.
    EXPECT_TRUE(model.HasSchedule());
    // Opening reports the level first and then the battery reading.
    EXPECT_EQ(model.Opened(), (std::vector<InputReportData>{{ByteOf(DeviceReportCode::CpiLevelReport), 2},
                                                            {ByteOf(DeviceReportCode::BatteryReport), 230}}));
    EXPECT_EQ(model.ScheduledReports(), (std::vector<InputReportData>{{ByteOf(DeviceReportCode::BatteryReport), 230}}));
    EXPECT_FALSE(ReceiverModel(VirtualReceiverOptions{}).HasSchedule());
}

TEST(ReceiverModel, ADrainingBatteryFallsByItsStepDownToEmpty)
{
    // Each scheduled report gives the current reading and then lowers it by 3, stopping at 0: 7,
    // 4, 1, 0, 0.
    ReceiverModel model(ParseVirtualReceiverOptions("battery=7,drain=3"));
    std::vector<int> readings;
    for (int i = 0; i < 5; ++i)
        readings.push_back(model.ScheduledReports().at(0)[1]);
    EXPECT_EQ(readings, (std::vector<int>{7, 4, 1, 0, 0}));
}

TEST(ReceiverModel, ChargingTurnsFullAfterTheFirstReportOfEachOpening)
{
    // The first report of each opening says charging, and later scheduled ones say finished.
    // Opening again starts back at charging.
    ReceiverModel model(ParseVirtualReceiverOptions("charging,full"));
    EXPECT_EQ(model.Opened(),
              (std::vector<InputReportData>{{ByteOf(DeviceReportCode::BatteryReport), kChargingReading}}));
    EXPECT_EQ(model.ScheduledReports(),
              (std::vector<InputReportData>{{ByteOf(DeviceReportCode::BatteryReport), kChargingFinishedReading}}));
    EXPECT_EQ(model.Opened(),
              (std::vector<InputReportData>{{ByteOf(DeviceReportCode::BatteryReport), kChargingReading}}));
}

TEST(ReceiverModel, PresentsTheDescriptorOfTheTestData)
{
    // The macro names the test data folder. The descriptor file there must equal the model's
    // descriptor byte for byte.
    std::ifstream in(std::filesystem::path(QUILBRA_TEST_DATA) / "hid-receiver/descriptor.bin", std::ios::binary);
    const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(file,
              std::vector<std::uint8_t>(std::begin(kReceiverReportDescriptor), std::end(kReceiverReportDescriptor)));
}

TEST(BatteryAverage, AveragesTheLastSixteenReadings)
{
    BatteryAverage average;
    // Until sixteen readings are in, the mean is taken over those present: 100, then (100 + 110) /
    // 2 = 105, then 110.
    EXPECT_EQ(average.Add(100), 100);
    EXPECT_EQ(average.Add(110), 105);
    EXPECT_EQ(average.Add(120), 110);
    average.Clear();
    for (int i = 0; i < 16; ++i)
        average.Add(200);
    // The window holds sixteen readings, so the 40 pushes out one 200: (15 × 200 + 40) / 16 = 190.
    EXPECT_EQ(average.Add(40), (15 * 200 + 40) / 16);
}

struct ImageCase {
    bool charging;
    int frame;
    int level;
    int index;
};

TEST(BatteryImageIndex, FollowsTheMarks)
{
    // With marks 212 and 255, no reading gives 0, up to 213 gives 1, 230 gives 3, and 254 or more
    // gives 7. In both charging cases the index equals the frame, whatever the level.
    const BatteryMarks marks{212, 255};
    // clang-format off
    const ImageCase cases[] = {
        {false, 0, -1, 0}, {false, 0, 0, 1},   {false, 0, 212, 1}, {false, 0, 213, 1}, {false, 0, 230, 3},
        {false, 0, 254, 7}, {false, 0, 255, 7}, {true, 4, 230, 4}, {true, 1, -1, 1},
    };
    // clang-format on
    for (const ImageCase& c : cases)
        EXPECT_EQ(BatteryImageIndex(c.charging, c.frame, c.level, marks), c.index) << c.level;
}

TEST(BatteryImageIndex, EqualMarksNeverDivide)
{
    const BatteryMarks marks{0, 0};
    // With both marks at 0, a level at the mark gives 1 and one above it gives 7, without dividing
    // by the zero span.
    EXPECT_EQ(BatteryImageIndex(false, 0, 0, marks), 1);
    EXPECT_EQ(BatteryImageIndex(false, 0, 5, marks), 7);
}

TEST(BatteryLowThreshold, FollowsTheProfileBatteryLowLevelCappedAtFive)
{
    // The threshold is five plus five per level, with the level capped at five: 2 gives 15, while
    // 5 and 7 both give 30.
    const std::pair<std::uint8_t, int> cases[] = {{0, 5}, {2, 15}, {5, 30}, {7, 30}};
    for (const auto& [lowLevel, threshold] : cases)
        EXPECT_EQ(BatteryLowThreshold(lowLevel), threshold) << int(lowLevel);
}

TEST(BatteryPercent, IsThePlaceBetweenTheMarksRoundedDown)
{
    const BatteryMarks marks{212, 255};
    // The percent is (level − 212) × 100 / 43, rounded down and kept within 0 to 100: 230 gives
    // 1800 / 43 = 41, 213 gives 2, and 300 gives 100.
    const std::pair<int, int> cases[] = {{0, 0}, {212, 0}, {213, 2}, {230, 41}, {254, 97}, {255, 100}, {300, 100}};
    for (const auto& [level, percent] : cases)
        EXPECT_EQ(BatteryPercent(level, marks), percent) << level;
    // Equal marks give 0 both at and above the mark, instead of dividing by zero.
    EXPECT_EQ(BatteryPercent(7, {7, 7}), 0);
    EXPECT_EQ(BatteryPercent(9, {7, 7}), 0);
}

TEST(CommandOutcome, NamesEachWayACommandFails)
{
    CommandOutcome o;
    o.Code = ByteOf(CommandCode::ButtonKeyCommand);
    o.TimeoutMs = 3000;
    const auto describe = [&o](CommandOutcome::Kind kind) {
        o.Result = kind;
        return DescribeCommandOutcome(o);
    };
    // 3000 ms is shown as 3 s, while 150 ms stays in ms.
    EXPECT_EQ(describe(CommandOutcome::NoAcknowledgement), "no acknowledgement within 3 s");
    o.TimeoutMs = 150;
    EXPECT_EQ(describe(CommandOutcome::NoAcknowledgement), "no acknowledgement within 150 ms");
    o.Answer = ByteOf(CommandCode::LightingCommand);
    // A wrong answer names the code received, then the code expected, and still adds the time-out.
    EXPECT_EQ(describe(CommandOutcome::WrongAnswer),
              "wrong answer 0x31 instead of 0x53, no acknowledgement within 150 ms");
    o.BytesWritten = 3;
    o.ReportLength = 7;
    EXPECT_EQ(describe(CommandOutcome::ShortWrite), "short write: 3 of 7 bytes");
    EXPECT_EQ(describe(CommandOutcome::ReceiverRemoved), "the receiver was removed");
    EXPECT_EQ(CommandName(ByteOf(CommandCode::ButtonKeyCommand)), "ButtonKeyCommand");
    // A code without a name is shown by its hex value.
    EXPECT_EQ(CommandName(0x42), "command 0x42");
    o.Code = ByteOf(CommandCode::CpiLevelCommand);
    o.Result = CommandOutcome::NotSent;
    // Gives the command's place in the batch, its name, and the NotSent reason.
    EXPECT_EQ(DescribeStoppedWrite(1, 15, o),
              "command 1 of 15 (CpiLevelCommand): not sent: no receiver, or another command still waiting");
}

} // namespace
