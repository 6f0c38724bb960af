#include "engine/ui/detail/ComponentRoles.h"

#include <array>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::detail {
namespace {

constexpr int kCount = static_cast<int>(UIInterface::Count);

struct Entry {
    const std::type_info* type;
    std::array<std::ptrdiff_t, kCount> offsets;
};

template <class I>
std::ptrdiff_t Offset(Component& c) {
    I* i = dynamic_cast<I*>(&c);
    return i ? reinterpret_cast<char*>(i) - reinterpret_cast<char*>(&c) : -1;
}

Entry Describe(Component& c) {
    Entry e{&typeid(c), {}};
    e.offsets[static_cast<int>(UIInterface::Behaviour)] = Offset<UIBehaviour>(c);
    e.offsets[static_cast<int>(UIInterface::LayoutElement)] = Offset<ILayoutElement>(c);
    e.offsets[static_cast<int>(UIInterface::LayoutController)] = Offset<ILayoutController>(c);
    e.offsets[static_cast<int>(UIInterface::LayoutSelfController)] = Offset<ILayoutSelfController>(c);
    e.offsets[static_cast<int>(UIInterface::LayoutGroup)] = Offset<ILayoutGroup>(c);
    e.offsets[static_cast<int>(UIInterface::LayoutIgnorer)] = Offset<ILayoutIgnorer>(c);
    e.offsets[static_cast<int>(UIInterface::MeshModifier)] = Offset<IMeshModifier>(c);
    e.offsets[static_cast<int>(UIInterface::RectTransform)] = Offset<RectTransform>(c);
    return e;
}

std::vector<Entry>& Table() {
    static std::vector<Entry> table;
    return table;
}

}  // namespace

std::ptrdiff_t InterfaceOffset(const Component& c, UIInterface which) {
    const std::type_info* type = &typeid(c);
    std::vector<Entry>& table = Table();
    for (const Entry& e : table)
        if (e.type == type) return e.offsets[static_cast<int>(which)];
    table.push_back(Describe(const_cast<Component&>(c)));
    return table.back().offsets[static_cast<int>(which)];
}

}  // namespace engine::detail
