/*
 * Tests the pointer-settings backends. DeferredPointerSettings builds its backend from a factory
 * on first use, and GnomePointerSettings reads and writes the GNOME mouse schema through
 * GSettings. The GNOME tests write to a keyfile in a temporary folder. A second instance over the
 * same file reads the values back, and the tests skip when the schema is absent.
 */
#include "platform/GnomePointerSettings.h"
#include "platform/DeferredPointerSettings.h"
#include "platform/RecordingPointerSettings.h"

#include <gtest/gtest.h>

#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gio.h>
#include <gio/gsettingsbackend.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Nothing asks the desktop until a setting is used; then it is asked once, and a desktop with no
// backend reads and writes nothing.
TEST(DeferredPointerSettings, FindsItsBackendOnFirstUseOnly)
{
    int created = 0;
    RecordingPointerSettings* recording = nullptr;
    // The factory counts its calls and keeps a raw pointer to the backend it hands over, so the
    // test can inspect the writes after the deferred object owns the backend.
    DeferredPointerSettings deferred([&]() -> std::unique_ptr<PointerSettings> {
        ++created;
        auto backend = std::make_unique<RecordingPointerSettings>();
        backend->speed = 7;
        backend->missing = {PointerSetting::Trails};
        recording = backend.get();
        return backend;
    });
    EXPECT_EQ(created, 0);
    EXPECT_EQ(deferred.GetMouseSpeed(), 7);
    EXPECT_TRUE(deferred.SetMouseTrails(5));
    EXPECT_TRUE(deferred.SetDoubleClickTime(480));
    // Trails is listed as missing in the backend, so the deferred object does not take it either.
    EXPECT_FALSE(deferred.Takes(PointerSetting::Trails));
    EXPECT_EQ(deferred.DesktopName(), "Test desktop");
    EXPECT_EQ(created, 1);
    EXPECT_EQ(recording->writes, (std::vector<std::string>{"trails 5", "double-click 480"}));

    // A factory that yields no backend: every read gives nothing, every write fails and no setting
    // is taken.
    DeferredPointerSettings none([]() -> std::unique_ptr<PointerSettings> { return nullptr; });
    EXPECT_FALSE(none.GetMouseSpeed());
    EXPECT_FALSE(none.SetMouseSpeed(12));
    for (PointerSetting setting : kPointerSettings)
        EXPECT_FALSE(none.Takes(setting));
}

// GSettings through GIO on a key file of the test's own, so the user's desktop is untouched: what
// one GnomePointerSettings writes, a second one over the same file reads back.
class GnomePointerSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        settings_ = Open();
        // A null result from Create skips the test rather than failing it.
        if (!settings_)
            GTEST_SKIP() << "the GNOME mouse schema is not installed";
    }

    std::unique_ptr<GnomePointerSettings> Open()
    {
        // With the root path "/", each schema path becomes a keyfile group like the one checked
        // below. The fixture drops its own backend reference once Create has returned.
        GSettingsBackend* backend = g_keyfile_settings_backend_new(File().toUtf8().constData(), "/", nullptr);
        auto opened = GnomePointerSettings::Create(backend);
        g_object_unref(backend);
        return opened;
    }

    QString File() const { return folder_.filePath(QStringLiteral("keyfile")); }
    QString Stored() const
    {
        QFile file(File());
        // A file that cannot be opened reads as an empty string.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir folder_;
    std::unique_ptr<GnomePointerSettings> settings_;
};

TEST_F(GnomePointerSettingsTest, WritesGnomesValuesAndReadsThemBack)
{
    ASSERT_TRUE(settings_->SetMouseSpeed(15));
    ASSERT_TRUE(settings_->SetMouse({6, 10, 0}));
    ASSERT_TRUE(settings_->SetDoubleClickTime(690));
    const QString stored = Stored();
    EXPECT_TRUE(stored.contains(QStringLiteral("[org/gnome/desktop/peripherals/mouse]"))) << stored.toStdString();
    // The default speed reads as 10, and 15 is stored as 0.5. The third field of SetMouse picks
    // the profile: 0 gives flat and 1 gives adaptive.
    EXPECT_TRUE(stored.contains(QStringLiteral("speed=0.5"))) << stored.toStdString();
    EXPECT_TRUE(stored.contains(QStringLiteral("accel-profile='flat'"))) << stored.toStdString();
    EXPECT_TRUE(stored.contains(QStringLiteral("double-click=690"))) << stored.toStdString();

    // A fresh instance over the same keyfile shows that the values come from storage and not from
    // the first object.
    const auto again = Open();
    EXPECT_EQ(again->GetMouseSpeed(), 15);
    EXPECT_EQ(again->GetMouse()->acceleration, 0);
    EXPECT_EQ(again->GetDoubleClickTime(), 690);

    ASSERT_TRUE(settings_->SetMouse({6, 10, 1}));
    EXPECT_TRUE(Stored().contains(QStringLiteral("accel-profile='adaptive'")));
    EXPECT_EQ(Open()->GetMouse()->acceleration, 1);
}

// GNOME's defaults: the middle speed, its default (adaptive) profile, 400 ms.
TEST_F(GnomePointerSettingsTest, DefaultsReadAsTheProfilesTerms)
{
    EXPECT_EQ(settings_->GetMouseSpeed(), 10);
    EXPECT_EQ(settings_->GetMouse()->acceleration, 1);
    EXPECT_EQ(settings_->GetDoubleClickTime(), 400);
}

TEST_F(GnomePointerSettingsTest, WheelAndTrailsAreNotAvailable)
{
    EXPECT_FALSE(settings_->Takes(PointerSetting::WheelLines));
    EXPECT_FALSE(settings_->Takes(PointerSetting::Trails));
    EXPECT_TRUE(settings_->Takes(PointerSetting::DoubleClickTime));
    EXPECT_FALSE(settings_->GetWheelScrollLines());
    EXPECT_FALSE(settings_->GetMouseTrails());
    EXPECT_FALSE(settings_->SetMouseTrails(7));
    // 20 ms is below the range the schema allows, so the write fails and the stored time keeps its
    // default of 400.
    EXPECT_FALSE(settings_->SetDoubleClickTime(20)) << "below GNOME's range";
    EXPECT_EQ(settings_->GetDoubleClickTime(), 400);
}

} // namespace
