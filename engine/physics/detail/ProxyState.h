#pragma once
#include <cstdint>

namespace engine::detail {

// Where a collision world reads a proxy's trigger flag and whether it may touch anything. By
// default these are the values in its description; an owner whose objects change them without
// telling answers from the objects themselves. Asked only about proxies whose bounds and layer
// already matched, so a live answer costs little. (Layers are kept in the descriptions: the
// owner sets them anew when its objects change layer.)
class ProxyState {
public:
    virtual ~ProxyState() = default;
    virtual bool IsTrigger(std::uint32_t proxy) const = 0;
    virtual bool Contactable(std::uint32_t proxy) const = 0;
};

}  // namespace engine::detail
