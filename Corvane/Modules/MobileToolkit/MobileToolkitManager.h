#pragma once
// The toolkit's start-up manager, kept across scene loads.
//
// Seam: the start-up sequence (native bridge, consent, ads, analytics, the loading bar) is a
// later change. So far the manager only holds the project type that the privacy panels read.
#include "Corvane/Modules/Core/SingletonComponent.h"
#include "Corvane/Modules/MobileToolkit/ProjectType.h"
#include "engine/assets/FieldVisitor.h"

namespace Corvane {

class MobileToolkitManager : public SingletonComponent<MobileToolkitManager> {
public:
    ProjectType m_ProjectType = ProjectType::Production;

    Corvane::ProjectType GetProjectType() const { return m_ProjectType; }
    void SetProjectType(Corvane::ProjectType type) { m_ProjectType = type; }

    void VisitFields(engine::FieldVisitor& v) { v("m_ProjectType", m_ProjectType); }
};

}  // namespace Corvane
