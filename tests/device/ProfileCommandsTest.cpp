/*
 * Tests how a profile becomes the six-byte commands the receiver takes: one or more per button,
 * one per CPI level and one for lighting. Each profile starts from FactoryProfile and changes only
 * the fields under test. Button actions are copied from rows of kFunctionTemplates, found by their
 * menu text. A button's data is checked as four-byte pieces addressed by offset and closed by an
 * end command.
 */
#include "device/ProfileCommands.h"
#include "profiles/FunctionTemplates.h"
#include "profiles/ProfileSet.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint8_t kDataPiece = ByteOf(CommandCode::ButtonDataCommand);
constexpr std::uint8_t kEnd = ByteOf(CommandCode::ButtonEndCommand);
constexpr std::uint8_t kKey = ByteOf(CommandCode::ButtonKeyCommand);
// The check byte for a count of four is 4 XORed with kCheckByteConstant, the same rule the
// forty-event test applies to 40.
constexpr std::uint8_t kCheckFour = 4 ^ kCheckByteConstant;

// Factory profile 1 with one button's action replaced by a template's action.
ProfileRecord WithButton(std::size_t templateRow, int button)
{
    ProfileRecord p = FactoryProfile(0);
    p.ButtonSlots[button].Action = kFunctionTemplates[templateRow].Action;
    return p;
}

// Returns the row of the template with this menu text. A missing template fails the test and
// returns row 0, so the test can go on.
std::size_t Row(std::string_view menuItem)
{
    for (std::size_t row = 0; row < kFunctionTemplates.size(); ++row)
        if (kFunctionTemplates[row].MenuItem == menuItem)
            return row;
    ADD_FAILURE() << "no template " << menuItem;
    return 0;
}

TEST(ButtonCommands, FactoryButtonsAreMouseKeysAndTwoClearedCpiFunctions)
{
    const ProfileRecord p = FactoryProfile(0);
    // clang-format off
    const std::vector<std::vector<Command>> expected = {
        {{kKey, 0, 0xFF, 0xA5, 181, 0}}, {{kKey, 1, 0xFF, 0xA5, 182, 0}}, {{kKey, 2, 0xFF, 0xA5, 183, 0}},
        {{kKey, 3, 0xFF, 0xA5, 184, 0}}, {{kKey, 4, 0xFF, 0xA5, 185, 0}}, {{kKey, 5, 0, 0, 0, 0}},
        {{kKey, 6, 0, 0, 0, 0}},
    };
    // clang-format on
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(ButtonCommandsFor(p, k), expected[k]) << "button " << k + 1;
}

TEST(ButtonCommands, CopyIsSentAsThreePiecesWithTranslatedKeysAndAnEnd)
{
    // The piece at offset 0 carries the button index, the count 4 and its check byte. The pieces
    // at offsets 4 and 8 follow, and then the end command.
    const std::vector<Command> expected = {
        {kDataPiece, 0, 3, 4, kCheckFour, 0x03},
        {kDataPiece, 4, 0, 0, 0, 0},
        {kDataPiece, 8, 58, 48, 48, 58},
        {kEnd, 0x80, 0, 0, 0, 0},
    };
    EXPECT_EQ(ButtonCommandsFor(WithButton(Row("Copy"), 3), 3), expected);
}

TEST(ButtonCommands, ButtonIndexAndCheckByteAreSetFromTheSlot)
{
    ProfileRecord p = WithButton(Row("Copy"), 6);
    // The slot's stored index and check byte are overwritten with other values. The command still
    // carries 6, the button number, and the check byte recomputed from the count.
    p.ButtonSlots[6].Action.ButtonIndex = 2;
    p.ButtonSlots[6].Action.CheckByte = 0;
    const auto commands = ButtonCommandsFor(p, 6);
    EXPECT_EQ(commands[0][2], 6);
    EXPECT_EQ(commands[0][4], kCheckFour);
}

TEST(ButtonCommands, DisableSendsAnAllZeroLastPiece)
{
    // Disabling still sends all three pieces and the end command; only the piece at offset 8 is
    // all zero.
    const auto commands = ButtonCommandsFor(WithButton(Row("KeyDisable"), 0), 0);
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[2], (Command{kDataPiece, 8, 0, 0, 0, 0}));
    EXPECT_EQ(commands[3][0], kEnd);
}

