#pragma once
// One finger draws lines: a press starts a line (an instance of the line template, a child of
// this object), moves add world points more than 0.1 units apart, the release ends the line.
// Input comes from the control manager as an IControllable.
//
// - A screen region (a UI rectangle) limits where a line may start and grow; a finger that
//   leaves it adds nothing until it comes back. Other fingers are ignored while one draws.
// - Erase on new draw keeps only the newest line; erase on release keeps none.
// - A screen point becomes the point where the camera's ray through it meets the plane z = 0
//   (for an orthographic camera the point under the finger; a perspective one works too).
// - Standalone, it registers itself before its first frame and pumps the control manager every
//   frame: the scene's one pump. It leaves the manager when destroyed.
#include <vector>

#include "Corvane/Modules/ControlLibrary/IControllable.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Corvane {

class DrawLine : public engine::Component, public IControllable {
public:
    static constexpr float kMinPointDistance = 0.1f;

    bool m_Use2DCollider = false;
    bool m_EraseOnNewDraw = false;
    bool m_EraseOnRelease = false;
    bool m_StandaloneControls = true;
    engine::Handle<engine::RectTransform> m_ScreenRegion;
    engine::Handle<engine::GameObject> m_LinePrefab;
    engine::Handle<engine::Material> m_Material;
    engine::Handle<engine::Camera> m_Camera;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void StartControls();
    void StopControls();
    // Destroys every drawn line (the children of this object), at the end of the frame.
    void Clear();
    engine::GameObject* GetCurrentLine() const { return m_currentLine.Get(); }
    void SetMaterial(engine::Material* material) { m_Material = engine::Handle<engine::Material>(material); }
    const std::vector<engine::Vector2>& FingerPositions() const { return m_fingerPositions; }
    int InputID() const { return m_inputID; }
    bool IsInputAllowed(engine::Vector2 screenPosition) const;
    // Where the camera's ray through a screen point meets z = 0.
    engine::Vector3 ScreenToWorld(engine::Vector2 screenPosition) const;

    void ResetInputs() override { m_inputID = -1; }
    void NotifyInputPressed(int inputId, engine::Vector2 position, float timeStamp) override;
    void NotifyInputMoved(int inputId, engine::Vector2 position, engine::Vector2 delta, float timeStamp) override;
    void NotifyInputHeld(int, engine::Vector2, float) override {}
    void NotifyInputReleased(int inputId, engine::Vector2 position, float timeStamp) override;
    void NotifyAttitudeChanged(engine::Quaternion, float) override {}

    void VisitFields(engine::FieldVisitor& v) {
        v("m_Use2DCollider", m_Use2DCollider);
        v("m_EraseOnNewDraw", m_EraseOnNewDraw);
        v("m_EraseOnRelease", m_EraseOnRelease);
        v("m_StandaloneControls", m_StandaloneControls);
        v("m_ScreenRegion", m_ScreenRegion);
        v("m_LinePrefab", m_LinePrefab);
        v("m_Material", m_Material);
        v("m_Camera", m_Camera);
    }

private:
    void CreateLine(engine::Vector2 screenPosition);
    void UpdateLine(engine::Vector3 world);

    engine::Handle<engine::LineRenderer> m_LineRenderer;
    engine::Handle<engine::GameObject> m_currentLine;
    engine::Handle<engine::EdgeCollider2D> m_edgeCollider;
    int m_inputID = -1;
    std::vector<engine::Vector2> m_fingerPositions;
    bool m_registered = false;
};

}  // namespace Corvane
