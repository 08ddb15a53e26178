#pragma once

#include "platform/PointerSettings.h"

// GNOME's mouse settings (org.gnome.desktop.peripherals.mouse) through GSettings: pointer speed,
// acceleration profile and double-click time. GNOME has no wheel-lines or pointer-trail setting,
// so those read as unavailable and are left alone.
class GnomePointerSettings final : public PointerSettings {
public:
    // Null when the GNOME mouse schema is not installed. backend is a GSettingsBackend* (the
    // desktop's own when null); the settings hold a reference of their own to it.
    static std::unique_ptr<GnomePointerSettings> Create(void* backend = nullptr);
    ~GnomePointerSettings() override;
    GnomePointerSettings(const GnomePointerSettings&) = delete;
    GnomePointerSettings& operator=(const GnomePointerSettings&) = delete;

    std::optional<MouseAcceleration> GetMouse() override;
    bool SetMouse(const MouseAcceleration& value) override;
    std::optional<int> GetMouseSpeed() override;
    bool SetMouseSpeed(int speed) override;
    std::optional<int> GetDoubleClickTime() override;
    bool SetDoubleClickTime(int ms) override;
    bool Takes(PointerSetting setting) override;
    std::string DesktopName() override { return "GNOME"; }

private:
    explicit GnomePointerSettings(void* settings) : settings_(settings) {}

    void* settings_; // GSettings*, kept out of this header so that GLib's macros stay out of Qt code
};
