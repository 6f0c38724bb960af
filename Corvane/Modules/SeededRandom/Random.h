#pragma once
// Selection helpers over a LehmerRandom: weighted pick, random element, picks without
// repetition and Gaussian values. A null generator means LehmerRandom::GlobalInstance().
//
// Range(0, count) returns count itself when the generator's Value is exactly 1 (123 states in
// 2^32). Every helper here that uses such a draw as an index goes through RandomIndex, which
// then takes the last element: the number of draws stays the same, so later draws and every
// generated level are unchanged. Level creation uses RandomIndex for the same reason.
#include <cstddef>
#include <type_traits>
#include <vector>

#include "Corvane/Modules/SeededRandom/LehmerRandom.h"
#include "engine/compat/Errors.h"

namespace Corvane::Maths {

class Random {
public:
    // One draw of Range(0, count) as an index into count elements; count must be positive.
    static int RandomIndex(int count, LehmerRandom& random) {
        const int k = random.Range(0, count);
        return k >= count ? count - 1 : k;
    }

    // Draws r = Range(0, sumWeight) (sumWeight 0 means the float sum of the weights, in order)
    // and returns the first item whose running weight sum reaches r, writing its position to
    // index. Raises "Unreachable exception" when none does.
    template <class T>
    static T GetRandomElementFromWeightedList(const std::vector<T>& items, const std::vector<float>& weights,
                                              float sumWeight, LehmerRandom* random, int& index) {
        LehmerRandom& g = Resolve(random);
        if (sumWeight == 0.0f)
            for (float w : weights) sumWeight += w;
        const float r = g.Range(0.0f, sumWeight);
        float s = 0.0f;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i >= weights.size()) OutOfRange();
            s += weights[i];
            if (r <= s) {
                index = static_cast<int>(i);
                return items[i];
            }
        }
        throw engine::Exception("Unreachable exception");
    }

    template <class T>
    static T GetRandomElementFromWeightedList(const std::vector<T>& items, const std::vector<float>& weights) {
        int index = 0;
        return GetRandomElementFromWeightedList(items, weights, 0.0f, nullptr, index);
    }

    // items[Range(0, count)]; the draw happens before an empty list raises its error.
    template <class T> static T GetRandomFromList(const std::vector<T>& items, LehmerRandom* random = nullptr) {
        const int k = RandomIndex(static_cast<int>(items.size()), Resolve(random));
        if (items.empty()) OutOfRange();
        return items[static_cast<std::size_t>(k)];
    }

    // The set's elements in its enumeration order, then GetRandomFromList.
    template <class Set> static auto GetRandomFromHashSet(const Set& items, LehmerRandom* random = nullptr) {
        return GetRandomFromList(ToList(items), random);
    }

    // Up to count distinct values of minValue..maxValue (inclusive) in pick order, one draw per
    // pick; an empty range or count <= 0 draws nothing.
    static std::vector<int> GetRandomNonDuplicateInts(int minValue, int maxValue, int count,
                                                      LehmerRandom* random = nullptr);

    // Up to count distinct elements of the list, in pick order, one draw per pick.
    template <class T>
    static std::vector<T> GetRandomNonDuplicates(const std::vector<T>& items, int count,
                                                 LehmerRandom* random = nullptr) {
        LehmerRandom& g = Resolve(random);
        std::vector<T> pool = items;
        count = Clamp(count, static_cast<int>(pool.size()));
        std::vector<T> result;
        result.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            const int k = RandomIndex(static_cast<int>(pool.size()), g);
            result.push_back(pool[static_cast<std::size_t>(k)]);
            pool.erase(pool.begin() + k);
        }
        return result;
    }

    // The set form: its elements in enumeration order, picked by GetRandomNonDuplicateInts.
    template <class Set>
    requires(!std::is_same_v<Set, std::vector<typename Set::value_type>>) static auto GetRandomNonDuplicates(
        const Set& items, int count, LehmerRandom* random = nullptr) {
        const auto list = ToList(items);
        count = Clamp(count, static_cast<int>(list.size()));
        std::vector<typename decltype(list)::value_type> result;
        for (int k : GetRandomNonDuplicateInts(0, static_cast<int>(list.size()) - 1, count, random))
            result.push_back(list[static_cast<std::size_t>(k)]);
        return result;
    }

    // Like GetRandomNonDuplicates, but each index is RandomGaussianRange(0, remaining), so picks
    // favour the middle. count is not clamped: asking for more than the list holds raises
    // ArgumentOutOfRangeError once the list runs empty (as does the NaN draw of seed 0).
    template <class T>
    static std::vector<T> GetRandomGaussianNonDuplicates(const std::vector<T>& items, int count,
                                                         LehmerRandom* random = nullptr) {
        LehmerRandom& g = Resolve(random);
        std::vector<T> pool = items;
        std::vector<T> result;
        for (int i = 0; i < count; ++i) {
            const int k = RandomGaussianRange(0, static_cast<int>(pool.size()), &g);
            if (k < 0 || static_cast<std::size_t>(k) >= pool.size()) OutOfRange();
            result.push_back(pool[static_cast<std::size_t>(k)]);
            pool.erase(pool.begin() + k);
        }
        return result;
    }

    // Box-Muller: u1 then u2 from Range(0f, 1f), all in single precision.
    static float RandomGaussian(float mean, float stdDev, LehmerRandom* random = nullptr);
    // Mean (min + max) / 2, deviation (max - min) / 6, clamped to [min, max].
    static float RandomGaussianRange(float minValue, float maxValue, LehmerRandom* random = nullptr);
    // The float form on (minValue, maxValue - 1), rounded half to even.
    static int RandomGaussianRange(int minValue, int maxValue, LehmerRandom* random = nullptr);

private:
    static LehmerRandom& Resolve(LehmerRandom* random) { return random ? *random : LehmerRandom::GlobalInstance(); }
    static int Clamp(int count, int size) { return count < 0 ? 0 : count > size ? size : count; }
    [[noreturn]] static void OutOfRange() {
        throw engine::ArgumentOutOfRangeError(
            "Index was out of range. Must be non-negative and less than the size of the collection.");
    }
    template <class Set> static auto ToList(const Set& items) {
        std::vector<std::decay_t<decltype(*items.begin())>> list;
        for (const auto& item : items) list.push_back(item);
        return list;
    }
};

}  // namespace Corvane::Maths
