#pragma once
// Prototype code in one statement: the entry points return a wrapper bound to the target whose
// x / y / z (or r / g / b / a) read and write one component of the target's value.
//
//   QuickKiln::localPosition(component).y = 2;
//   QuickKiln::rotation(component).y = 90;          // rebuilt from the read x and z angles
//   QuickKiln::color(material, "_Color").a = 0.5f;
//
// The wrappers hold their target (never a copy of its value) and keep no state of their own;
// anchoredPosition on a component whose transform is no UI rectangle throws
// engine::InvalidCastError.
#include <string_view>

#include "Corvane/Templates/QuickPrototyping/QuickColor.h"
#include "Corvane/Templates/QuickPrototyping/QuickTransform.h"

namespace engine {
class Component;
}

namespace Corvane::QuickKiln {

QuickTransformLocalPosition localPosition(const engine::Component& component);
QuickTransformPosition position(const engine::Component& component);
QuickTransformLocalRotation localRotation(const engine::Component& component);
QuickTransformRotation rotation(const engine::Component& component);
QuickTransformAnchoredPosition anchoredPosition(const engine::Component& component);
QuickTransformLocalScale localScale(const engine::Component& component);
QuickImageColor color(engine::Image& image);
QuickSpriteRendererColor color(engine::SpriteRenderer& renderer);
QuickMaterialColor color(engine::Material& material, std::string_view colorProperty);

}  // namespace Corvane::QuickKiln
