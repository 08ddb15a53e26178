/*
 * Runs the receiver commands: use-receiver, devices, apply, battery and receiver-state. apply and
 * battery first look for a running quilbra-mouse through RunningProgram and hand the work to it.
 * Otherwise they, like the other commands, work through the single DeviceSession of the process:
 * settings and profiles loaded from the user folder, a HID controller, and a DeviceLink that must
 * be connected before writing or waiting. Failures leave as thrown CliErrors that carry their exit
 * code. Results go to standard output, and notes go to standard error. receiver-state runs another
 * command from the table on the same session and prints the virtual receiver's state afterwards,
 * whether that command succeeded or threw.
 */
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
#include "profiles/ProfileFiles.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <vector>

namespace {

// Uses the same value as a usage error, as the help texts of devices, apply and battery document
// it.
constexpr int kNoReceiverExit = 2;
constexpr int kDefaultBatteryWaitSeconds = 10;

// The value after an option such as --profile N.
const std::string& OptionValue(const CommandArgs& args, std::size_t& i)
{
    // i must index the option word itself. On success the returned reference is args[i + 1], and i
    // is left there so the caller's loop skips the value. For example, an argument list ending in
    // "--profile" throws "--profile needs a value" with exit code 2.
    if (i + 1 >= args.size())
        throw CliError(args[i] + " needs a value", 2);
    return args[++i];
}

void ConnectOrFail(DeviceSession& session)
{
    // Throws exit code 2 when Connect finds no receiver after the first device check.
    if (!session.Connect())
        throw CliError("no receiver found (quilbra-mousectl devices shows why)", kNoReceiverExit);
}

// What the window shows, as one line: the charging animation, no reading, or the level.
std::string BatteryLine(int percent, int level, bool charging)
{
    // Charging is tested first, so a charging display never shows a level or percent, even when a
    // level is known.
    if (charging)
        return "battery charging";
    // A negative level means no reading has been taken yet, and in that case the percent is not
    // printed.
    if (level < 0)
        return "battery no reading";
    return "battery " + std::to_string(percent) + "% level " + std::to_string(level);
}

// Prints each display of the battery the way `battery` documents it: with the raw reading of
// the report behind it, or, when it changed by itself, only when it shows something new.
class BatteryPrinter {
public:
    // A reading of 0 or more means a receiver report lay behind this display. Such a line is
    // always printed, even when its text repeats, with " reading R" added. A negative reading
    // means the display changed without a report; that line is printed only when its text differs
    // from the last display. For example, two reports at 57% both print, but a repeated charging
    // display without a report prints once.
    void Shown(int percent, int level, bool charging, int reading)
    {
        const std::string line = BatteryLine(percent, level, charging);
        if (reading >= 0)
            std::cout << line << " reading " << reading << std::endl;
        else if (line != shown_)
            std::cout << line << std::endl;
        // Records even the displays that were not printed, so the next comparison is made against
        // what the window last showed.
        shown_ = line;
    }
    // BatteryLine never returns an empty string, so shown_ is non-empty exactly when Shown has run
    // at least once.
    bool AnythingShown() const { return !shown_.empty(); }

private:
    std::string shown_;
};

void WaitForBatteryReports(int seconds)
{
    std::cerr << "quilbra-mousectl: waiting " << seconds << " s for battery reports (--wait SECONDS to change)"
              << std::endl;
    // The local loop keeps Qt events flowing during the wait, so receiver reports and messages
    // from the running program reach their callbacks. The single-shot timer ends the loop after
    // the given time.
    QEventLoop loop;
    // seconds is at most 24 * 3600, so the value in milliseconds, 86,400,000, fits in an int.
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
}

void CheckBatteryShown(const BatteryPrinter& printer, int seconds)
{
    if (!printer.AnythingShown())
        throw CliError("no battery reading within " + std::to_string(seconds) + " s");
}

// The lines of `apply`, from the reports written, how the write ended and the files that could not
// be stored (empty when all were).
int ReportApply(const std::vector<std::vector<std::uint8_t>>& commands, bool written, const std::string& failure,
                int profile, std::size_t total, double seconds, bool trace, std::string notSaved)
{
    // The observer records commands up to the one the write stopped at. On failure, every recorded
    // command but the last is printed as acknowledged, and the last is printed as "fail".
    if (trace) {
        for (std::size_t i = 0; i < commands.size(); ++i)
            std::cout << FormatReportBytes(commands[i].data(), commands[i].size())
                      << (written || i + 1 < commands.size() ? " ack" : " fail") << std::endl;
    }
    // The position is the count of commands sent, so the failing command is command N of total.
    // Its name comes from byte 1 of its report; code 0 is used when the report is shorter than two
    // bytes.
    if (!written && !commands.empty()) {
        const std::vector<std::uint8_t>& last = commands.back();
        std::cerr << "quilbra-mousectl: apply stopped at command " << commands.size() << " of " << total << ", "
                  << CommandName(last.size() > 1 ? last[1] : 0) << " (" << FormatReportBytes(last.data(), last.size())
                  << "): " << failure << std::endl;
    }
    if (written) {
        char time[32];
        // Rounds to two decimals; for example, 1.234 seconds becomes "1.23 s".
        std::snprintf(time, sizeof time, "%.2f s", seconds);
        std::cout << "applied profile " << profile << ": " << commands.size() << " commands acknowledged in " << time
                  << std::endl;
    }
    if (!notSaved.empty()) {
        // FileProblemsLine may hold several lines. They are joined with spaces so the note stays
        // on one stderr line.
        std::ranges::replace(notSaved, '\n', ' ');
        std::cerr << "quilbra-mousectl: " << notSaved << std::endl;
    }
    // Files that could not be saved turn a successful write into exit code 1. Exit code 0 needs
    // both the write and all saves to succeed.
    return written && notSaved.empty() ? 0 : 1;
}

// Working files that could not be used are left in place, and damaged ones set aside; each is
// named on stderr. Returns whether any was left unread.
bool LoadSessionProfiles(DeviceSession& session)
{
    // Every problem LoadProfiles returns is named on stderr, whatever its kind.
    bool anyKept = false;
    for (const FileProblem& problem :
         LoadProfiles(session.profiles, session.settings, session.folders.UserData, kAllProfiles)) {
        std::cerr << "quilbra-mousectl: " << FileProblemsLine({problem}) << '\n';
        // Only problems of the Kept kind make the result true. Other problems are named but do not
        // count.
        anyKept = anyKept || problem.kind == FileProblem::Kept;
    }
    return anyKept;
}

// VVVV:PPPP, four hexadecimal digits each.
std::optional<ReceiverIdentity> ParseIdentity(const std::string& text)
{
    // Parses exactly the four characters starting at `at` as hexadecimal into a 16-bit value. It
    // fails unless all four are consumed, so "12G4" is rejected, and four hex digits never exceed
    // 0xFFFF.
    const auto hex = [&text](std::size_t at, std::uint16_t& value) {
        const auto [end, error] = std::from_chars(text.data() + at, text.data() + at + 4, value, 16);
        return error == std::errc() && end == text.data() + at + 4;
    };
    ReceiverIdentity identity;
    // The length test comes before text[4] is read, so short input is never indexed. For example,
    // "046D:C52B" has 9 characters, a colon at index 4, and hex fields at 0 and 5.
    if (text.size() != 9 || text[4] != ':' || !hex(0, identity.vendorId) || !hex(5, identity.productId))
        return std::nullopt;
    return identity;
}

// The identifiers of the devices with the receiver's signature, each once, in the order listed.
std::vector<ReceiverIdentity> SignatureIdentities(HidController& hid)
{
    std::vector<ReceiverIdentity> found;
    for (const HidDeviceEntry& e : hid.Enumerate()) {
        // Devices whose descriptor could not be parsed never count, whatever their capabilities
        // say.
        const bool signature = e.descriptorError.empty() && HasReceiverSignature(e.caps);
        // A VID:PID that appears on several HID interfaces is listed only once. The order of first
        // appearance is kept.
        if (signature && std::ranges::find(found, IdentityOf(e)) == found.end())
            found.push_back(IdentityOf(e));
    }
    return found;
}

ReceiverIdentity OnlySignatureIdentity(HidController& hid)
{
    const std::vector<ReceiverIdentity> found = SignatureIdentities(hid);
    if (found.empty())
        throw CliError("no HID device has the receiver's signature (quilbra-mousectl devices shows what there is)",
                       kNoReceiverExit);
    // More than one identity is a usage error, exit code 2, that lists them all, for example
    // "(1234:5678, 9ABC:DEF0): name one". The user must then pass one explicitly.
    if (found.size() > 1) {
        std::string list;
        for (const ReceiverIdentity& identity : found)
            list += (list.empty() ? "" : ", ") + VendorProduct(identity);
        throw UsageError("use-receiver", "several devices have the receiver's signature (" + list + "): name one");
    }
    return found.front();
}

} // namespace

