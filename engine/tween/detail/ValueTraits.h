/*
 * Lets one set of templates do arithmetic on scalars, vectors and colours by index: a traits
 * specialization gives a type's component count and a reference to component i, and ValueMath
 * loops over those. ValueTween builds on it, with Sub turning start and end into a change and
 * AddScaled moving along that change. Merge and Magnitude take a bit mask to leave out components
 * that are not driven. The helpers keep no state and work on copies, so a caller's values stay as
 * they were.
 */
#pragma once
// Component access for the value types a tween can drive over a getter / setter.
#include <cmath>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine::detail {

template <class V> struct ValueTraits;

template <> struct ValueTraits<float> {
    static constexpr int kCount = 1;
    static float& At(float& v, int) { return v; }
};
template <> struct ValueTraits<double> {
    static constexpr int kCount = 1;
    static double& At(double& v, int) { return v; }
};
template <> struct ValueTraits<int> {
    static constexpr int kCount = 1;
    static int& At(int& v, int) { return v; }
};
template <> struct ValueTraits<Vector2> {
    static constexpr int kCount = 2;
    static float& At(Vector2& v, int i) { return i == 0 ? v.x : v.y; }
};
template <> struct ValueTraits<Vector3> {
    static constexpr int kCount = 3;
    static float& At(Vector3& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }
};
template <> struct ValueTraits<Vector4> {
    static constexpr int kCount = 4;
    static float& At(Vector4& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : i == 2 ? v.z : v.w; }
};
template <> struct ValueTraits<Color> {
    static constexpr int kCount = 4;
    static float& At(Color& v, int i) { return i == 0 ? v.r : i == 1 ? v.g : i == 2 ? v.b : v.a; }
};

// False, rather than a compile error, for a type without a specialization, because the primary
// template is only declared.
template <class V> constexpr bool kIsTweenValue = requires { ValueTraits<V>::kCount; };

// Per-component helpers; every result is computed component by component in single precision
// (double for double values; int values are computed in double and rounded half to even).
template <class V> struct ValueMath {
    using T = ValueTraits<V>;
    // Bit i stands for component i: a count of 3 gives (1 << 3) - 1 = 7.
    static constexpr unsigned kAll = (1u << T::kCount) - 1u;

    static V Add(V a, V b) {
        for (int i = 0; i < T::kCount; ++i) T::At(a, i) += T::At(b, i);
        return a;
    }
    static V Sub(V a, V b) {
        for (int i = 0; i < T::kCount; ++i) T::At(a, i) -= T::At(b, i);
        return a;
    }
    // a + b * k
    static V AddScaled(V a, V b, float k) {
        // For int the sum is rounded, not the product: 10 + 5 * 0.5 = 12.5 gives 12, and 11 + 5 *
        // 0.5 = 13.5 gives 14.
        for (int i = 0; i < T::kCount; ++i) {
            auto& out = T::At(a, i);
            const auto bi = T::At(b, i);
            if constexpr (std::is_same_v<V, int>) {
                out = Mathf::ToIntChecked(std::nearbyint(static_cast<double>(out) + static_cast<double>(bi) * k));
            } else if constexpr (std::is_same_v<V, double>) {
                out = out + bi * static_cast<double>(k);
            } else {
                out = out + bi * k;
            }
        }
        return a;
    }
    // Copies the components in mask from src into dst.
    static V Merge(V dst, V src, unsigned mask) {
        for (int i = 0; i < T::kCount; ++i)
            if (mask & (1u << i)) T::At(dst, i) = T::At(src, i);
        return dst;
    }
    static float Magnitude(V v, unsigned mask) {
        // Summed in double because the square of a large float, such as 1e30, overflows single
        // precision.
        double sum = 0.0;
        for (int i = 0; i < T::kCount; ++i)
            if (mask & (1u << i)) {
                const double c = static_cast<double>(T::At(v, i));
                sum += c * c;
            }
        return static_cast<float>(std::sqrt(sum));
    }
    static V Snap(V v) {
        if constexpr (!std::is_same_v<V, int>)
            for (int i = 0; i < T::kCount; ++i) T::At(v, i) = std::nearbyint(T::At(v, i));
        return v;
    }
};

}  // namespace engine::detail
