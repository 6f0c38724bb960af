#pragma once
// Sets the scale factor of the root canvas on its object, once per frame before layout:
// - ConstantPixelSize: scaleFactor as set.
// - ScaleWithScreenSize: the screen against referenceResolution; MatchWidthOrHeight blends the
//   width and height ratios in log space by matchWidthOrHeight (0 width, 1 height); Expand takes
//   the smaller ratio (the whole reference area stays visible), Shrink the larger.
// - ConstantPhysicalSize: pixels per physical unit from Screen::dpi (fallbackScreenDPI when the
//   device reports none) against defaultSpriteDPI.
// World-space canvases get dynamicPixelsPerUnit instead.
#include <span>

#include "engine/assets/EnumNames.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Canvas;
class FieldVisitor;

class CanvasScaler : public UIBehaviour {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
    enum class Unit { Centimeters = 0, Millimeters = 1, Inches = 2, Points = 3, Picas = 4 };

    ScaleMode uiScaleMode() const { return m_UiScaleMode; }
    void SetUiScaleMode(ScaleMode mode) { m_UiScaleMode = mode; }
    float scaleFactor() const { return m_ScaleFactor; }
    void SetScaleFactor(float factor) { m_ScaleFactor = factor; }
    float referencePixelsPerUnit() const { return m_ReferencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float v) { m_ReferencePixelsPerUnit = v; }
    Vector2 referenceResolution() const { return m_ReferenceResolution; }
    void SetReferenceResolution(Vector2 v) { m_ReferenceResolution = v; }
    ScreenMatchMode screenMatchMode() const { return m_ScreenMatchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode) { m_ScreenMatchMode = mode; }
    float matchWidthOrHeight() const { return m_MatchWidthOrHeight; }
    void SetMatchWidthOrHeight(float v) { m_MatchWidthOrHeight = v; }
    Unit physicalUnit() const { return m_PhysicalUnit; }
    void SetPhysicalUnit(Unit u) { m_PhysicalUnit = u; }
    float fallbackScreenDPI() const { return m_FallbackScreenDPI; }
    void SetFallbackScreenDPI(float v) { m_FallbackScreenDPI = v; }
    float defaultSpriteDPI() const { return m_DefaultSpriteDPI; }
    void SetDefaultSpriteDPI(float v) { m_DefaultSpriteDPI = v; }
    float dynamicPixelsPerUnit() const { return m_DynamicPixelsPerUnit; }
    void SetDynamicPixelsPerUnit(float v) { m_DynamicPixelsPerUnit = v; }

    // The factor for a screen of that size (ScaleWithScreenSize and the others).
    float ComputeScaleFactor(Vector2 screenSize, float dpi) const;
    // Applies to the canvas on this object (the frame does this before layout).
    void Handle();

    void OnDisable() override;
    void VisitFields(FieldVisitor& v);

    ScaleMode m_UiScaleMode = ScaleMode::ConstantPixelSize;
    float m_ReferencePixelsPerUnit = 100.0f;
    float m_ScaleFactor = 1.0f;
    Vector2 m_ReferenceResolution{800.0f, 600.0f};
    ScreenMatchMode m_ScreenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_MatchWidthOrHeight = 0.0f;
    Unit m_PhysicalUnit = Unit::Points;
    float m_FallbackScreenDPI = 96.0f;
    float m_DefaultSpriteDPI = 96.0f;
    float m_DynamicPixelsPerUnit = 1.0f;

private:
    // The canvas found last (a copy's names the original's until it looks again).
    engine::Handle<Canvas> m_canvas;
    // The last blend of the width and height ratios (a power and two logarithms each frame
    // otherwise), with what it was made from; t < 0: none yet.
    struct Blend {
        double rx = 0.0, ry = 0.0, t = -1.0;
        float factor = 1.0f;
    };
    mutable Blend m_blend;
};

std::span<const EnumName> EnumNames(CanvasScaler::ScaleMode);
std::span<const EnumName> EnumNames(CanvasScaler::ScreenMatchMode);
std::span<const EnumName> EnumNames(CanvasScaler::Unit);

}  // namespace engine
