/*
 * Enters enabled lights in the render world, takes them out when disabled, and keeps one ambient
 * colour for the whole program, which starts at a dark blue-grey until it is set.
 */
#include "engine/render/Light.h"

#include "engine/assets/FieldVisitor.h"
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
    // Uses Find, not Current, and checks for null, so disabling a light is harmless when no world
    // exists.
    if (RenderWorld* w = RenderWorld::Find()) w->Remove(this);
}

Color RenderSettings::ambientLight() { return Ambient(); }
void RenderSettings::SetAmbientLight(Color c) { Ambient() = c; }

void Light::VisitFields(FieldVisitor& v) {
    v("m_Type", m_Type);
    v("m_Color", m_Color);
    v("m_Intensity", m_Intensity);
    v("m_Shadows", m_Shadows);
    v("m_CullingMask", m_CullingMask);
}

}  // namespace engine
