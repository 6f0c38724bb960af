/*
 * Ties the two pooling components to their content type names; a static flag makes every call
 * after the first return without registering again.
 */
#include "Corvane/Modules/Pooling/PoolingTypes.h"

#include "Corvane/Modules/Pooling/ObjectPool.h"
#include "Corvane/Modules/Pooling/PooledParticle.h"
#include "engine/assets/SerializedTypes.h"

namespace Corvane {

void RegisterPoolingTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::SerializedTypes::Register<ObjectPool>("Corvane.Pooling.ObjectPool", CORVANE_MODULE);
    engine::SerializedTypes::Register<PooledParticle>("Corvane.Pooling.PooledParticle", CORVANE_MODULE);
}

}  // namespace Corvane
