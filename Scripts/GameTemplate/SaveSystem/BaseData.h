#pragma once
// Base of the saved records: settings and coins. Fields are public and listed once in
// VisitFields, base fields first, which is also the order of the stored XML elements.
//
// The current record (Instance) is shared: the save system keeps it current and the game
// manager works on the same object. It is set by Save::Load (or SetInstance), not by the
// constructor, so temporary records (the reader's, tests') never become current.
#include <cstdint>
#include <memory>
#include <string>

#include "Scripts/GameTemplate/SaveSystem/RangeCheck.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/InvalidCastError.h"
#include "engine/core/TypeName.h"

namespace Hollowmere::GameTemplate::SaveSystem {

class BaseData {
public:
    std::string version = "0.0.0";
    std::int32_t coins = 0;
    bool firstConnection = false;
    bool vibrations = true;
    bool sounds = true;

    BaseData() = default;
    BaseData(const BaseData&) = default;
    BaseData& operator=(const BaseData&) = default;
    virtual ~BaseData() = default;

    virtual void VisitFields(engine::FieldVisitor& v) {
        v("version", version);
        v("coins", coins);
        v("firstConnection", firstConnection);
        v("vibrations", vibrations);
        v("sounds", sounds);
    }

    // After a record is read: every value the game cannot use is brought into range (a
    // negative balance to 0). Each record class checks its own fields after its base's.
    virtual void BringIntoRange(RangeCheck& check) { check.Clamp("coins", coins, 0, INT32_MAX); }

    // The current record; with none, throws std::logic_error "No class inherit from BaseData".
    static const std::shared_ptr<BaseData>& Instance();
    static void SetInstance(std::shared_ptr<BaseData> record) { s_Instance = std::move(record); }
    static bool HasInstance() { return s_Instance != nullptr; }

    // The current record as a T; null when there is none, InvalidCastError when it is no T.
    template <class T> static std::shared_ptr<T> GetInstance() {
        if (!s_Instance) return nullptr;
        std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(s_Instance);
        if (!typed)
            throw engine::InvalidCastError("The current record is a " + engine::Demangle(typeid(*s_Instance).name()) +
                                           ", not a " + engine::TypeNameOf<T>());
        return typed;
    }

private:
    static inline std::shared_ptr<BaseData> s_Instance;
};

}  // namespace Hollowmere::GameTemplate::SaveSystem
