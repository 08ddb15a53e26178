#pragma once

#include "CliError.h"
#include "CliOptions.h"

#include <span>
#include <string>
#include <string_view>

// One row per command group; each group lives in its own source file.
struct CommandEntry {
    std::string_view name;
    std::string_view usage;   // the words after the program name
    std::string_view summary; // one line for the command list
    std::string_view details; // what `help COMMAND` adds: output and exit codes
    int (*run)(const CliOptions&, const CommandArgs&);
};

extern const std::span<const CommandEntry> kCommands;

// The command of that name, or null.
const CommandEntry* FindCommand(std::string_view name);

// The usage error of a command, exit code 2: "usage: quilbra-mousectl <its usage>", after what
// was wrong when that is known.
CliError UsageError(std::string_view command, const std::string& problem = {});

int RunProfilesCommand(const CliOptions& options, const CommandArgs& args);
int RunProfileCommand(const CliOptions& options, const CommandArgs& args);
// profile game N [PATH | --clear]: the program tied to a profile.
int RunProfileGameCommand(const CliOptions& options, const CommandArgs& args);
int RunWatchCommand(const CliOptions& options, const CommandArgs& args);
int RunKeysCommand(const CliOptions& options, const CommandArgs& args);
int RunMacrosCommand(const CliOptions& options, const CommandArgs& args);
int RunSettingsCommand(const CliOptions& options, const CommandArgs& args);

// descriptor FILE: the capabilities Windows would report for a raw HID report descriptor.
int RunDescriptorCommand(const CliOptions& options, const CommandArgs& args);

// Receiver commands, on hidapi or on the virtual receiver.
int RunDevicesCommand(const CliOptions& options, const CommandArgs& args);
int RunUseReceiverCommand(const CliOptions& options, const CommandArgs& args);
int RunApplyCommand(const CliOptions& options, const CommandArgs& args);
int RunBatteryCommand(const CliOptions& options, const CommandArgs& args);
int RunReceiverStateCommand(const CliOptions& options, const CommandArgs& args);
