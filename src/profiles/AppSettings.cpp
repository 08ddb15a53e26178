/*
 * Loads and saves the application's settings in an INI file in the user's data folder, with a
 * separate file for the last device CPI level. LoadSettings first seeds the settings file from a
 * program-data template when none exists, and throws when the path is not a regular file or cannot
 * be read. It then reads every integer setting listed in kIntegerSettings and writes defaults back
 * only for keys that were absent. Each Save function reopens the file and writes only its own
 * keys, leaving the others as they are.
 */
#include "profiles/AppSettings.h"

#include "platform/RegularFile.h"
#include "profiles/AtomicFile.h"
#include "profiles/IniValues.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <type_traits>
#include <vector>

namespace {

// Key inside the CPI file, under the same section name as the settings file.
constexpr const char* kDeviceCpiKey = "DPI";
constexpr const char* kGameSwitchingKey = "GameSwitching";

// Stores a number read from the file into field.
template <auto field>
void Store(AppSettings& settings, int value)
{
    // Casts the parsed int to the member's own type, so a single function-pointer type fits
    // members of any integral or enum type.
    settings.*field = static_cast<std::remove_reference_t<decltype(settings.*field)>>(value);
}

// One row of the table: the key, the value used when the key is empty or missing, whether the
// value is read and written in hexadecimal, and the member it is stored in.
struct IntegerSetting {
    const char* key;
    int defaultValue;
    bool hexadecimal;
    void (*store)(AppSettings&, int);
};

// In file order: absent keys are appended in this order.
constexpr IntegerSetting kIntegerSettings[] = {
    {"VID", kDefaultVendorId, true, &Store<&AppSettings::VendorId>},
    {"PID", kDefaultProductId, true, &Store<&AppSettings::ProductId>},
    {"CurrentProfile", 0, false, &Store<&AppSettings::CurrentProfile>},
    {"Language", -1, false, &Store<&AppSettings::LanguageIndex>},
    {"DPI Indicator", 0, false, &Store<&AppSettings::CpiIndicatorMode>},
    {"BatteryMaxVol", 420, false, &Store<&AppSettings::BatteryMaxVol>},
    {"BatteryMinVol", 300, false, &Store<&AppSettings::BatteryMinVol>},
    {"BatteryDetectPercent", 50, false, &Store<&AppSettings::BatteryDetectPercent>},
    {"BatteryValidMin", 0, false, &Store<&AppSettings::BatteryValidMin>},
    {"BatteryValidMax", 249, false, &Store<&AppSettings::BatteryValidMax>},
    {"BatteryLowWarning", 20, false, &Store<&AppSettings::BatteryLowWarning>},
    {"BatteryCriticalWarning", 5, false, &Store<&AppSettings::BatteryCriticalWarning>},
};

// The template only seeds a missing file; an existing "config.ini" is never replaced.
void SeedSettingsFile(const AppFolders& folders)
{
    const std::filesystem::path target = folders.UserData / kSettingsFileName;
    std::error_code error;
    // When existence cannot be determined, seeding is skipped rather than risk writing over a
    // file.
    if (std::filesystem::exists(target, error) || error)
        return;
    std::ifstream in(folders.ProgramData / kSettingsTemplateFileName, std::ios::binary);
    // Without a template no file is made; the reads then find empty keys and take the defaults.
    if (!in)
        return;
    // Copies the template byte for byte and writes it in one step through WriteFileAtomically.
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    WriteFileAtomically(target, bytes);
}

IniFile OpenUserIni(const std::filesystem::path& userData, const char* fileName)
{
    std::error_code error;
    // Errors from create_directories are discarded here.
    std::filesystem::create_directories(userData, error);
    return IniFile(userData / fileName);
}

// Reading such a file would find nothing, and writing the defaults back would fail unnoticed or
// replace settings the user could not read with the defaults.
void ThrowUnlessRegularOrMissing(const std::filesystem::path& path)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // A missing file passes; a directory, device or other non-regular path throws.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        throw SettingsFileNotRegularError(path);
    // A regular file is also read once, so that a file the user cannot read throws with that
    // read's error code.
    if (const RegularFileRead read = ReadRegularFile(path, 0); read.status == RegularFileRead::Unreadable)
        throw SettingsFileNotRegularError(path, read.error);
}

// Not among the integer settings: the key is written only once the user decides.
bool ReadGameSwitching(IniFile& ini)
{
    const std::string text = ini.ReadString(kSettingsSection, kGameSwitchingKey);
    // An absent or empty key means off; otherwise any non-zero number means on.
    return !text.empty() && ParseIniInt(text, false) != 0;
}

