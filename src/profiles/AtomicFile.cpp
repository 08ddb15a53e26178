#include "profiles/AtomicFile.h"

#include "platform/FileSync.h"
#include "platform/RegularFile.h"

#include <algorithm>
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
    return prefix.append(path.filename().string()).append(kTemporaryInfix);
}

// A name of our own beside the target, so concurrent writers never share a temporary file.
std::filesystem::path TemporaryNameFor(const std::filesystem::path& path)
{
    static std::mt19937 generator{std::random_device{}()};
    return path.parent_path() / (TemporaryPrefixFor(path) + std::to_string(generator()));
}

void RemoveStaleTemporaries(const std::filesystem::path& path)
{
    const std::filesystem::path folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    std::error_code error;
    std::vector<std::filesystem::path> stale;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code entryError;
        if (IsTemporaryNameFor(path, it->path()) && it->is_regular_file(entryError)
            && it->last_write_time(entryError) < kProcessStart && !entryError)
            stale.push_back(it->path());
    }
    for (const std::filesystem::path& file : stale)
        std::filesystem::remove(file, error);
}

bool WriteAndSync(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
    FilePtr file(std::fopen(path.c_str(), "wbx"));
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    const bool synced = written && SyncFileToDisk(file.get());
    return std::fclose(file.release()) == 0 && synced;
}

} // namespace

bool MayReplaceFile(const std::filesystem::path& path)
{
    std::error_code error;
    const std::filesystem::file_type type = std::filesystem::status(path, error).type();
    return type == std::filesystem::file_type::not_found || type == std::filesystem::file_type::regular;
}

std::string NotRegularFileMessage(const std::filesystem::path& path)
{
    return path.string() + " is not a regular file; it was left as it is";
}

bool IsTemporaryNameFor(const std::filesystem::path& path, const std::filesystem::path& candidate)
{
    const std::string prefix = TemporaryPrefixFor(path);
    const std::string name = candidate.filename().string();
    return candidate.parent_path() == path.parent_path() && name.size() > prefix.size() && name.starts_with(prefix)
           && std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                          [](char c) { return c >= '0' && c <= '9'; });
}

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
    if (!MayReplaceFile(path))
        return false;
    RemoveStaleTemporaries(path);
    const std::filesystem::path temporary = TemporaryNameFor(path);
    std::error_code error;
    if (!WriteAndSync(temporary, bytes)) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    SyncFolderToDisk(path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path());
    return true;
}

FixedSizeRead ReadFixedSizeFile(const std::filesystem::path& path, std::size_t size)
{
    const RegularFileRead read = ReadRegularFile(path, size + 1);
    FixedSizeRead result;
    result.size = read.size;
    if (read.status != RegularFileRead::Read) {
        result.status = read.status == RegularFileRead::NotRegular ? FixedSizeRead::NotRegular : FixedSizeRead::Unreadable;
        return result;
    }
    result.status = read.bytes.size() == size && read.size == size ? FixedSizeRead::Good : FixedSizeRead::WrongSize;
    if (result.status == FixedSizeRead::Good)
        result.bytes = read.bytes;
    return result;
}
