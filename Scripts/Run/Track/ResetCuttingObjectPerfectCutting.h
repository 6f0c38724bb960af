#pragma once
// A gate that restarts the tool's perfect-cut streak.
#include "Scripts/Run/Cutting/CuttingObjectBehaviour.h"
#include "Scripts/Run/Track/DetectionBehaviour.h"

namespace Run {

class ResetCuttingObjectPerfectCutting : public DetectionBehaviour {
public:
    void VisitFields(engine::FieldVisitor& v) { DetectionBehaviour::VisitFields(v); }

    void CuttingObjectDetection(CuttingObjectBehaviour& tool) override { tool.ResetPerfectCuttingDelay(); }
};

}  // namespace Run
