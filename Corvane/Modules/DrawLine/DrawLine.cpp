/*
 * Turns the touches of one finger into line objects parented to this component's object. A press
 * claims the finger id and creates a line from the template, moves append world points to it, and
 * the release frees the id for the next press. The point list, line renderer and optional edge
 * collider belong to the current line only, while earlier lines remain as children until a clear.
 * Registration with the control manager is guarded by a flag, so starting or stopping twice is
 * harmless.
 */
#include "Corvane/Modules/DrawLine/DrawLine.h"

#include <cmath>

#include "Corvane/Modules/ControlLibrary/ControlManager.h"
#include "Corvane/Modules/Extensions/TransformExtensions.h"
#include "engine/core/Log.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Corvane {

void DrawLine::Awake() {
    // A camera that is already assigned wins; the main camera is only the fallback.
    if (!m_Camera) m_Camera = engine::Handle<engine::Camera>(engine::Camera::main());
    m_fingerPositions.clear();
}

void DrawLine::Start() {
    if (m_StandaloneControls) StartControls();
}

void DrawLine::Update() {
    if (m_StandaloneControls) ControlManager::Instance().ManualUpdate();
}

// The manager was handed a reference to this object, so it has to be withdrawn before the object
// goes away.
void DrawLine::OnDestroy() { StopControls(); }

void DrawLine::StartControls() {
    if (m_registered) return;
    ControlManager::Instance().AddControllable(*this);
    m_registered = true;
}

void DrawLine::StopControls() {
    if (!m_registered) return;
    ControlManager::Instance().RemoveControllable(*this);
    m_registered = false;
}

void DrawLine::Clear() { TransformExtensions::ClearChildren(transform()); }

bool DrawLine::IsInputAllowed(engine::Vector2 screenPosition) const {
    const engine::RectTransform* region = m_ScreenRegion.Get();
    // No region means that the whole screen accepts input.
    if (!region) return true;
    const engine::Canvas* canvas = region->GetComponentInParent<engine::Canvas>();
    const engine::Camera* camera = canvas ? canvas->eventCamera() : nullptr;
    return engine::RectTransformUtility::RectangleContainsScreenPoint(*region, screenPosition, camera);
}

engine::Vector3 DrawLine::ScreenToWorld(engine::Vector2 screenPosition) const {
    const engine::Camera* camera = m_Camera.Get();
    // Without a camera, screen pixels are used directly as world units.
    if (!camera) return engine::Vector3(screenPosition.x, screenPosition.y, 0.0f);
    const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(screenPosition.x, screenPosition.y, 0.0f));
    // A ray parallel to the plane z = 0 never meets it, and the division below would be by almost
    // zero.
    if (std::fabs(ray.direction().z) < 1e-6f)
        return camera->ScreenToWorldPoint(engine::Vector3(screenPosition.x, screenPosition.y, 0.0f));
    // Solves origin.z + t * direction.z = 0: an origin at z = -10 with direction.z = 1 gives t =
    // 10.
    const float t = -ray.origin().z / ray.direction().z;
    return ray.origin() + ray.direction() * t;
}

void DrawLine::NotifyInputPressed(int inputId, engine::Vector2 position, float) {
    // An id of -1 means that no finger is drawing, so a second finger is turned away until the
    // first one is released or the inputs are reset.
    if (m_inputID != -1 || !IsInputAllowed(position)) return;
    m_inputID = inputId;
    // Has to come before CreateLine, or the new line would be among the children that are
    // destroyed.
    if (m_EraseOnNewDraw) Clear();
    CreateLine(position);
}

void DrawLine::NotifyInputMoved(int inputId, engine::Vector2 position, engine::Vector2, float) {
    // The check for an empty list protects the back() call below when no line has been created
    // yet.
    if (inputId != m_inputID || !IsInputAllowed(position) || m_fingerPositions.empty()) return;
    const engine::Vector3 w = ScreenToWorld(position);
    // The distance runs from the last stored point, not from the last event, so slow movement adds
    // up: straight steps of 0.04 store a point on the third one, at 0.12.
    if (engine::Vector2::Distance(engine::Vector2(w.x, w.y), m_fingerPositions.back()) > kMinPointDistance)
        UpdateLine(w);
}

void DrawLine::NotifyInputReleased(int inputId, engine::Vector2, float) {
    if (inputId != m_inputID) return;
    // Only the id is given up here; the points of the finished line stay readable until the next
    // line starts.
    m_inputID = -1;
    if (m_EraseOnRelease) Clear();
}

void DrawLine::CreateLine(engine::Vector2 screenPosition) {
    if (!m_LinePrefab) {
        engine::Log::Error("[DrawLine] '" + name() + "' has no line template");
        return;
    }
    engine::GameObject* line =
        engine::Instantiate(m_LinePrefab.Get(), engine::Vector3(), engine::Quaternion::identity, transform());
    m_currentLine = engine::Handle<engine::GameObject>(line);
    m_LineRenderer = engine::Handle<engine::LineRenderer>(line->GetComponent<engine::LineRenderer>());
    m_edgeCollider = engine::Handle<engine::EdgeCollider2D>(line->GetComponent<engine::EdgeCollider2D>());
    m_fingerPositions.clear();
    engine::LineRenderer* renderer = m_LineRenderer.Get();
    if (renderer && m_Material) renderer->SetMaterial(m_Material.Get());
    const engine::Vector3 w = ScreenToWorld(screenPosition);
    // The start point is stored twice, so the renderer and the collider have two points from the
    // press on; the first accepted move adds a third.
    m_fingerPositions.emplace_back(w.x, w.y);
    m_fingerPositions.emplace_back(w.x, w.y);
    if (renderer) {
        renderer->SetPositionCount(2);
        renderer->SetPosition(0, engine::Vector3(w.x, w.y, 0.0f));
        renderer->SetPosition(1, engine::Vector3(w.x, w.y, 0.0f));
    }
    if (m_Use2DCollider && m_edgeCollider) m_edgeCollider->SetPoints(m_fingerPositions);
}

void DrawLine::UpdateLine(engine::Vector3 w) {
    m_fingerPositions.emplace_back(w.x, w.y);
    if (engine::LineRenderer* renderer = m_LineRenderer.Get()) {
        // The count has to grow first, so that the new last index exists when it is written.
        renderer->SetPositionCount(renderer->positionCount() + 1);
        renderer->SetPosition(renderer->positionCount() - 1, engine::Vector3(w.x, w.y, 0.0f));
    }
    // The collider is given the whole list each time, whereas the renderer above receives only the
    // new point.
    if (m_Use2DCollider && m_edgeCollider) m_edgeCollider->SetPoints(m_fingerPositions);
}

}  // namespace Corvane
