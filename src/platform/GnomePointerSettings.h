#pragma once

#include "platform/PointerSettings.h"

#include <QString>
#include <QStringList>

// GNOME's mouse settings (org.gnome.desktop.peripherals.mouse) through the gsettings tool:
// pointer speed and acceleration. GNOME has no wheel-lines or pointer-trail setting, so those
// read as unavailable and are left alone.
class GnomePointerSettings final : public PointerSettings {
public:
    // Null when gsettings or the schema is missing.
    static std::unique_ptr<GnomePointerSettings> Create();

    std::optional<MouseAcceleration> GetMouse() override;
    bool SetMouse(const MouseAcceleration& value) override;
    std::optional<int> GetMouseSpeed() override;
    bool SetMouseSpeed(int speed) override;
    std::optional<int> GetWheelScrollLines() override { return std::nullopt; }
    bool SetWheelScrollLines(int) override { return false; }
    std::optional<int> GetMouseTrails() override { return std::nullopt; }
    bool SetMouseTrails(int) override { return false; }

private:
    explicit GnomePointerSettings(QString program) : program_(std::move(program)) {}

    std::optional<QString> Get(const QString& key);
    bool Set(const QString& key, const QString& value);
    std::optional<QString> Run(const QStringList& arguments);

    QString program_;
};

// Windows pointer speed 1..20 (10 = middle) against GNOME's -1..1 (0 = middle).
double GnomeSpeedFromPointerSpeed(int speed);
int PointerSpeedFromGnomeSpeed(double speed);
