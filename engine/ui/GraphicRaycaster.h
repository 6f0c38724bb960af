#pragma once
// Ray-cast settings of a root canvas. Every canvas takes ray casts; a root canvas whose
// GraphicRaycaster is present and disabled takes none. ignoreReversedGraphics skips graphics of
// camera and world canvases that face away from the camera.
#include "engine/ui/UIBehaviour.h"

namespace engine {

class FieldVisitor;

class GraphicRaycaster : public UIBehaviour {
public:
    bool ignoreReversedGraphics() const { return m_IgnoreReversedGraphics; }
    void SetIgnoreReversedGraphics(bool on) { m_IgnoreReversedGraphics = on; }
    void VisitFields(FieldVisitor& v);

    bool m_IgnoreReversedGraphics = true;
};

}  // namespace engine
