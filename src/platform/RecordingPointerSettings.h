/*
 * A test double that keeps each setting in a public optional that the tests fill or leave empty.
 * Every set stores its value, appends a text entry to writes and reports success. Takes answers
 * from the missing set alone, so a setting listed there can still be read and written through its
 * get and set.
 */
#pragma once

#include "platform/PointerSettings.h"

#include <set>
#include <string>
#include <vector>

// A desktop held in memory, with a log of every set call: for tests. A value left empty
// behaves like a get that fails.
class RecordingPointerSettings final : public PointerSettings {
public:
    std::optional<MouseAcceleration> mouse;
    std::optional<int> speed;
    std::optional<int> wheelLines;
    std::optional<int> trails;
    std::optional<int> doubleClick;
    std::set<PointerSetting> missing; // settings this desktop does not have
    std::string desktop = "Test desktop";
    std::vector<std::string> writes; // "mouse 6,10,1", "speed 12", "wheel -1", "trails 7", "double-click 410"

    std::optional<MouseAcceleration> GetMouse() override { return mouse; }
    bool SetMouse(const MouseAcceleration& v) override
    {
        // The value is stored and logged even when the setting is listed in missing.
        mouse = v;
        return Log("mouse " + std::to_string(v.threshold1) + "," + std::to_string(v.threshold2) + ","
                   + std::to_string(v.acceleration));
    }
    std::optional<int> GetMouseSpeed() override { return speed; }
    bool SetMouseSpeed(int v) override
    {
        speed = v;
        return Log("speed " + std::to_string(v));
    }
    std::optional<int> GetWheelScrollLines() override { return wheelLines; }
    bool SetWheelScrollLines(int v) override
    {
        // kWheelPageScroll is stored as -1 and logged as "wheel -1".
        wheelLines = v;
        return Log("wheel " + std::to_string(v));
    }
    std::optional<int> GetMouseTrails() override { return trails; }
    bool SetMouseTrails(int v) override
    {
        trails = v;
        return Log("trails " + std::to_string(v));
    }

    std::optional<int> GetDoubleClickTime() override { return doubleClick; }
    bool SetDoubleClickTime(int v) override
    {
        doubleClick = v;
        return Log("double-click " + std::to_string(v));
    }
    // Every setting not listed in missing is taken, so an empty set takes all five.
    bool Takes(PointerSetting setting) override { return !missing.contains(setting); }
    std::string DesktopName() override { return desktop; }

private:
    bool Log(std::string entry)
    {
        writes.push_back(std::move(entry));
        // Always true, so every set call counts as stored.
        return true;
    }
};
