#include "Corvane/Widgets/Camera/HorizontalFOVLock.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/math/Mathf.h"

namespace Corvane {

using engine::Mathf;

float HorizontalFOVLock::VerticalFieldOfView(float horizontalFoV, float aspect) {
    return 2.0f * Mathf::Atan(Mathf::Tan(horizontalFoV * Mathf::Deg2Rad / 2.0f) / aspect) * Mathf::Rad2Deg;
}

void HorizontalFOVLock::Refresh() {
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (!camera) return;
    const float reference = m_ReferenceRatio.x / m_ReferenceRatio.y;
    const float screen = camera->aspect();
    const float aspect = m_UseReferenceRatio && screen > reference ? reference : screen;
    if (camera->orthographic()) {
        camera->SetOrthographicSize(m_HorizontalSize / aspect);
    } else {
        camera->SetFieldOfView(VerticalFieldOfView(m_HorizontalFoV, aspect));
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
