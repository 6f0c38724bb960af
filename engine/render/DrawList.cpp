#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"

namespace engine {

void DrawList::Build(const CameraContext& context, const std::vector<Renderer*>& renderers) {
    m_context = context;
    m_items.clear();
    const std::uint32_t mask = static_cast<std::uint32_t>(context.cullingMask);
    for (Renderer* r : renderers) {
        GameObject* go = r->gameObject();
        if (!go || !go->activeInHierarchy() || !r->enabled()) continue;
        if (((mask >> go->layer()) & 1u) == 0) continue;
        r->Collect(*this);
    }
}

void DrawList::Add(const DrawCall& call, int queue, Vector3 center, int sortingLayer, int sortingOrder) {
    DrawItem item;
    item.call = call;
    item.queue = queue;
    item.sortingLayer = sortingLayer;
    item.sortingOrder = sortingOrder;
    item.depth = Vector3::Dot(center - m_context.position, m_context.forward);
    item.sequence = static_cast<std::uint32_t>(m_items.size());
    m_items.push_back(item);
}

void DrawList::Sort() {
    std::sort(m_items.begin(), m_items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.queue <= RenderQueue::AlphaTest + 50) {
            if (a.depth != b.depth) return a.depth < b.depth;
        } else {
            if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
            if (a.depth != b.depth) return a.depth > b.depth;
        }
        return a.sequence < b.sequence;
    });
}

void DrawList::Submit(RenderDevice& device) const {
    for (const DrawItem& item : m_items) device.Draw(item.call);
}

}  // namespace engine
