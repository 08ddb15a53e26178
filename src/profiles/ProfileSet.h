#pragma once

#include "profiles/ProfileRecord.h"

#include <array>
#include <cstdint>

// The five profiles the program edits, the one shown, and the flag that keeps receiver reports
// from changing a profile while profiles are loaded, saved, reset or written.
struct ProfileSet {
    std::array<ProfileRecord, kProfileCount> Profiles{};
    int CurrentProfileIndex = 0;
    bool ProfileBusy = false;
    // The working file of the slot could not be read and is left as it is: saving all profiles
    // passes it by until that profile is saved on purpose (SaveProfileOnPurpose).
    std::array<bool, kProfileCount> FileKept{};

    ProfileRecord& Current() { return Profiles[static_cast<std::size_t>(CurrentProfileIndex)]; }
    const ProfileRecord& Current() const { return Profiles[static_cast<std::size_t>(CurrentProfileIndex)]; }
};

// Holds ProfileBusy set for its lifetime and puts back the value it found.
class ProfileBusyGuard {
public:
    explicit ProfileBusyGuard(ProfileSet& set) : set_(set), previous_(set.ProfileBusy) { set_.ProfileBusy = true; }
    ~ProfileBusyGuard() { set_.ProfileBusy = previous_; }
    ProfileBusyGuard(const ProfileBusyGuard&) = delete;
    ProfileBusyGuard& operator=(const ProfileBusyGuard&) = delete;

private:
    ProfileSet& set_;
    bool previous_;
};

std::uint16_t ProfileChecksum(const ProfileRecord& record);

// The index that stands for all five profiles where an operation takes one or all.
inline constexpr int kAllProfiles = -1;

// Factory contents for profile index 0..4, or all five for kAllProfiles; above 4: nothing.
void ResetProfiles(ProfileSet& set, int index);

// The factory record of profile slot 0..4, checksum included; throws std::out_of_range otherwise.
ProfileRecord FactoryProfile(int index);
