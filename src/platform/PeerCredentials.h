#pragma once

#include <cstdint>
#include <optional>

// Who is on the other end of a connected local socket, as the kernel recorded it at connect time.
struct PeerCredentials {
    std::int64_t processId = 0;
    std::uint32_t userId = 0;
};

std::optional<PeerCredentials> PeerCredentialsOf(std::intptr_t socketDescriptor);

// The effective user id, the one the kernel reports to our peers.
std::uint32_t CurrentUserId();
