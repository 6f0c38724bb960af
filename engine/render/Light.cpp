#include "engine/render/Light.h"

#include "engine/render/RenderWorld.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {
Color& Ambient() {
    static Color ambient(0.212f, 0.227f, 0.259f, 1.0f);
    return ambient;
}
}  // namespace

Vector3 Light::directionToLight() const { return -(transform()->forward()); }

void Light::OnEnable() { RenderWorld::Current().Add(this); }
void Light::OnDisable() {
    if (RenderWorld* w = RenderWorld::Find()) w->Remove(this);
}

Color RenderSettings::ambientLight() { return Ambient(); }
void RenderSettings::SetAmbientLight(Color c) { Ambient() = c; }

}  // namespace engine
