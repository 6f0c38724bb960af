/*
 * Lets a caller change one component of a colour on an image, sprite renderer or material as if it
 * were a plain float. Each wrapper holds four channels on the same target, and an access struct
 * tells the channel how to read and write that kind of target. No colour is cached, so a read
 * gives the target's present value. The wrappers hold plain pointers and own nothing, so the
 * target must outlive them.
 */
#pragma once
// Wrappers over one colour whose channels read and write one at a time:
//   QuickKiln::color(image).a = 0.5f;   // r, g and b stay as they were
// The material wrapper turns its property name into the engine's property id once, when made.
#include <string_view>

#include "Corvane/Templates/QuickPrototyping/QuickChannel.h"
#include "engine/math/Color.h"

namespace engine {
class Image;
class SpriteRenderer;
class Material;
}  // namespace engine

namespace Corvane::QuickKiln {

namespace detail {

// Shared by the access structs; Get and With must agree on the order 0 red, 1 green, 2 blue, 3
// alpha.
struct ColorChannels {
    static float Get(const engine::Color& c, int channel) { return c[channel]; }
    static engine::Color With(const engine::Color& c, int channel, float value);
};

struct ImageColorAccess : ColorChannels {
    using Target = engine::Image*;
    static engine::Color Read(Target image);
    static void Write(Target image, engine::Color c);
};
struct SpriteRendererColorAccess : ColorChannels {
    using Target = engine::SpriteRenderer*;
    static engine::Color Read(Target renderer);
    static void Write(Target renderer, engine::Color c);
};
// A channel stores a single target value, so the material and the property id travel together in
// this pair.
struct MaterialColorTarget {
    engine::Material* material = nullptr;
    int property = 0;
};
struct MaterialColorAccess : ColorChannels {
    using Target = MaterialColorTarget;
    static engine::Color Read(const Target& target);
    static void Write(const Target& target, engine::Color c);
};

}  // namespace detail

class QuickImageColor {
public:
    explicit QuickImageColor(engine::Image& image) : m_Image(&image), r(&image), g(&image), b(&image), a(&image) {}
    // A copy refers to the same image, so writes through either one show in both.
    QuickImageColor(const QuickImageColor&) = default;
    // Assigning channels writes colour values and does not change their target. A memberwise
    // assignment would therefore recolour this image and then leave m_Image pointing at the other
    // one.
    QuickImageColor& operator=(const QuickImageColor&) = delete;

    engine::Image* m_Image;
    detail::Channel<detail::ImageColorAccess, 0> r;
    detail::Channel<detail::ImageColorAccess, 1> g;
    detail::Channel<detail::ImageColorAccess, 2> b;
    detail::Channel<detail::ImageColorAccess, 3> a;
};

class QuickSpriteRendererColor {
public:
    explicit QuickSpriteRendererColor(engine::SpriteRenderer& renderer)
        : m_SpriteRenderer(&renderer), r(&renderer), g(&renderer), b(&renderer), a(&renderer) {}
    QuickSpriteRendererColor(const QuickSpriteRendererColor&) = default;
    // Deleted for the same reason as in QuickImageColor: the channels would keep the old renderer
    // while the pointer moved on.
    QuickSpriteRendererColor& operator=(const QuickSpriteRendererColor&) = delete;

    engine::SpriteRenderer* m_SpriteRenderer;
    detail::Channel<detail::SpriteRendererColorAccess, 0> r;
    detail::Channel<detail::SpriteRendererColorAccess, 1> g;
    detail::Channel<detail::SpriteRendererColorAccess, 2> b;
    detail::Channel<detail::SpriteRendererColorAccess, 3> a;
};

class QuickMaterialColor {
public:
    // The name is needed only during construction, so the string behind the view may go away
    // afterwards.
    QuickMaterialColor(engine::Material& material, std::string_view colorProperty);
    QuickMaterialColor(const QuickMaterialColor&) = default;
    QuickMaterialColor& operator=(const QuickMaterialColor&) = delete;

    engine::Material* m_Material;
    // Must stay declared above the channels, which are built from it.
    int m_ShaderProperty;
    detail::Channel<detail::MaterialColorAccess, 0> r;
    detail::Channel<detail::MaterialColorAccess, 1> g;
    detail::Channel<detail::MaterialColorAccess, 2> b;
    detail::Channel<detail::MaterialColorAccess, 3> a;
};

}  // namespace Corvane::QuickKiln
