/*
 * Fits the camera on the same object so that its horizontal extent stays fixed, working from the
 * current aspect on each Refresh. The projection mode decides whether the size or the angle field
 * is used.
 */
#include "Corvane/Widgets/Camera/HorizontalFOVLock.h"

#include "Corvane/Modules/Extensions/CameraExtensions.h"
#include "engine/assets/FieldVisitor.h"

namespace Corvane {

float HorizontalFOVLock::VerticalFieldOfView(float horizontalFoV, float aspect) {
    return CameraExtensions::VerticalFOV(horizontalFoV, aspect);
}

void HorizontalFOVLock::Refresh() {
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (!camera) return;
    const float reference = m_ReferenceRatio.x / m_ReferenceRatio.y;
    const float screen = camera->aspect();
    // The default reference is 1080 / 1920 = 0.5625. With the flag on, a 0.75 screen is fitted as
    // 0.5625, giving an orthographic size of 10 / 0.5625, about 17.8, instead of 13.3.
    const float aspect = m_UseReferenceRatio && screen > reference ? reference : screen;
    if (camera->orthographic()) {
        CameraExtensions::SetHorizontalOrthographicSize(camera, m_HorizontalSize, aspect);
    } else {
        CameraExtensions::SetHorizontalFOV(camera, m_HorizontalFoV, aspect);
    }
}

void HorizontalFOVLock::SetHorizontalSize(float value) {
    m_HorizontalSize = value;
    Refresh();
}

void HorizontalFOVLock::VisitFields(engine::FieldVisitor& v) {
    v("m_HorizontalFoV", m_HorizontalFoV);
    v("m_HorizontalSize", m_HorizontalSize);
    v("m_UseReferenceRatio", m_UseReferenceRatio);
    v("m_ReferenceRatio", m_ReferenceRatio);
}

}  // namespace Corvane
