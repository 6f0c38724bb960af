#include "engine/render/DrawList.h"

#include <algorithm>
#include <bit>

#include "engine/render/RenderNodes.h"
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

template <class Key> bool Less(const Key& a, const Key& b) {
    if (a.major != b.major) return a.major < b.major;
    if (a.minor != b.minor) return a.minor < b.minor;
    return a.sequence < b.sequence;
}

// Insertion sort while it stays cheap; false (keys partly moved, still a permutation) once a
// list changed too much for it.
template <class Key> bool SortNearlySorted(std::vector<Key>& keys) {
    const std::size_t n = keys.size();
    std::size_t budget = 4 * n + 64;
    for (std::size_t i = 1; i < n; ++i) {
        const Key key = keys[i];
        std::size_t j = i;
        while (j > 0 && Less(key, keys[j - 1])) {
            keys[j] = keys[j - 1];
            --j;
            if (--budget == 0) {
                keys[j] = key;
                return false;
            }
        }
        keys[j] = key;
    }
    return true;
}

// kKeyed: passed, its keys taken from the last frame's.
enum NodeState : std::uint8_t { kOut = 0, kPassed = 1, kAdded = 2, kKeyed = 3 };

bool Opaque(int queue) { return queue <= RenderQueue::AlphaTest + 50; }

}  // namespace

DrawList::SortKey DrawList::MakeKey(int queue, int sortingLayer, int sortingOrder, float depth, std::uint64_t sequence,
                                    std::uint32_t index, std::uint32_t node, const DrawCall* kept) {
    // Opaque queues sort front to back and ignore the sorting layer and order; transparent ones
    // sort by layer, then order, then back to front.
    const bool opaque = Opaque(queue);
    const std::uint64_t layerKey = opaque ? 0u : Biased(sortingLayer);
    const std::uint64_t orderKey = opaque ? 0u : Biased(sortingOrder);
    const std::uint32_t depthKey = opaque ? Ordered(depth) : ~Ordered(depth);
    return SortKey{
        (std::uint64_t{Biased(queue)} << 32) | layerKey, (orderKey << 32) | depthKey, sequence, index, node, kept};
}

DrawList::SortKey DrawList::AtDepth(SortKey key, float depth) {
    // The queue sits biased in the major word's upper half, the depth in the minor word's lower.
    const int queue = static_cast<int>(static_cast<std::uint32_t>(key.major >> 32) ^ 0x80000000u);
    const std::uint32_t depthKey = Opaque(queue) ? Ordered(depth) : ~Ordered(depth);
    key.minor = (key.minor & 0xFFFFFFFF00000000ull) | depthKey;
    return key;
}

void DrawList::Build(const CameraContext& context, const std::vector<Renderer*>& renderers) {
    m_context = context;
    m_frustum = Frustum();
    Clear();
    const std::uint32_t mask = static_cast<std::uint32_t>(context.cullingMask);
    for (Renderer* r : renderers) {
        GameObject* go = r->gameObject();
        if (!go || !go->activeInHierarchy() || !r->enabled()) continue;
        if (((mask >> go->layer()) & 1u) == 0) continue;
        r->Collect(*this);
    }
}

void DrawList::BuildKept(const CameraContext& context, const Frustum& frustum, RenderNodes& nodes) {
    // Last frame's order, with the node behind each key, is where this frame's keys start from.
    m_keys.swap(m_spareKeys);
    const bool sameNodes = m_nodes == &nodes;
    Clear();
    m_context = context;
    m_frustum = frustum;
    m_nodes = &nodes;
    m_keysInAddOrder = false;
    if (!sameNodes) m_spareKeys.clear();

    const std::vector<RenderNodes::Cull>& culls = nodes.culls();
    if (m_nodeState.size() < culls.size()) m_nodeState.resize(culls.size(), kOut);
    m_passed.clear();
    const std::uint32_t mask = static_cast<std::uint32_t>(context.cullingMask);
    const auto pass = [&](std::uint32_t i) {
        m_nodeState[i] = kPassed;
        m_passed.push_back(i);
    };
    // Stretches of the index out of view are passed over whole, those wholly in view taken whole.
    for (const RenderNodes::Stretch& s : nodes.stretches()) {
        if (s.nodes.empty() || (s.layers & mask) == 0) continue;
        const Frustum::Side side = frustum.Classify((s.min + s.max) * 0.5f, (s.max - s.min) * 0.5f);
        if (side == Frustum::Side::Outside) continue;
        for (const std::uint32_t i : s.nodes) {
            const RenderNodes::Cull& c = culls[i];
            if ((c.layerBit & mask) == 0) continue;
            if (side == Frustum::Side::Crossing && !frustum.Intersects(c.center, c.extents)) continue;
            pass(i);
        }
    }
    for (const std::uint32_t i : nodes.alone()) {
        const RenderNodes::Cull& c = culls[i];
        if ((c.layerBit & mask) == 0) continue;
        if (c.bounded && !frustum.Intersects(c.center, c.extents)) continue;
        pass(i);
    }
    // Nodes in last frame's order first, then the ones that were not drawn then. The keys of a
    // kept node whose draws are as they were then are that frame's, at this frame's depth: the
    // node and its draws are not read.
    for (std::size_t k = 0; k < m_spareKeys.size(); ++k) {
        const SortKey& key = m_spareKeys[k];
        const std::uint32_t node = key.node;
        if (node >= culls.size()) continue;
        const std::uint8_t state = m_nodeState[node];
        if (state == kPassed && (key.index & kKept) && nodes.drawStamp(node) <= m_keyedAt) {
            m_nodeState[node] = kKeyed;
            nodes.MarkSeen(node, true);
        } else if (state != kKeyed) {
            if (state != kPassed) continue;
            if (nodes.node(node).serial != key.sequence >> kDrawBits) continue;  // the slot was reused
            m_nodeState[node] = kAdded;
            AddNode(node);
            continue;
        }
        m_keys.push_back(AtDepth(key, Vector3::Dot(culls[node].center - context.position, context.forward)));
    }
    for (const std::uint32_t node : m_passed) {
        if (m_nodeState[node] == kPassed) AddNode(node);
        m_nodeState[node] = kOut;
    }
    m_node = kNoNode;
    m_keyedAt = nodes.drawClock();
}

