#include "CliError.h"
#include "CliSupport.h"
#include "Commands.h"
#include "DeviceSession.h"

#include "device/BatteryGauge.h"
#include "device/ProfileCommands.h"
#include "device/ProfileWriter.h"
#include "device/ReceiverState.h"
#include "device/VirtualReceiver.h"
#include "profiles/ProfileFiles.h"

#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>

namespace {

constexpr int NoReceiverExit = 2;
constexpr int DefaultBatteryWaitSeconds = 10;

// The value after an option such as --profile N.
const std::string& OptionValue(const CommandArgs& args, std::size_t& i)
{
    if (i + 1 >= args.size())
        throw CliError(args[i] + " needs a value", 2);
    return args[++i];
}

// "1209:0001"
std::string VendorProduct(const ReceiverIdentity& id)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04X:%04X", id.vendorId, id.productId);
    return text;
}

void ConnectOrFail(DeviceSession& session)
{
    if (!session.Connect())
        throw CliError("no receiver found (quilbra-mousectl devices shows why)", NoReceiverExit);
}

// What the window shows, as one line: the charging animation, no reading, or the level.
std::string BatteryLine(const BatteryDisplay& battery, bool charging, const AppSettings& settings)
{
    if (charging)
        return "battery charging";
    if (battery.level < 0)
        return "battery no reading";
    return "battery " + std::to_string(BatteryPercent(battery.level, {settings.BatteryLowMark, settings.BatteryHighMark}))
        + "% level " + std::to_string(battery.level);
}

// "2.41 s"
std::string Seconds(std::chrono::steady_clock::duration elapsed)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", std::chrono::duration<double>(elapsed).count());
    return text;
}

// Working files that could not be used are left in place, and damaged ones set aside; each is
// named on stderr. Returns whether any was left unread.
bool LoadSessionProfiles(DeviceSession& session)
{
    bool anyKept = false;
    for (const FileProblem& problem : LoadProfiles(session.profiles, session.settings, session.folders.UserData, -1)) {
        std::cerr << "quilbra-mousectl: " << FileProblemsLine({problem}) << '\n';
        anyKept = anyKept || problem.kind == FileProblem::Kept;
    }
    return anyKept;
}

} // namespace

int RunDevicesCommand(const CliOptions& options, const CommandArgs& args)
{
    ExpectArgumentCount(args, 0, "devices");
    DeviceSession& session = DeviceSession::Get(options);
    const ReceiverIdentity identity{static_cast<std::uint16_t>(session.settings.VendorId),
                                    static_cast<std::uint16_t>(session.settings.ProductId)};
    bool anyListed = false;
    bool anyMatch = false;
    for (const HidDeviceEntry& e : session.hid->Enumerate()) {
        const bool ours = (e.vendorId == identity.vendorId && e.productId == identity.productId)
            || e.caps.usagePage == ReceiverUsagePage;
        if (!ours)
            continue;
        const std::string mismatch = ReceiverMismatch(e, identity);
        std::string verdict = mismatch.empty() ? "match" : "no match: " + mismatch;
        if (mismatch.empty() && !session.hid->CanOpen(e))
            verdict += ", but it cannot be opened (is the udev rule installed?)";
        anyListed = true;
        anyMatch = anyMatch || mismatch.empty();
        std::cout << e.path << ' ' << VendorProduct({e.vendorId, e.productId}) << ' '
                  << (e.descriptorError.empty() ? DescribeCollection(e.caps) : "collection unknown") << ' ' << verdict
                  << '\n';
    }
    if (!anyListed)
        std::cerr << "no HID device with " << VendorProduct(identity) << " (VID and PID in config.ini) or usage page 0xF1F2\n";
    return anyMatch ? 0 : NoReceiverExit;
}

