// quilbra-mouse-probe: udev runs it (IMPORT{program}) for each hidraw node. It reads the node's
// report descriptor from sysfs and prints QUILBRA_RECEIVER=1 when a top-level collection declares
// the receiver, whatever the USB identifiers, so that the rule can give the seat's user access.
// It reads one small file and touches nothing else: udev waits for it on every HID device.
//
// usage: quilbra-mouse-probe SYSFS_DEVICE | DESCRIPTOR_FILE
//   SYSFS_DEVICE is the hidraw node's folder in sysfs (udev's %S%p), whose device/report_descriptor
//   is read; a regular file is read as a raw report descriptor itself.
// Exit 0 whether or not it is the receiver; 1 when the descriptor cannot be read; 2 usage.

#include "device/ReceiverSignature.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

namespace {

// A report descriptor is at most 4096 bytes (HID_MAX_DESCRIPTOR_SIZE).
constexpr std::size_t kMaxDescriptorSize = 4096;

std::optional<std::vector<std::uint8_t>> ReadDescriptor(const std::filesystem::path& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return std::nullopt;
    std::vector<std::uint8_t> bytes(kMaxDescriptorSize + 1);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        return std::nullopt;
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: quilbra-mouse-probe SYSFS_DEVICE | DESCRIPTOR_FILE\n", stderr);
        return 2;
    }
    std::error_code error;
    std::filesystem::path path = argv[1];
    if (std::filesystem::is_directory(path, error))
        path /= "device/report_descriptor";
    const auto descriptor = ReadDescriptor(path);
    if (!descriptor) {
        std::fprintf(stderr, "quilbra-mouse-probe: cannot read %s\n", path.c_str());
        return 1;
    }
    if (DescriptorHasReceiverSignature(*descriptor))
        std::puts("QUILBRA_RECEIVER=1");
    return 0;
}