TEST(ButtonCommands, AFortyEventMacroTakesTwelvePieces)
{
    ProfileRecord p = FactoryProfile(0);
    ButtonAction& a = p.ButtonSlots[2].Action;
    a = kFunctionTemplates[kMacroTemplateRow].Action;
    a.EventCount = 40;
    // Forty events alternating press and release, with codes cycling through 1 to 26.
    for (std::size_t i = 0; i < 40; ++i) {
        a.Events[i] = static_cast<std::uint8_t>(1 + i % 26); // A..Z
        a.SetPress(i, i % 2 == 0);
    }
    const auto commands = ButtonCommandsFor(p, 2);
    // Forty events take twelve pieces at offsets 0, 4, ... 44, plus the end command: thirteen
    // commands in all.
    ASSERT_EQ(commands.size(), 13u);
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(commands[i][0], kDataPiece);
        EXPECT_EQ(commands[i][1], 4 * i);
    }
    EXPECT_EQ(commands[0], (Command{kDataPiece, 0, 2, 40, 40 ^ kCheckByteConstant, 0x55}));
    EXPECT_EQ(commands[2], (Command{kDataPiece, 8, 31, 50, 48, 33})); // A B C D
    EXPECT_EQ(commands[12], (Command{kEnd, 0x80, 0, 0, 0, 0}));
}

TEST(CpiLevelCommands, CarryTheProfileColourOrTheLevelColour)
{
    ProfileRecord p = FactoryProfile(2);
    p.ProfileColor[0] = 1;
    p.ProfileColor[1] = 2;
    p.ProfileColor[2] = 3;
    // The last byte of each level's command comes from this table rather than from j.
    const std::uint8_t codes[] = {4, 0, 1, 2, 5, 3};
    for (int j = 0; j < 6; ++j) {
        CpiLevel& level = p.CpiLevels[j];
        level.CpiIndex = static_cast<std::uint8_t>(j);
        level.R = 9;
        level.G = static_cast<std::uint8_t>(j);
        level.B = 0;
        const std::uint8_t level8 = static_cast<std::uint8_t>(j);
        // With ProfileColor every level carries the profile's colour (1,2,3); with LevelColors it
        // carries the level's own R, G and B.
        EXPECT_EQ(CpiLevelCommandFor(p, j, CpiIndicator::ProfileColor),
                  (Command{ByteOf(CommandCode::CpiLevelCommand), level8, 1, 2, 3, codes[j]}));
        EXPECT_EQ(CpiLevelCommandFor(p, j, CpiIndicator::LevelColors),
                  (Command{ByteOf(CommandCode::CpiLevelCommand), level8, 9, level8, 0, codes[j]}));
    }
}

struct LightingCase {
    std::uint8_t lightMode, breathSpeed, brightness, motionWakeup;
    std::uint8_t lighting, speed;
};

TEST(LightingCommand, ChoosesBreathingOrBrightness)
{
    // clang-format off
    const LightingCase cases[] = {
        {1, 3, 0, 1, 0x0C, 0x40}, {0, 3, 3, 0, 0x04, 0x00}, {1, 0, 2, 0, 0x02, 0x00},
        {1, 1, 0, 0, 0x04, 0x10}, {0, 0, 0, 1, 0x08, 0x00}, {2, 2, 1, 0, 0x04, 0x20},
    };
    // clang-format on
    for (const LightingCase& c : cases) {
        ProfileRecord p = FactoryProfile(0);
        p.LightMode = c.lightMode;
        p.BreathSpeed = c.breathSpeed;
        p.Brightness = c.brightness;
        p.MotionWakeup = c.motionWakeup;
        // The report rate appears unchanged as the command's second byte.
        p.ReportRate = 8;
        EXPECT_EQ(LightingCommandFor(p), (Command{ByteOf(CommandCode::LightingCommand), 8, c.lighting, c.speed, 0, 0}))
            << int(c.lightMode) << "/" << int(c.breathSpeed) << "/" << int(c.brightness);
    }
}

} // namespace
