/*
 * Drives DeviceReports with five-byte input reports and checks what it sends to a RecordingView,
 * the levels it keeps and the CPI file it writes. Battery readings in the valid range are
 * averaged, a zero reading starts a charging animation that four quiet ticks end, and a full
 * reading counts only while charging. CPI reports move the profile named in the settings, and they
 * refresh the view only when that profile is the one shown.
 */
#include "DeviceTestDoubles.h"
#include "TestApp.h"

#include "device/DeviceReports.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <sstream>

namespace {

class DeviceReportsTest : public ::testing::Test {
protected:
    DeviceReportsTest()
    {
        TestApp();
        // The battery marks these tests rely on. The valid range keeps its defaults, and its
        // maximum of 249 lies below the high mark.
        settings_.BatteryLowMark = 212;
        settings_.BatteryHighMark = 255;
        ResetProfiles(profiles_, -1);
    }

    void Report(std::uint8_t kind, std::uint8_t value) { reports_.HandleDeviceReport({kind, value, 0, 0, 0}); }
    void Battery(std::uint8_t value) { Report(ByteOf(DeviceReportCode::BatteryReport), value); }

    // Reads the whole CPI file from the temporary folder. A file that was never written reads as
    // an empty string.
    std::string DeviceCpiFile() const
    {
        std::ifstream in(std::filesystem::path(folder_.path().toStdString()) / kDeviceCpiFileName);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    QTemporaryDir folder_;
    AppSettings settings_;
    ProfileSet profiles_;
    RecordingView view_;
    // Declared last because members are built in declaration order, so the folder, settings,
    // profiles and view it is given already exist.
    DeviceReports reports_{settings_, profiles_, folder_.path().toStdString(), view_};
};

TEST_F(DeviceReportsTest, ReadingsAreAveraged)
{
    Battery(100);
    Battery(110);
    Battery(120);
    EXPECT_EQ(reports_.BatteryLevel(), 110);
    // Each reading redraws with the running mean: 100, then (100+110)/2 = 105, then 330/3 = 110.
    EXPECT_EQ(view_.calls, (std::vector<std::string>{"battery 100 1", "battery 105 1", "battery 110 1"}));
}

TEST_F(DeviceReportsTest, ReadingsOutsideTheValidRangeAreDropped)
{
    settings_.BatteryValidMin = 10;
    Battery(250); // above the default BatteryValidMax of 249, though below the high mark
    Battery(9);
    // Both readings fall outside BatteryValidMin..BatteryValidMax, so no level is kept and nothing
    // is drawn.
    EXPECT_EQ(reports_.BatteryLevel(), -1);
    EXPECT_TRUE(view_.calls.empty());
    Battery(230);
    EXPECT_EQ(reports_.BatteryImageIndex(), 3);
}

TEST_F(DeviceReportsTest, ChargingAnimatesThenEndsOnTheFourthQuietTick)
{
    Battery(230);
    view_.calls.clear();
    Battery(0);
    EXPECT_TRUE(reports_.ChargingAnimationRunning());
    EXPECT_TRUE(view_.calls.empty()); // starting does not redraw
    for (int tick = 0; tick < 4; ++tick)
        reports_.NextChargingFrame();
    EXPECT_FALSE(reports_.ChargingAnimationRunning());
    // The level stays at 230 while the image index steps on each tick. The fourth tick with no new
    // charging report ends the animation and draws no level.
    EXPECT_EQ(view_.calls,
              (std::vector<std::string>{"battery 230 2", "battery 230 3", "battery 230 4", "battery -1 0"}));
}

TEST_F(DeviceReportsTest, ChargingReportsRestartTheTickCount)
{
    Battery(0);
    reports_.NextChargingFrame();
    reports_.NextChargingFrame();
    Battery(0);
    reports_.NextChargingFrame();
    reports_.NextChargingFrame();
    reports_.NextChargingFrame();
    EXPECT_TRUE(reports_.ChargingAnimationRunning());
    // The second charging report reset the count, so the three ticks after it are one short of the
    // four that end the animation.
    EXPECT_EQ(reports_.BatteryImageIndex(), 6);
}

TEST_F(DeviceReportsTest, ChargingFinishedShowsFullOnlyWhileCharging)
{
    Battery(255);
    EXPECT_EQ(reports_.BatteryLevel(), -1);
    Battery(0);
    Battery(255);
    EXPECT_FALSE(reports_.ChargingAnimationRunning());
    EXPECT_EQ(reports_.BatteryLevel(), 255);
    EXPECT_EQ(view_.calls.back(), "battery 255 7");
}

TEST_F(DeviceReportsTest, ConnectionForgetsTheBatteryAndStopsCharging)
{
    Battery(230);
    Battery(0);
    reports_.ReceiverConnected();
    EXPECT_FALSE(reports_.ChargingAnimationRunning());
    EXPECT_EQ(reports_.BatteryLevel(), -1);
    Battery(240);
    // Had the 230 sample been kept, the mean would be (230+240)/2 = 235.
    EXPECT_EQ(reports_.BatteryLevel(), 240); // the old samples are gone
}

TEST_F(DeviceReportsTest, CpiReportMovesTheWrittenProfileAndIsRemembered)
{
    settings_.CurrentProfile = 1;
    profiles_.CurrentProfileIndex = 1;
    Report(ByteOf(DeviceReportCode::CpiLevelReport), 4);
    EXPECT_EQ(settings_.LastDeviceCpiLevel, 4);
    EXPECT_EQ(profiles_.Profiles[1].CurrentCpiLevel, 4);
    EXPECT_EQ(view_.calls, (std::vector<std::string>{"refresh cpi"}));
    EXPECT_NE(DeviceCpiFile().find("DPI=4"), std::string::npos);
}

TEST_F(DeviceReportsTest, CpiReportForAProfileNotShownDoesNotRefresh)
{
    settings_.CurrentProfile = 3;
    profiles_.CurrentProfileIndex = 0;
    Report(ByteOf(DeviceReportCode::CpiLevelReport), 0);
    EXPECT_EQ(profiles_.Profiles[3].CurrentCpiLevel, 0);
    // Only profile 3, the one named by the settings, moves. Profile 0, which the view shows, keeps
    // its level, so no refresh is asked for.
    EXPECT_EQ(profiles_.Profiles[0].CurrentCpiLevel, 2);
    EXPECT_TRUE(view_.calls.empty());
}

TEST_F(DeviceReportsTest, CpiReportsThatAreIgnored)
{
    settings_.LastDeviceCpiLevel = 3;
    Report(ByteOf(DeviceReportCode::CpiLevelReport), 3); // same as the last, though the profile says 2
    Report(ByteOf(DeviceReportCode::CpiLevelReport), 6);
    profiles_.ProfileBusy = true;
    Report(ByteOf(DeviceReportCode::CpiLevelReport), 1);
    // None of the three reports changed anything. A repeat of the last device level is dropped
    // even when the profile holds another level, level 6 is dropped, and any report is dropped
    // while the profile is busy.
    EXPECT_EQ(settings_.LastDeviceCpiLevel, 3);
    EXPECT_EQ(profiles_.Profiles[0].CurrentCpiLevel, 2);
    EXPECT_EQ(DeviceCpiFile(), "");
}

} // namespace
