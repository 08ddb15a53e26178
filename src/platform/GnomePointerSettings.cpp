#include "platform/GnomePointerSettings.h"

#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

namespace {

const QString Schema = QStringLiteral("org.gnome.desktop.peripherals.mouse");
constexpr int GsettingsTimeoutMs = 3000;
// Windows' own thresholds; GNOME has none, so a read reports these.
constexpr int DefaultThreshold1 = 6;
constexpr int DefaultThreshold2 = 10;

} // namespace

double GnomeSpeedFromPointerSpeed(int speed)
{
    return std::clamp((speed - 10) / 10.0, -1.0, 1.0);
}

int PointerSpeedFromGnomeSpeed(double speed)
{
    return std::clamp(static_cast<int>(std::lround(10.0 + speed * 10.0)), 1, 20);
}

std::unique_ptr<GnomePointerSettings> GnomePointerSettings::Create()
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    if (program.isEmpty())
        return nullptr;
    std::unique_ptr<GnomePointerSettings> Settings(new GnomePointerSettings(program));
    const auto keys = Settings->Run({QStringLiteral("list-keys"), Schema});
    if (!keys || !keys->split('\n').contains(QStringLiteral("speed")))
        return nullptr;
    return Settings;
}

std::optional<MouseAcceleration> GnomePointerSettings::GetMouse()
{
    const auto profile = Get(QStringLiteral("accel-profile"));
    if (!profile)
        return std::nullopt;
    // 'default' is libinput's adaptive profile.
    const bool flat = *profile == QStringLiteral("'flat'");
    return MouseAcceleration{DefaultThreshold1, DefaultThreshold2, flat ? 0 : 1};
}

bool GnomePointerSettings::SetMouse(const MouseAcceleration& value)
{
    return Set(QStringLiteral("accel-profile"), value.acceleration != 0 ? QStringLiteral("adaptive") : QStringLiteral("flat"));
}

std::optional<int> GnomePointerSettings::GetMouseSpeed()
{
    const auto text = Get(QStringLiteral("speed"));
    bool ok = false;
    const double speed = text ? text->toDouble(&ok) : 0.0;
    if (!ok)
        return std::nullopt;
    return PointerSpeedFromGnomeSpeed(speed);
}

bool GnomePointerSettings::SetMouseSpeed(int speed)
{
    return Set(QStringLiteral("speed"), QString::number(GnomeSpeedFromPointerSpeed(speed)));
}

std::optional<QString> GnomePointerSettings::Get(const QString& key)
{
    return Run({QStringLiteral("get"), Schema, key});
}

bool GnomePointerSettings::Set(const QString& key, const QString& value)
{
    return Run({QStringLiteral("set"), Schema, key, value}).has_value();
}

// Arguments go to the program as they are, never through a shell.
std::optional<QString> GnomePointerSettings::Run(const QStringList& arguments)
{
    QProcess process;
    process.start(program_, arguments);
    if (!process.waitForFinished(GsettingsTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}
