/*
 * Reads and changes Plasma's pointer settings in two places. The acceleration profile and speed go
 * through the input-device properties KWin publishes on D-Bus; wheel lines and double-click time
 * live in kdeglobals under the config folder. The mouse list is rebuilt from KWin on every call,
 * reads use the first mouse, and writes go to every mouse. File writes replace only the one entry,
 * swap the file in atomically and then broadcast KDE's settings-change signal.
 */
#include "platform/KdePointerSettings.h"

#include "platform/KdeConfigText.h"
#include "platform/PointerMapping.h"
#include "profiles/AtomicFile.h"

#include <QDBusMessage>
#include <QDBusVariant>

#include <fstream>
#include <sstream>

namespace {

const QString kService = QStringLiteral("org.kde.KWin");
const QString kManagerPath = QStringLiteral("/org/kde/KWin/InputDevice");
const QString kManager = QStringLiteral("org.kde.KWin.InputDeviceManager");
const QString kDevice = QStringLiteral("org.kde.KWin.InputDevice");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
// Each property call waits at most this long for KWin.
constexpr int kTimeoutMs = 2000;
constexpr char kGlobalsFile[] = "kdeglobals";
constexpr char kGlobalsGroup[] = "KDE";
// KGlobalSettings' change notice: SettingsChanged, for the mouse settings.
constexpr int kSettingsChanged = 3;
constexpr int kMouseSettings = 0;
constexpr int kDefaultWheelLines = 3;
constexpr int kDefaultDoubleClick = 400;

// A file that cannot be opened reads as empty text, so all of its entries count as missing.
std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

std::optional<QVariant> KdePointerSettings::Property(const QString& path, const QString& name)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, path, kProperties, QStringLiteral("Get"));
    // The manager and each device expose different interfaces, and the path tells which one to
    // ask.
    call << (path == kManagerPath ? kManager : kDevice) << name;
    const QDBusMessage reply = bus_.call(call, QDBus::Block, kTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    // Get returns the value wrapped in a D-Bus variant, which is unwrapped here to the plain
    // QVariant.
    return reply.arguments().front().value<QDBusVariant>().variant();
}

QStringList KdePointerSettings::Mice()
{
    QStringList mice;
    const auto names = Property(kManagerPath, QStringLiteral("devicesSysNames"));
    if (!names)
        return mice;
    // Each device's object path is the manager path plus its sys name. A device whose touchpad
    // property is missing counts as not a touchpad.
    for (const QString& name : names->toStringList()) {
        const QString path = kManagerPath + QLatin1Char('/') + name;
        const auto pointer = Property(path, QStringLiteral("pointer"));
        const auto touchpad = Property(path, QStringLiteral("touchpad"));
        if (pointer && pointer->toBool() && !(touchpad && touchpad->toBool()))
            mice << path;
    }
    return mice;
}

bool KdePointerSettings::SetOnEveryMouse(const QString& name, const QVariant& value)
{
    const QStringList mice = Mice();
    bool all = !mice.isEmpty();
    for (const QString& path : mice) {
        QDBusMessage call = QDBusMessage::createMethodCall(kService, path, kProperties, QStringLiteral("Set"));
        call << kDevice << name << QVariant::fromValue(QDBusVariant(value));
        // The call is made before "&& all", so every mouse is still set after one fails. The
        // result is true only if each set succeeded, and false when there are no mice.
        all = bus_.call(call, QDBus::Block, kTimeoutMs).type() == QDBusMessage::ReplyMessage && all;
    }
    return all;
}

std::optional<MouseAcceleration> KdePointerSettings::GetMouse()
{
    const QStringList mice = Mice();
    const auto flat =
        mice.isEmpty() ? std::nullopt : Property(mice.front(), QStringLiteral("pointerAccelerationProfileFlat"));
    if (!flat)
        return std::nullopt;
    // A flat profile means no acceleration.
    return AccelerationWithDefaultThresholds(!flat->toBool());
}

