/*
 * Converts instance requests to and from their twelve-byte wire form and decides whether a
 * received record should be acted on. Encoding writes each field byte by byte in little-endian
 * order at the struct's own offsets, so the bytes are the same on any host. The receiver decodes
 * first and then passes the record through AcceptedRequest.
 */
#include "platform/InstanceMessage.h"

namespace {

// Least significant byte first: 1137 (0x471) is stored as 71 04 00 00.
void StoreLittleEndian32(InstanceMessageBytes& bytes, std::size_t offset, std::uint32_t value)
{
    for (std::size_t i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t LoadLittleEndian32(const InstanceMessageBytes& bytes, std::size_t offset)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(bytes[offset + i]) << (8 * i);
    return value;
}

} // namespace

InstanceMessageRecord MakeInstanceMessage(InstanceRequest request)
{
    return {static_cast<std::uint32_t>(request), kInstanceIdentityFirst, kInstanceIdentitySecond};
}

InstanceMessageBytes EncodeInstanceMessage(const InstanceMessageRecord& record)
{
    InstanceMessageBytes bytes{};
    StoreLittleEndian32(bytes, offsetof(InstanceMessageRecord, request), record.request);
    StoreLittleEndian32(bytes, offsetof(InstanceMessageRecord, identityFirst), record.identityFirst);
    StoreLittleEndian32(bytes, offsetof(InstanceMessageRecord, identitySecond), record.identitySecond);
    return bytes;
}

InstanceMessageRecord DecodeInstanceMessage(const InstanceMessageBytes& bytes)
{
    return {LoadLittleEndian32(bytes, offsetof(InstanceMessageRecord, request)),
            LoadLittleEndian32(bytes, offsetof(InstanceMessageRecord, identityFirst)),
            LoadLittleEndian32(bytes, offsetof(InstanceMessageRecord, identitySecond))};
}

// The identity pair is checked first. The request number is then matched against the known values,
// and any other number, for example 1136, falls out of the switch to nullopt.
std::optional<InstanceRequest> AcceptedRequest(const InstanceMessageRecord& record)
{
    if (record.identityFirst != kInstanceIdentityFirst || record.identitySecond != kInstanceIdentitySecond)
        return std::nullopt;
    switch (static_cast<InstanceRequest>(record.request)) {
    case InstanceRequest::Exit:
    case InstanceRequest::Show:
        return static_cast<InstanceRequest>(record.request);
    }
    return std::nullopt;
}
