/*
 * Parses the arguments every receiver program shares and runs the loop that drives a
 * ReceiverPlayer. RunReceiver waits in ppoll on the transport's descriptor and standard input,
 * with a timeout up to the player's next due action. After each wake it hands transport readiness
 * to the player, feeds whole input lines to Command and runs what has fallen due. SIGINT and
 * SIGTERM only set stopRequested, which the loop checks before each wait.
 */
#include "ReceiverProgram.h"

#include "profiles/AppSettings.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <iostream>
#include <stdexcept>
#include <unistd.h>

namespace {

// volatile sig_atomic_t is the type a signal handler may set and the loop may read.
volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int)
{
    stopRequested = 1;
}

int ParseNumber(const std::string& text, int base, int max, const std::string& option)
{
    int value = 0;
    // from_chars takes no 0x prefix, so --vid 046d parses and 0x046d is refused. A minus sign
    // parses but is refused as below zero, and an overflow sets error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0 || value > max)
        throw std::invalid_argument(option + " needs a " + (base == 16 ? "hexadecimal " : "") + "number up to "
                                    + std::to_string(max));
    return value;
}

// Runs the commands of each complete line; false once standard input has ended.
bool ReadCommands(ReceiverPlayer& player, std::string& buffer, std::string_view program)
{
    char chunk[256];
    const ssize_t n = read(STDIN_FILENO, chunk, sizeof chunk);
    // Zero means input has ended, which stops reading. A read cut short by a signal keeps stdin
    // open; any other error closes it.
    if (n <= 0)
        return n < 0 && errno == EINTR;
    buffer.append(chunk, static_cast<std::size_t>(n));
    // A line without its newline stays in buffer for the next read; if input ends first, it never
    // runs.
    for (std::size_t end; (end = buffer.find('\n')) != std::string::npos; buffer.erase(0, end + 1)) {
        const std::string line = buffer.substr(0, end);
        if (!line.empty() && !player.Command(line))
            std::cerr << program << ": unknown command '" << line << "'\n";
    }
    return true;
}

timespec Until(ReceiverPlayer::Clock::time_point due)
{
    // A due time already past gives a zero timeout, so ppoll returns at once; 1.5 s left becomes
    // {1, 500000000}.
    const auto left = std::max(due - ReceiverPlayer::Clock::now(), ReceiverPlayer::Clock::duration::zero());
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
    return {static_cast<time_t>(seconds.count()),
            static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(left - seconds).count())};
}

// SIGINT and SIGTERM are blocked but for the mask returned, so they only arrive inside ppoll and
// none is lost between a check and the wait.
sigset_t CatchStopSignals()
{
    sigset_t blocked, waiting;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGINT);
    sigaddset(&blocked, SIGTERM);
    // waiting starts as the mask from before the block and then loses the two signals, so ppoll
    // unblocks them only while it waits.
    sigprocmask(SIG_BLOCK, &blocked, &waiting);
    sigdelset(&waiting, SIGINT);
    sigdelset(&waiting, SIGTERM);
    struct sigaction action {};
    action.sa_handler = RequestStop;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    return waiting;
}

} // namespace

ReceiverArguments ParseReceiverArguments(int argc, char** argv, std::string_view transport, const OwnOption& ownOption)
{
    ReceiverArguments arguments{kDefaultVendorId, kDefaultProductId, {}};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                throw std::invalid_argument(arg + " needs a value");
            // value() moves i past the word it returns, so the loop does not see that word again.
            return argv[++i];
        };
        // Built-in options are checked first, so a program's own option cannot take --vid, --pid
        // or --replug. Any word not starting with '-' is the receiver options, and a later one
        // replaces an earlier one whole.
        if (arg == "--vid")
            arguments.vendorId = static_cast<std::uint16_t>(ParseNumber(value(), 16, 0xFFFF, arg));
        else if (arg == "--pid")
            arguments.productId = static_cast<std::uint16_t>(ParseNumber(value(), 16, 0xFFFF, arg));
        else if (arg == "--replug")
            arguments.player.replugMs = ParseNumber(value(), 10, 600000, arg);
        else if (ownOption && ownOption(arg, value))
            continue;
        else if (arg.starts_with("-"))
            throw std::invalid_argument("unknown option " + arg);
        else
            arguments.player.options = ParseVirtualReceiverOptions(arg);
    }
    // vid= and pid= as --virtual-receiver takes them.
    arguments.vendorId = arguments.player.options.vendorId.value_or(arguments.vendorId);
    arguments.productId = arguments.player.options.productId.value_or(arguments.productId);
    // The kernel hands the device every output report whole and answers the program's write with
    // its full length, so a short write cannot happen on these paths.
    if (arguments.player.options.shortCommand)
        throw std::invalid_argument("short=N cannot be played through " + std::string(transport)
                                    + ": the kernel takes every output report whole");
    return arguments;
}

int RunReceiver(ReceiverPlayer& player, ReceiverTransport& transport, std::string_view program)
{
    // Signals are blocked before Start, so one sent while the device arrives stays pending until
    // the first ppoll.
    const sigset_t waiting = CatchStopSignals();
    if (!player.Start()) {
        std::cerr << program << ": " << transport.Error() << '\n';
        return 1;
    }
    std::string commands;
    bool stdinOpen = true;
    while (!stopRequested) {
        pollfd fds[2] = {transport.PollFor(), {STDIN_FILENO, POLLIN, 0}};
        const auto due = player.NextDue();
        // No due action means a null timeout, so the wait lasts until a descriptor or a signal
        // wakes it.
        const timespec timeout = due ? Until(*due) : timespec{};
        // Once stdin has ended, only the transport's entry is passed. A failure other than EINTR
        // ends the loop with exit code 0, as a stop does.
        if (ppoll(fds, stdinOpen ? 2 : 1, due ? &timeout : nullptr, &waiting) < 0 && errno != EINTR)
            break;
        if (fds[0].revents && !player.OnReady(fds[0].revents)) {
            std::cerr << program << ": " << transport.Error() << '\n';
            return 1;
        }
        // POLLHUP on a closed pipe leads to the read that sees the end.
        if (stdinOpen && fds[1].revents & (POLLIN | POLLHUP))
            stdinOpen = ReadCommands(player, commands, program);
        player.RunDue(ReceiverPlayer::Clock::now());
    }
    return 0;
}
