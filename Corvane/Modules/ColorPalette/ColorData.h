#pragma once
// A palette colour: its display name and its value; and the dictionary from colour id to it.
#include <string>

#include "Corvane/Modules/SerializableDictionaries/SerializableDictionary.h"
#include "engine/math/Color.h"

namespace engine {
class FieldVisitor;
}

namespace Corvane {

struct ColorData {
    std::string m_Name;
    engine::Color m_Color = engine::Color::white;

    ColorData() = default;
    ColorData(std::string name, engine::Color color) : m_Name(std::move(name)), m_Color(color) {}
    void VisitFields(engine::FieldVisitor& v);
    friend bool operator==(const ColorData&, const ColorData&) = default;
};

class StringColorDataDictionary : public V1::SerializableDictionary<std::string, ColorData> {};

}  // namespace Corvane
