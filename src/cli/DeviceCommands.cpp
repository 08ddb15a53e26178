#include "CliError.h"
#include "CliSupport.h"
#include "Commands.h"
#include "DeviceSession.h"

#include "device/BatteryGauge.h"
#include "device/ProfileWriter.h"
#include "device/ReceiverState.h"
#include "device/VirtualReceiver.h"
#include "profiles/ProfileFiles.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <iostream>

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

const CommandEntry* FindCommand(const std::string& name)
{
    for (std::size_t i = 0; i < kCommandCount; ++i)
        if (kCommands[i].name == name)
            return &kCommands[i];
    return nullptr;
}

void ConnectOrFail(DeviceSession& session)
{
    if (!session.Connect())
        throw CliError("no receiver found (quilbra-mousectl devices shows why)", NoReceiverExit);
}

std::string DescribeBattery(const InputReportData& report, const DeviceReports& reports)
{
    const std::string kind = report[1] == 0 ? "charging" : report[1] == 255 ? "charging finished" : "reading";
    return "battery " + kind + " " + std::to_string(report[1]) + ": level " + std::to_string(reports.BatteryLevel())
        + " image " + std::to_string(reports.BatteryImageIndex());
}

} // namespace

int RunDevicesCommand(const CliOptions& options, const CommandArgs& args)
{
    if (!args.empty())
        throw CliError("devices takes no arguments", 2);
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
            throw CliError("apply: unknown argument '" + args[i] + "'", 2);
    }
    DeviceSession& session = DeviceSession::Get(options);
    LoadProfiles(session.profiles, session.settings, session.folders.UserData, -1);
    if (profile >= 0)
        session.profiles.CurrentProfileIndex = profile;
    ConnectOrFail(session);
    if (trace)
        session.link->SetCommandObserver([](const CommandReport& report, bool acknowledged) {
            std::cout << FormatReport(report) << (acknowledged ? " ack" : " fail") << std::endl;
        });
    ProfileWriter writer(*session.link, session.profiles, session.settings, session.folders.UserData,
                         *session.pointer, session.view);
    const bool written = writer.ApplyProfile(true);
    // A hidraw receiver that went away under the write has its removal still queued: handle it,
    // so that the receiver is released and the user told, as the virtual receiver's is at once.
    QCoreApplication::processEvents();
    session.link->SetCommandObserver({});
    return written ? 0 : 1;
}

int RunBatteryCommand(const CliOptions& options, const CommandArgs& args)
{
    int seconds = DefaultBatteryWaitSeconds;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--wait")
            seconds = ParseIndexArgument(OptionValue(args, i), 0, 24 * 3600, "--wait");
        else
            throw CliError("battery: unknown argument '" + args[i] + "'", 2);
    }
    DeviceSession& session = DeviceSession::Get(options);
    LoadProfiles(session.profiles, session.settings, session.folders.UserData, -1);
    session.reportWatcher = [&session](const InputReportData& report) {
        if (report[0] == BatteryReport)
            std::cout << DescribeBattery(report, *session.reports) << std::endl;
    };
    ConnectOrFail(session);
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    session.reportWatcher = {};
    return 0;
}

int RunReceiverStateCommand(const CliOptions& options, const CommandArgs& args)
{
    if (!options.virtualReceiver)
        throw CliError("receiver-state needs --virtual-receiver", 2);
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