int RunUseReceiverCommand(const CliOptions& options, const CommandArgs& args)
{
    if (args.size() > 1)
        throw UsageError("use-receiver", "too many arguments");
    std::optional<ReceiverIdentity> chosen;
    // The assignment inside the condition stores the parsed identity. Text that does not parse is
    // a usage error, and the session is never created in that case.
    if (!args.empty() && !(chosen = ParseIdentity(args.front())))
        throw UsageError("use-receiver", "'" + args.front() + "' is not VVVV:PPPP");
    DeviceSession& session = DeviceSession::Get(options);
    // The devices are searched only when no identity was given on the command line.
    if (!chosen)
        chosen = OnlySignatureIdentity(*session.hid);
    // The in-memory settings are changed before the save. If the save fails, the process exits
    // with the error, and the change goes no further.
    session.settings.VendorId = chosen->vendorId;
    session.settings.ProductId = chosen->productId;
    // This path is used only in the messages below.
    const std::filesystem::path file = session.folders.UserData / kSettingsFileName;
    if (!SaveReceiverIdentity(session.settings, session.folders.UserData))
        throw CliError("cannot write " + file.string());
    std::cout << "receiver " << VendorProduct(*chosen) << " stored in " << file.string() << '\n';
    return 0;
}

int RunDevicesCommand(const CliOptions& options, const CommandArgs& args)
{
    ExpectArgumentCount(args, 0, "devices");
    DeviceSession& session = DeviceSession::Get(options);
    // The identity configured in config.ini is what each device is compared with.
    const ReceiverIdentity identity = ConfiguredIdentity(session.settings);
    bool anyListed = false;
    bool anyMatch = false;
    for (const HidDeviceEntry& e : session.hid->Enumerate()) {
        // A device is listed when either its VID:PID equals the configured identity or its usage
        // page is the receiver's. All other devices are skipped without a line.
        const bool ours = IdentityOf(e) == identity || e.caps.usagePage == kReceiverUsagePage;
        if (!ours)
            continue;
        // An empty mismatch reason means the device is a match.
        const std::string mismatch = ReceiverMismatch(e, identity);
        const bool candidate = IsSignatureCandidate(e, identity);
        std::string verdict = mismatch.empty() ? "match" : "no match: " + mismatch;
        if (candidate)
            verdict += ", but it has the receiver's signature: quilbra-mousectl use-receiver "
                       + VendorProduct(IdentityOf(e)) + " takes it";
        // The open test is made only for devices that match or could be taken with use-receiver,
        // since only those would be used.
        if ((mismatch.empty() || candidate) && !session.hid->CanOpen(e))
            verdict += ", but it cannot be opened (is the udev rule installed?)";
        anyListed = true;
        // A signature candidate alone does not make the exit code 0; only an actual match does.
        anyMatch = anyMatch || mismatch.empty();
        // A device whose descriptor failed to parse prints "collection unknown" instead of its
        // capabilities.
        std::cout << e.path << ' ' << VendorProduct({e.vendorId, e.productId}) << ' '
                  << (e.descriptorError.empty() ? DescribeCollection(e.caps) : "collection unknown") << ' ' << verdict
                  << '\n';
    }
    // Writes a note to standard error when no device was listed at all. The exit code is 2 in this
    // case, because nothing matched.
    if (!anyListed)
        std::cerr << "no HID device with " << VendorProduct(identity)
                  << " (VID and PID in config.ini) or usage page 0xF1F2\n";
    return anyMatch ? 0 : kNoReceiverExit;
}

