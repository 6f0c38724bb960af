#include "engine/math/Random.h"

namespace engine {

RandomGenerator& Random::Generator() {
    // A function-local static: built on first use, never during static initialisation.
    static RandomGenerator generator(0);
    return generator;
}

}  // namespace engine
