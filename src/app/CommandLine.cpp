#include "app/CommandLine.h"

#include <string_view>

namespace {

constexpr std::string_view kConfigDir = "--config-dir";
constexpr std::string_view kVirtualReceiver = "--virtual-receiver";

// The text after "OPTION=" when arg has that form.
std::optional<std::string> attachedValue(std::string_view arg, std::string_view option)
{
    if (arg.size() <= option.size() || !arg.starts_with(option) || arg[option.size()] != '=')
        return std::nullopt;
    return std::string(arg.substr(option.size() + 1));
}

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments)
{
    CommandLine line;
    std::vector<std::string> words;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        if (arg == kConfigDir) {
            line.configDir = i + 1 < arguments.size() ? arguments[++i] : std::string();
        } else if (auto dir = attachedValue(arg, kConfigDir)) {
            line.configDir = std::move(dir);
        } else if (arg == kVirtualReceiver) {
            line.virtualReceiver = std::string();
        } else if (auto options = attachedValue(arg, kVirtualReceiver)) {
            line.virtualReceiver = std::move(options);
        } else {
            words.push_back(arg);
        }
    }
    if (line.configDir && line.configDir->empty())
        throw CommandLineError("--config-dir needs a folder");
    if (words.size() == 1) {
        line.destroyMode = words.front() == "Destroy";
        line.showOnConnect = words.front() != "Hide";
    }
    return line;
}
