#include "engine/render/DrawList.h"

#include <algorithm>
#include <bit>

#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Signed values keep their order as unsigned ones once the sign bit is flipped.
std::uint32_t Biased(int value) { return static_cast<std::uint32_t>(value) ^ 0x80000000u; }

// Floats keep their order as unsigned integers: negatives have every bit flipped, positives
// only the sign bit. Both zeros compare equal as floats, so they share one key.
std::uint32_t Ordered(float value) {
    const std::uint32_t bits = value == 0.0f ? 0u : std::bit_cast<std::uint32_t>(value);
    return (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
}

}  // namespace

void DrawList::Build(const CameraContext& context, const std::vector<Renderer*>& renderers) {
    m_context = context;
    Clear();
    const std::uint32_t mask = static_cast<std::uint32_t>(context.cullingMask);
    for (Renderer* r : renderers) {
        GameObject* go = r->gameObject();
        if (!go || !go->activeInHierarchy() || !r->enabled()) continue;
        if (((mask >> go->layer()) & 1u) == 0) continue;
        r->Collect(*this);
    }
}

void DrawList::Add(const DrawCall& call, int queue, Vector3 center, int sortingLayer, int sortingOrder) {
    const float depth = Vector3::Dot(center - m_context.position, m_context.forward);
    const auto index = static_cast<std::uint32_t>(m_items.size());
    // Every field given: the item is written once, with no zeroing first.
    m_items.push_back(DrawItem{call, queue, sortingLayer, sortingOrder, depth, index});
    // Opaque queues sort front to back and ignore the sorting layer and order; transparent ones
    // sort by layer, then order, then back to front.
    const bool opaque = queue <= RenderQueue::AlphaTest + 50;
    const std::uint64_t layerKey = opaque ? 0u : Biased(sortingLayer);
    const std::uint64_t orderKey = opaque ? 0u : Biased(sortingOrder);
    const std::uint32_t depthKey = opaque ? Ordered(depth) : ~Ordered(depth);
    m_keys.push_back(
        SortKey{(std::uint64_t{Biased(queue)} << 32) | layerKey, (orderKey << 32) | depthKey, index, index});
}

void DrawList::Sort() {
    // A total order (sequences are unique), so every way of sorting gives the same list.
    auto less = [](const SortKey& a, const SortKey& b) {
        if (a.major != b.major) return a.major < b.major;
        if (a.minor != b.minor) return a.minor < b.minor;
        return a.sequence < b.sequence;
    };
    const std::size_t n = m_keys.size();
    bool sorted = false;
    if (m_keysInAddOrder && n > 1 && m_lastOrder.size() == n) {
        m_spareKeys.resize(n);
        for (std::size_t i = 0; i < n; ++i) m_spareKeys[i] = m_keys[m_lastOrder[i]];
        // Insertion sort while it stays cheap; a list that changed a lot goes to the full sort.
        std::size_t budget = 4 * n + 64;
        sorted = true;
        for (std::size_t i = 1; i < n && sorted; ++i) {
            const SortKey key = m_spareKeys[i];
            std::size_t j = i;
            while (j > 0 && less(key, m_spareKeys[j - 1])) {
                m_spareKeys[j] = m_spareKeys[j - 1];
                --j;
                if (--budget == 0) {
                    sorted = false;
                    break;
                }
            }
            m_spareKeys[j] = key;
        }
        m_keys.swap(m_spareKeys);
    }
    if (!sorted) std::sort(m_keys.begin(), m_keys.end(), less);
    m_keysInAddOrder = false;
    m_lastOrder.resize(n);
    for (std::size_t i = 0; i < n; ++i) m_lastOrder[i] = m_keys[i].sequence;
    bool inOrder = true;
    for (std::size_t i = 0; i < m_keys.size() && inOrder; ++i) inOrder = m_keys[i].index == i;
    m_gatherPending = !inOrder;
}

void DrawList::Gather() const {
    m_gatherPending = false;
    m_sorted.clear();
    m_sorted.reserve(m_items.size());
    for (SortKey& key : m_keys) {
        m_sorted.push_back(m_items[key.index]);
        key.index = static_cast<std::uint32_t>(m_sorted.size() - 1);  // later Adds and Sorts stay consistent
    }
    m_items.swap(m_sorted);
}

void DrawList::Submit(RenderDevice& device) const {
    // Keys hold the drawing order (sorted or not); items may still be in the order of adding.
    for (const SortKey& key : m_keys) device.Draw(m_items[key.index].call);
}

}  // namespace engine
