#pragma once

// Shared by the fuzz targets: reading values off the input, a scratch folder for targets that
// go through files, and a check that stops the run when an invariant breaks.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <unistd.h>

// Aborts (which the fuzzer reports as a crash, with the input) when cond does not hold.
#define FUZZ_CHECK(cond)                                                                                               \
    do {                                                                                                               \
        if (!(cond)) {                                                                                                 \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond);                              \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (0)

// Takes values off the front of the input; past its end every value is 0.
class FuzzBytes {
public:
    FuzzBytes(const std::uint8_t* data, std::size_t size) : bytes_(data, size) {}

    std::uint8_t Byte() { return pos_ < bytes_.size() ? bytes_[pos_++] : 0; }
    int Int(int min, int max) // inclusive
    {
        const std::uint32_t raw = static_cast<std::uint32_t>(Byte()) << 8 | Byte();
        return min + static_cast<int>(raw % (static_cast<std::uint32_t>(max - min) + 1));
    }
    bool Bool() { return Byte() & 1; }
    std::span<const std::uint8_t> Rest() const { return bytes_.subspan(std::min(pos_, bytes_.size())); }
    bool Empty() const { return pos_ >= bytes_.size(); }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

// A folder of this process for the run, in memory when /dev/shm is there (writes are synced to
// disk, which would otherwise dominate the run), removed at exit. The path is never destroyed:
// the exit handler that removes the folder runs after the destructors of static objects.
inline const std::filesystem::path& ScratchFolder()
{
    static const std::filesystem::path& folder = *new std::filesystem::path([] {
        std::error_code error;
        const std::filesystem::path shm = "/dev/shm";
        const std::filesystem::path base = std::filesystem::is_directory(shm, error) && ::access(shm.c_str(), W_OK) == 0
                                               ? shm
                                               : std::filesystem::temp_directory_path();
        const std::filesystem::path path = base / ("quilbra-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ScratchFolder(), ignored);
        });
        return path;
    }());
    return folder;
}

inline void WriteScratchFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::FILE* file = std::fopen(path.c_str(), "wb");
    FUZZ_CHECK(file != nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}
