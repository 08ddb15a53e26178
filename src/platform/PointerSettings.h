#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

// The desktop's pointer settings, in the terms of the Windows operations the profiles were made
// for. A get that the desktop cannot answer gives nothing; a set gives whether it was stored.
struct MouseAcceleration {
    int threshold1 = 0;
    int threshold2 = 0;
    int acceleration = 0; // 0 = off ("Enhance pointer precision")
};

// Acceleration on or off on a desktop without thresholds: Windows' own thresholds are reported.
inline MouseAcceleration AccelerationWithDefaultThresholds(bool on)
{
    return MouseAcceleration{6, 10, on ? 1 : 0};
}

inline constexpr int kWheelPageScroll = -1;

// The pointer speed in the profiles' terms.
inline constexpr int kMinPointerSpeed = 1;
inline constexpr int kMaxPointerSpeed = 20;

// The pointer settings a profile holds, one per control group of the advanced page.
enum class PointerSetting { Acceleration, Speed, DoubleClickTime, WheelLines, Trails };
inline constexpr std::array kPointerSettings = {PointerSetting::Acceleration, PointerSetting::Speed,
                                                PointerSetting::DoubleClickTime, PointerSetting::WheelLines,
                                                PointerSetting::Trails};

class PointerSettings {
public:
    virtual ~PointerSettings() = default;

    virtual std::optional<MouseAcceleration> GetMouse() = 0;
    virtual bool SetMouse(const MouseAcceleration& value) = 0;
    virtual std::optional<int> GetMouseSpeed() = 0; // kMinPointerSpeed..kMaxPointerSpeed
    virtual bool SetMouseSpeed(int speed) = 0;
    // The settings below read as nothing and write nothing unless a backend has them.
    virtual std::optional<int> GetWheelScrollLines() { return std::nullopt; } // kWheelPageScroll = one page
    virtual bool SetWheelScrollLines(int) { return false; }
    virtual std::optional<int> GetMouseTrails() { return std::nullopt; } // 0 or 1 = off, else the trail length
    virtual bool SetMouseTrails(int) { return false; }
    virtual std::optional<int> GetDoubleClickTime() { return std::nullopt; } // milliseconds
    virtual bool SetDoubleClickTime(int) { return false; }

    // Whether the desktop has the setting at all (a get can still fail, say while no pointer is
    // plugged in). A backend that does not say takes every setting.
    virtual bool Takes(PointerSetting) { return true; }
    // The desktop as its users know it ("GNOME", "KDE Plasma", "Sway", "X11"); empty if unknown.
    virtual std::string DesktopName() { return {}; }
};

// For desktops whose pointer settings we cannot reach: nothing is read, nothing written.
class NullPointerSettings final : public PointerSettings {
public:
    explicit NullPointerSettings(std::string desktop = {}) : desktop_(std::move(desktop)) {}

    std::optional<MouseAcceleration> GetMouse() override { return std::nullopt; }
    bool SetMouse(const MouseAcceleration&) override { return false; }
    std::optional<int> GetMouseSpeed() override { return std::nullopt; }
    bool SetMouseSpeed(int) override { return false; }
    bool Takes(PointerSetting) override { return false; }
    std::string DesktopName() override { return desktop_; }

private:
    std::string desktop_;
};

// The backend for the desktop this program runs on.
std::unique_ptr<PointerSettings> CreateDesktopPointerSettings();
