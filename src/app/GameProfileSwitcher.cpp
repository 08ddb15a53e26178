/*
 * Turns foreground changes into profile writes. Each change from the watch restarts the
 * single-shot settle timer, and only when it fires does Settled compare the program in front with
 * the game profiles. Wear then queues one write at a time and keeps only the newest target.
 */
#include "app/GameProfileSwitcher.h"

#include "app/ForegroundIdentity.h"
#include "device/ProfileWriteQueue.h"

GameProfileSwitcher::GameProfileSwitcher(ForegroundWatch& watch, ProfileWriteQueue& queue, GameSwitchActions actions,
                                         int settleMs)
    : watch_(watch), queue_(queue), actions_(std::move(actions))
{
    settle_.setSingleShot(true);
    // A coarse timer may fire 5 % late: 15 ms of the time to the write.
    settle_.setTimerType(Qt::PreciseTimer);
    settle_.setInterval(settleMs);
    connect(&settle_, &QTimer::timeout, this, &GameProfileSwitcher::Settled);
    // Starting a running timer restarts it, so changes arriving less than settleMs apart push the
    // check back.
    connect(&watch_, &ForegroundWatch::Changed, &settle_, qOverload<>(&QTimer::start));
}

void GameProfileSwitcher::Settled()
{
    const std::vector<std::string> paths = actions_.gamePaths();
    const int match = actions_.enabled() ? MatchGameProfile(paths, IdentityOf(watch_.Current())) : -1;
    // With no match and no game profile worn, the user's own profile is already in place.
    if (match < 0 && gameProfile_ < 0)
        return;
    if (match == gameProfile_)
        return;
    gameProfile_ = match;
    // Leaving a game with no other match returns to the profile stored as the user's choice.
    Wear(match >= 0 ? match : actions_.chosenProfile());
}

void GameProfileSwitcher::Wear(int index)
{
    wanted_ = index;
    // While a write is waiting, only the target changes: Wear(2) followed by Wear(4) before the
    // queue runs writes profile 4 once.
    if (queued_)
        return;
    queued_ = true;
    queue_.Run([this] {
        queued_ = false;
        actions_.wear(wanted_);
    });
}
