#include "Corvane/Modules/Pooling/PoolingTypes.h"

#include "Corvane/Modules/Pooling/ObjectPool.h"
#include "Corvane/Modules/Pooling/PooledParticle.h"
#include "engine/assets/SerializedTypes.h"

namespace Corvane {

void RegisterPoolingTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::SerializedTypes::Register<ObjectPool>("Corvane.Pooling.ObjectPool", "corvane.pooling");
    engine::SerializedTypes::Register<PooledParticle>("Corvane.Pooling.PooledParticle", "corvane.pooling");
}

}  // namespace Corvane
