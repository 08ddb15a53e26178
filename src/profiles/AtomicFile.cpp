#include "profiles/AtomicFile.h"

#include "platform/FileSync.h"

#include <cstdio>
#include <memory>
#include <random>
#include <string>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// A name of our own beside the target, so concurrent writers never share a temporary file.
std::filesystem::path TemporaryNameFor(const std::filesystem::path& path)
{
    static std::mt19937 generator{std::random_device{}()};
    std::string name = path.filename().string();
    name.insert(0, 1, '.');
    name.append(".tmp").append(std::to_string(generator()));
    return path.parent_path() / name;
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

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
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
    FixedSizeRead result;
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return result;
    result.bytes.resize(size + 1);
    const std::size_t count = std::fread(result.bytes.data(), 1, result.bytes.size(), file.get());
    if (std::ferror(file.get())) {
        result.bytes.clear();
        return result;
    }
    std::error_code error;
    const std::uintmax_t length = std::filesystem::file_size(path, error);
    result.size = error ? count : length;
    result.status = count == size && result.size == size ? FixedSizeRead::Good : FixedSizeRead::WrongSize;
    result.bytes.resize(result.status == FixedSizeRead::Good ? size : 0);
    return result;
}
