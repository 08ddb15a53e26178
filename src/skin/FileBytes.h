#pragma once

#include <filesystem>
#include <vector>

// The whole content of a regular file; empty when it cannot be read.
std::vector<unsigned char> ReadFileBytes(const std::filesystem::path& path);
