#pragma once

// When the desktop is told that the battery runs low: once per discharge at each of two levels,
// never while the mouse charges. Charging (or a full battery) arms both again.
class BatteryWarnings {
public:
    enum class Notice { None, Low, Critical };

    // Percentages at or below which each notice is due; 0 (or less) turns that one off.
    BatteryWarnings(int lowPercent, int criticalPercent) : low_(lowPercent), critical_(criticalPercent) {}

    // The notice the battery as shown now calls for; percent -1 = no reading.
    Notice Update(int percent, bool charging);

private:
    int low_;
    int critical_;
    bool lowGiven_ = false;
    bool criticalGiven_ = false;
};
