#pragma once
// The seeded list shuffle that generated levels use.
#include <utility>
#include <vector>

#include "Corvane/Modules/SeededRandom/LehmerRandom.h"

namespace Corvane {

class SeededRandomExtensions {
public:
    // From the last position down to 1, swaps position i with Range(0, i): a Sattolo-style walk
    // of count - 1 draws (none for 0 or 1 elements). The rare draw that returns i itself leaves
    // that element in place. Without a generator the global one is used.
    template <class T> static void Shuffle(std::vector<T>& list, LehmerRandom* lehmerRandom = nullptr) {
        LehmerRandom& random = lehmerRandom ? *lehmerRandom : LehmerRandom::GlobalInstance();
        for (int i = static_cast<int>(list.size()) - 1; i >= 1; --i) {
            const int j = random.Range(0, i);
            using std::swap;
            swap(list[static_cast<std::size_t>(j)], list[static_cast<std::size_t>(i)]);
        }
    }
};

}  // namespace Corvane
