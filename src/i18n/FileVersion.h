#pragma once

#include <string>
#include <string_view>

// A version in the four-number form of a file version, "major.minor.patch.build": missing
// numbers are 0, so "0.1" becomes "0.1.0.0". No version stays empty.
std::string FourPartVersion(std::string_view version);

// The project version the programs were built with, "0.1.0".
std::string_view ProgramVersion();

// The program's own file version, from the project version it was built with.
std::string FileVersionText();
