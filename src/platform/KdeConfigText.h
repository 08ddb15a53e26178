#pragma once

#include <optional>
#include <string>
#include <string_view>

// One entry of a KDE settings file ("[Group]" headers, "Key=value" lines), read or replaced in the
// file's text as KDE's own settings code writes it: every other line, comment and group stays as
// it was; a missing group is added at the end, a missing key at the end of its group.
std::optional<std::string> KdeConfigEntry(std::string_view text, std::string_view group, std::string_view key);
std::string WithKdeConfigEntry(std::string_view text, std::string_view group, std::string_view key,
                               std::string_view value);
