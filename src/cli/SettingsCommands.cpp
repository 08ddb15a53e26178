/*
 * The settings command loads the settings as the program does at start. It prints the two folders,
 * then each setting as "Name: value"; a conversion error is reported with the settings file path.
 */
#include "CliError.h"
#include "CliSupport.h"
#include "Commands.h"

#include "profiles/AppSettings.h"
#include "profiles/IniValues.h"

#include <cstdio>
#include <iostream>

namespace {

// Four upper-case hex digits without 0x, for example 4660 gives "1234". The value is cast to
// unsigned before formatting.
std::string Hex4(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(value));
    return text;
}

} // namespace

// Every setting as the program loads it at start, with the battery marks derived from them.
int RunSettingsCommand(const CliOptions& options, const CommandArgs& args)
{
    // The command takes no arguments.
    ExpectArgumentCount(args, 0, "settings");
    const AppFolders folders = CliFolders(options);
    AppSettings s;
    try {
        s = LoadSettings(folders);
    } catch (const IniConversionError& e) {
        throw CliError((folders.UserData / kSettingsFileName).string() + ": " + e.what());
    }
    // CpiIndicatorMode is cast to int so it prints as a number, and GameSwitching prints as 1 or
    // 0.
    std::cout << "ProgramData: " << folders.ProgramData.string() << '\n'
              << "UserData: " << folders.UserData.string() << '\n'
              << "VendorId: " << Hex4(s.VendorId) << '\n'
              << "ProductId: " << Hex4(s.ProductId) << '\n'
              << "CurrentProfile: " << s.CurrentProfile << '\n'
              << "WwwLink: " << s.WwwLink << '\n'
              << "OnlineLink: " << s.OnlineLink << '\n'
              << "HelpLink: " << s.HelpLink << '\n'
              << "LanguageIndex: " << s.LanguageIndex << '\n'
              << "CpiIndicatorMode: " << static_cast<int>(s.CpiIndicatorMode) << '\n'
              << "BatteryMaxVol: " << s.BatteryMaxVol << '\n'
              << "BatteryMinVol: " << s.BatteryMinVol << '\n'
              << "BatteryDetectPercent: " << s.BatteryDetectPercent << '\n'
              << "BatteryValidMin: " << s.BatteryValidMin << '\n'
              << "BatteryValidMax: " << s.BatteryValidMax << '\n'
              << "BatteryLowMark: " << s.BatteryLowMark << '\n'
              << "BatteryHighMark: " << s.BatteryHighMark << '\n'
              << "BatteryLowWarning: " << s.BatteryLowWarning << '\n'
              << "BatteryCriticalWarning: " << s.BatteryCriticalWarning << '\n'
              << "GameSwitching: " << (s.GameSwitching ? 1 : 0) << '\n';
    return 0;
}
