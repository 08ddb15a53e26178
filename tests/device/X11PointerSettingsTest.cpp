/*
 * Runs the X11 pointer backend against an Xvfb server that each test starts itself. SetUp launches
 * the server, reads the display number it reports, and opens the backend on that display. TearDown
 * drops the backend before it stops the server. The tests check which pointer and which settings
 * the backend finds. They also check that speed and acceleration written through the backend read
 * back, even from a second connection, and that a display with no server gives no backend.
 */
#include "TestApp.h"

#include "platform/X11PointerSettings.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

namespace {

// Xvfb, started here: its pointer has the X server's acceleration properties and no libinput ones.
class X11PointerSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp();
        // Skipping keeps machines without Xvfb from failing; settings_ stays null and the test
        // body does not run.
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            GTEST_SKIP() << "Xvfb is not installed";
        server_.start(QStringLiteral("Xvfb"),
                      {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                       QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                       QStringLiteral("640x480x24")});
        ASSERT_TRUE(server_.waitForStarted(5000));
        // With -displayfd 1, Xvfb writes the display number it chose on standard output once it is
        // ready. This loop waits for that whole line, up to ten seconds for each read.
        while (!server_.canReadLine() && server_.waitForReadyRead(10000)) {
        }
        // The number Xvfb printed, say 5, becomes the display name ":5".
        display_ = QStringLiteral(":%1").arg(QString::fromUtf8(server_.readLine().trimmed())).toStdString();
        settings_ = X11PointerSettings::Create(display_.c_str());
        ASSERT_TRUE(settings_) << "cannot open " << display_;
    }
    void TearDown() override
    {
        // The backend's connection is closed while the server is still running.
        settings_.reset();
        server_.terminate();
        server_.waitForFinished(5000);
    }

    QProcess server_;
    std::string display_;
    std::unique_ptr<X11PointerSettings> settings_;
};

TEST_F(X11PointerSettingsTest, FindsThePointerWithoutLibinput)
{
    const std::vector<int> pointers = settings_->Pointers();
    ASSERT_EQ(pointers.size(), 1u) << "Xvfb's mouse, without the XTEST pointer";
    EXPECT_FALSE(settings_->UsesLibinput(pointers.front()));
    EXPECT_TRUE(settings_->Takes(PointerSetting::Speed));
    EXPECT_TRUE(settings_->Takes(PointerSetting::Acceleration));
    for (PointerSetting setting : {PointerSetting::DoubleClickTime, PointerSetting::WheelLines, PointerSetting::Trails})
        EXPECT_FALSE(settings_->Takes(setting));
}

// The server's defaults: deceleration 1 (the middle speed), the classic profile (accelerating).
TEST_F(X11PointerSettingsTest, SetsTheServersAccelerationAndReadsItBack)
{
    EXPECT_EQ(settings_->GetMouseSpeed(), 10);
    EXPECT_EQ(settings_->GetMouse()->acceleration, 1);
    // Each speed is written and read back at once, so a failing value is named by the loop
    // variable; 20 is left set for the second client below.
    for (const int speed : {1, 4, 7, 13, 20}) {
        ASSERT_TRUE(settings_->SetMouseSpeed(speed));
        EXPECT_EQ(settings_->GetMouseSpeed(), speed);
    }
    for (const int acceleration : {0, 1, 0}) {
        ASSERT_TRUE(settings_->SetMouse({6, 10, acceleration}));
        EXPECT_EQ(settings_->GetMouse()->acceleration, acceleration);
    }
    // Another client sees the same values on the device.
    const auto other = X11PointerSettings::Create(display_.c_str());
    // A fresh connection must read the last values written above: speed 20 and acceleration 0, the
    // end of the list {0, 1, 0}.
    EXPECT_EQ(other->GetMouseSpeed(), 20);
    EXPECT_EQ(other->GetMouse()->acceleration, 0);
}

TEST(X11PointerSettings, NoDisplayGivesNoBackend)
{
    // The test expects no server on display 99, so Create returns nothing rather than a backend
    // with no connection.
    EXPECT_FALSE(X11PointerSettings::Create(":999"));
}

} // namespace
