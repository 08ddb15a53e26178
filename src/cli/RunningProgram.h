#pragma once

#include "CliOptions.h"

#include <QDBusConnection>
#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The tool's Qt application, made once: the device session and the bus share it.
void EnsureCliApplication();

// The running quilbra-mouse, reached through its session-bus interface. While it runs it owns
// the receiver: the device commands ask it rather than opening the receiver themselves, so that
// the two never write to the receiver at once.
class RunningProgram : public QObject {
    Q_OBJECT

public:
    // The program when it runs for this user on the session bus and the command is not meant for
    // the virtual receiver; nothing otherwise.
    static std::unique_ptr<RunningProgram> Find(const CliOptions& options);

    struct ApplyReply {
        bool acknowledged = false;
        int profile = 0; // 1..5
        int total = 0;
        std::vector<std::vector<std::uint8_t>> commands;
        std::string failure;
        double seconds = 0;
        std::string notSaved;
    };
    struct BatteryState {
        int percent = -1;
        int level = -1;
        bool charging = false;
        int reading = -1;
    };

    bool ReceiverPresent() const;
    // Each throws a CliError when the program refuses or does not answer.
    void SelectProfile(int number);
    // Reads the profile files and settings again, as the tool changed them.
    void ReloadProfiles();
    // Exit code 2 (no receiver) as a CliError when the program has none.
    ApplyReply ApplyProfile(int number);

    // Called for each BatteryShown of the program while the event loop runs.
    std::function<void(const BatteryState&)> batteryShown;

private slots:
    void OnBatteryShown(int percent, int level, bool charging, int reading);

private:
    explicit RunningProgram(QDBusConnection bus);
    QVariant Property(const char* name) const;
    QDBusMessage Call(const char* method, const QList<QVariant>& arguments) const;

    QDBusConnection bus_;
};
