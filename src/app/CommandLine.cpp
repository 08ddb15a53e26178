/*
 * Splits the argument list into the shared program options and the remaining words, then reads the
 * mode and the help and version requests from those words. Options are recognised anywhere on the
 * line, either as a separate word followed by its value or in OPTION=value form.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr std::string_view kConfigDir = "--config-dir";
constexpr std::string_view kVirtualReceiver = "--virtual-receiver";

// The text after "OPTION=" when arg has that form.
std::optional<std::string> AttachedValue(std::string_view arg, std::string_view option)
{
    // The text must be longer than the option itself and have '=' right after it:
    // "--config-dir=/x" gives "/x", "--config-dir=" gives an empty string, and "--config-dirx"
    // gives nothing.
    if (arg.size() <= option.size() || !arg.starts_with(option) || arg[option.size()] != '=')
        return std::nullopt;
    return std::string(arg.substr(option.size() + 1));
}

} // namespace

std::vector<std::string> TakeProgramOptions(const std::vector<std::string>& arguments, ProgramOptions& options)
{
    std::vector<std::string> words;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        if (arg == kConfigDir) {
            // The next argument is consumed as the folder, whatever it looks like; when the option
            // is last, an empty folder is stored so the check below throws.
            options.configDir = i + 1 < arguments.size() ? arguments[++i] : std::string();
        } else if (auto dir = AttachedValue(arg, kConfigDir)) {
            options.configDir = std::move(dir);
        } else if (arg == kVirtualReceiver) {
            // Without "=OPTIONS" the value is empty text, which stands for the emulated receiver's
            // defaults.
            options.virtualReceiver = std::string();
        } else if (auto receiverOptions = AttachedValue(arg, kVirtualReceiver)) {
            options.virtualReceiver = std::move(receiverOptions);
        } else {
            words.push_back(arg);
        }
    }
    // The check runs after the whole list is read, so a later --config-dir overrides an earlier
    // empty one and only the final value counts.
    if (options.configDir && options.configDir->empty())
        throw CommandLineError("--config-dir needs a folder");
    return words;
}

CommandLine ParseCommandLine(const std::vector<std::string>& arguments)
{
    CommandLine line;
    const std::vector<std::string> words = TakeProgramOptions(arguments, line.options);
    line.help = std::ranges::any_of(words, [](const std::string& w) { return w == "--help" || w == "-h"; });
    line.version = std::ranges::find(words, "--version") != words.end();
    // A mode word counts only when it is the only word left: ["Hide"] sets showOnConnect to false,
    // but ["Hide", "x"] is a normal start.
    if (words.size() == 1) {
        line.destroyMode = words.front() == "Destroy";
        line.showOnConnect = words.front() != "Hide";
    }
    return line;
}

const std::string_view kProgramHelp =
    "quilbra-mouse: configures the Quilbra wireless gaming mouse through its USB receiver, from the\n"
    "tray and a skinned window. Only one runs per user.\n"
    "\n"
    "usage: quilbra-mouse [--config-dir DIR] [--virtual-receiver[=OPTIONS]] [Hide | Destroy]\n"
    "       quilbra-mouse --help | --version\n"
    "\n"
    "  (no word)   start; when it already runs, bring its window to the front\n"
    "  Hide        start without showing the window when the receiver connects\n"
    "  Destroy     end the running one (it needs no display)\n"
    "\n"
    "options:\n"
    "  --config-dir DIR              the user folder (default ~/.config/quilbra-mouse)\n"
    "  --virtual-receiver[=OPTIONS]  an emulated receiver; OPTIONS as `quilbra-mousectl --help`\n"
    "                                lists them\n"
    "  -h, --help                    this help\n"
    "  --version                     the version\n"
    "\n"
    "The single-instance check writes debug lines when QT_LOGGING_RULES=\"quilbra.instance.debug=true\".\n";
