/*
 * Reads the peer's process and user id through SO_PEERCRED, and gives the effective user id to
 * compare them against.
 */
#include "platform/PeerCredentials.h"

#include <sys/socket.h>
#include <unistd.h>

std::optional<PeerCredentials> PeerCredentialsOf(std::intptr_t socketDescriptor)
{
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (::getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0
        || length != sizeof credentials)
        return std::nullopt;
    return PeerCredentials{credentials.pid, credentials.uid};
}

std::uint32_t CurrentUserId()
{
    return ::geteuid();
}
