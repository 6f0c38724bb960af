/*
 * Turns the scaler's settings and the current screen into a scale factor and a reference
 * pixels-per-unit value for the canvas on the same object. Handle finds the canvas, skips it
 * unless it is a root canvas, and pushes both values. ComputeScaleFactor does the arithmetic from
 * the size and dpi it is given, remembering only its last blend. The setters just store, so a new
 * setting takes effect at the next Handle.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/assets/FieldVisitor.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

std::span<const EnumName> EnumNames(CanvasScaler::ScaleMode) {
    using S = CanvasScaler::ScaleMode;
    static constexpr EnumName names[] = {{"ConstantPixelSize", S::ConstantPixelSize},
                                         {"ScaleWithScreenSize", S::ScaleWithScreenSize},
                                         {"ConstantPhysicalSize", S::ConstantPhysicalSize}};
    return names;
}
std::span<const EnumName> EnumNames(CanvasScaler::ScreenMatchMode) {
    using S = CanvasScaler::ScreenMatchMode;
    static constexpr EnumName names[] = {
        {"MatchWidthOrHeight", S::MatchWidthOrHeight}, {"Expand", S::Expand}, {"Shrink", S::Shrink}};
    return names;
}
std::span<const EnumName> EnumNames(CanvasScaler::Unit) {
    using U = CanvasScaler::Unit;
    static constexpr EnumName names[] = {{"Centimeters", U::Centimeters},
                                         {"Millimeters", U::Millimeters},
                                         {"Inches", U::Inches},
                                         {"Points", U::Points},
                                         {"Picas", U::Picas}};
    return names;
}

float CanvasScaler::ComputeScaleFactor(Vector2 screen, float dpi) const {
    switch (m_UiScaleMode) {
        case ScaleMode::ConstantPixelSize: return m_ScaleFactor;
        case ScaleMode::ScaleWithScreenSize: {
            // A size of zero or less would divide by zero or have no logarithm, so the factor
            // falls back to 1.
            if (m_ReferenceResolution.x <= 0.0f || m_ReferenceResolution.y <= 0.0f || screen.x <= 0.0f ||
                screen.y <= 0.0f)
                return 1.0f;
            const double rx = static_cast<double>(screen.x) / static_cast<double>(m_ReferenceResolution.x);
            const double ry = static_cast<double>(screen.y) / static_cast<double>(m_ReferenceResolution.y);
            switch (m_ScreenMatchMode) {
                case ScreenMatchMode::MatchWidthOrHeight: {
                    const double t = static_cast<double>(Mathf::Clamp01(m_MatchWidthOrHeight));
                    // Exact comparison is enough, because unchanged inputs produce the same
                    // doubles. The initial t of -1 can't come out of Clamp01, so the first call
                    // always computes.
                    if (rx == m_blend.rx && ry == m_blend.ry && t == m_blend.t) return m_blend.factor;
                    const double lw = std::log2(rx), lh = std::log2(ry);
                    // Blending exponents makes opposite ratios cancel: 2 and 0.5 at t = 0.5 give
                    // 1, where a plain average gives 1.25. For a 1600x600 screen against 800x600,
                    // rx = 2 and ry = 1, so t = 0.5 gives 2^0.5, about 1.41.
                    m_blend = Blend{rx, ry, t, static_cast<float>(std::pow(2.0, lw + (lh - lw) * t))};
                    return m_blend.factor;
                }
                case ScreenMatchMode::Expand: return static_cast<float>(rx < ry ? rx : ry);
                case ScreenMatchMode::Shrink: return static_cast<float>(rx > ry ? rx : ry);
            }
            return 1.0f;
        }
        case ScaleMode::ConstantPhysicalSize: {
            const float screenDpi = dpi > 0.0f ? dpi : m_FallbackScreenDPI;
            float perInch = 1.0f;
            switch (m_PhysicalUnit) {
                case Unit::Centimeters: perInch = 2.54f; break;
                case Unit::Millimeters: perInch = 25.4f; break;
                case Unit::Inches: perInch = 1.0f; break;
                case Unit::Points: perInch = 72.0f; break;
                case Unit::Picas: perInch = 6.0f; break;
            }
            // Pixels per inch over units per inch leaves pixels per unit: 96 dpi in Points is 96 /
            // 72, about 1.33.
            return screenDpi / perInch;
        }
    }
    return 1.0f;
}

void CanvasScaler::Handle() {
    Canvas* canvas = m_canvas.Get();
    // The owner check catches a handle that still names another object's canvas, as in a copied
    // scaler, and looks again.
    if (!canvas || canvas->gameObject() != gameObject()) {
        canvas = GetComponent<Canvas>();
        m_canvas = canvas;
    }
    if (!canvas || !canvas->isRootCanvas()) return;
    float ppu = m_ReferencePixelsPerUnit;
    if (m_UiScaleMode == ScaleMode::ConstantPhysicalSize && m_DefaultSpriteDPI > 0.0f) {
        // Sprites keep their size in physical units: one unit of the chosen kind per sprite inch.
        const float perInch = ComputeScaleFactor(Vector2::one, 1.0f);  // 1 / (units per inch)
        // With Points and the default settings perInch is 1/72, so this is 100 * 72 / 96 = 75.
        ppu = m_ReferencePixelsPerUnit / perInch / m_DefaultSpriteDPI;
    }
    canvas->SetReferencePixelsPerUnit(ppu);
    // World-space canvases leave here with the pixels-per-unit value already set; only the
    // screen-based factor is skipped.
    if (canvas->renderMode() == RenderMode::WorldSpace) {
        canvas->SetScaleFactor(m_DynamicPixelsPerUnit);
        return;
    }
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    canvas->SetScaleFactor(ComputeScaleFactor(screen, Screen::dpi()));
}

void CanvasScaler::OnDisable() {
    // Looks the canvas up afresh instead of using m_canvas, which may be unset or name another
    // object's canvas. The reference pixels per unit stay as last set.
    if (Canvas* canvas = GetComponent<Canvas>()) canvas->SetScaleFactor(1.0f);
}

void CanvasScaler::VisitFields(FieldVisitor& v) {
    v("m_UiScaleMode", m_UiScaleMode);
    v("m_ReferencePixelsPerUnit", m_ReferencePixelsPerUnit);
    v("m_ScaleFactor", m_ScaleFactor);
    v("m_ReferenceResolution", m_ReferenceResolution);
    v("m_ScreenMatchMode", m_ScreenMatchMode);
    v("m_MatchWidthOrHeight", m_MatchWidthOrHeight);
    v("m_PhysicalUnit", m_PhysicalUnit);
    v("m_FallbackScreenDPI", m_FallbackScreenDPI);
    v("m_DefaultSpriteDPI", m_DefaultSpriteDPI);
    v("m_DynamicPixelsPerUnit", m_DynamicPixelsPerUnit);
}

}  // namespace engine
