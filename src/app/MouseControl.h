#pragma once

#include "device/DeviceLinkView.h"

#include <cstdint>
#include <string>
#include <vector>

// What the session-bus interface asks of the running program.
class MouseControl {
public:
    struct ApplyResult {
        bool acknowledged = false;
        int profile = 0;                                 // 0..4
        int total = 0;                                   // commands of the whole profile
        std::vector<std::vector<std::uint8_t>> commands; // the reports written, in order
        std::string failure;                             // why the last one failed
        double seconds = 0;
        std::string notSaved; // the files that could not be stored, with why; empty when all were
    };

    virtual ~MouseControl() = default;

    virtual bool ReceiverPresent() const = 0;
    virtual int CurrentProfile() const = 0; // 0..4
    virtual BatteryDisplay Battery() const = 0;

    virtual void SelectProfile(int index) = 0;
    // Makes profile index (0..4) current and writes it as the window's Apply does.
    virtual ApplyResult ApplyProfile(int index) = 0;
    virtual void ReloadProfiles() = 0;
    virtual void ShowWindow() = 0;
};
