#pragma once

#include <filesystem>
#include <string_view>

// The path of a file named by a skin file (or by an owner) inside folder. Skin files are data a
// user may have downloaded, so a name may only reach files below the folder: an absolute name, or
// one whose ".." steps lead out of the folder, gives an empty path, which every loader treats as a
// missing file. Backslashes count as separators so that skins written for Windows still work.
// An empty name gives the folder itself, which loaders also treat as missing.
std::filesystem::path SkinFilePath(const std::filesystem::path& folder, std::string_view name);
