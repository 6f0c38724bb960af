/*
 * Answers from a process-wide override when one is set, and otherwise walks the interface list
 * afresh on each call, so nothing is cached. The walk tells only up or down: without an override
 * the answer is never the carrier network.
 */
#include "engine/platform/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace engine {
namespace {

std::optional<NetworkReachability>& Override() {
    static std::optional<NetworkReachability> value;
    return value;
}

bool AnyInterfaceUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
        // getifaddrs may list an interface without an address, so the null test must come before
        // sa_family is read.
        if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP) || !(i->ifa_flags & IFF_RUNNING))
            continue;
        const int family = i->ifa_addr->sa_family;
        up = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return up;
}

}  // namespace

NetworkReachability Reachability::internetReachability() {
    if (Override()) return *Override();
    return AnyInterfaceUp() ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void Reachability::SetOverride(std::optional<NetworkReachability> reachability) { Override() = reachability; }

std::optional<NetworkReachability> Reachability::GetOverride() { return Override(); }

}  // namespace engine
