#pragma once

#include "ReceiverPlayer.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// What every receiver program takes: --vid HEX, --pid HEX, --replug MS and the options of
// --virtual-receiver (latency=2,battery=230,drop=5,unplug=8,...).
struct ReceiverArguments {
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    ReceiverPlayer::Settings player;
};

// A program's own option: true when it took it. value() gives the word after it.
using OwnOption = std::function<bool(const std::string& option, const std::function<std::string()>& value)>;

// Throws std::invalid_argument with the reason. transport names it in the refusal of short=N,
// which no kernel transport can play: the kernel takes every output report whole.
ReceiverArguments ParseReceiverArguments(int argc, char** argv, std::string_view transport,
                                         const OwnOption& ownOption = {});

// Plays the receiver until SIGINT or SIGTERM, taking "battery V", "cpi N", "unplug" and "plug"
// from standard input, one per line. The exit code: 0, or 1 when the transport failed.
int RunReceiver(ReceiverPlayer& player, ReceiverTransport& transport, std::string_view program);
