#pragma once
// The facts of a built level, on its root object.
//
// Seam: the run's level info (the grass patches' sum, the trail camera) is a later change; so
// far it holds the highest blade value of the level as content or tests set it.
#include <cstdint>

#include "engine/assets/FieldVisitor.h"
#include "engine/scene/Component.h"

class LevelInfo : public engine::Component {
public:
    std::int32_t m_BladeValueMax = 0;

    std::int32_t BladeValueMax() const { return m_BladeValueMax; }

    void VisitFields(engine::FieldVisitor& v) { v("m_BladeValueMax", m_BladeValueMax); }
};
