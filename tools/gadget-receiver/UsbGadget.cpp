/*
 * Builds a USB gadget in configfs by making folders, writing attribute files and linking the
 * functions into one configuration. Each folder and link made is recorded in made_, and the
 * destructor takes them down in reverse. Create must succeed before Bind. Bind and Unbind write
 * the controller name to the UDC attribute. DeviceNode reads the function's device number, which
 * is there only while the gadget is bound. Every failing step sets error_ through Fail from errno.
 */
#include "UsbGadget.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string Hex(unsigned value)
{
    // "0x%04x" of a 16-bit value such as 0x046d gives six characters, which fit with the
    // terminator.
    char text[8];
    std::snprintf(text, sizeof text, "0x%04x", value);
    return text;
}

} // namespace

UsbGadget::UsbGadget(fs::path folder) : folder_(std::move(folder)) {}

UsbGadget::~UsbGadget()
{
    // Unbinding first takes the device away from the host before the folders it uses are removed.
    Unbind();
    // Reverse order removes links and inner folders before the folders that hold them. std::remove
    // handles both symlinks and empty folders, and its failures are ignored.
    std::for_each(made_.rbegin(), made_.rend(), [](const fs::path& path) { std::remove(path.c_str()); });
}

bool UsbGadget::Create(const Identity& identity, std::span<const HidFunction> functions)
{
    const fs::path strings = folder_ / "strings/0x409";
    const fs::path config = folder_ / "configs/c.1";
    // The steps stop at the first failure; whatever was made before stays in made_ and goes when
    // the destructor runs.
    if (!MakeFolder(folder_) || !Write(folder_ / "idVendor", Hex(identity.vendorId))
        || !Write(folder_ / "idProduct", Hex(identity.productId)) || !Write(folder_ / "bcdUSB", Hex(0x0200))
        || !MakeFolder(strings) || !Write(strings / "manufacturer", identity.manufacturer)
        || !Write(strings / "product", identity.product) || !Write(strings / "serialnumber", identity.serialNumber)
        || !MakeFolder(config) || !MakeFolder(config / "strings/0x409")
        || !Write(config / "strings/0x409/configuration", identity.product) || !Write(config / "MaxPower", "100"))
        return false;
    for (const HidFunction& function : functions) {
        const fs::path f = folder_ / "functions" / ("hid." + function.name);
        if (!MakeFolder(f) || !Write(f / "subclass", std::to_string(function.subclass))
            || !Write(f / "protocol", std::to_string(function.protocol))
            || !Write(f / "report_length", std::to_string(function.reportLength))
            || !Write(f / "no_out_endpoint", function.noOutEndpoint ? "1" : "0")
            || !Write(f / "report_desc", function.descriptor))
            return false;
    }
    // Attributes are fixed once a function is linked, and links number the interfaces.
    for (const HidFunction& function : functions)
        if (!Link(folder_ / "functions" / ("hid." + function.name), config / ("hid." + function.name)))
            return false;
    return true;
}

bool UsbGadget::Bind(const std::string& controller)
{
    // bound_ takes the write's result, so a refused bind leaves nothing for Unbind to undo.
    bound_ = Write(folder_ / "UDC", controller);
    return bound_;
}

bool UsbGadget::Unbind()
{
    if (!bound_)
        return true;
    // Cleared before the write, so a failed unbind is not tried again by the destructor.
    bound_ = false;
    return Write(folder_ / "UDC", "\n");
}

std::optional<fs::path> UsbGadget::DeviceNode(std::string_view function)
{
    std::ifstream dev(folder_ / "functions" / ("hid." + std::string(function)) / "dev");
    std::string majorMinor;
    // The dev attribute reads as major:minor, e.g. "240:1", and the minor after the colon names
    // the node, here /dev/hidg1.
    if (!(dev >> majorMinor) || majorMinor.find(':') == std::string::npos) {
        error_ = "no device number for the function " + std::string(function);
        return std::nullopt;
    }
    return fs::path("/dev/hidg" + majorMinor.substr(majorMinor.find(':') + 1));
}

std::optional<std::string> UsbGadget::FirstController()
{
    std::error_code error;
    std::vector<std::string> names;
    // With the error-code form, a missing /sys/class/udc ends the loop at once and yields nullopt
    // rather than throwing.
    for (const fs::directory_entry& entry : fs::directory_iterator("/sys/class/udc", error))
        names.push_back(entry.path().filename());
    if (names.empty())
        return std::nullopt;
    // The smallest name in string order, so dummy_udc.0 comes before dummy_udc.1, and dummy_udc.10
    // before dummy_udc.2.
    return *std::min_element(names.begin(), names.end());
}

bool UsbGadget::MakeFolder(const fs::path& path)
{
    // mkdir fails on a folder that is already there, so a leftover gadget in the same folder makes
    // Create fail. Only folders made here are recorded.
    if (mkdir(path.c_str(), 0755) != 0)
        return Fail("mkdir " + path.string());
    made_.push_back(path);
    return true;
}

bool UsbGadget::Link(const fs::path& target, const fs::path& link)
{
    if (symlink(target.c_str(), link.c_str()) != 0)
        return Fail("linking " + link.string());
    made_.push_back(link);
    return true;
}

bool UsbGadget::Write(const fs::path& attribute, std::span<const std::uint8_t> bytes)
{
    const int fd = open(attribute.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return Fail(attribute.string());
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    // close may change errno, so the write's errno is put back for Fail to report.
    const int writeError = errno;
    close(fd);
    errno = writeError;
    // A short write counts as a failure, since configfs keeps only the last piece of a split
    // attribute.
    return written == static_cast<ssize_t>(bytes.size()) || Fail("writing " + attribute.string());
}

bool UsbGadget::Write(const fs::path& attribute, std::string_view text)
{
    return Write(attribute, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool UsbGadget::Fail(const std::string& what)
{
    error_ = what + ": " + std::strerror(errno);
    return false;
}
