#pragma once

#include "platform/PointerSettings.h"

#include <functional>
#include <memory>

// Finds its backend when a setting is first read or written, not when it is made: reaching the
// desktop opens a display or bus connection, which start-up should not wait for.
class DeferredPointerSettings final : public PointerSettings {
public:
    using Factory = std::function<std::unique_ptr<PointerSettings>()>;
    explicit DeferredPointerSettings(Factory create) : create_(std::move(create)) {}

    std::optional<MouseAcceleration> GetMouse() override { return Backend().GetMouse(); }
    bool SetMouse(const MouseAcceleration& value) override { return Backend().SetMouse(value); }
    std::optional<int> GetMouseSpeed() override { return Backend().GetMouseSpeed(); }
    bool SetMouseSpeed(int speed) override { return Backend().SetMouseSpeed(speed); }
    std::optional<int> GetWheelScrollLines() override { return Backend().GetWheelScrollLines(); }
    bool SetWheelScrollLines(int lines) override { return Backend().SetWheelScrollLines(lines); }
    std::optional<int> GetMouseTrails() override { return Backend().GetMouseTrails(); }
    bool SetMouseTrails(int trails) override { return Backend().SetMouseTrails(trails); }
    std::optional<int> GetDoubleClickTime() override { return Backend().GetDoubleClickTime(); }
    bool SetDoubleClickTime(int ms) override { return Backend().SetDoubleClickTime(ms); }
    bool Takes(PointerSetting setting) override { return Backend().Takes(setting); }
    std::string DesktopName() override { return Backend().DesktopName(); }

private:
    // A factory that gives nothing leaves the null backend.
    PointerSettings& Backend()
    {
        if (!backend_) {
            backend_ = create_();
            if (!backend_)
                backend_ = std::make_unique<NullPointerSettings>();
        }
        return *backend_;
    }

    Factory create_;
    std::unique_ptr<PointerSettings> backend_;
};