int RunApplyCommand(const CliOptions& options, const CommandArgs& args)
{
    int profile = -1;
    bool trace = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--profile")
            profile = ParseIndexArgument(OptionValue(args, i), 1, 5, "--profile") - 1;
        else if (args[i] == "--trace")
            trace = true;
        else
            throw UsageError("apply", "unknown argument '" + args[i] + "'");
    }
    DeviceSession& session = DeviceSession::Get(options);
    // The factory contents in place of a file that could not be read are not what the user meant.
    if (LoadSessionProfiles(session))
        throw CliError("nothing was applied");
    if (profile >= 0)
        session.profiles.CurrentProfileIndex = profile;
    ConnectOrFail(session);
    const std::size_t total = ProfileCommandsFor(session.profiles.Current(), session.settings.CpiIndicatorMode).size();
    std::size_t sent = 0;
    session.link->SetCommandObserver([&](const CommandReport& report, bool acknowledged) {
        ++sent;
        if (trace)
            std::cout << FormatReport(report) << (acknowledged ? " ack" : " fail") << std::endl;
        if (!acknowledged)
            std::cerr << "quilbra-mousectl: apply stopped at command " << sent << " of " << total << ", "
                      << CommandName(report.Code) << " (" << FormatReport(report)
                      << "): " << DescribeCommandOutcome(session.link->LastOutcome()) << std::endl;
    });
    // The failure line names a removal itself.
    session.view.reportRemoval = false;
    ProfileWriter writer(*session.link, session.profiles, session.settings, session.folders.UserData,
                         *session.pointer, session.view);
    const auto start = std::chrono::steady_clock::now();
    const bool written = writer.ApplyProfile(true);
    // A hidraw receiver that went away under the write has its removal still queued: handle it,
    // so that the receiver is released, as the virtual receiver's is at once.
    QCoreApplication::processEvents();
    session.link->SetCommandObserver({});
    session.view.reportRemoval = true;
    if (written)
        std::cout << "applied profile " << session.profiles.CurrentProfileIndex + 1 << ": " << sent
                  << " commands acknowledged in " << Seconds(std::chrono::steady_clock::now() - start) << std::endl;
    if (!writer.NotSaved().empty())
        std::cerr << "quilbra-mousectl: " << FileProblemsLine(writer.NotSaved()) << std::endl;
    return written && writer.NotSaved().empty() ? 0 : 1;
}

int RunBatteryCommand(const CliOptions& options, const CommandArgs& args)
{
    int seconds = DefaultBatteryWaitSeconds;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--wait")
            seconds = ParseIndexArgument(OptionValue(args, i), 0, 24 * 3600, "--wait");
        else
            throw UsageError("battery", "unknown argument '" + args[i] + "'");
    }
    DeviceSession& session = DeviceSession::Get(options);
    LoadSessionProfiles(session);
    const AppSettings& settings = session.settings;
    // Each report the window takes is printed with its raw reading once the window shows it;
    // a charging report shows at the animation's first frame.
    std::optional<int> pendingReading;
    bool ignoredNoted = false;
    session.reportWatcher = [&](const InputReportData& report) {
        if (report[0] != BatteryReport)
            return;
        const int reading = report[1];
        const bool taken = reading == ChargingReading
            || (reading == ChargingFinishedReading && session.reports->ChargingAnimationRunning())
            || (reading >= settings.BatteryValidMin && reading <= settings.BatteryValidMax);
        if (taken) {
            pendingReading = reading;
        } else if (!ignoredNoted) {
            std::cerr << "quilbra-mousectl: battery reading " << reading << " ignored: outside BatteryValidMin.."
                      << "BatteryValidMax (" << settings.BatteryValidMin << ".." << settings.BatteryValidMax << ")"
                      << std::endl;
            ignoredNoted = true;
        }
    };
    std::string shown;
    session.view.batteryShown = [&](const BatteryDisplay& battery) {
        const std::string line = BatteryLine(battery, session.reports->ChargingAnimationRunning(), settings);
        if (pendingReading)
            std::cout << line << " reading " << *pendingReading << std::endl;
        else if (line != shown)
            std::cout << line << std::endl;
        shown = line;
        pendingReading.reset();
    };
    ConnectOrFail(session);
    std::cerr << "quilbra-mousectl: waiting " << seconds << " s for battery reports (--wait SECONDS to change)"
              << std::endl;
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    session.reportWatcher = {};
    session.view.batteryShown = {};
    if (shown.empty())
        throw CliError("no battery reading within " + std::to_string(seconds) + " s");
    return 0;
}

int RunReceiverStateCommand(const CliOptions& options, const CommandArgs& args)
{
    if (!options.virtualReceiver)
        throw UsageError("receiver-state", "receiver-state needs --virtual-receiver");
    DeviceSession& session = DeviceSession::Get(options);
    const auto printState = [&session] { std::cout << session.virtualReceiver->State().Describe(); };
    if (args.empty()) {
        printState();
        return 0;
    }
    const CommandEntry* command = FindCommand(args.front());
    if (!command || command->run == RunReceiverStateCommand)
        throw CliError("receiver-state: '" + args.front() + "' is not a command it can run", 2);
    try {
        const int exitCode = command->run(options, CommandArgs(args.begin() + 1, args.end()));
        printState();
        return exitCode;
    } catch (const CliError&) {
        printState();
        throw;
    }
}
