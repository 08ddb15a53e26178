#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

// The two requests a later start of the program may send to the running instance. The numbers
// are those of the private window messages the program has always used for them.
enum class InstanceRequest : std::uint32_t {
    Exit = 1135,
    Show = 1137,
};

// Both sides carry this pair in every request; a request with any other pair is ignored, so
// stray or foreign data on the socket does nothing.
inline constexpr std::uint32_t kInstanceIdentityFirst = 0x51425231;  // "QBR1"
inline constexpr std::uint32_t kInstanceIdentitySecond = 0x4D6F7573; // "Mous"

// One request as it travels on the socket: three 32-bit little-endian values.
struct InstanceMessageRecord {
    std::uint32_t request = 0;
    std::uint32_t identityFirst = 0;
    std::uint32_t identitySecond = 0;
};
static_assert(sizeof(InstanceMessageRecord) == 12);
static_assert(offsetof(InstanceMessageRecord, request) == 0);
static_assert(offsetof(InstanceMessageRecord, identityFirst) == 4);
static_assert(offsetof(InstanceMessageRecord, identitySecond) == 8);

inline constexpr std::size_t kInstanceMessageSize = sizeof(InstanceMessageRecord);
using InstanceMessageBytes = std::array<std::uint8_t, kInstanceMessageSize>;

// The record a later start sends for a request, with our identity pair.
InstanceMessageRecord MakeInstanceMessage(InstanceRequest request);

InstanceMessageBytes EncodeInstanceMessage(const InstanceMessageRecord& record);
InstanceMessageRecord DecodeInstanceMessage(const InstanceMessageBytes& bytes);

// The request a received record asks for: nothing unless the number is known and the pair is ours.
std::optional<InstanceRequest> AcceptedRequest(const InstanceMessageRecord& record);
