/*
 * Reads a file into memory only when the opened descriptor is a regular file, records whether the
 * path itself is a symbolic link, and reports each failure through a status and errno.
 * ReadRegularFile opens with flags that keep a FIFO or device from blocking the open or becoming
 * the controlling terminal. It checks the opened descriptor rather than the path, and passes the
 * size fstat reports to ReadUpTo to size its buffer. IsOwnedByUser compares the owner of the path,
 * following links, with the effective user.
 */
#include "platform/RegularFile.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes the descriptor it holds when it goes out of scope, so each early return in
// ReadRegularFile releases it; a negative descriptor is held but never closed.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

// Reads in chunks no larger than the file was when opened, plus the byte that shows it grew, so a
// small file costs one small buffer.
bool ReadUpTo(int fd, std::vector<std::uint8_t>& bytes, std::size_t maxBytes, std::uintmax_t expected)
{
    // Example: a 100-byte file gives a 101-byte chunk, so one read returns 100 bytes and the next
    // returns 0; a large file is read 65537 bytes at a time. The vector grows by one chunk per
    // pass and never past maxBytes.
    const std::size_t chunk = static_cast<std::size_t>(std::min<std::uintmax_t>(expected, 64 * 1024)) + 1;
    std::size_t filled = 0;
    while (filled < maxBytes) {
        bytes.resize(filled + std::min(chunk, maxBytes - filled));
        const ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        // An interrupted read is retried with the same buffer size.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        filled += static_cast<std::size_t>(n);
    }
    bytes.resize(filled);
    return true;
}

} // namespace

RegularFileRead ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes)
{
    RegularFileRead result;
    struct stat info {};
    // lstat looks at the path itself, while open below follows links, so link tells whether the
    // name was a link even when the target is read.
    result.link = ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.Get() < 0) {
        result.error = errno;
        // Only a missing file or a missing folder on the way counts as Missing; every other open
        // failure, such as no permission, is Unreadable.
        result.status = errno == ENOENT || errno == ENOTDIR ? RegularFileRead::Missing : RegularFileRead::Unreadable;
        return result;
    }
    // A failed fstat records only errno; status stays whatever RegularFileRead starts with.
    if (::fstat(file.Get(), &info) != 0) {
        result.error = errno;
        return result;
    }
    // Judged on the opened descriptor, so a path replaced between lstat and open is still judged
    // by what was actually opened.
    if (!S_ISREG(info.st_mode)) {
        result.status = RegularFileRead::NotRegular;
        return result;
    }
    result.size = static_cast<std::uintmax_t>(info.st_size);
    if (!ReadUpTo(file.Get(), result.bytes, maxBytes, result.size)) {
        result.error = errno;
        // A read that fails part way returns no bytes rather than a partial file.
        result.bytes.clear();
        return result;
    }
    result.status = RegularFileRead::Read;
    return result;
}

bool IsOwnedByUser(const std::filesystem::path& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && info.st_uid == ::geteuid();
}
