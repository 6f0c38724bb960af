#pragma once
// How the math value types appear as fields. Vectors, quaternions, colours and rects are
// tuples of named components (JSON {"x": 1, "y": 2} or [1, 2]; records <x>1</x><y>2</y>);
// bounds, Color32, curves and gradients are nested records.
#include <array>
#include <span>
#include <string_view>

#include "engine/assets/EnumNames.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

class FieldVisitor;

template <class T> struct TupleTraits;

#define ENGINE_ASSETS_TUPLE(Type, IsInt, ...)                                                                        \
    template <> struct TupleTraits<Type> {                                                                           \
        static constexpr std::string_view name = #Type;                                                              \
        static constexpr bool isInt = IsInt;                                                                         \
        static constexpr std::array<std::string_view, std::initializer_list<const char*>{__VA_ARGS__}.size()> names{ \
            __VA_ARGS__};                                                                                            \
        static constexpr std::size_t count = names.size();                                                           \
    };

ENGINE_ASSETS_TUPLE(Vector2, false, "x", "y")
ENGINE_ASSETS_TUPLE(Vector3, false, "x", "y", "z")
ENGINE_ASSETS_TUPLE(Vector4, false, "x", "y", "z", "w")
ENGINE_ASSETS_TUPLE(Quaternion, false, "x", "y", "z", "w")
ENGINE_ASSETS_TUPLE(Color, false, "r", "g", "b", "a")
ENGINE_ASSETS_TUPLE(Rect, false, "x", "y", "width", "height")
ENGINE_ASSETS_TUPLE(Vector2Int, true, "x", "y")
ENGINE_ASSETS_TUPLE(Vector3Int, true, "x", "y", "z")
ENGINE_ASSETS_TUPLE(RectInt, true, "x", "y", "width", "height")
#undef ENGINE_ASSETS_TUPLE

void VisitFields(FieldVisitor& v, Bounds& b);
void VisitFields(FieldVisitor& v, Color32& c);
void VisitFields(FieldVisitor& v, Keyframe& k);
void VisitFields(FieldVisitor& v, GradientColorKey& k);
void VisitFields(FieldVisitor& v, GradientAlphaKey& k);
// Curves and gradients go through their setters, so their invariants hold after a load.
void VisitFields(FieldVisitor& v, AnimationCurve& curve);
void VisitFields(FieldVisitor& v, Gradient& gradient);

std::span<const EnumName> EnumNames(WrapMode);
std::span<const EnumName> EnumNames(WeightedMode);
std::span<const EnumName> EnumNames(GradientMode);

}  // namespace engine
