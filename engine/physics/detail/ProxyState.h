#pragma once
#include <cstdint>

namespace engine::detail {

// Where a collision world reads a proxy's layer, trigger flag and whether it may touch anything. By
// default these are the values in its description; an owner whose objects change them without
// telling (a layer set on a game object) answers from the objects themselves. Asked only about
// proxies whose bounds already matched, so a live answer costs little.
class ProxyState {
public:
    virtual ~ProxyState() = default;
    virtual int Layer(std::uint32_t proxy) const = 0;
    virtual bool IsTrigger(std::uint32_t proxy) const = 0;
    virtual bool Contactable(std::uint32_t proxy) const = 0;
};

}  // namespace engine::detail
