#pragma once
// On the level's orthographic trail camera: renders into the trail target and tells the grass
// shader where that target is and what area it covers.
#include <string>

#include "engine/assets/FieldVisitor.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Run {

class BF_SetInteractiveShaderEffects : public engine::Component {
public:
    engine::Handle<engine::Transform> transformToFollow;  // kept for content, not used
    std::string GlobalTexName = "_GlobalEffectRT";
    std::string GlobalOrthoName = "_OrthographicCamSize";

    void VisitFields(engine::FieldVisitor& v) {
        v("transformToFollow", transformToFollow);
        v("GlobalTexName", GlobalTexName);
        v("GlobalOrthoName", GlobalOrthoName);
    }

    void Start() override;
    void Update() override;

    engine::RenderTexture* Target() const { return rt.Get(); }
    float OrthoMem() const { return orthoMem; }

private:
    engine::Handle<engine::RenderTexture> rt;
    float orthoMem = 0.0f;
};

}  // namespace Run
