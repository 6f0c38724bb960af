/*
 * Stretches and turns one image toward the finger and reports the drag direction as a unit vector,
 * however short the drag. A press stores the touch point in canvas units relative to the image's
 * anchor point, and each drag sets the image's height and turn. Tick, run by Update, then places
 * the image and passes its ratio to the material. After a release Tick shrinks the image instead
 * of placing it, until height equals width.
 */
#include "Corvane/Modules/ControlLibrary/Joysticks/StretchableJoystick.h"

#include "Corvane/Modules/ControlLibrary/Joysticks/JoystickLayout.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace Corvane {

int StretchableJoystick::RatioID() {
    // The static local looks the id up on the first call and keeps it for later ones.
    static const int id = engine::Shader::PropertyToID("_Ratio");
    return id;
}

int StretchableJoystick::UnstretchedAreaID() {
    static const int id = engine::Shader::PropertyToID("_UnstretchedArea");
    return id;
}

void StretchableJoystick::Awake() {
    JoystickLayout::EnsureHitArea(*gameObject());
    // m_Image must be set before OwnMaterial reads it; otherwise no material is found and
    // m_unstretchedRatio stays 0.
    if (engine::RectTransform* image = m_Joystick.Get()) m_Image = image->GetComponent<engine::Image>();
    if (engine::Material* material = OwnMaterial()) m_unstretchedRatio = material->GetFloat(UnstretchedAreaID());
    RefreshLayout();
}

void StretchableJoystick::Start() { RefreshLayout(); }

void StretchableJoystick::Update() { Tick(engine::Time::deltaTime()); }

void StretchableJoystick::RefreshLayout() {
    const auto* area = dynamic_cast<const engine::RectTransform*>(transform());
    const engine::RectTransform* image = m_Joystick.Get();
    if (area && image) m_anchor = JoystickLayout::AnchorInside(*area, *image);
}

engine::Vector2 StretchableJoystick::Scale() const { return JoystickLayout::CanvasScale(*transform()); }

engine::Material* StretchableJoystick::OwnMaterial() const {
    const engine::Image* image = m_Image.Get();
    if (!image) return nullptr;
    engine::Material* material = image->material();
    return material == image->defaultMaterial() ? nullptr : material;
}

float StretchableJoystick::Width() const {
    const engine::RectTransform* image = m_Joystick.Get();
    return image ? image->rect().width : 0.0f;
}

float StretchableJoystick::Height() const {
    const engine::RectTransform* image = m_Joystick.Get();
    return image ? image->rect().height : 0.0f;
}

void StretchableJoystick::SetHeight(float height) {
    if (engine::RectTransform* image = m_Joystick.Get())
        image->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
}

bool StretchableJoystick::IsImageShown() const {
    const engine::Image* image = m_Image.Get();
    return image && image->enabled();
}

void StretchableJoystick::SetImageShown(bool shown) {
    if (engine::Image* image = m_Image.Get()) image->SetEnabled(shown);
}

void StretchableJoystick::AnchorOnScreen(engine::Vector2 pixelPosition) {
    // Measured on each press, so a layout change since Start is picked up before the touch point
    // is stored.
    RefreshLayout();
    const engine::Vector2 scale = Scale();
    m_anchorPosition = pixelPosition / scale - m_anchor / scale;
    m_isDragging = true;
    SetImageShown(true);
}

void StretchableJoystick::StretchTo(engine::Vector2 pixelPosition) {
    const engine::Vector2 scale = Scale();
    const engine::Vector2 offset = pixelPosition / scale - m_anchor / scale - m_anchorPosition;
    // The width is the resting length: with width 100 and the finger 60 units away, the height
    // becomes 160.
    SetHeight(offset.magnitude() + Width());
    m_Direction = offset.normalized();
    // At the touch point there is no direction to turn to: the image keeps its last turn.
    if (m_Direction != engine::Vector2::zero) {
        // Looking along forward keeps the turn in the screen plane, while the image's up side
        // points along m_Direction.
        if (engine::RectTransform* image = m_Joystick.Get())
            image->SetLocalRotation(engine::Quaternion::LookRotation(
                engine::Vector3::forward, engine::Vector3(m_Direction.x, m_Direction.y, 0.0f)));
    }
}

void StretchableJoystick::Release() {
    m_isDragging = false;
    // Already square, the shrink below never runs, so nothing else would hide it.
    if (Height() == Width()) SetImageShown(false);
}

void StretchableJoystick::ForceHide() {
    m_isDragging = false;
    // Squared at once, so Tick finds nothing to shrink.
    SetHeight(Width());
    SetImageShown(false);
}

void StretchableJoystick::Tick(float deltaTime) {
    engine::RectTransform* image = m_Joystick.Get();
    if (!image) return;
    const float width = Width();
    const float height = Height();
    // Written before the shrink, so the material gets the height from the start of this frame. A
    // zero width gives 1 instead of a division by zero.
    if (engine::Material* material = OwnMaterial())
        material->SetFloat(RatioID(), width != 0.0f ? height / width : 1.0f);
    if (!m_isDragging && height != width) {
        // Closes a share of the remaining gap: from height 300 to width 100 with a frame of 0.02
        // s, the share is 0.2 and the result 260.
        const float shrunk = engine::Mathf::Lerp(height, width, deltaTime * kShrinkSpeed);
        SetHeight(shrunk);
        // Hiding does not end the shrink; later frames go on closing the gap with the image
        // disabled.
        if (shrunk - width <= kHideMargin) SetImageShown(false);
        return;
    }
    // Down, turned with the image, points away from the finger. For a drag to the right with width
    // 100 and ratio 0.3, the image is placed 30 units left of the touch point.
    const engine::Vector3 down = image->localRotation() * engine::Vector3::down;
    image->SetAnchoredPosition(m_anchorPosition + engine::Vector2(down.x, down.y) * (width * m_unstretchedRatio));
}

}  // namespace Corvane
