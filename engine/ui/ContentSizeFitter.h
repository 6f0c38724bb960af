#pragma once
// Sizes its own rect to the min or preferred size its layout elements report (a text's
// preferred size, a group's totals), per axis; the anchors stay.
#include <span>

#include "engine/assets/EnumNames.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class FieldVisitor;

class ContentSizeFitter : public UIBehaviour, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
    using RequiredComponents = RequireComponents<RectTransform>;

    FitMode horizontalFit() const { return m_HorizontalFit; }
    void SetHorizontalFit(FitMode mode);
    FitMode verticalFit() const { return m_VerticalFit; }
    void SetVerticalFit(FitMode mode);

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void OnRectTransformDimensionsChange() override { SetDirty(); }
    void VisitFields(FieldVisitor& v);

    FitMode m_HorizontalFit = FitMode::Unconstrained;
    FitMode m_VerticalFit = FitMode::Unconstrained;

private:
    void Fit(int axis);
    void SetDirty();
};

std::span<const EnumName> EnumNames(ContentSizeFitter::FitMode);

}  // namespace engine
