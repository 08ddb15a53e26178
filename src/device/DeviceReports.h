#pragma once

#include "device/BatteryGauge.h"
#include "device/DeviceLinkView.h"
#include "device/DeviceReportHandler.h"
#include "profiles/AppSettings.h"
#include "profiles/ProfileSet.h"

#include <QObject>
#include <QTimer>

#include <filesystem>

// The receiver's own reports: a smoothed battery reading with its picture and the charging
// animation, and the CPI level now in use on the mouse, kept in "currentDpi.ini".
class DeviceReports final : public QObject, public DeviceReportHandler {
    Q_OBJECT

public:
    static constexpr int kChargerIntervalMs = 750;

    DeviceReports(AppSettings& settings, ProfileSet& profiles, std::filesystem::path userData, DeviceLinkView& view,
                  QObject* parent = nullptr);

    void HandleDeviceReport(const InputReportData& report) override;
    void ReceiverConnected() override;
    void ReceiverLost() override;

    void ForgetBattery();
    void SetChargingAnimation(bool on);
    void ShowBattery();

    int BatteryLevel() const { return batteryLevel_; }
    bool ChargingAnimationRunning() const { return chargingAnimation_.isActive(); }
    int BatteryImageIndex() const;
    BatteryDisplay Display() const;

    // The charging animation's step, every 750 ms while it runs.
    void NextChargingFrame();

private:
    void HandleBattery(std::uint8_t reading);
    void HandleCpiLevel(std::uint8_t level);

    AppSettings& settings_;
    ProfileSet& profiles_;
    std::filesystem::path userData_;
    DeviceLinkView& view_;
    int batteryLevel_ = -1;
    BatteryAverage samples_;
    QTimer chargingAnimation_;
    int chargerFrame_ = 1; // the charging animation frame shown next
    int chargerTicks_ = 0;
    bool full_ = false;
    int takenReading_ = -1; // the report's reading until the display has shown it
};
