#pragma once
// Whether the device could reach the internet at all, as phones report it: not reachable, or
// reachable by some means. It says nothing about the quality of the link (a request does).
//
// On desktop a machine is reachable when a network interface other than loopback is up and has
// an address. Tests set the answer with `SetOverride`.
#include <optional>

namespace engine {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

class Reachability {
public:
    static NetworkReachability internetReachability();
    // Empty: ask the machine again.
    static void SetOverride(std::optional<NetworkReachability> reachability);
    static std::optional<NetworkReachability> GetOverride();
};

}  // namespace engine
