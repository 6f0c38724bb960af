#pragma once
// List helpers over the engine's unseeded random source.
#include <span>
#include <utility>
#include <vector>

#include "engine/math/Random.h"

namespace Corvane {

class CollectionExtensions {
public:
    // In place, walking i from count - 1 down to 1 and swapping element i with a random j in
    // [0, i): in a list of two or more elements every element leaves its place (a Sattolo walk,
    // one draw of engine::Random per step). The seeded shuffle lives with LehmerRandom.
    template <class T> static void Shuffle(std::span<T> list) {
        for (int i = static_cast<int>(list.size()) - 1; i > 0; --i) {
            int j = engine::Random::Range(0, i);
            using std::swap;
            swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        }
    }
    template <class T> static void Shuffle(std::vector<T>& list) { Shuffle(std::span<T>(list)); }
};

}  // namespace Corvane
