/*
 * Walks the getifaddrs list until an entry is up, running, not loopback and holds an address
 * UsableAddress accepts; Read fetches the list, hands it to FromInterfaces and frees it.
 */
#include "engine/platform/SystemReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>

namespace engine {

namespace {

bool UsableAddress(const sockaddr* address) {
    if (address == nullptr) {
        // An interface without an address is listed with a null one, so null is ordinary input.
        return false;
    }
    if (address->sa_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
        const std::uint32_t ip = ntohl(v4->sin_addr.s_addr);
        return ip != 0 && (ip & 0xFFFF0000u) != 0xA9FE0000u;  // not 0.0.0.0, not 169.254/16
    }
    if (address->sa_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
        const std::uint8_t* b = v6->sin6_addr.s6_addr;
        // The prefix is ten bits long, so only the top two bits of the second byte count: febf::
        // matches, fec0:: does not.
        const bool linkLocal = b[0] == 0xFE && (b[1] & 0xC0) == 0x80;
        return !linkLocal && !IN6_IS_ADDR_UNSPECIFIED(&v6->sin6_addr) &&
               !IN6_IS_ADDR_LOOPBACK(&v6->sin6_addr);
    }
    return false;
}

}  // namespace

NetworkReachability SystemReachability::FromInterfaces(const ifaddrs* interfaces) {
    for (const ifaddrs* i = interfaces; i != nullptr; i = i->ifa_next) {
        const unsigned flags = i->ifa_flags;
        const bool up = (flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0;
        if (up && (flags & IFF_LOOPBACK) == 0 && UsableAddress(i->ifa_addr)) {
            return NetworkReachability::ReachableViaLocalAreaNetwork;
        }
    }
    return NetworkReachability::NotReachable;
}

NetworkReachability SystemReachability::Read() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) {
        return NetworkReachability::NotReachable;
    }
    const NetworkReachability reachability = FromInterfaces(interfaces);
    freeifaddrs(interfaces);
    return reachability;
}

}  // namespace engine
