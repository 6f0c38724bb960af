#pragma once
// The template's saved record: version, coins and the two switches, stored as XML (Save) with
// one element per field in this order. Save::Load makes the loaded (or fresh) record current.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/assets/FieldVisitor.h"

namespace Corvane::Templates::Core {

class BaseData {
public:
    std::string Version = "0.0.0";
    std::int32_t Coins = 0;
    bool FirstConnection = false;
    bool Haptics = true;
    bool Sounds = true;

    BaseData() = default;
    BaseData(const BaseData&) = default;
    BaseData& operator=(const BaseData&) = default;
    virtual ~BaseData() = default;

    virtual void VisitFields(engine::FieldVisitor& v) {
        v("Version", Version);
        v("Coins", Coins);
        v("FirstConnection", FirstConnection);
        v("Haptics", Haptics);
        v("Sounds", Sounds);
    }

    // The current record, or null before the first load.
    static BaseData* Instance() { return s_Instance.get(); }
    static const std::shared_ptr<BaseData>& SharedInstance() { return s_Instance; }
    static void SetInstance(std::shared_ptr<BaseData> record) { s_Instance = std::move(record); }

private:
    static inline std::shared_ptr<BaseData> s_Instance;
};

}  // namespace Corvane::Templates::Core
