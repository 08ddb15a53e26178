/*
 * Reads the comma-separated options of the emulated receiver into VirtualReceiverOptions.
 * ParseVirtualReceiverOptions splits the text at commas, skipping empty pieces, and hands each
 * piece to ParseOne. ParseOne splits the name from the value at the first '=' and sets one field;
 * switches must come without a value and numbers with one. Numbers and USB identifiers are read
 * whole with from_chars and range-checked. Any piece that cannot be read throws
 * std::invalid_argument quoting the whole piece. A name given twice keeps its last value.
 */
#include "device/VirtualReceiverOptions.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace {

int ParseNumber(std::string_view text, int min, int max, std::string_view option)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be read and lie in range: "5x" fails the end check, "" and "+5" fail in
    // from_chars, and "-1" fails the range when min is 0.
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max)
        throw std::invalid_argument("virtual receiver option '" + std::string(option) + "' needs a number in "
                                    + std::to_string(min) + ".." + std::to_string(max));
    return value;
}

// Four hexadecimal digits, as config.ini and lsusb write USB identifiers.
std::uint16_t ParseUsbId(std::string_view text, std::string_view option)
{
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // The length check rejects "ff" and "12345"; "0x12" reads only "0", so the end check rejects
    // it. Four hex digits never exceed 0xFFFF, so the cast loses nothing.
    if (text.size() != 4 || error != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("virtual receiver option '" + std::string(option)
                                    + "' needs four hexadecimal digits");
    return static_cast<std::uint16_t>(value);
}

void ParseOne(std::string_view option, VirtualReceiverOptions& options)
{
    const std::size_t eq = option.find('=');
    const std::string_view name = option.substr(0, eq);
    // With no '=', value stays empty; "latency=" has an empty value, which ParseNumber rejects.
    const std::string_view value = eq == std::string_view::npos ? std::string_view() : option.substr(eq + 1);
    const bool hasValue = eq != std::string_view::npos;
    constexpr int kMaxCommand = 1000000;
    constexpr int kMaxMs = 600000;

    // A name in the wrong form, such as "charging=1" or "latency", matches no branch and ends in
    // the unknown-option error.
    if (name == "charging" && !hasValue)
        options.charging = true;
    else if (name == "full" && !hasValue)
        options.full = true;
    else if (name == "latency" && hasValue)
        options.latencyMs = ParseNumber(value, 0, kMaxMs, option);
    else if (name == "battery" && hasValue)
        options.batteryReading = ParseNumber(value, 0, 255, option);
    else if (name == "drain" && hasValue)
        options.drain = ParseNumber(value, 0, 255, option);
    else if (name == "cpi" && hasValue)
        options.cpiLevel = ParseNumber(value, 0, 255, option);
    else if (name == "drop" && hasValue)
        options.dropCommand = ParseNumber(value, 1, kMaxCommand, option);
    else if (name == "wrong" && hasValue)
        options.wrongCommand = ParseNumber(value, 1, kMaxCommand, option);
    else if (name == "short" && hasValue)
        options.shortCommand = ParseNumber(value, 1, kMaxCommand, option);
    else if (name == "unplug" && hasValue)
        options.unplugCommand = ParseNumber(value, 1, kMaxCommand, option);
    else if (name == "vid" && hasValue)
        options.vendorId = ParseUsbId(value, option);
    else if (name == "pid" && hasValue)
        options.productId = ParseUsbId(value, option);
    else if (name == "late" && hasValue) {
        // Split at the first colon: "3:500" gives lateCommand 3 and lateMs 500, while "3:" fails
        // in ParseNumber on the empty part.
        const std::size_t colon = value.find(':');
        if (colon == std::string_view::npos)
            throw std::invalid_argument("virtual receiver option '" + std::string(option) + "' needs N:MS");
        options.lateCommand = ParseNumber(value.substr(0, colon), 1, kMaxCommand, option);
        options.lateMs = ParseNumber(value.substr(colon + 1), 0, kMaxMs, option);
    } else
        throw std::invalid_argument("unknown virtual receiver option '" + std::string(option) + "'");
}

} // namespace

VirtualReceiverOptions ParseVirtualReceiverOptions(std::string_view text)
{
    VirtualReceiverOptions options;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view option = text.substr(0, comma);
        // Empty pieces are skipped, so ",,latency=5," reads as latency=5 and an empty text keeps
        // every default.
        if (!option.empty())
            ParseOne(option, options);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    return options;
}
