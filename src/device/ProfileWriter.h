#pragma once

#include "profiles/AppSettings.h"
#include "profiles/FileProblem.h"
#include "profiles/ProfileSet.h"

#include <filesystem>
#include <functional>
#include <vector>

class DeviceLink;
class DeviceLinkView;
class PointerSettings;

// Writes the current profile: stores the settings, applies the pointer settings, saves the five
// profile files, then sends the profile as acknowledged commands, stopping at the first failure.
class ProfileWriter {
public:
    ProfileWriter(DeviceLink& link, ProfileSet& profiles, AppSettings& settings, std::filesystem::path userData,
                  PointerSettings& pointer, DeviceLinkView& view);

    // True when every command was acknowledged. The current profile is saved on purpose
    // (SaveProfileOnPurpose); the files that could not be written are in NotSaved() afterwards.
    bool ApplyProfile(bool saveSettings);
    const std::vector<FileProblem>& NotSaved() const { return notSaved_; }

    // The current profile worn for a while (a game's): pointer settings and commands, but neither
    // the settings nor the files, so the user's own choice stays the stored one.
    bool WearProfile();

    // The commands alone, without settings, pointer settings or files.
    bool SendProfile();

private:
    bool Write(const std::function<void()>& store);

    DeviceLink& link_;
    ProfileSet& profiles_;
    AppSettings& settings_;
    std::filesystem::path userData_;
    PointerSettings& pointer_;
    DeviceLinkView& view_;
    bool writing_ = false;
    std::vector<FileProblem> notSaved_;
};
