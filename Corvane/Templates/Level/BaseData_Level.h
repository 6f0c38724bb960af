#pragma once
// The level template's record: the template's fields, then the 0-based index of the level to
// play (the screens show it + 1).
#include <cstdint>

#include "Corvane/Templates/Core/BaseData.h"

namespace Corvane::Templates::Level {

class BaseData_Level : public Core::BaseData {
public:
    std::int32_t Level = 0;

    void VisitFields(engine::FieldVisitor& v) override {
        BaseData::VisitFields(v);
        v("Level", Level);
    }

    static BaseData_Level* Instance() { return dynamic_cast<BaseData_Level*>(BaseData::Instance()); }
};

}  // namespace Corvane::Templates::Level
