/*
 * Reads and writes GNOME's mouse settings through GSettings, converting between GNOME's values and
 * the program's pointer units. Create checks the schema and its keys first, so an instance made by
 * Create has speed, accel-profile and double-click. Each write syncs, so it is visible before the
 * next read.
 */
#include "platform/GnomePointerSettings.h"

#include "platform/PointerMapping.h"

#include <gio/gio.h>

namespace {

constexpr char kSchema[] = "org.gnome.desktop.peripherals.mouse";
enum AccelProfile { DefaultProfile = 0, FlatProfile = 1, AdaptiveProfile = 2 };

GSettings* Settings(void* settings)
{
    return static_cast<GSettings*>(settings);
}

// A write reaches the store before the next read, also in another process.
bool Stored(gboolean written)
{
    g_settings_sync();
    return written != FALSE;
}

} // namespace

std::unique_ptr<GnomePointerSettings> GnomePointerSettings::Create(void* backend)
{
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    // The lookup is recursive (TRUE), so a schema from a parent source counts; a missing schema
    // makes Create return null.
    GSettingsSchema* schema = source ? g_settings_schema_source_lookup(source, kSchema, TRUE) : nullptr;
    if (!schema)
        return nullptr;
    const bool complete = g_settings_schema_has_key(schema, "speed")
                          && g_settings_schema_has_key(schema, "accel-profile")
                          && g_settings_schema_has_key(schema, "double-click");
    // A null backend selects GSettings' default one.
    GSettings* settings =
        complete ? g_settings_new_full(schema, static_cast<GSettingsBackend*>(backend), nullptr) : nullptr;
    // The schema reference is dropped on every path, while the settings object holds its own.
    g_settings_schema_unref(schema);
    if (!settings)
        return nullptr;
    return std::unique_ptr<GnomePointerSettings>(new GnomePointerSettings(settings));
}

GnomePointerSettings::~GnomePointerSettings()
{
    g_object_unref(Settings(settings_));
}

// The default profile is libinput's adaptive one for mice.
std::optional<MouseAcceleration> GnomePointerSettings::GetMouse()
{
    // Only the flat profile counts as off; the default and adaptive profiles both report
    // acceleration on.
    const bool flat = g_settings_get_enum(Settings(settings_), "accel-profile") == FlatProfile;
    return AccelerationWithDefaultThresholds(!flat);
}

bool GnomePointerSettings::SetMouse(const MouseAcceleration& value)
{
    // Any nonzero acceleration writes adaptive and zero writes flat, so the default profile is
    // never written.
    return Stored(g_settings_set_enum(Settings(settings_), "accel-profile",
                                      value.acceleration != 0 ? AdaptiveProfile : FlatProfile));
}

std::optional<int> GnomePointerSettings::GetMouseSpeed()
{
    return PointerSpeedFromLibinputSpeed(g_settings_get_double(Settings(settings_), "speed"));
}

bool GnomePointerSettings::SetMouseSpeed(int speed)
{
    return Stored(g_settings_set_double(Settings(settings_), "speed", LibinputSpeedFromPointerSpeed(speed)));
}

std::optional<int> GnomePointerSettings::GetDoubleClickTime()
{
    return g_settings_get_int(Settings(settings_), "double-click");
}

bool GnomePointerSettings::SetDoubleClickTime(int ms)
{
    const auto gnome = DesktopDoubleClickFromDoubleClickTime(ms);
    // A time the conversion rejects writes nothing and returns false.
    return gnome && Stored(g_settings_set_int(Settings(settings_), "double-click", *gnome));
}

bool GnomePointerSettings::Takes(PointerSetting setting)
{
    return setting == PointerSetting::Acceleration || setting == PointerSetting::Speed
           || setting == PointerSetting::DoubleClickTime;
}
