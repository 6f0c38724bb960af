#pragma once
// Which pairs of layers (0-31) may touch. Every pair does until told otherwise; the matrix is
// symmetric.
#include <array>
#include <cstdint>

namespace engine::detail {

class LayerMatrix {
public:
    LayerMatrix() { m_rows.fill(0xFFFFFFFFu); }

    static bool Valid(int layer) { return layer >= 0 && layer < 32; }

    // Out-of-range layers are ignored here (the caller reports them).
    void SetIgnore(int a, int b, bool ignore) {
        if (!Valid(a) || !Valid(b)) return;
        if (ignore) {
            m_rows[a] &= ~(1u << b);
            m_rows[b] &= ~(1u << a);
        } else {
            m_rows[a] |= 1u << b;
            m_rows[b] |= 1u << a;
        }
    }
    bool Ignored(int a, int b) const { return Valid(a) && Valid(b) && (m_rows[a] & (1u << b)) == 0; }
    bool Collides(int a, int b) const { return Valid(a) && Valid(b) && (m_rows[a] & (1u << b)) != 0; }
    // The layers that layer touches, as a mask.
    std::uint32_t Row(int layer) const { return Valid(layer) ? m_rows[layer] : 0u; }
    void Reset() { m_rows.fill(0xFFFFFFFFu); }

private:
    std::array<std::uint32_t, 32> m_rows;
};

}  // namespace engine::detail
