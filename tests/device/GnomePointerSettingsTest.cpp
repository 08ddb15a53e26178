#include "TestApp.h"

#include "platform/DeferredPointerSettings.h"
#include "platform/GnomePointerSettings.h"
#include "platform/RecordingPointerSettings.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

TEST(GnomePointerSpeed, MapsTheMiddleAndTheEnds)
{
    const struct {
        int windows;
        double gnome;
    } cases[] = {{1, -0.9}, {10, 0.0}, {15, 0.5}, {20, 1.0}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(GnomeSpeedFromPointerSpeed(c.windows), c.gnome);
        EXPECT_EQ(PointerSpeedFromGnomeSpeed(c.gnome), c.windows);
    }
    EXPECT_EQ(PointerSpeedFromGnomeSpeed(-1.0), 1);
}

// Nothing asks the desktop until a setting is used; then it is asked once, and a desktop with no
// backend reads and writes nothing.
TEST(DeferredPointerSettings, FindsItsBackendOnFirstUseOnly)
{
    int created = 0;
    RecordingPointerSettings* recording = nullptr;
    DeferredPointerSettings deferred([&]() -> std::unique_ptr<PointerSettings> {
        ++created;
        auto backend = std::make_unique<RecordingPointerSettings>();
        backend->speed = 7;
        recording = backend.get();
        return backend;
    });
    EXPECT_EQ(created, 0);
    EXPECT_EQ(deferred.GetMouseSpeed(), 7);
    EXPECT_TRUE(deferred.SetMouseTrails(5));
    EXPECT_EQ(created, 1);
    EXPECT_EQ(recording->writes, std::vector<std::string>{"trails 5"});

    DeferredPointerSettings none([]() -> std::unique_ptr<PointerSettings> { return nullptr; });
    EXPECT_FALSE(none.GetMouseSpeed());
    EXPECT_FALSE(none.SetMouseSpeed(12));
}

// Runs the real gsettings tool against a key file of its own, so the user's desktop is untouched.
class GnomePointerSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp();
        ASSERT_TRUE(folder.isValid());
        qputenv("GSETTINGS_BACKEND", "keyfile");
        qputenv("XDG_CONFIG_HOME", folder.path().toUtf8());
        settings = GnomePointerSettings::Create();
        if (!settings)
            GTEST_SKIP() << "gsettings or the GNOME mouse schema is not installed";
    }

    QTemporaryDir folder;
    std::unique_ptr<GnomePointerSettings> settings;
};

TEST_F(GnomePointerSettingsTest, SpeedAndAccelerationRoundTrip)
{
    ASSERT_TRUE(settings->SetMouseSpeed(15));
    EXPECT_EQ(settings->GetMouseSpeed(), 15);
    ASSERT_TRUE(settings->SetMouse({6, 10, 0}));
    EXPECT_EQ(settings->GetMouse()->acceleration, 0);
    ASSERT_TRUE(settings->SetMouse({6, 10, 1}));
    EXPECT_EQ(settings->GetMouse()->acceleration, 1);
}

TEST_F(GnomePointerSettingsTest, WheelAndTrailsAreNotAvailable)
{
    EXPECT_FALSE(settings->GetWheelScrollLines());
    EXPECT_FALSE(settings->GetMouseTrails());
    EXPECT_FALSE(settings->SetMouseTrails(7));
}

} // namespace
