// uhid-receiver: the receiver as a kernel HID device, for testing the real HID path without
// hardware. Needs /dev/uhid (module uhid) and the right to open it.
//
// usage: uhid-receiver [--vid HEX] [--pid HEX] [--replug MS] [--descriptor FILE] [OPTIONS]
//   OPTIONS are those of --virtual-receiver (latency=2,battery=230,drop=5,unplug=8,...);
//   --replug MS brings the receiver back MS after each removal; --descriptor FILE presents that
//   raw report descriptor instead of the receiver's, as an unrelated HID device would.
// Standard input takes "battery V", "cpi N", "unplug" and "plug", one per line. It runs until
// SIGINT or SIGTERM.

#include "UhidReceiver.h"

#include "profiles/AppSettings.h"

#include <linux/input.h>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <fstream>
#include <iostream>
#include <iterator>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int UsageExit = 2;

volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int)
{
    stopRequested = 1;
}

int ParseNumber(const std::string& text, int base, int max, const std::string& option)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0 || value > max)
        throw std::invalid_argument(option + " needs a " + (base == 16 ? "hexadecimal " : "") + "number up to "
                                    + std::to_string(max));
    return value;
}

std::vector<std::uint8_t> ReadDescriptor(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.is_open() || bytes.empty())
        throw std::invalid_argument("--descriptor: cannot read " + path);
    return bytes;
}

UhidReceiver::Settings ParseArguments(int argc, char** argv)
{
    UhidReceiver::Settings settings;
    settings.identity = {BUS_USB, DefaultVendorId, DefaultProductId, "Quilbra receiver (uhid)"};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                throw std::invalid_argument(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--vid")
            settings.identity.vendorId = static_cast<std::uint16_t>(ParseNumber(value(), 16, 0xFFFF, arg));
        else if (arg == "--pid")
            settings.identity.productId = static_cast<std::uint16_t>(ParseNumber(value(), 16, 0xFFFF, arg));
        else if (arg == "--descriptor")
            settings.descriptor = ReadDescriptor(value());
        else if (arg == "--replug")
            settings.replugMs = ParseNumber(value(), 10, 600000, arg);
        else if (arg.starts_with("-"))
            throw std::invalid_argument("unknown option " + arg);
        else
            settings.options = ParseVirtualReceiverOptions(arg);
    }
    // vid= and pid= as --virtual-receiver takes them.
    settings.identity.vendorId = settings.options.vendorId.value_or(settings.identity.vendorId);
    settings.identity.productId = settings.options.productId.value_or(settings.identity.productId);
    // hidraw hands the kernel every output report whole and answers the write with its full
    // length, so a short write cannot happen on this path.
    if (settings.options.shortCommand)
        throw std::invalid_argument("short=N cannot be played through uhid: the kernel takes every output report whole");
    return settings;
}

// Runs the commands of each complete line; false once standard input has ended.
bool ReadCommands(UhidReceiver& receiver, std::string& buffer)
{
    char chunk[256];
    const ssize_t n = read(STDIN_FILENO, chunk, sizeof chunk);
    if (n <= 0)
        return n < 0 && errno == EINTR;
    buffer.append(chunk, static_cast<std::size_t>(n));
    for (std::size_t end; (end = buffer.find('\n')) != std::string::npos; buffer.erase(0, end + 1)) {
        const std::string line = buffer.substr(0, end);
        if (!line.empty() && !receiver.Command(line))
            std::cerr << "uhid-receiver: unknown command '" << line << "'\n";
    }
    return true;
}

timespec Until(std::optional<UhidReceiver::Clock::time_point> due)
{
    const auto left = std::max(*due - UhidReceiver::Clock::now(), UhidReceiver::Clock::duration::zero());
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
    return {static_cast<time_t>(seconds.count()),
            static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(left - seconds).count())};
}

} // namespace

int main(int argc, char** argv)
{
    UhidReceiver::Settings settings;
    try {
        settings = ParseArguments(argc, argv);
    } catch (const std::invalid_argument& e) {
        std::cerr << "uhid-receiver: " << e.what() << '\n';
        return UsageExit;
    }

    // The signals only arrive inside ppoll, so none is lost between a check and the wait.
    sigset_t blocked, waiting;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGINT);
    sigaddset(&blocked, SIGTERM);
    sigprocmask(SIG_BLOCK, &blocked, &waiting);
    sigdelset(&waiting, SIGINT);
    sigdelset(&waiting, SIGTERM);
    struct sigaction action {};
    action.sa_handler = RequestStop;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    UhidReceiver receiver(settings, std::cout);
    if (!receiver.Start()) {
        std::cerr << "uhid-receiver: " << receiver.Error() << '\n';
        return 1;
    }
    std::string commands;
    bool stdinOpen = true;
    while (!stopRequested) {
        pollfd fds[2] = {{receiver.Fd(), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        const auto due = receiver.NextDue();
        const timespec timeout = due ? Until(due) : timespec{};
        if (ppoll(fds, stdinOpen ? 2 : 1, due ? &timeout : nullptr, &waiting) < 0 && errno != EINTR)
            break;
        if (fds[0].revents & POLLIN && !receiver.OnUhidEvent()) {
            std::cerr << "uhid-receiver: " << receiver.Error() << '\n';
            return 1;
        }
        if (stdinOpen && fds[1].revents & (POLLIN | POLLHUP))
            stdinOpen = ReadCommands(receiver, commands);
        receiver.RunDue(UhidReceiver::Clock::now());
    }
    return 0;
}
