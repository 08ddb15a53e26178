#pragma once

#include "platform/AppFolders.h"

#include <filesystem>
#include <stdexcept>
#include <string>

inline constexpr const char* kSettingsFileName = "config.ini";
inline constexpr const char* kSettingsTemplateFileName = "config-set.ini";
inline constexpr const char* kDeviceCpiFileName = "currentDpi.ini";
inline constexpr const char* kSettingsSection = "Setting";

// A test identifier pair; users put their receiver's identifiers into "config.ini".
inline constexpr int kDefaultVendorId = 0x1209;
inline constexpr int kDefaultProductId = 0x0001;

struct BatteryMarks {
    int Low;
    int High;
};

// The setting "DPI Indicator": above 0 each CPI level has its own colour and the LED shows the
// current level's; otherwise the LED shows the profile colour. Whatever number the file holds is
// kept, and written back, as it is.
enum class CpiIndicator : int { ProfileColor = 0, LevelColors = 1 };

constexpr bool ShowsCpiColors(CpiIndicator mode)
{
    return static_cast<int>(mode) > 0;
}

// The values of "config.ini" (and "currentDpi.ini") the program works with.
struct AppSettings {
    int VendorId = kDefaultVendorId;
    int ProductId = kDefaultProductId;
    int CurrentProfile = 0; // always 0..4
    std::string WwwLink;
    std::string OnlineLink;
    std::string HelpLink;
    int LanguageIndex = -1;
    CpiIndicator CpiIndicatorMode = CpiIndicator::ProfileColor;
    int BatteryMaxVol = 420;
    int BatteryMinVol = 300;
    int BatteryDetectPercent = 50;
    int BatteryValidMin = 0;
    int BatteryValidMax = 249;
    // Percentages at which the desktop is told the battery runs low, and almost empty; 0 = never.
    int BatteryLowWarning = 20;
    int BatteryCriticalWarning = 5;
    int BatteryLowMark = 0;
    int BatteryHighMark = 0;
    int LastDeviceCpiLevel = -1; // the level the receiver last reported, -1 when none is known
    // Whether a profile tied to a program is worn while that program is in front; absent = off,
    // until a first program is tied.
    bool GameSwitching = false;
};

// Something other than a regular file (a FIFO, device or folder) where a settings file belongs, or
// a file the user cannot read (error: its errno). It is left as it is and reported as a malformed
// number is.
class SettingsFileNotRegularError : public std::runtime_error {
public:
    explicit SettingsFileNotRegularError(const std::filesystem::path& path);
    SettingsFileNotRegularError(const std::filesystem::path& path, int error);
};

// Seeds "config.ini" from the program's "config-set.ini" when it is missing, reads every setting
// and writes back the integer defaults of absent keys. Throws IniConversionError on a malformed
// number, SettingsFileNotRegularError when "config.ini" is not a regular file.
AppSettings LoadSettings(const AppFolders& folders);

// Readings at or below Low show an empty battery, at or above High a full one.
BatteryMarks ComputeBatteryMarks(int minVol, int maxVol, int detectPercent);

// Each writes its keys into the user's folder, creating the folder; false when nothing could be written.
bool SaveCurrentProfileSetting(const AppSettings& settings, const std::filesystem::path& userData);
bool SaveLanguageSetting(const AppSettings& settings, const std::filesystem::path& userData);
// "VID" and "PID", as the receiver taken into use by its signature carries them.
bool SaveReceiverIdentity(const AppSettings& settings, const std::filesystem::path& userData);
bool SaveGameSwitchingSetting(const AppSettings& settings, const std::filesystem::path& userData);
bool WriteDeviceCpiLevel(const AppSettings& settings, const std::filesystem::path& userData);

// The "GameSwitching" key alone, for a running program told that the tool changed it. Throws
// IniConversionError on a malformed number.
bool ReadGameSwitchingSetting(const std::filesystem::path& userData);

// Fills LastDeviceCpiLevel from "currentDpi.ini", writing -1 there when the key is absent.
// Throws IniConversionError on a malformed number, SettingsFileNotRegularError when the file is not
// a regular file.
void ReadDeviceCpiLevel(AppSettings& settings, const std::filesystem::path& userData);
