/*
 * Flushes the stdio buffers, then fsyncs the descriptor; folders are opened read-only only to
 * fsync their entries, with errors dropped.
 */
#include "platform/FileSync.h"

#include <fcntl.h>
#include <unistd.h>

bool SyncFileToDisk(std::FILE* file)
{
    return std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
}

void SyncFolderToDisk(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}
