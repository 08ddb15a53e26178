#pragma once

#include <filesystem>
#include <string>

#include <sys/stat.h>

// Things a user may find where a file of the program belongs: a FIFO (whose plain open waits
// for a writer), a folder, and a link to a character device.
enum class NonRegularKind { Fifo, Folder, Device };
inline constexpr NonRegularKind kNonRegularKinds[] = {NonRegularKind::Fifo, NonRegularKind::Folder,
                                                      NonRegularKind::Device};

inline std::string NameOf(NonRegularKind kind)
{
    switch (kind) {
    case NonRegularKind::Fifo:
        return "Fifo";
    case NonRegularKind::Folder:
        return "Folder";
    case NonRegularKind::Device:
        return "Device";
    }
    return {};
}

inline void MakeNonRegular(const std::filesystem::path& path, NonRegularKind kind)
{
    std::filesystem::create_directories(path.parent_path());
    switch (kind) {
    case NonRegularKind::Fifo:
        ::mkfifo(path.c_str(), 0600);
        break;
    case NonRegularKind::Folder:
        std::filesystem::create_directory(path);
        break;
    case NonRegularKind::Device:
        std::filesystem::create_symlink("/dev/null", path);
        break;
    }
}

// The thing MakeNonRegular made is still there, unchanged in kind.
inline bool IsStillNonRegular(const std::filesystem::path& path, NonRegularKind kind)
{
    switch (kind) {
    case NonRegularKind::Fifo:
        return std::filesystem::is_fifo(path);
    case NonRegularKind::Folder:
        return std::filesystem::is_directory(path);
    case NonRegularKind::Device:
        return std::filesystem::is_symlink(path) && std::filesystem::is_character_file(path);
    }
    return false;
}
