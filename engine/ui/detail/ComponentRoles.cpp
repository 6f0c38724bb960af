#include "engine/ui/detail/ComponentRoles.h"

#include <array>
#include <unordered_map>

#include "engine/scene/detail/CastCache.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::detail {
namespace {

constexpr int kCount = static_cast<int>(UIInterface::Count);

using Offsets = std::array<std::ptrdiff_t, kCount>;

template <class I> std::ptrdiff_t Offset(Component& c) {
    I* i = dynamic_cast<I*>(&c);
    return i ? reinterpret_cast<char*>(i) - reinterpret_cast<char*>(&c) : -1;
}

Offsets Describe(Component& c) {
    Offsets e{};
    e[static_cast<int>(UIInterface::Behaviour)] = Offset<UIBehaviour>(c);
    e[static_cast<int>(UIInterface::LayoutElement)] = Offset<ILayoutElement>(c);
    e[static_cast<int>(UIInterface::LayoutController)] = Offset<ILayoutController>(c);
    e[static_cast<int>(UIInterface::LayoutSelfController)] = Offset<ILayoutSelfController>(c);
    e[static_cast<int>(UIInterface::LayoutGroup)] = Offset<ILayoutGroup>(c);
    e[static_cast<int>(UIInterface::LayoutIgnorer)] = Offset<ILayoutIgnorer>(c);
    e[static_cast<int>(UIInterface::MeshModifier)] = Offset<IMeshModifier>(c);
    e[static_cast<int>(UIInterface::RectTransform)] = Offset<RectTransform>(c);
    return e;
}

// Keyed by the type's identity (the UI asks this for every component it walks past, so a
// search through every type seen so far would cost more than the walk itself), with a
// direct-mapped front for the few types of a frame. The front holds its own copy of the
// offsets: an answer costs no load from a map node far from the slot.
std::unordered_map<const std::type_info*, Offsets>& Table() {
    static std::unordered_map<const std::type_info*, Offsets> table;
    return table;
}

struct FrontSlot {
    const std::type_info* type = nullptr;
    Offsets offsets{};
};
FrontSlot g_front[kCastSlots];
std::size_t g_evict = 0;

}  // namespace

std::ptrdiff_t InterfaceOffset(const Component& c, UIInterface which) {
    const std::type_info* type = &typeid(c);
    const std::size_t first = CastSlot(type);
    for (std::size_t i = 0; i < kCastWays; ++i) {
        const FrontSlot& s = g_front[(first + i) % kCastSlots];
        if (s.type == type) return s.offsets[static_cast<int>(which)];
    }
    auto& table = Table();
    auto it = table.find(type);
    if (it == table.end()) it = table.emplace(type, Describe(const_cast<Component&>(c))).first;
    FrontSlot* slot = &g_front[(first + g_evict++ % kCastWays) % kCastSlots];
    for (std::size_t i = 0; i < kCastWays; ++i)
        if (!g_front[(first + i) % kCastSlots].type) {
            slot = &g_front[(first + i) % kCastSlots];
            break;
        }
    slot->type = type;
    slot->offsets = it->second;
    return it->second[static_cast<int>(which)];
}

}  // namespace engine::detail
