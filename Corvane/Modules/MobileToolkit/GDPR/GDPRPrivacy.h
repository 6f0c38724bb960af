#pragma once
// The privacy panel, where the player manages or erases the data the services keep.
//
// Seam: the panel and its consent flow are a later change. Until then opening it only records
// the project type it was asked for.
#include <vector>

#include "Corvane/Modules/MobileToolkit/ProjectType.h"
#include "engine/core/Journal.h"

namespace Corvane {

class GDPRPrivacy {
public:
    static void InstantiatePanel(ProjectType projectType) { engine::Journal(RecordedPanels(), projectType); }

    // The panels asked for, in order (tests clear it).
    static std::vector<ProjectType>& RecordedPanels() {
        static std::vector<ProjectType> panels;
        return panels;
    }
};

}  // namespace Corvane
