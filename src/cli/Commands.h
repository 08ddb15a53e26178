#pragma once

#include "CliOptions.h"

#include <string_view>

// One row per command group; each group lives in its own source file.
struct CommandEntry {
    std::string_view name;
    std::string_view usage;
    int (*run)(const CliOptions&, const CommandArgs&);
};

extern const CommandEntry kCommands[];
extern const std::size_t kCommandCount;

int RunProfilesCommand(const CliOptions& options, const CommandArgs& args);
int RunProfileCommand(const CliOptions& options, const CommandArgs& args);
int RunKeysCommand(const CliOptions& options, const CommandArgs& args);
int RunMacrosCommand(const CliOptions& options, const CommandArgs& args);
int RunSettingsCommand(const CliOptions& options, const CommandArgs& args);

// descriptor FILE: the capabilities Windows would report for a raw HID report descriptor.
int RunDescriptorCommand(const CliOptions& options, const CommandArgs& args);

// Receiver commands, on hidapi or on the virtual receiver.
int RunDevicesCommand(const CliOptions& options, const CommandArgs& args);
int RunApplyCommand(const CliOptions& options, const CommandArgs& args);
int RunBatteryCommand(const CliOptions& options, const CommandArgs& args);
int RunReceiverStateCommand(const CliOptions& options, const CommandArgs& args);
