/*
 * Holds wide intermediate results as four 64-bit limbs, least significant first, and works on them
 * in place. Each operation walks the limbs with a 128-bit temporary or a borrow flag that carries
 * the overflow to the next one. Product builds its result by adding shifted partial products
 * through AddAt and Add. Results wrap modulo 2^256 without any signal, so callers must keep their
 * values in range.
 */
#pragma once
// A 256-bit unsigned integer with just the operations decimal arithmetic needs (aligning scales
// multiplies a 96-bit mantissa by up to 10^28, a product has 192 bits).
#include <array>
#include <cstdint>

namespace engine::detail {

using u128 = unsigned __int128;

class WideUInt {
public:
    WideUInt() = default;
    explicit WideUInt(u128 v) : m_limb{static_cast<std::uint64_t>(v), static_cast<std::uint64_t>(v >> 64), 0, 0} {}

    static WideUInt Product(u128 a, u128 b) {
        // Schoolbook on 64-bit halves; each partial product fits 128 bits.
        const std::uint64_t a0 = static_cast<std::uint64_t>(a), a1 = static_cast<std::uint64_t>(a >> 64);
        const std::uint64_t b0 = static_cast<std::uint64_t>(b), b1 = static_cast<std::uint64_t>(b >> 64);
        WideUInt r;
        r.AddAt(0, static_cast<u128>(a0) * b0);
        // Both cross products weigh 2^64 and overlap the upper half of the first, so they are
        // added with carry rather than stored.
        r.AddAt(1, static_cast<u128>(a0) * b1);
        r.AddAt(1, static_cast<u128>(a1) * b0);
        r.AddAt(2, static_cast<u128>(a1) * b1);
        return r;
    }

    bool IsZero() const { return (m_limb[0] | m_limb[1] | m_limb[2] | m_limb[3]) == 0; }
    // Bits 96 and up are the two top limbs and the upper half of limb 1. Check this before
    // narrowing with Low128, which drops everything above bit 127.
    bool FitsIn96() const { return m_limb[3] == 0 && m_limb[2] == 0 && (m_limb[1] >> 32) == 0; }
    bool IsOdd() const { return (m_limb[0] & 1u) != 0; }
    u128 Low128() const { return (static_cast<u128>(m_limb[1]) << 64) | m_limb[0]; }

    void MulSmall(std::uint32_t m) {
        u128 carry = 0;
        for (auto& l : m_limb) {
            // Cannot overflow: a 64-bit limb times a 32-bit factor stays below 2^96, and the carry
            // is below 2^32.
            const u128 t = static_cast<u128>(l) * m + carry;
            l = static_cast<std::uint64_t>(t);
            carry = t >> 64;
        }
    }
    // Divides in place and returns the remainder.
    std::uint32_t DivSmall(std::uint32_t d) {
        // Long division from the top limb down; d must not be zero. The remainder stays below d,
        // so each quotient fits back into 64 bits.
        u128 rem = 0;
        for (int i = 3; i >= 0; --i) {
            const u128 cur = (rem << 64) | m_limb[static_cast<std::size_t>(i)];
            m_limb[static_cast<std::size_t>(i)] = static_cast<std::uint64_t>(cur / d);
            rem = cur % d;
        }
        return static_cast<std::uint32_t>(rem);
    }
    void Add(const WideUInt& o) {
        u128 carry = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            const u128 t = static_cast<u128>(m_limb[i]) + o.m_limb[i] + carry;
            m_limb[i] = static_cast<std::uint64_t>(t);
            carry = t >> 64;
        }
    }
    // Requires *this >= o.
    void Sub(const WideUInt& o) {
        std::uint64_t borrow = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            const std::uint64_t a = m_limb[i], b = o.m_limb[i];
            const std::uint64_t d = a - b - borrow;
            // Equal limbs still borrow when the limb below did: 5 - 5 - 1 wraps around and must
            // pass the borrow on.
            borrow = (a < b || (a == b && borrow)) ? 1 : 0;
            m_limb[i] = d;
        }
    }
    void Increment() { Add(WideUInt(1)); }
    static int Compare(const WideUInt& a, const WideUInt& b) {
        // The highest limb that differs decides, hence the walk from the top.
        for (int i = 3; i >= 0; --i) {
            const auto x = a.m_limb[static_cast<std::size_t>(i)], y = b.m_limb[static_cast<std::size_t>(i)];
            if (x != y) return x < y ? -1 : 1;
        }
        return 0;
    }

private:
    void AddAt(std::size_t limb, u128 v) {
        WideUInt t;
        t.m_limb[limb] = static_cast<std::uint64_t>(v);
        // For the top limb the upper half of v has no place and is dropped; Product goes no higher
        // than limb 2.
        if (limb + 1 < 4) t.m_limb[limb + 1] = static_cast<std::uint64_t>(v >> 64);
        Add(t);
    }

    std::array<std::uint64_t, 4> m_limb{};
};

}  // namespace engine::detail
