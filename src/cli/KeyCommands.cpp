/*
 * Lists each key index from 1 up to, but not including, kKeyIndexLimit with its label, virtual key
 * and receiver code, for the keys command.
 */
#include "CliSupport.h"
#include "Commands.h"

#include "profiles/KeyTables.h"

#include <cstdio>

// A heading, then one line per key index: index, name, virtual key, receiver code.
int RunKeysCommand(const CliOptions&, const CommandArgs& args)
{
    ExpectArgumentCount(args, 0, "keys");
    std::printf("%3s  %-15s  %-8s  %s\n", "key", "name", "vkey", "receiver");
    // Index 0 is not listed.
    for (unsigned index = 1; index < kKeyIndexLimit; ++index) {
        const std::string name = KeyLabel(index);
        // Stays "-" when the index maps to no virtual key; otherwise it becomes, for example,
        // "0x2D ext" when Extended is set.
        char vk[16] = "-";
        if (const auto key = KeyIndexToVirtualKey(index))
            std::snprintf(vk, sizeof vk, "0x%02X%s", key->VirtualKey, key->Extended ? " ext" : "");
        std::printf("%3u  %-15s  %-8s  %3u\n", index, name.empty() ? "-" : name.c_str(), vk,
                    KeyIndexToDeviceCode(index));
    }
    return 0;
}
