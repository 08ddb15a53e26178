#include "CliError.h"
#include "CliSupport.h"
#include "Commands.h"
#include "DeviceSession.h"
#include "RunningProgram.h"

#include "device/BatteryGauge.h"
#include "device/CommandOutcome.h"
#include "device/ProfileCommands.h"
#include "device/ProfileWriter.h"
#include "device/ReceiverState.h"
#include "device/VirtualReceiver.h"
#include "profiles/AtomicFile.h"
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
std::string BatteryLine(int percent, int level, bool charging)
{
    if (charging)
        return "battery charging";
    if (level < 0)
        return "battery no reading";
    return "battery " + std::to_string(percent) + "% level " + std::to_string(level);
}

// Prints each display of the battery the way `battery` documents it: with the raw reading of
// the report behind it, or, when it changed by itself, only when it shows something new.
class BatteryPrinter {
public:
    void Shown(int percent, int level, bool charging, int reading)
    {
        const std::string line = BatteryLine(percent, level, charging);
        if (reading >= 0)
            std::cout << line << " reading " << reading << std::endl;
        else if (line != shown_)
            std::cout << line << std::endl;
        shown_ = line;
    }
    bool AnythingShown() const { return !shown_.empty(); }

private:
    std::string shown_;
};

void WaitForBatteryReports(int seconds)
{
    std::cerr << "quilbra-mousectl: waiting " << seconds << " s for battery reports (--wait SECONDS to change)"
              << std::endl;
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
}

void CheckBatteryShown(const BatteryPrinter& printer, int seconds)
{
    if (!printer.AnythingShown())
        throw CliError("no battery reading within " + std::to_string(seconds) + " s");
}

// The lines of `apply`, from the reports written and how the write ended.
int ReportApply(const std::vector<std::vector<std::uint8_t>>& commands, bool written, const std::string& failure,
                int profile, std::size_t total, double seconds, bool trace)
{
    if (trace) {
        for (std::size_t i = 0; i < commands.size(); ++i)
            std::cout << FormatReportBytes(commands[i].data(), commands[i].size())
                      << (written || i + 1 < commands.size() ? " ack" : " fail") << std::endl;
    }
    if (!written && !commands.empty()) {
        const std::vector<std::uint8_t>& last = commands.back();
        std::cerr << "quilbra-mousectl: apply stopped at command " << commands.size() << " of " << total << ", "
                  << CommandName(last.size() > 1 ? last[1] : 0) << " (" << FormatReportBytes(last.data(), last.size())
                  << "): " << failure << std::endl;
    }
    if (written) {
        char time[32];
        std::snprintf(time, sizeof time, "%.2f s", seconds);
        std::cout << "applied profile " << profile << ": " << commands.size() << " commands acknowledged in " << time
                  << std::endl;
    }
    return written ? 0 : 1;
}

// Working files that are not regular files are left in place and named on stderr.
void LoadSessionProfiles(DeviceSession& session)
{
    for (const std::filesystem::path& path :
         LoadProfiles(session.profiles, session.settings, session.folders.UserData, -1))
        std::cerr << "quilbra-mousectl: " << NotRegularFileMessage(path) << '\n';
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
    if (const std::unique_ptr<RunningProgram> program = RunningProgram::Find(options)) {
        const RunningProgram::ApplyReply reply = program->ApplyProfile(profile + 1);
        return ReportApply(reply.commands, reply.acknowledged, reply.failure, reply.profile,
                           static_cast<std::size_t>(reply.total), reply.seconds, trace);
    }
    DeviceSession& session = DeviceSession::Get(options);
    LoadSessionProfiles(session);
    if (profile >= 0)
        session.profiles.CurrentProfileIndex = profile;
    ConnectOrFail(session);
    std::vector<std::vector<std::uint8_t>> commands;
    session.link->SetCommandObserver([&](const CommandReport& report, bool) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&report);
        commands.emplace_back(bytes, bytes + sizeof report);
    });
    // The failure line names a removal itself.
    session.view.reportRemoval = false;
    ProfileWriter writer(*session.link, session.profiles, session.settings, session.folders.UserData,
                         *session.pointer, session.view);
    const auto start = std::chrono::steady_clock::now();
    const bool written = writer.ApplyProfile(true);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A hidraw receiver that went away under the write has its removal still queued: handle it,
    // so that the receiver is released, as the virtual receiver's is at once.
    QCoreApplication::processEvents();
    session.link->SetCommandObserver({});
    session.view.reportRemoval = true;
    const std::size_t total = ProfileCommandsFor(session.profiles.Current(), session.settings.CpiIndicatorMode).size();
    return ReportApply(commands, written, DescribeCommandOutcome(session.link->LastOutcome()),
                       session.profiles.CurrentProfileIndex + 1, total, seconds, trace);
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
    BatteryPrinter printer;
    if (const std::unique_ptr<RunningProgram> program = RunningProgram::Find(options)) {
        if (!program->ReceiverPresent())
            throw CliError("no receiver found (quilbra-mousectl devices shows why)", NoReceiverExit);
        program->batteryShown = [&](const RunningProgram::BatteryState& b) {
            printer.Shown(b.percent, b.level, b.charging, b.reading);
        };
        WaitForBatteryReports(seconds);
        CheckBatteryShown(printer, seconds);
        return 0;
    }
    DeviceSession& session = DeviceSession::Get(options);
    LoadSessionProfiles(session);
    const AppSettings& settings = session.settings;
    bool ignoredNoted = false;
    session.reportWatcher = [&](const InputReportData& report) {
        const int reading = report[1];
        const bool taken = reading == ChargingReading
            || (reading == ChargingFinishedReading && session.reports->ChargingAnimationRunning())
            || (reading >= settings.BatteryValidMin && reading <= settings.BatteryValidMax);
        if (report[0] != BatteryReport || taken || ignoredNoted)
            return;
        std::cerr << "quilbra-mousectl: battery reading " << reading << " ignored: outside BatteryValidMin.."
                  << "BatteryValidMax (" << settings.BatteryValidMin << ".." << settings.BatteryValidMax << ")"
                  << std::endl;
        ignoredNoted = true;
    };
    session.view.batteryShown = [&](const BatteryDisplay& b) { printer.Shown(b.percent, b.level, b.charging, b.reading); };
    ConnectOrFail(session);
    WaitForBatteryReports(seconds);
    session.reportWatcher = {};
    session.view.batteryShown = {};
    CheckBatteryShown(printer, seconds);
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
