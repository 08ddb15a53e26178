#pragma once

#include "platform/PointerSettings.h"

#include <QJsonDocument>

#include <string>

// Sway's pointer settings through its IPC socket: acceleration profile and speed of every pointer
// ("input type:pointer ..."). Sway has no double-click, wheel-lines or trail setting.
class SwayPointerSettings final : public PointerSettings {
public:
    explicit SwayPointerSettings(std::string socketPath) : socketPath_(std::move(socketPath)) {}

    std::optional<MouseAcceleration> GetMouse() override;
    bool SetMouse(const MouseAcceleration& value) override;
    std::optional<int> GetMouseSpeed() override;
    bool SetMouseSpeed(int speed) override;
    bool Takes(PointerSetting setting) override;
    std::string DesktopName() override { return "Sway"; }

    // The "libinput" object of the first pointer sway lists; null when it lists none.
    QJsonObject FirstPointer();
    // Runs one sway command; true when sway reports success.
    bool Command(const std::string& command);

private:
    std::optional<QJsonDocument> Request(std::uint32_t type, const std::string& payload);

    std::string socketPath_;
};

// i3-ipc framing: "i3-ipc", payload length, message type (both 32-bit, host order), payload.
inline constexpr std::uint32_t kSwayRunCommand = 0;
inline constexpr std::uint32_t kSwayGetInputs = 100;
std::string SwayIpcMessage(std::uint32_t type, const std::string& payload);