bool KdePointerSettings::SetMouse(const MouseAcceleration& value)
{
    // Either profile is chosen by setting its own flag to true, and any nonzero acceleration picks
    // the adaptive one.
    return SetOnEveryMouse(value.acceleration != 0 ? QStringLiteral("pointerAccelerationProfileAdaptive")
                                                   : QStringLiteral("pointerAccelerationProfileFlat"),
                           true);
}

std::optional<int> KdePointerSettings::GetMouseSpeed()
{
    const QStringList mice = Mice();
    const auto speed = mice.isEmpty() ? std::nullopt : Property(mice.front(), QStringLiteral("pointerAcceleration"));
    // A value that will not convert to double reads as no speed.
    if (!speed || !speed->canConvert<double>())
        return std::nullopt;
    return PointerSpeedFromLibinputSpeed(speed->toDouble());
}

bool KdePointerSettings::SetMouseSpeed(int speed)
{
    return SetOnEveryMouse(QStringLiteral("pointerAcceleration"), LibinputSpeedFromPointerSpeed(speed));
}

std::optional<int> KdePointerSettings::ReadGlobal(const char* key)
{
    const auto value = KdeConfigEntry(ReadText(configFolder_ / kGlobalsFile), kGlobalsGroup, key);
    bool ok = false;
    // The entry must parse fully as an integer: "400" gives 400, while "fast" or a missing entry
    // gives nothing.
    const int number = value ? QString::fromStdString(*value).toInt(&ok) : 0;
    return ok ? std::optional(number) : std::nullopt;
}

bool KdePointerSettings::WriteGlobal(const char* key, int value)
{
    const std::filesystem::path path = configFolder_ / kGlobalsFile;
    std::error_code error;
    // A failure here is not checked on its own; it shows up later as a failed write.
    std::filesystem::create_directories(configFolder_, error);
    const std::string text = WithKdeConfigEntry(ReadText(path), kGlobalsGroup, key, std::to_string(value));
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    if (!WriteFileAtomically(path, {bytes, text.size()}))
        return false;
    QDBusMessage notice = QDBusMessage::createSignal(
        QStringLiteral("/KGlobalSettings"), QStringLiteral("org.kde.KGlobalSettings"), QStringLiteral("notifyChange"));
    // The notice goes out only after the file has been replaced.
    notice << kSettingsChanged << kMouseSettings;
    bus_.send(notice);
    return true;
}

// A missing entry means Plasma's default.
std::optional<int> KdePointerSettings::GetWheelScrollLines()
{
    // An entry that does not parse also falls back to the default.
    return ReadGlobal("WheelScrollLines").value_or(kDefaultWheelLines);
}

bool KdePointerSettings::SetWheelScrollLines(int lines)
{
    // A count the conversion rejects leaves the file untouched and reports failure.
    const auto kde = KdeWheelLinesFromWheelLines(lines);
    return kde && WriteGlobal("WheelScrollLines", *kde);
}

std::optional<int> KdePointerSettings::GetDoubleClickTime()
{
    return ReadGlobal("DoubleClickInterval").value_or(kDefaultDoubleClick);
}

bool KdePointerSettings::SetDoubleClickTime(int ms)
{
    const auto kde = DesktopDoubleClickFromDoubleClickTime(ms);
    return kde && WriteGlobal("DoubleClickInterval", *kde);
}

bool KdePointerSettings::Takes(PointerSetting setting)
{
    switch (setting) {
    case PointerSetting::Acceleration:
    case PointerSetting::Speed:
        // The D-Bus settings need a mouse to apply to, the file-based ones can always be written,
        // and trails are never offered.
        return !Mice().isEmpty();
    case PointerSetting::DoubleClickTime:
    case PointerSetting::WheelLines:
        return true;
    case PointerSetting::Trails:
        break;
    }
    return false;
}
