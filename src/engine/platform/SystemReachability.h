#pragma once

#include "engine/platform/DeviceInfo.h"

struct ifaddrs;

namespace engine {

// Whether this computer is on a network, read from its interfaces (getifaddrs) each time it
// is asked: reachable when an interface other than loopback is up and running and has an
// IPv4 or IPv6 address that is not link-local (169.254.0.0/16, fe80::/10: an interface
// gives itself those without any network behind it). A desktop's interfaces all count as a
// local network; there is no carrier data here.
class SystemReachability {
public:
    static NetworkReachability Read();
    // The rule above over a list of interfaces (getifaddrs' list, or one made by a test).
    static NetworkReachability FromInterfaces(const ifaddrs* interfaces);
};

}  // namespace engine
