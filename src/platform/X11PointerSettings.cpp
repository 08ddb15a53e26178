/*
 * Reads and writes pointer acceleration and speed as XInput 2 properties on each physical pointer
 * device. Create opens a display and checks for the extension, and Pointers lists the devices.
 * Each getter returns the first device's answer, while each setter goes through ForEveryPointer so
 * that every device is written. A device that has libinput's speed property gets libinput's
 * profile flags and speed; the others get the server's acceleration profile and constant
 * deceleration. Property requests run inside an ErrorTrap, so an X error on one device becomes a
 * false or empty result instead of reaching the process's error handler.
 */
#include "platform/X11PointerSettings.h"

#include "platform/PointerMapping.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

// XInput property names as the server and its libinput driver publish them; they are looked up as
// atoms by name.
constexpr char kLibinputSpeed[] = "libinput Accel Speed";
constexpr char kLibinputProfiles[] = "libinput Accel Profile Enabled";
constexpr char kDeceleration[] = "Device Accel Constant Deceleration";
constexpr char kAccelProfile[] = "Device Accel Profile";
// Positions in libinput's profile flags: adaptive, flat (and custom on newer drivers).
constexpr std::size_t kAdaptiveFlag = 0;
// kFlatFlag also fixes the minimum flag count: a list with kFlatFlag entries or fewer has no flat
// flag.
constexpr std::size_t kFlatFlag = 1;

// Errors of the requests made while one is alive are counted here, not sent to the process's
// handler (which would end the program).
class ErrorTrap {
public:
    // X error handlers are plain functions, so the count is static, shared by all traps, and
    // zeroed whenever a trap is made.
    explicit ErrorTrap(Display* display) : display_(display), previous_(XSetErrorHandler(Count)) { errors_ = 0; }
    ~ErrorTrap() { XSetErrorHandler(previous_); }
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

    bool Failed()
    {
        // XSync waits until the server has answered every request sent so far, so their errors
        // have reached Count before the check.
        XSync(display_, False);
        return errors_ != 0;
    }

private:
    static int Count(Display*, XErrorEvent*)
    {
        ++errors_;
        return 0;
    }

    Display* display_;
    XErrorHandler previous_;
    static inline int errors_ = 0;
};

// One property's value as the server sent it.
struct PropertyValue {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned char* data = nullptr;
    // Frees what XIGetProperty allocated when the value goes out of scope.
    ~PropertyValue() { XFree(data); }
};

bool ReadProperty(Display* display, int device, const char* name, PropertyValue& value)
{
    // With only_if_exists, an atom that no client has made comes back as None. No device can then
    // have the property, so no request is sent.
    const Atom property = XInternAtom(display, name, True);
    unsigned long after = 0;
    if (property == None)
        return false;
    ErrorTrap trap(display);
    // Reads at most 16 32-bit units from offset 0 without deleting the property. An absent
    // property comes back with type None or no items, and that counts as failure.
    const Status status = XIGetProperty(display, device, property, 0, 16, False, AnyPropertyType, &value.type,
                                        &value.format, &value.count, &after, &value.data);
    return !trap.Failed() && status == Success && value.type != None && value.count > 0;
}

} // namespace