int RunApplyCommand(const CliOptions& options, const CommandArgs& args)
{
    // -1 keeps the profile already current. Otherwise the value is the 0-based index, and a
    // repeated --profile keeps the last one.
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
    // While quilbra-mouse runs, the write is handed to it and no session is built. profile + 1
    // sends the 1-based number, or 0 when no --profile was given.
    if (const std::unique_ptr<RunningProgram> program = RunningProgram::Find(options)) {
        const RunningProgram::ApplyReply reply = program->ApplyProfile(profile + 1);
        return ReportApply(reply.commands, reply.acknowledged, reply.failure, reply.profile,
                           static_cast<std::size_t>(reply.total), reply.seconds, trace, reply.notSaved);
    }
    // Reaching this point means no running program was found, so the tool connects to the receiver
    // itself.
    DeviceSession& session = DeviceSession::Get(options);
    // The factory contents in place of a file that could not be read are not what the user meant.
    if (LoadSessionProfiles(session))
        throw CliError("nothing was applied");
    // Only the in-memory current profile changes here; any saving happens inside the writer.
    if (profile >= 0)
        session.profiles.CurrentProfileIndex = profile;
    ConnectOrFail(session);
    std::vector<std::vector<std::uint8_t>> commands;
    // Copies the raw bytes of every command report in the order they are sent. These copies feed
    // the trace and the failure line.
    session.link->SetCommandObserver([&](const CommandReport& report, bool) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&report);
        commands.emplace_back(bytes, bytes + sizeof report);
    });
    // The failure line names a removal itself.
    session.view.reportRemoval = false;
    ProfileWriter writer(*session.link, session.profiles, session.settings, session.folders.UserData, *session.pointer,
                         session.view);
    const auto start = std::chrono::steady_clock::now();
    // The measured time covers only the write, not loading files or connecting.
    const bool written = writer.ApplyProfile(true);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A hidraw receiver that went away under the write has its removal still queued: handle it,
    // so that the receiver is released, as the virtual receiver's is at once.
    QCoreApplication::processEvents();
    // Clears the observer before the local vector goes out of scope, since the lambda holds a
    // reference to it and the session outlives this call.
    session.link->SetCommandObserver({});
    // Turns removal messages back on, so later commands in the same run still report a removed
    // receiver.
    session.view.reportRemoval = true;
    // The total is recomputed from the current profile and the CPI indicator mode. It is the "of
    // total" in the failure line.
    const std::size_t total = ProfileCommandsFor(session.profiles.Current(), session.settings.CpiIndicatorMode).size();
    // Converts the 0-based current index back to the 1-based profile number the user sees.
    return ReportApply(commands, written, DescribeCommandOutcome(session.link->LastOutcome()),
                       session.profiles.CurrentProfileIndex + 1, total, seconds, trace,
                       writer.NotSaved().empty() ? std::string() : FileProblemsLine(writer.NotSaved()));
}

