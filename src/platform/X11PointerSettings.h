#pragma once

#include "platform/PointerSettings.h"

#include <vector>

// Pointer settings of any X11 desktop, on the pointer devices themselves through XInput 2:
// libinput's speed and acceleration profile on devices the libinput driver serves, the X server's
// constant deceleration and acceleration profile on the others. The X server has no double-click,
// wheel-lines or pointer-trail setting of its own.
class X11PointerSettings final : public PointerSettings {
public:
    // Null when the display cannot be opened or has no XInput 2. An empty name means $DISPLAY.
    static std::unique_ptr<X11PointerSettings> Create(const char* displayName = nullptr);
    ~X11PointerSettings() override;
    X11PointerSettings(const X11PointerSettings&) = delete;
    X11PointerSettings& operator=(const X11PointerSettings&) = delete;

    std::optional<MouseAcceleration> GetMouse() override;
    bool SetMouse(const MouseAcceleration& value) override;
    std::optional<int> GetMouseSpeed() override;
    bool SetMouseSpeed(int speed) override;
    bool Takes(PointerSetting setting) override;
    std::string DesktopName() override { return "X11"; }

    // The physical pointer devices (XTEST's stand-ins left out), by XInput device id.
    std::vector<int> Pointers();
    // Whether the device has libinput's properties rather than the X server's.
    bool UsesLibinput(int device);

private:
    explicit X11PointerSettings(struct _XDisplay* display) : display_(display) {}

    std::optional<float> FloatProperty(int device, const char* name);
    bool SetFloatProperty(int device, const char* name, float value);
    std::vector<long> IntegerProperty(int device, const char* name);
    bool SetIntegerProperty(int device, const char* name, const std::vector<long>& values);
    template <typename Each>
    bool ForEveryPointer(Each each);

    struct _XDisplay* display_;
};
