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
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            GTEST_SKIP() << "Xvfb is not installed";
        server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                                              QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                                              QStringLiteral("640x480x24")});
        ASSERT_TRUE(server.waitForStarted(5000));
        while (!server.canReadLine() && server.waitForReadyRead(10000)) {
        }
        display = QStringLiteral(":%1").arg(QString::fromUtf8(server.readLine().trimmed())).toStdString();
        settings = X11PointerSettings::Create(display.c_str());
        ASSERT_TRUE(settings) << "cannot open " << display;
    }
    void TearDown() override
    {
        settings.reset();
        server.terminate();
        server.waitForFinished(5000);
    }

    QProcess server;
    std::string display;
    std::unique_ptr<X11PointerSettings> settings;
};

TEST_F(X11PointerSettingsTest, FindsThePointerWithoutLibinput)
{
    const std::vector<int> pointers = settings->Pointers();
    ASSERT_EQ(pointers.size(), 1u) << "Xvfb's mouse, without the XTEST pointer";
    EXPECT_FALSE(settings->UsesLibinput(pointers.front()));
    EXPECT_TRUE(settings->Takes(PointerSetting::Speed));
    EXPECT_TRUE(settings->Takes(PointerSetting::Acceleration));
    for (PointerSetting setting : {PointerSetting::DoubleClickTime, PointerSetting::WheelLines, PointerSetting::Trails})
        EXPECT_FALSE(settings->Takes(setting));
}

// The server's defaults: deceleration 1 (the middle speed), the classic profile (accelerating).
TEST_F(X11PointerSettingsTest, SetsTheServersAccelerationAndReadsItBack)
{
    EXPECT_EQ(settings->GetMouseSpeed(), 10);
    EXPECT_EQ(settings->GetMouse()->acceleration, 1);
    for (const int speed : {1, 4, 7, 13, 20}) {
        ASSERT_TRUE(settings->SetMouseSpeed(speed));
        EXPECT_EQ(settings->GetMouseSpeed(), speed);
    }
    for (const int acceleration : {0, 1, 0}) {
        ASSERT_TRUE(settings->SetMouse({6, 10, acceleration}));
        EXPECT_EQ(settings->GetMouse()->acceleration, acceleration);
    }
    // Another client sees the same values on the device.
    const auto other = X11PointerSettings::Create(display.c_str());
    EXPECT_EQ(other->GetMouseSpeed(), 20);
    EXPECT_EQ(other->GetMouse()->acceleration, 0);
}

TEST(X11PointerSettings, NoDisplayGivesNoBackend)
{
    EXPECT_FALSE(X11PointerSettings::Create(":999"));
}

} // namespace
