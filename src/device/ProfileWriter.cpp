/*
 * Every write goes through Write. It refuses a second write while one runs, marks the profile set
 * busy and disables the view. It then runs the store step, applies the current profile's pointer
 * settings and sends its commands, and finally re-enables the view.
 */
#include "device/ProfileWriter.h"

#include "device/ApplyPointerSettings.h"
#include "device/DeviceLink.h"
#include "device/DeviceLinkView.h"
#include "device/ProfileCommands.h"
#include "profiles/ProfileFiles.h"

ProfileWriter::ProfileWriter(DeviceLink& link, ProfileSet& profiles, AppSettings& settings,
                             std::filesystem::path userData, PointerSettings& pointer, DeviceLinkView& view)
    : link_(link), profiles_(profiles), settings_(settings), userData_(std::move(userData)), pointer_(pointer),
      view_(view)
{
}

bool ProfileWriter::ApplyProfile(bool saveSettings)
{
    return Write([this, saveSettings] {
        if (saveSettings) {
            settings_.CurrentProfile = profiles_.CurrentProfileIndex;
            SaveCurrentProfileSetting(settings_, userData_);
        }
        // notSaved_ is replaced on each apply, so it lists only the last save's failures.
        notSaved_ = SaveProfileOnPurpose(profiles_, userData_, profiles_.CurrentProfileIndex);
    });
}

bool ProfileWriter::WearProfile()
{
    // Clearing notSaved_ keeps failures from an earlier save from being reported after wearing.
    return Write([this] { notSaved_.clear(); });
}

bool ProfileWriter::Write(const std::function<void()>& store)
{
    // The window is disabled meanwhile, but the nested waits still dispatch everything else.
    if (writing_)
        return false;
    writing_ = true;
    ProfileBusyGuard busy(profiles_);
    view_.SetUiEnabled(false);
    store();
    ApplyPointerSettings(profiles_.Current(), pointer_);
    const bool sent = SendProfile();
    view_.SetUiEnabled(true);
    writing_ = false;
    return sent;
}

bool ProfileWriter::SendProfile()
{
    for (const Command& command : ProfileCommandsFor(profiles_.Current(), settings_.CpiIndicatorMode))
        if (!link_.SendCommand(command))
            return false;
    return true;
}
