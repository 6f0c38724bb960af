/*
 * Multiplies a fixed speed by frame time, so the turning rate does not depend on frame rate.
 */
#include "Corvane/Modules/Jelly/Rotator.h"

#include "engine/math/Vector3.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace Corvane {

void Rotator::Update() {
    transform()->Rotate(engine::Vector3::up, kDegreesPerSecond * engine::Time::deltaTime(), engine::Space::World);
}

}  // namespace Corvane
