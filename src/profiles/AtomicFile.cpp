/*
 * Writes files by replacing them through a rename and reads files that must have one exact size.
 * WriteFileAtomically settles where the bytes go (WriteTarget, MayReplaceFile), clears old
 * temporaries of the same kind, writes and syncs a fresh temporary through WriteAndSync, renames
 * it over the target and syncs the folder. Temporary names are TemporaryPrefixFor plus a random
 * decimal number, and IsTemporaryName, IsTemporaryNameFor and IsTemporaryOfKind recognise files by
 * that shape. ReadFixedSizeFile wraps ReadRegularFile and maps its statuses onto FixedSizeRead's.
 */
#include "profiles/AtomicFile.h"

#include "platform/FileSync.h"
#include "platform/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

namespace {

// Temporary files last modified before this process started cannot belong to a write of ours
// still under way; any other process writes its temporary file within moments.
const std::filesystem::file_time_type kProcessStart = std::filesystem::file_time_type::clock::now();

constexpr std::string_view kTemporaryInfix = ".tmp";

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

std::string TemporaryPrefixFor(const std::filesystem::path& path)
{
    std::string prefix = ".";
    // For "dir/config.ini" the prefix is ".config.ini.tmp", without the folder.
    return prefix.append(path.filename().string()).append(kTemporaryInfix);
}

// A name of our own beside the target, so concurrent writers never share a temporary file.
std::filesystem::path TemporaryNameFor(const std::filesystem::path& path)
{
    // Seeded once per process; each call appends the next number in decimal, e.g.
    // ".config.ini.tmp2718". A name that already exists makes the exclusive open in WriteAndSync
    // fail instead of reusing that file.
    static std::mt19937 generator{std::random_device{}()};
    return path.parent_path() / (TemporaryPrefixFor(path) + std::to_string(generator()));
}

bool IsTemporaryName(std::string_view name, std::string_view prefix)
{
    // The strict size test rejects the bare prefix, and everything after it must be decimal
    // digits, so ".config.ini.tmp42" matches and ".config.ini.tmp42~" does not.
    return name.size() > prefix.size() && name.starts_with(prefix)
           && std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                          [](char c) { return c >= '0' && c <= '9'; });
}

// Also those of other names in the folder: a user who saves profiles under many names in a folder
// of their own would otherwise collect the temporaries of every killed save.
void RemoveStaleTemporaries(const std::filesystem::path& path)
{
    const std::filesystem::path folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    std::error_code error;
    std::vector<std::filesystem::path> stale;
    // Entries are gathered first and removed after the walk, so the folder does not change during
    // the iteration; an error while listing simply ends the walk.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code entryError;
        // entryError is shared by both queries and checked last, so a failure in either keeps the
        // file; only regular files last written before kProcessStart go.
        if (IsTemporaryOfKind(path, it->path()) && it->is_regular_file(entryError)
            && it->last_write_time(entryError) < kProcessStart && !entryError)
            stale.push_back(it->path());
    }
    // Removal failures are ignored, so a leftover temporary never stops the write.
    for (const std::filesystem::path& file : stale)
        std::filesystem::remove(file, error);
}

// 0, or the errno of the first step that failed.
int WriteAndSync(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
    // "x" creates the file exclusively and fails when the name exists, so another writer's
    // temporary is never overwritten.
    FilePtr file(std::fopen(path.c_str(), "wbx"));
    if (!file)
        return errno;
    int error = 0;
    // A short fwrite and a failed fflush both count; the data must leave the stdio buffer before
    // SyncFileToDisk can push it to disk.
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size() || std::fflush(file.get()) != 0)
        error = errno;
    if (!error && !SyncFileToDisk(file.get()))
        error = errno;
    // release() hands the stream to fclose here so the deleter does not close it a second time;
    // its failure counts only when no earlier step failed.
    if (std::fclose(file.release()) != 0 && !error)
        error = errno;
    return error;
}

FileWriteResult NotSaved(const std::filesystem::path& path, FileProblem::Reason reason, int error = 0)
{
    return {FileProblem::Of(FileProblem::NotSaved, path, reason, error)};
}

