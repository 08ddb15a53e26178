#pragma once

#include "platform/PointerSettings.h"

#include <QDBusConnection>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <filesystem>

// KDE Plasma's pointer settings: speed and acceleration profile of every mouse through KWin's
// input-device interface on the session bus (KWin stores them itself), wheel lines and double-click
// interval in kdeglobals' [KDE] group, where Plasma's applications read them, followed by the
// change notice Plasma's mouse settings send. Plasma has no pointer-trail setting, and its wheel
// scrolls lines only, never one page.
class KdePointerSettings final : public PointerSettings {
public:
    KdePointerSettings(QDBusConnection bus, std::filesystem::path configFolder)
        : bus_(std::move(bus)), configFolder_(std::move(configFolder))
    {
    }

    std::optional<MouseAcceleration> GetMouse() override;
    bool SetMouse(const MouseAcceleration& value) override;
    std::optional<int> GetMouseSpeed() override;
    bool SetMouseSpeed(int speed) override;
    std::optional<int> GetWheelScrollLines() override;
    bool SetWheelScrollLines(int lines) override;
    std::optional<int> GetDoubleClickTime() override;
    bool SetDoubleClickTime(int ms) override;
    bool Takes(PointerSetting setting) override;
    std::string DesktopName() override { return "KDE Plasma"; }

    // Object paths of KWin's pointer devices that are not touchpads.
    QStringList Mice();

private:
    std::optional<QVariant> Property(const QString& path, const QString& name);
    bool SetOnEveryMouse(const QString& name, const QVariant& value);
    std::optional<int> ReadGlobal(const char* key);
    bool WriteGlobal(const char* key, int value);

    QDBusConnection bus_;
    std::filesystem::path configFolder_;
};
