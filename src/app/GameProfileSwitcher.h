#pragma once

#include "platform/ForegroundWatch.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

class ProfileWriteQueue;

// What the switcher reads and does in the program; tests give their own.
struct GameSwitchActions {
    std::function<bool()> enabled;                       // the GameSwitching setting
    std::function<std::vector<std::string>()> gamePaths; // GameExePath of profiles 1..5
    std::function<int()> chosenProfile;                  // the user's own, as config.ini keeps it
    std::function<void(int index)> wear;                 // shows and writes a profile, storing no choice
};

// Wears the profile tied to the program in front, and the user's own when that program leaves.
// A change must hold for the settle time before anything is written, so a quick Alt+Tab writes
// nothing; writes go through the write queue, and while one waits there only the newest wish is
// written.
class GameProfileSwitcher : public QObject {
public:
    static constexpr int kDefaultSettleMs = 300;

    GameProfileSwitcher(ForegroundWatch& watch, ProfileWriteQueue& queue, GameSwitchActions actions,
                        int settleMs = kDefaultSettleMs);

    // The profile a program in front wears now, -1 when the user's own is worn.
    int GameProfile() const { return gameProfile_; }

private:
    void Settled();
    void Wear(int index);

    ForegroundWatch& watch_;
    ProfileWriteQueue& queue_;
    GameSwitchActions actions_;
    QTimer settle_;
    int gameProfile_ = -1;
    int wanted_ = -1;
    bool queued_ = false;
};
