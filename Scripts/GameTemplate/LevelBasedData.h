#pragma once
// A saved record with a level index (counted from 0; the screens show level + 1).
#include <cstdint>

#include "Scripts/GameTemplate/SaveSystem/BaseData.h"

namespace Hollowmere::GameTemplate {

class LevelBasedData : public SaveSystem::BaseData {
public:
    // The last index a level can have: the screens and the level builder count level + 1.
    static constexpr std::int32_t kMaxLevel = INT32_MAX - 1;

    std::int32_t level = 0;

    void BringIntoRange(SaveSystem::RangeCheck& check) override {
        BaseData::BringIntoRange(check);
        check.Clamp("level", level, 0, kMaxLevel);
    }

    void VisitFields(engine::FieldVisitor& v) override {
        BaseData::VisitFields(v);
        v("level", level);
    }
};

}  // namespace Hollowmere::GameTemplate