void DrawList::AddNode(std::uint32_t i) {
    const RenderNodes::Node& n = m_nodes->node(i);
    const std::uint64_t base = n.serial << kDrawBits;
    if (!n.kept) {
        // Collected renderers are checked as a list built from scratch checks them; kept ones are
        // in the nodes only while enabled on an active object.
        Renderer* r = n.renderer;
        GameObject* go = r->gameObject();
        if (!go || !go->activeInHierarchy() || !r->enabled()) return;
        if (!r->MayBeSeen(*this)) return;
        m_nextSequence = base;
        m_node = i;
        r->Collect(*this);
        return;
    }
    const float depth = Vector3::Dot(n.center - m_context.position, m_context.forward);
    for (std::size_t j = 0; j < n.draws.size(); ++j) {
        const KeptDraw& d = n.draws[j];
        m_keys.push_back(MakeKey(d.queue, d.sortingLayer, d.sortingOrder, depth, base | j, kKept | i, i, &d.call));
    }
    if (n.marks) m_nodes->MarkSeen(i, true);
}

void DrawList::Add(const DrawCall& call, int queue, Vector3 center, int sortingLayer, int sortingOrder) {
    const float depth = Vector3::Dot(center - m_context.position, m_context.forward);
    const auto index = static_cast<std::uint32_t>(m_items.size());
    const std::uint64_t sequence = m_nextSequence++;
    // Every field given: the item is written once, with no zeroing first.
    m_items.push_back(DrawItem{call, queue, sortingLayer, sortingOrder, depth, sequence});
    m_keys.push_back(MakeKey(queue, sortingLayer, sortingOrder, depth, sequence, index, m_node));
}

void DrawList::Sort() {
    // A total order (sequences are unique), so every way of sorting gives the same list.
    auto less = [](const SortKey& a, const SortKey& b) { return Less(a, b); };
    const std::size_t n = m_keys.size();
    bool sorted = false;
    if (!m_nodes && m_keysInAddOrder && n > 1 && m_lastOrder.size() == n) {
        m_spareKeys.resize(n);
        for (std::size_t i = 0; i < n; ++i) m_spareKeys[i] = m_keys[m_lastOrder[i]];
        m_keys.swap(m_spareKeys);
        sorted = SortNearlySorted(m_keys);
    } else if (m_nodes) {
        // A kept list's keys already come in last frame's order.
        sorted = SortNearlySorted(m_keys);
    }
    if (!sorted) std::sort(m_keys.begin(), m_keys.end(), less);
    m_keysInAddOrder = false;
    if (m_nodes) {
        m_gatherPending = true;
        return;
    }
    m_lastOrder.resize(n);
    for (std::size_t i = 0; i < n; ++i) m_lastOrder[i] = static_cast<std::uint32_t>(m_keys[i].sequence);
    bool inOrder = true;
    for (std::size_t i = 0; i < m_keys.size() && inOrder; ++i) inOrder = m_keys[i].index == i;
    m_gatherPending = !inOrder;
}

const DrawCall& DrawList::CallOf(const SortKey& key) const { return key.kept ? *key.kept : m_items[key.index].call; }

void DrawList::Gather() const {
    m_gatherPending = false;
    m_sorted.clear();
    m_sorted.reserve(m_keys.size());
    for (SortKey& key : m_keys) {
        if (key.index & kKept) {
            // A kept draw is copied out; its key still names the node it is drawn from.
            const RenderNodes::Node& n = m_nodes->node(key.index & ~kKept);
            const KeptDraw& d = n.draws[key.sequence & ((1u << kDrawBits) - 1)];
            const float depth = Vector3::Dot(n.center - m_context.position, m_context.forward);
            m_sorted.push_back(DrawItem{d.call, d.queue, d.sortingLayer, d.sortingOrder, depth, key.sequence});
            continue;
        }
        m_sorted.push_back(m_items[key.index]);
        key.index = static_cast<std::uint32_t>(m_sorted.size() - 1);  // later Adds and Sorts stay consistent
    }
    m_items.swap(m_sorted);
}

void DrawList::Submit(RenderDevice& device) const {
    // Keys hold the drawing order (sorted or not); items may still be in the order of adding.
    for (const SortKey& key : m_keys) device.Draw(CallOf(key));
}

}  // namespace engine