std::unique_ptr<X11PointerSettings> X11PointerSettings::Create(const char* displayName)
{
    Display* display = XOpenDisplay(displayName);
    if (!display)
        return nullptr;
    // major and minor carry the version asked for, 2.0; XIQueryVersion fails when the server lacks
    // XInput 2.
    int opcode = 0, event = 0, error = 0, major = 2, minor = 0;
    if (!XQueryExtension(display, "XInputExtension", &opcode, &event, &error)
        || XIQueryVersion(display, &major, &minor) != Success) {
        XCloseDisplay(display);
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it.
    return std::unique_ptr<X11PointerSettings>(new X11PointerSettings(display));
}

X11PointerSettings::~X11PointerSettings()
{
    XCloseDisplay(display_);
}

std::vector<int> X11PointerSettings::Pointers()
{
    std::vector<int> pointers;
    int count = 0;
    // XIAllDevices includes master devices. Only enabled slave pointers are kept, minus any whose
    // name contains XTEST.
    XIDeviceInfo* devices = XIQueryDevice(display_, XIAllDevices, &count);
    for (int i = 0; i < count; ++i) {
        const XIDeviceInfo& d = devices[i];
        if (d.use == XISlavePointer && d.enabled && std::string_view(d.name).find("XTEST") == std::string_view::npos)
            pointers.push_back(d.deviceid);
    }
    XIFreeDeviceInfo(devices);
    return pointers;
}

bool X11PointerSettings::UsesLibinput(int device)
{
    PropertyValue value;
    return ReadProperty(display_, device, kLibinputSpeed, value);
}

// Accepts only 32-bit items of type FLOAT, and returns the first one.
std::optional<float> X11PointerSettings::FloatProperty(int device, const char* name)
{
    PropertyValue value;
    if (!ReadProperty(display_, device, name, value) || value.format != 32
        || value.type != XInternAtom(display_, "FLOAT", False))
        return std::nullopt;
    // XI2 hands format 32 items over as 32-bit words, not longs as core X does.
    float number = 0;
    std::memcpy(&number, value.data, sizeof(number));
    return number;
}

// 8-bit items are sign-extended and 32-bit items widened. Items of any other format are skipped,
// so the result can be shorter than the property.
std::vector<long> X11PointerSettings::IntegerProperty(int device, const char* name)
{
    PropertyValue value;
    std::vector<long> items;
    if (!ReadProperty(display_, device, name, value))
        return items;
    for (unsigned long i = 0; i < value.count; ++i) {
        if (value.format == 8)
            items.push_back(reinterpret_cast<const signed char*>(value.data)[i]);
        else if (value.format == 32)
            items.push_back(reinterpret_cast<const std::int32_t*>(value.data)[i]);
    }
    return items;
}

bool X11PointerSettings::SetFloatProperty(int device, const char* name, float value)
{
    std::int32_t item = 0;
    // The float's bits are sent unchanged as one 32-bit FLOAT item.
    std::memcpy(&item, &value, sizeof(value));
    ErrorTrap trap(display_);
    XIChangeProperty(display_, device, XInternAtom(display_, name, False), XInternAtom(display_, "FLOAT", False), 32,
                     XIPropModeReplace, reinterpret_cast<unsigned char*>(&item), 1);
    return !trap.Failed();
}

// libinput's flags are 8-bit, the X server's profile a 32-bit integer.
bool X11PointerSettings::SetIntegerProperty(int device, const char* name, const std::vector<long>& values)
{
    // Only libinput's profile flags go as 8-bit items; every other name goes as 32-bit. Both
    // buffers are filled, the one matching the chosen width is passed, and values are narrowed to
    // that width.
    const bool flags = std::string_view(name) == kLibinputProfiles;
    std::vector<unsigned char> bytes(values.begin(), values.end());
    std::vector<std::int32_t> words(values.begin(), values.end());
    ErrorTrap trap(display_);
    XIChangeProperty(display_, device, XInternAtom(display_, name, False), XA_INTEGER, flags ? 8 : 32,
                     XIPropModeReplace, flags ? bytes.data() : reinterpret_cast<unsigned char*>(words.data()),
                     static_cast<int>(values.size()));
    return !trap.Failed();
}

template <typename Each>
bool X11PointerSettings::ForEveryPointer(Each each)
{
    const std::vector<int> pointers = Pointers();
    // No pointers counts as failure. each(device) is evaluated before the &&, so a failure on one
    // device does not stop the rest from being set.
    bool all = !pointers.empty();
    for (int device : pointers)
        all = each(device) && all;
    return all;
}

// The first device that yields a value decides. A libinput device reports acceleration on when its
// flat flag is 0; for example, flags {1, 0} give on. Other devices need exactly one profile item,
// and devices with neither are passed over.
std::optional<MouseAcceleration> X11PointerSettings::GetMouse()
{
    for (int device : Pointers()) {
        if (UsesLibinput(device)) {
            const std::vector<long> flags = IntegerProperty(device, kLibinputProfiles);
            if (flags.size() > kFlatFlag)
                return AccelerationWithDefaultThresholds(flags[kFlatFlag] == 0);
        } else if (const std::vector<long> profile = IntegerProperty(device, kAccelProfile); profile.size() == 1) {
            return AccelerationWithDefaultThresholds(AccelerationFromXAccelProfile(static_cast<int>(profile[0])));
        }
    }
    return std::nullopt;
}

bool X11PointerSettings::SetMouse(const MouseAcceleration& value)
{
    // Any non-zero acceleration counts as on.
    const bool on = value.acceleration != 0;
    return ForEveryPointer([&](int device) {
        if (!UsesLibinput(device))
            return SetIntegerProperty(device, kAccelProfile, {XAccelProfileFromAcceleration(on)});
        std::vector<long> flags = IntegerProperty(device, kLibinputProfiles);
        if (flags.size() <= kFlatFlag)
            return false;
        // Leaves exactly one profile enabled; for example, three flags {0, 1, 0} become {1, 0, 0}
        // when on. A device reporting fewer than two flags fails.
        std::fill(flags.begin(), flags.end(), 0);
        flags[on ? kAdaptiveFlag : kFlatFlag] = 1;
        return SetIntegerProperty(device, kLibinputProfiles, flags);
    });
}

std::optional<int> X11PointerSettings::GetMouseSpeed()
{
    // On each device, libinput's speed is tried before the server's deceleration, and the first
    // value found is converted and returned.
    for (int device : Pointers()) {
        if (const auto speed = FloatProperty(device, kLibinputSpeed))
            return PointerSpeedFromLibinputSpeed(*speed);
        if (const auto deceleration = FloatProperty(device, kDeceleration))
            return PointerSpeedFromXDeceleration(*deceleration);
    }
    return std::nullopt;
}

bool X11PointerSettings::SetMouseSpeed(int speed)
{
    return ForEveryPointer([&](int device) {
        if (UsesLibinput(device))
            return SetFloatProperty(device, kLibinputSpeed, static_cast<float>(LibinputSpeedFromPointerSpeed(speed)));
        return SetFloatProperty(device, kDeceleration, static_cast<float>(XDecelerationFromPointerSpeed(speed)));
    });
}

bool X11PointerSettings::Takes(PointerSetting setting)
{
    // Listing pointers makes a round trip to the server on every call.
    return (setting == PointerSetting::Acceleration || setting == PointerSetting::Speed) && !Pointers().empty();
}
