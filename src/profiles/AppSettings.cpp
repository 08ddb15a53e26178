#include "profiles/AppSettings.h"

#include "profiles/AtomicFile.h"
#include "profiles/IniValues.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr const char* DeviceCpiKey = "DPI";

// The template only seeds a missing file; an existing "config.ini" is never replaced.
void SeedSettingsFile(const AppFolders& folders)
{
    const std::filesystem::path target = folders.UserData / SettingsFileName;
    std::error_code error;
    if (std::filesystem::exists(target, error) || error)
        return;
    std::ifstream in(folders.ProgramData / SettingsTemplateFileName, std::ios::binary);
    if (!in)
        return;
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    WriteFileAtomically(target, bytes);
}

IniFile OpenUserIni(const std::filesystem::path& userData, const char* fileName)
{
    std::error_code error;
    std::filesystem::create_directories(userData, error);
    return IniFile(userData / fileName);
}

int ClampToByte(double value) { return static_cast<int>(std::clamp(value, 0.0, 255.0)); }

} // namespace

BatteryMarks ComputeBatteryMarks(int minVol, int maxVol, int detectPercent)
{
    // Volts in 10 mV units, divided down by the percentage, as an 8-bit reading of 1.8 V full scale.
    const auto reading = [detectPercent](int vol) { return vol * double(detectPercent) * 0.0001 * 255 * 5 / 9; };
    const int low = ClampToByte(reading(minVol));
    const int high = ClampToByte(reading(maxVol));
    return {low, std::max(low, high)};
}

AppSettings LoadSettings(const AppFolders& folders)
{
    std::error_code error;
    std::filesystem::create_directories(folders.UserData, error);
    SeedSettingsFile(folders);
    IniFile ini(folders.UserData / SettingsFileName);
    const char* s = SettingsSection;

    AppSettings settings;
    settings.VendorId = ReadIniInt(ini, s, "VID", DefaultVendorId, true);
    settings.ProductId = ReadIniInt(ini, s, "PID", DefaultProductId, true);
    settings.CurrentProfile = ReadIniInt(ini, s, "CurrentProfile", 0, false);
    settings.WwwLink = ReadIniText(ini, s, "WWW", "");
    settings.OnlineLink = ReadIniText(ini, s, "Online", "");
    settings.HelpLink = ReadIniText(ini, s, "Help", "");
    settings.LanguageIndex = ReadIniInt(ini, s, "Language", -1, false);
    settings.CpiIndicatorMode = ReadIniInt(ini, s, "DPI Indicator", 0, false);
    settings.BatteryMaxVol = ReadIniInt(ini, s, "BatteryMaxVol", 420, false);
    settings.BatteryMinVol = ReadIniInt(ini, s, "BatteryMinVol", 300, false);
    settings.BatteryDetectPercent = ReadIniInt(ini, s, "BatteryDetectPercent", 50, false);
    settings.BatteryValidMin = ReadIniInt(ini, s, "BatteryValidMin", 0, false);
    settings.BatteryValidMax = ReadIniInt(ini, s, "BatteryValidMax", 249, false);

    const BatteryMarks marks =
        ComputeBatteryMarks(settings.BatteryMinVol, settings.BatteryMaxVol, settings.BatteryDetectPercent);
    settings.BatteryLowMark = marks.Low;
    settings.BatteryHighMark = marks.High;

    // A hand-edited profile number outside 0..4 must never index the profiles.
    if (settings.CurrentProfile < 0 || settings.CurrentProfile > 4)
        settings.CurrentProfile = 0;
    return settings;
}

bool SaveCurrentProfileSetting(const AppSettings& settings, const std::filesystem::path& userData)
{
    IniFile ini = OpenUserIni(userData, SettingsFileName);
    const bool profile = WriteIniInt(ini, SettingsSection, "CurrentProfile", settings.CurrentProfile, false);
    const bool indicator = WriteIniInt(ini, SettingsSection, "DPI Indicator", settings.CpiIndicatorMode, false);
    return profile && indicator;
}

bool SaveLanguageSetting(const AppSettings& settings, const std::filesystem::path& userData)
{
    IniFile ini = OpenUserIni(userData, SettingsFileName);
    return WriteIniInt(ini, SettingsSection, "Language", settings.LanguageIndex, false);
}

void ReadDeviceCpiLevel(AppSettings& settings, const std::filesystem::path& userData)
{
    IniFile ini = OpenUserIni(userData, DeviceCpiFileName);
    settings.LastDeviceCpiLevel = ReadIniInt(ini, SettingsSection, DeviceCpiKey, -1, false);
}

bool WriteDeviceCpiLevel(const AppSettings& settings, const std::filesystem::path& userData)
{
    IniFile ini = OpenUserIni(userData, DeviceCpiFileName);
    return WriteIniInt(ini, SettingsSection, DeviceCpiKey, settings.LastDeviceCpiLevel, false);
}
