#pragma once
// Lights. The renderer uses one directional light (the first enabled): it shines along its
// object's forward axis with colour times intensity; RenderSettings' ambient light adds to it.
// Point and spot lights are accepted and kept but not drawn.
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class FieldVisitor;

enum class LightType { Spot = 0, Directional = 1, Point = 2 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

class Light : public Component {
public:
    LightType type() const { return m_Type; }
    void SetType(LightType t) { m_Type = t; }
    Color color() const { return m_Color; }
    void SetColor(Color c) { m_Color = c; }
    float intensity() const { return m_Intensity; }
    void SetIntensity(float i) { m_Intensity = i; }
    LightShadows shadows() const { return m_Shadows; }
    void SetShadows(LightShadows s) { m_Shadows = s; }
    int cullingMask() const { return m_CullingMask; }
    void SetCullingMask(int mask) { m_CullingMask = mask; }
    // Unit vector from the lit surface towards the light.
    Vector3 directionToLight() const;

    void OnEnable() override;
    void OnDisable() override;

    // The serialized fields, for content, cloning and records.
    void VisitFields(FieldVisitor& v);

    LightType m_Type = LightType::Directional;
    Color m_Color = Color::white;
    float m_Intensity = 1.0f;
    LightShadows m_Shadows = LightShadows::None;
    int m_CullingMask = -1;
};

// Scene-wide lighting values.
class RenderSettings {
public:
    static Color ambientLight();
    static void SetAmbientLight(Color c);
};

}  // namespace engine
