#pragma once
// The shop's preview: a small scene away from the track with the two shop models, filmed by
// its own orthographic camera into a square texture that the shop screen shows. The scene
// lives on a layer of its own, which the run's cameras do not draw and which is the only one
// the preview camera draws.
//
// Created: makes the target (m_TextureSize square, RGBA8), gives it to the camera (the shop
// screen's SkinPreviewImage shows it), and hides the scene until the shop shows it. The camera draws only while the scene
// is shown. A transition glides the camera to a framing: position, rotation and orthographic
// size over Duration seconds, eased by Curve; an instant one jumps.
#include <memory>

#include "Corvane/Modules/Core/SingletonComponent.h"
#include "Scripts/Run/Level/Library.h"
#include "Scripts/Run/Skins/CharacterSkin.h"
#include "Scripts/Run/Skins/CuttingObjectSkin.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

class SkinRecorderManager : public Corvane::SingletonComponent<SkinRecorderManager> {
public:
    using SkinType = Run::SkinType;

    struct CameraTransition {
        float Duration = 1.0f;
        engine::AnimationCurve Curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        engine::Handle<engine::Transform> Transform;
        float OrthographicSize = 2.5f;

        void VisitFields(engine::FieldVisitor& v) {
            v("Duration", Duration);
            v("Curve", Curve);
            v("Transform", Transform);
            v("OrthographicSize", OrthographicSize);
        }
    };

    engine::Handle<engine::GameObject> m_Container;
    engine::Handle<Run::ShopCharacterSkin> m_ShopCharacterSkin;
    engine::Handle<Run::ShopCuttingObjectSkin> m_ShopCuttingObjectSkin;
    engine::Handle<engine::Camera> m_Camera;
    CameraTransition m_CharacterTransition;
    CameraTransition m_CuttingObjectTransition;
    // The target's side in pixels.
    int m_TextureSize = 512;

    void VisitFields(engine::FieldVisitor& v);

    void Awake() override;
    void OnDestroy() override;

    Run::ShopCharacterSkin* ShopCharacterSkin() const { return m_ShopCharacterSkin.Get(); }
    Run::ShopCuttingObjectSkin* ShopCuttingObjectSkin() const { return m_ShopCuttingObjectSkin.Get(); }
    engine::RenderTexture* Target() const { return m_Target.get(); }

    void Show();
    void Hide();
    void StartTransition(SkinType skinType, bool instant);
    void StopTransition();

private:
    void SetShown(bool shown);
    std::unique_ptr<engine::RenderTexture> m_Target;
};
