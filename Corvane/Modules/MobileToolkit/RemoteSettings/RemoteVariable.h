#pragma once
// A variable that the remote configuration may override, declared with its default in the
// analytics settings. Every value is kept as text and converted when read.
#include <cstdint>
#include <span>
#include <string>

#include "engine/assets/EnumNames.h"
#include "engine/assets/FieldVisitor.h"

namespace Corvane {

enum class RemoteVariableType : std::int32_t { String = 0, Int = 1, Float = 2, Double = 3, Bool = 4 };

inline std::span<const engine::EnumName> EnumNames(RemoteVariableType) {
    static constexpr engine::EnumName names[] = {{"String", RemoteVariableType::String},
                                                 {"Int", RemoteVariableType::Int},
                                                 {"Float", RemoteVariableType::Float},
                                                 {"Double", RemoteVariableType::Double},
                                                 {"Bool", RemoteVariableType::Bool}};
    return names;
}

struct RemoteVariable {
    std::string Key;
    std::string DefaultValue;
    RemoteVariableType VariableType = RemoteVariableType::String;

    // Written by the remote settings registry only.
    const std::string& CurrentValue() const { return m_currentValue; }
    void UpdateCurrentValue(std::string value) { m_currentValue = std::move(value); }

    void VisitFields(engine::FieldVisitor& v) {
        v("Key", Key);
        v("DefaultValue", DefaultValue);
        v("VariableType", VariableType);
    }

private:
    std::string m_currentValue;
};

}  // namespace Corvane