// Where a write to path goes: path itself, or the target of a link when that is the user's own.
std::optional<std::filesystem::path> WriteTarget(const std::filesystem::path& path)
{
    std::error_code error;
    // When the path is no link, or symlink_status fails, the path itself is the target.
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error)))
        return path;
    // canonical follows every link in the chain; the final file must be a regular file that
    // IsOwnedByUser accepts, otherwise the caller reports ForeignLink.
    const std::filesystem::path target = std::filesystem::canonical(path, error);
    if (error || !std::filesystem::is_regular_file(target, error) || !IsOwnedByUser(target))
        return std::nullopt;
    return target;
}

} // namespace

bool MayReplaceFile(const std::filesystem::path& path)
{
    std::error_code error;
    // status follows links; a failed query other than a missing file gives a type that is neither,
    // so the file counts as not replaceable.
    const std::filesystem::file_type type = std::filesystem::status(path, error).type();
    return type == std::filesystem::file_type::not_found || type == std::filesystem::file_type::regular;
}

std::string NotRegularFileMessage(const std::filesystem::path& path)
{
    return path.string() + " is not a regular file; it was left as it is";
}

bool IsTemporaryNameFor(const std::filesystem::path& path, const std::filesystem::path& candidate)
{
    return candidate.parent_path() == path.parent_path()
           && IsTemporaryName(candidate.filename().string(), TemporaryPrefixFor(path));
}

bool IsTemporaryOfKind(const std::filesystem::path& path, const std::filesystem::path& candidate)
{
    if (candidate.parent_path() != path.parent_path())
        return false;
    const std::string name = candidate.filename().string();
    const std::string extension = path.extension().string();
    // Without an extension only temporaries of this very name count.
    if (extension.empty())
        return IsTemporaryNameFor(path, candidate);
    // With extension ".prf", ".q.prf.tmp7" matches: the last ".tmp" is at 6, the four characters
    // before it are ".prf", and "7" is all digits. infix > extension.size() makes the extension
    // begin after the leading dot, so ".prf.tmp7" does not match.
    const std::size_t infix = name.rfind(kTemporaryInfix);
    return infix != std::string::npos && name.starts_with(".") && infix > extension.size()
           && name.compare(infix - extension.size(), extension.size(), extension) == 0
           && IsTemporaryName(name, name.substr(0, infix + kTemporaryInfix.size()));
}

FileWriteResult WriteFileAtomically(const std::filesystem::path& given, std::span<const std::uint8_t> bytes)
{
    // Problems are reported against the given path, even when the write went to a link's target.
    const std::optional<std::filesystem::path> target = WriteTarget(given);
    if (!target)
        return NotSaved(given, FileProblem::ForeignLink);
    const std::filesystem::path& path = *target;
    if (!MayReplaceFile(path))
        return NotSaved(given, FileProblem::NotRegular);
    RemoveStaleTemporaries(path);
    const std::filesystem::path temporary = TemporaryNameFor(path);
    std::error_code error;
    // On any failure the partial temporary is removed and the old file stays whole.
    if (const int failure = WriteAndSync(temporary, bytes)) {
        std::filesystem::remove(temporary, error);
        return NotSaved(given, FileProblem::SystemError, failure);
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        // The rename's error is kept before error is reused by the cleanup remove.
        const int failure = error.value();
        std::filesystem::remove(temporary, error);
        return NotSaved(given, FileProblem::SystemError, failure);
    }
    // Syncing the folder makes the rename itself durable; its result is not checked, as the file
    // already holds the new contents.
    SyncFolderToDisk(path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path());
    return {};
}

FixedSizeRead ReadFixedSizeFile(const std::filesystem::path& path, std::size_t size)
{
    // Asking for one byte more than size lets an oversized file show up without reading it whole.
    const RegularFileRead read = ReadRegularFile(path, size + 1);
    FixedSizeRead result;
    result.size = read.size;
    result.error = read.error;
    result.link = read.link;
    // Every status but the first is the same in both, in the same order.
    static_assert(int(FixedSizeRead::Missing) == int(RegularFileRead::Missing)
                  && int(FixedSizeRead::Unreadable) == int(RegularFileRead::Unreadable)
                  && int(FixedSizeRead::NotRegular) == int(RegularFileRead::NotRegular));
    if (read.status != RegularFileRead::Read) {
        result.status = static_cast<FixedSizeRead::Status>(read.status);
        return result;
    }
    // Good needs both the bytes read and the length found to equal size; either one off gives
    // WrongSize, and bytes stays empty.
    result.status = read.bytes.size() == size && read.size == size ? FixedSizeRead::Good : FixedSizeRead::WrongSize;
    if (result.status == FixedSizeRead::Good)
        result.bytes = read.bytes;
    return result;
}
