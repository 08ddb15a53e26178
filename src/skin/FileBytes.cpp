/*
 * Reads a regular file whole in binary. It opens the file at its end so tellg gives the size, then
 * rewinds and reads everything in one call; a missing, empty or unreadable file gives an empty
 * vector.
 */
#include "skin/FileBytes.h"

#include <fstream>
#include <system_error>

std::vector<unsigned char> ReadFileBytes(const std::filesystem::path& path)
{
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error))
        return {};
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return {};
    const std::streamoff size = in.tellg();
    if (size <= 0)
        return {};
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size))
        return {};
    return bytes;
}
