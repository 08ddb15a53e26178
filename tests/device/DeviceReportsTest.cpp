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
        settings.BatteryLowMark = 212;
        settings.BatteryHighMark = 255;
        ResetProfiles(profiles, -1);
    }

    void Report(std::uint8_t kind, std::uint8_t value) { reports.HandleDeviceReport({kind, value, 0, 0, 0}); }
    void Battery(std::uint8_t value) { Report(BatteryReport, value); }

    std::string DeviceCpiFile() const
    {
        std::ifstream in(std::filesystem::path(folder.path().toStdString()) / DeviceCpiFileName);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    QTemporaryDir folder;
    AppSettings settings;
    ProfileSet profiles;
    RecordingView view;
    DeviceReports reports{settings, profiles, folder.path().toStdString(), view};
};

TEST_F(DeviceReportsTest, ReadingsAreAveraged)
{
    Battery(100);
    Battery(110);
    Battery(120);
    EXPECT_EQ(reports.BatteryLevel(), 110);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"battery 100 1", "battery 105 1", "battery 110 1"}));
}

TEST_F(DeviceReportsTest, ReadingsOutsideTheValidRangeAreDropped)
{
    settings.BatteryValidMin = 10;
    Battery(250);  // above the default BatteryValidMax of 249, though below the high mark
    Battery(9);
    EXPECT_EQ(reports.BatteryLevel(), -1);
    EXPECT_TRUE(view.calls.empty());
    Battery(230);
    EXPECT_EQ(reports.BatteryImageIndex(), 3);
}

TEST_F(DeviceReportsTest, ChargingAnimatesThenEndsOnTheFourthQuietTick)
{
    Battery(230);
    view.calls.clear();
    Battery(0);
    EXPECT_TRUE(reports.ChargingAnimationRunning());
    EXPECT_TRUE(view.calls.empty());  // starting does not redraw
    for (int tick = 0; tick < 4; ++tick)
        reports.NextChargingFrame();
    EXPECT_FALSE(reports.ChargingAnimationRunning());
    EXPECT_EQ(view.calls,
              (std::vector<std::string>{"battery 230 2", "battery 230 3", "battery 230 4", "battery -1 0"}));
}

TEST_F(DeviceReportsTest, ChargingReportsRestartTheTickCount)
{
    Battery(0);
    reports.NextChargingFrame();
    reports.NextChargingFrame();
    Battery(0);
    reports.NextChargingFrame();
    reports.NextChargingFrame();
    reports.NextChargingFrame();
    EXPECT_TRUE(reports.ChargingAnimationRunning());
    EXPECT_EQ(reports.BatteryImageIndex(), 6);
}

TEST_F(DeviceReportsTest, ChargingFinishedShowsFullOnlyWhileCharging)
{
    Battery(255);
    EXPECT_EQ(reports.BatteryLevel(), -1);
    Battery(0);
    Battery(255);
    EXPECT_FALSE(reports.ChargingAnimationRunning());
    EXPECT_EQ(reports.BatteryLevel(), 255);
    EXPECT_EQ(view.calls.back(), "battery 255 7");
}

TEST_F(DeviceReportsTest, ConnectionForgetsTheBatteryAndStopsCharging)
{
    Battery(230);
    Battery(0);
    reports.ReceiverConnected();
    EXPECT_FALSE(reports.ChargingAnimationRunning());
    EXPECT_EQ(reports.BatteryLevel(), -1);
    Battery(240);
    EXPECT_EQ(reports.BatteryLevel(), 240);  // the old samples are gone
}


TEST_F(DeviceReportsTest, CpiReportMovesTheWrittenProfileAndIsRemembered)
{
    settings.CurrentProfile = 1;
    profiles.CurrentProfileIndex = 1;
    Report(CpiLevelReport, 4);
    EXPECT_EQ(settings.LastDeviceCpiLevel, 4);
    EXPECT_EQ(profiles.Profiles[1].CurrentCpiLevel, 4);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"refresh cpi"}));
    EXPECT_NE(DeviceCpiFile().find("DPI=4"), std::string::npos);
}

TEST_F(DeviceReportsTest, CpiReportForAProfileNotShownDoesNotRefresh)
{
    settings.CurrentProfile = 3;
    profiles.CurrentProfileIndex = 0;
    Report(CpiLevelReport, 0);
    EXPECT_EQ(profiles.Profiles[3].CurrentCpiLevel, 0);
    EXPECT_EQ(profiles.Profiles[0].CurrentCpiLevel, 2);
    EXPECT_TRUE(view.calls.empty());
}

TEST_F(DeviceReportsTest, CpiReportsThatAreIgnored)
{
    settings.LastDeviceCpiLevel = 3;
    Report(CpiLevelReport, 3);  // same as the last, though the profile says 2
    Report(CpiLevelReport, 6);
    profiles.ProfileBusy = true;
    Report(CpiLevelReport, 1);
    EXPECT_EQ(settings.LastDeviceCpiLevel, 3);
    EXPECT_EQ(profiles.Profiles[0].CurrentCpiLevel, 2);
    EXPECT_EQ(DeviceCpiFile(), "");
}

} // namespace
