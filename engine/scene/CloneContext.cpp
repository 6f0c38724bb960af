#include "engine/scene/CloneContext.h"

namespace engine {

Object* CloneContext::Remap(const Object* original) const {
    if (!original) return nullptr;
    auto it = m_map.find(original);
    return it != m_map.end() ? it->second : const_cast<Object*>(original);
}

void CloneContext::RunFixups() {
    // A fix-up may add more; run until none is left.
    for (std::size_t i = 0; i < m_fixups.size(); ++i) {
        auto fn = std::move(m_fixups[i]);
        fn(*this);
    }
    m_fixups.clear();
}

}  // namespace engine
