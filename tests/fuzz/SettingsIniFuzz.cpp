// "config.ini" and "currentDpi.ini" of any text, read at start-up and written back: a malformed
// number may only end in IniConversionError, every value read must be in range where the program
// relies on it, and the keys the program writes must read back as written.
#include "FuzzSupport.h"

#include "profiles/AppSettings.h"
#include "profiles/IniFile.h"
#include "profiles/IniValues.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const AppFolders folders{ScratchFolder() / "program", ScratchFolder() / "user"};
    std::error_code error;
    std::filesystem::remove_all(folders.UserData, error);
    WriteScratchFile(folders.UserData / kSettingsFileName, {data, size});
    WriteScratchFile(folders.UserData / kDeviceCpiFileName, {data, size});

    AppSettings settings;
    try {
        settings = LoadSettings(folders);
    } catch (const IniConversionError&) {
        return 0;
    }
    FUZZ_CHECK(settings.CurrentProfile >= 0 && settings.CurrentProfile <= 4);
    FUZZ_CHECK(settings.BatteryLowMark >= 0 && settings.BatteryLowMark <= settings.BatteryHighMark
               && settings.BatteryHighMark <= 255);
    try {
        ReadDeviceCpiLevel(settings, folders.UserData);
    } catch (const IniConversionError&) {
    }

    settings.CurrentProfile = static_cast<int>(size % 5);
    settings.LanguageIndex = static_cast<int>(size % 4);
    if (SaveCurrentProfileSetting(settings, folders.UserData) && SaveLanguageSetting(settings, folders.UserData)) {
        const IniFile ini(folders.UserData / kSettingsFileName);
        FUZZ_CHECK(ini.ReadString(kSettingsSection, "CurrentProfile") == std::to_string(settings.CurrentProfile));
        FUZZ_CHECK(ini.ReadString(kSettingsSection, "Language") == std::to_string(settings.LanguageIndex));
    }
    return 0;
}
