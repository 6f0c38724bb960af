/*
 * Supplies the reads and writes behind the colour channels for images, sprite renderers and
 * materials. A channel write reads the whole colour, swaps one component through With and hands
 * the result back to the target's setter.
 */
#include "Corvane/Templates/QuickPrototyping/QuickColor.h"

#include "Corvane/Modules/Core/ColorExtensions.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace Corvane::QuickKiln {

namespace detail {

using engine::Color;

// Returns a changed copy: channel 3 with 0.5 turns (0.2, 0.4, 0.6, 1) into (0.2, 0.4, 0.6, 0.5).
// An index other than 0, 1 or 2 means alpha.
Color ColorChannels::With(const Color& c, int channel, float value) {
    switch (channel) {
        case 0: return ColorExtensions::SetR(c, value);
        case 1: return ColorExtensions::SetG(c, value);
        case 2: return ColorExtensions::SetB(c, value);
        default: return ColorExtensions::SetA(c, value);
    }
}

Color ImageColorAccess::Read(Target image) { return image->color(); }
void ImageColorAccess::Write(Target image, Color c) { image->SetColor(c); }

Color SpriteRendererColorAccess::Read(Target renderer) { return renderer->color(); }
void SpriteRendererColorAccess::Write(Target renderer, Color c) { renderer->SetColor(c); }

Color MaterialColorAccess::Read(const Target& target) { return target.material->GetColor(target.property); }
void MaterialColorAccess::Write(const Target& target, Color c) { target.material->SetColor(target.property, c); }

}  // namespace detail

// Members are initialised in the order the class declares them, so m_ShaderProperty has its id
// before the four channels copy it.
QuickMaterialColor::QuickMaterialColor(engine::Material& material, std::string_view colorProperty)
    : m_Material(&material),
      m_ShaderProperty(engine::Shader::PropertyToID(colorProperty)),
      r({&material, m_ShaderProperty}),
      g({&material, m_ShaderProperty}),
      b({&material, m_ShaderProperty}),
      a({&material, m_ShaderProperty}) {}

}  // namespace Corvane::QuickKiln
