#pragma once
// A saved record with a level index (counted from 0; the screens show level + 1).
#include <cstdint>

#include "Scripts/GameTemplate/SaveSystem/BaseData.h"

namespace Hollowmere::GameTemplate {

class LevelBasedData : public SaveSystem::BaseData {
public:
    std::int32_t level = 0;

    void VisitFields(engine::FieldVisitor& v) override {
        BaseData::VisitFields(v);
        v("level", level);
    }
};

}  // namespace Hollowmere::GameTemplate
