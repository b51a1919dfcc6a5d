/*
 * Checks how a list of network interfaces becomes a reachability value, and which answer
 * DeviceInfo gives when its source changes. The interface cases do not depend on the machine's
 * network: each describes its interfaces as text, InterfaceList turns them into a linked ifaddrs
 * list, and FromInterfaces gets the head of it. The DeviceInfo test works on static state, so it
 * resets that state at its start and end.
 */
#include "engine/platform/SystemReachability.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <vector>

#include "engine/platform/DeviceInfo.h"
#include "support/NamedCases.h"

namespace {

using namespace engine;

// One interface of a made-up list.
struct Interface {
    const char* name;
    unsigned flags;
    const char* address;  // IPv4 or IPv6 text; nullptr: no address (a link-layer entry)
};

// Both bits are needed to count: UpButNotRunning sets IFF_UP alone and expects kNone.
constexpr unsigned kUp = IFF_UP | IFF_RUNNING;

// The interfaces as getifaddrs would list them.
class InterfaceList {
public:
    explicit InterfaceList(const std::vector<Interface>& interfaces) {
        for (const Interface& i : interfaces) {
            ifaddrs& entry = entries_.emplace_back();
            std::memset(&entry, 0, sizeof(entry));
            // Only the pointer is stored, so the case's text must outlive the list. The cast is
            // there because ifa_name is not const.
            entry.ifa_name = const_cast<char*>(i.name);
            entry.ifa_flags = i.flags;
            sockaddr_storage& storage = addresses_.emplace_back();
            std::memset(&storage, 0, sizeof(storage));
            // ifa_addr then keeps the null that memset gave it.
            if (i.address == nullptr) {
                continue;
            }
            auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
            auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
            // inet_pton returns 1 only for a valid address, so "::1" fails as IPv4 and is tried
            // again as IPv6 in the same storage.
            if (inet_pton(AF_INET, i.address, &v4->sin_addr) == 1) {
                v4->sin_family = AF_INET;
            } else if (inet_pton(AF_INET6, i.address, &v6->sin6_addr) == 1) {
                v6->sin6_family = AF_INET6;
            } else {
                ADD_FAILURE() << "not an address: " << i.address;
            }
            entry.ifa_addr = reinterpret_cast<sockaddr*>(&storage);
        }
        // The last entry keeps its null ifa_next, which ends the list; with no entries the loop
        // does not run.
        for (size_t k = 0; k + 1 < entries_.size(); ++k) {
            entries_[k].ifa_next = &entries_[k + 1];
        }
    }
    const ifaddrs* head() const { return entries_.empty() ? nullptr : &entries_.front(); }

private:
    // Adding at the end of a deque does not move its elements, so the pointers between entries and
    // addresses stay valid. A growing vector could break them.
    std::deque<ifaddrs> entries_;
    std::deque<sockaddr_storage> addresses_;
};

struct ReachabilityCase {
    const char* name;
    std::vector<Interface> interfaces;
    NetworkReachability expected;
};

class SystemReachabilityTest : public testing::TestWithParam<ReachabilityCase> {};

TEST_P(SystemReachabilityTest, OnlyAnUpInterfaceWithARealAddressCounts) {
    const InterfaceList list(GetParam().interfaces);
    EXPECT_EQ(SystemReachability::FromInterfaces(list.head()), GetParam().expected);
}

constexpr auto kLan = NetworkReachability::ReachableViaLocalAreaNetwork;
constexpr auto kNone = NetworkReachability::NotReachable;

INSTANTIATE_TEST_SUITE_P(
    Interfaces, SystemReachabilityTest,
    testing::Values(
        ReachabilityCase{"NoInterfaces", {}, kNone},
        ReachabilityCase{
            "LoopbackOnly",
            {{"lo", kUp | IFF_LOOPBACK, "127.0.0.1"}, {"lo", kUp | IFF_LOOPBACK, "::1"}},
            kNone},
        ReachabilityCase{"EthernetWithIpv4",
                         {{"lo", kUp | IFF_LOOPBACK, "127.0.0.1"}, {"eth0", kUp, "192.168.1.20"}},
                         kLan},
        ReachabilityCase{"WifiWithGlobalIpv6", {{"wlan0", kUp, "2001:db8::5"}}, kLan},
        ReachabilityCase{"InterfaceDown", {{"eth0", 0, "192.168.1.20"}}, kNone},
        ReachabilityCase{"UpButNotRunning", {{"eth0", IFF_UP, "192.168.1.20"}}, kNone},
        ReachabilityCase{"UpWithoutAddress", {{"eth0", kUp, nullptr}}, kNone},
        ReachabilityCase{
            "LinkLocalOnly", {{"eth0", kUp, "169.254.10.3"}, {"eth0", kUp, "fe80::1"}}, kNone},
        ReachabilityCase{
            "LinkLocalThenReal", {{"eth0", kUp, "fe80::1"}, {"eth0", kUp, "10.0.0.7"}}, kLan}),
    [](const auto& info) { return std::string(info.param.name); });

// Answers differently from the state after Reset, so the test can see whether the source was
// asked.
NetworkReachability AlwaysOnline() {
    return NetworkReachability::ReachableViaLocalAreaNetwork;
}

TEST(DeviceInfoReachabilityTest, AnInstalledSourceIsAskedUntilAFixedValueOrResetReplacesIt) {
    DeviceInfo::Reset();
    EXPECT_EQ(DeviceInfo::internetReachability(), kNone);
    DeviceInfo::SetReachabilitySource(AlwaysOnline);
    EXPECT_EQ(DeviceInfo::internetReachability(), kLan);
    // The installed source would still say kLan, so kNone here shows that the fixed value has
    // replaced it.
    DeviceInfo::SetInternetReachability(kNone);
    EXPECT_EQ(DeviceInfo::internetReachability(), kNone);
    // Installed again so that Reset has something to clear; otherwise the fixed kNone would
    // already satisfy the last check.
    DeviceInfo::SetReachabilitySource(AlwaysOnline);
    DeviceInfo::Reset();
    EXPECT_EQ(DeviceInfo::internetReachability(), kNone);
}

}  // namespace