int RunBatteryCommand(const CliOptions& options, const CommandArgs& args)
{
    int seconds = kDefaultBatteryWaitSeconds;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--wait")
            seconds = ParseIndexArgument(OptionValue(args, i), 0, 24 * 3600, "--wait");
        else
            throw UsageError("battery", "unknown argument '" + args[i] + "'");
    }
    BatteryPrinter printer;
    if (const std::unique_ptr<RunningProgram> program = RunningProgram::Find(options)) {
        // Fails with exit code 2 before waiting when the running program reports no receiver.
        if (!program->ReceiverPresent())
            throw CliError("no receiver found (quilbra-mousectl devices shows why)", kNoReceiverExit);
        program->batteryShown = [&](const RunningProgram::BatteryState& b) {
            printer.Shown(b.percent, b.level, b.charging, b.reading);
        };
        WaitForBatteryReports(seconds);
        CheckBatteryShown(printer, seconds);
        return 0;
    }
    DeviceSession& session = DeviceSession::Get(options);
    // Problems in the profile files are only named on stderr here; the battery wait goes on
    // regardless.
    LoadSessionProfiles(session);
    const AppSettings& settings = session.settings;
    bool ignoredNoted = false;
    // The watcher runs before DeviceReports handles the report, so ChargingAnimationRunning still
    // shows the state from before this report.
    session.reportWatcher = [&](const InputReportData& report) {
        const int reading = report[1];
        // A reading is taken when it is the charging reading, or the charging-finished reading
        // while the animation runs. It is also taken when it lies inside
        // BatteryValidMin..BatteryValidMax, both ends included.
        const bool taken = reading == kChargingReading
                           || (reading == kChargingFinishedReading && session.reports->ChargingAnimationRunning())
                           || (reading >= settings.BatteryValidMin && reading <= settings.BatteryValidMax);
        // Notes only battery reports that are not taken, and only the first of them in a run.
        if (static_cast<DeviceReportCode>(report[0]) != DeviceReportCode::BatteryReport || taken || ignoredNoted)
            return;
        std::cerr << "quilbra-mousectl: battery reading " << reading << " ignored: outside BatteryValidMin.."
                  << "BatteryValidMax (" << settings.BatteryValidMin << ".." << settings.BatteryValidMax << ")"
                  << std::endl;
        ignoredNoted = true;
    };
    session.view.batteryShown = [&](const BatteryDisplay& b) {
        printer.Shown(b.percent, b.level, b.charging, b.reading);
    };
    // Connects only after both callbacks are set, so reports that arrive at connection are not
    // missed.
    ConnectOrFail(session);
    WaitForBatteryReports(seconds);
    // The callbacks capture local variables by reference. They are cleared because the session
    // outlives this call.
    session.reportWatcher = {};
    session.view.batteryShown = {};
    CheckBatteryShown(printer, seconds);
    return 0;
}

int RunReceiverStateCommand(const CliOptions& options, const CommandArgs& args)
{
    // Refuses to run on hidapi, because only the virtual receiver can describe what it holds.
    if (!options.virtualReceiver)
        throw UsageError("receiver-state", "receiver-state needs --virtual-receiver");
    DeviceSession& session = DeviceSession::Get(options);
    const auto printState = [&session] { std::cout << session.virtualReceiver->State().Describe(); };
    if (args.empty()) {
        printState();
        return 0;
    }
    const CommandEntry* command = FindCommand(args.front());
    // A second receiver-state is refused rather than nested, with exit code 2.
    if (!command || command->run == RunReceiverStateCommand)
        throw CliError("receiver-state: '" + args.front() + "' is not a command it can run", 2);
    try {
        // The command gets the words after its name and the same process-wide session, so the
        // printed state reflects what it did.
        const int exitCode = command->run(options, CommandArgs(args.begin() + 1, args.end()));
        printState();
        return exitCode;
    } catch (const CliError&) {
        printState();
        throw;
    }
}
