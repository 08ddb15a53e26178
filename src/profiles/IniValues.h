#pragma once

#include "profiles/IniFile.h"

#include <stdexcept>
#include <string>
#include <string_view>

// A number in an ini file that is not one. Nothing catches it on the way: start-up reports it
// and ends, as the settings cannot be trusted.
class IniConversionError : public std::runtime_error {
public:
    explicit IniConversionError(std::string_view text);
};

// Decimal, or bare hexadecimal digits of either case when hexadecimal is set. Throws
// IniConversionError for anything else.
int ParseIniInt(std::string_view text, bool hexadecimal);

// The key's number; an absent or empty key gives defaultValue and has it written to the file.
int ReadIniInt(IniFile& ini, std::string_view section, std::string_view key, int defaultValue, bool hexadecimal);

// Hexadecimal as at least four upper-case digits ("%04X"), otherwise plain decimal.
bool WriteIniInt(IniFile& ini, std::string_view section, std::string_view key, int value, bool hexadecimal);
