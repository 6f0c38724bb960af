/*
 * Binds a target to a small wrapper so that one axis or colour channel can be read or assigned in
 * a single expression. The functions for transforms fetch the component's transform and hand it on
 * by reference, while the colour overloads pick their wrapper from the type of the target. Nothing
 * is read or written here: that happens later, through the wrapper's own members, so the target
 * has to outlive the wrapper.
 */
#include "Corvane/Templates/QuickPrototyping/QuickKiln.h"

#include <string>

#include "engine/assets/InvalidCastError.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Corvane::QuickKiln {

QuickTransformLocalPosition localPosition(const engine::Component& component) {
    return QuickTransformLocalPosition(*component.transform());
}

QuickTransformPosition position(const engine::Component& component) {
    return QuickTransformPosition(*component.transform());
}

QuickTransformLocalRotation localRotation(const engine::Component& component) {
    return QuickTransformLocalRotation(*component.transform());
}

QuickTransformRotation rotation(const engine::Component& component) {
    return QuickTransformRotation(*component.transform());
}

QuickTransformAnchoredPosition anchoredPosition(const engine::Component& component) {
    // The checked cast yields null when the transform is of another type, and the throw turns that
    // into an error naming the object before the pointer is used.
    auto* rect = dynamic_cast<engine::RectTransform*>(component.transform());
    if (!rect)
        throw engine::InvalidCastError("QuickKiln::anchoredPosition: the transform of '" + component.name() +
                                       "' is no RectTransform");
    return QuickTransformAnchoredPosition(*rect);
}

QuickTransformLocalScale localScale(const engine::Component& component) {
    return QuickTransformLocalScale(*component.transform());
}

QuickImageColor color(engine::Image& image) { return QuickImageColor(image); }

QuickSpriteRendererColor color(engine::SpriteRenderer& renderer) { return QuickSpriteRendererColor(renderer); }

QuickMaterialColor color(engine::Material& material, std::string_view colorProperty) {
    return QuickMaterialColor(material, colorProperty);
}

}  // namespace Corvane::QuickKiln