int ClampToByte(double value)
{
    // Readings outside 0..255 are pinned to the nearest bound, and any fraction is truncated.
    return static_cast<int>(std::clamp(value, 0.0, 255.0));
}

} // namespace

SettingsFileNotRegularError::SettingsFileNotRegularError(const std::filesystem::path& path)
    : std::runtime_error(NotRegularFileMessage(path))
{
}

SettingsFileNotRegularError::SettingsFileNotRegularError(const std::filesystem::path& path, int error)
    : std::runtime_error(path.string() + " cannot be read (" + std::strerror(error) + "); it was left as it is")
{
}

// Worked with the defaults 300, 420 and 50: 300 gives 212.5, truncated to 212, and 420 gives
// 297.5, clamped to 255, so the marks are {212, 255}. High is never below Low.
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
    // The folder must exist before the template can be copied into it; the error code is ignored.
    std::filesystem::create_directories(folders.UserData, error);
    SeedSettingsFile(folders);
    // Checked after seeding, so a freshly copied template is checked too, and before any read or
    // write of the INI file.
    ThrowUnlessRegularOrMissing(folders.UserData / kSettingsFileName);
    IniFile ini(folders.UserData / kSettingsFileName);

    // Every number is checked before any default is written back, so a malformed file is
    // reported as it stands.
    AppSettings settings;
    std::vector<const IntegerSetting*> absent;
    for (const IntegerSetting& setting : kIntegerSettings) {
        const std::string text = ini.ReadString(kSettingsSection, setting.key);
        // A key that is present but empty counts as absent and gets its default written back.
        if (text.empty())
            absent.push_back(&setting);
        setting.store(settings, text.empty() ? setting.defaultValue : ParseIniInt(text, setting.hexadecimal));
    }
    // The link strings have no defaults and are never written back.
    settings.WwwLink = ini.ReadString(kSettingsSection, "WWW");
    settings.OnlineLink = ini.ReadString(kSettingsSection, "Online");
    settings.HelpLink = ini.ReadString(kSettingsSection, "Help");
    settings.GameSwitching = ReadGameSwitching(ini);
    for (const IntegerSetting* setting : absent)
        WriteIniInt(ini, kSettingsSection, setting->key, setting->defaultValue, setting->hexadecimal);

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
    IniFile ini = OpenUserIni(userData, kSettingsFileName);
    // Both keys are written even if the first write fails; the result is true only when both
    // succeed.
    const bool profile = WriteIniInt(ini, kSettingsSection, "CurrentProfile", settings.CurrentProfile, false);
    const bool indicator =
        WriteIniInt(ini, kSettingsSection, "DPI Indicator", static_cast<int>(settings.CpiIndicatorMode), false);
    return profile && indicator;
}

bool SaveLanguageSetting(const AppSettings& settings, const std::filesystem::path& userData)
{
    IniFile ini = OpenUserIni(userData, kSettingsFileName);
    return WriteIniInt(ini, kSettingsSection, "Language", settings.LanguageIndex, false);
}

bool SaveGameSwitchingSetting(const AppSettings& settings, const std::filesystem::path& userData)
{
    IniFile ini = OpenUserIni(userData, kSettingsFileName);
    return WriteIniInt(ini, kSettingsSection, kGameSwitchingKey, settings.GameSwitching ? 1 : 0, false);
}

bool ReadGameSwitchingSetting(const std::filesystem::path& userData)
{
    // Unlike the savers, this does not create the folder first; a missing file reads as off.
    IniFile ini(userData / kSettingsFileName);
    return ReadGameSwitching(ini);
}

bool SaveReceiverIdentity(const AppSettings& settings, const std::filesystem::path& userData)
{
    IniFile ini = OpenUserIni(userData, kSettingsFileName);
    // The && stops after a failed VID write, leaving PID as it was.
    return WriteIniInt(ini, kSettingsSection, "VID", settings.VendorId, true)
           && WriteIniInt(ini, kSettingsSection, "PID", settings.ProductId, true);
}

void ReadDeviceCpiLevel(AppSettings& settings, const std::filesystem::path& userData)
{
    // The CPI file gets the same regular-file check as the settings file before it is opened.
    ThrowUnlessRegularOrMissing(userData / kDeviceCpiFileName);
    IniFile ini = OpenUserIni(userData, kDeviceCpiFileName);
    // -1 is stored when the key is missing.
    settings.LastDeviceCpiLevel = ReadIniInt(ini, kSettingsSection, kDeviceCpiKey, -1, false);
}

bool WriteDeviceCpiLevel(const AppSettings& settings, const std::filesystem::path& userData)
{
    IniFile ini = OpenUserIni(userData, kDeviceCpiFileName);
    return WriteIniInt(ini, kSettingsSection, kDeviceCpiKey, settings.LastDeviceCpiLevel, false);
}
