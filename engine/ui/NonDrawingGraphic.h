#pragma once
// Takes ray casts over its rect and draws nothing: an invisible hit area.
#include "engine/ui/Graphic.h"

namespace engine {

class NonDrawingGraphic : public Graphic {
protected:
    void OnPopulateMesh(VertexHelper&) override {}
};

}  // namespace engine
