/*
 * Tags a piece of ground with its material, concrete unless content says otherwise, and pairs the
 * enum values with their names.
 */
#pragma once
// What a piece of ground is made of, for the footstep sounds.
#include <span>

#include "engine/assets/EnumNames.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/Component.h"

namespace Run {

enum class GroundType { Concrete = 0, Grass = 1, Wood = 2 };

// The unnamed parameter only selects the overload by type; its value is not read.
inline std::span<const engine::EnumName> EnumNames(GroundType) {
    // Static storage keeps the returned span valid after the call.
    static constexpr engine::EnumName names[] = {
        {"Concrete", GroundType::Concrete}, {"Grass", GroundType::Grass}, {"Wood", GroundType::Wood}};
    return names;
}

class Ground : public engine::Component {
public:
    GroundType m_GroundType = GroundType::Concrete;

    void VisitFields(engine::FieldVisitor& v) { v("m_GroundType", m_GroundType); }

    GroundType GetGroundType() const { return m_GroundType; }
};

}  // namespace Run
