#pragma once
// Base of every texture: size, sampling state and a revision that tells the device when its
// copy is out of date.
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/render/TextureFormat.h"

namespace engine {

class Texture : public Object {
public:
    enum class Kind { Texture2D, RenderTexture };

    Kind kind() const { return m_kind; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    Vector2 texelSize() const {
        return {m_width > 0 ? 1.0f / static_cast<float>(m_width) : 0.0f,
                m_height > 0 ? 1.0f / static_cast<float>(m_height) : 0.0f};
    }
    // The format of the CPU copy (and of the device copy, halves aside).
    virtual TextureFormat pixelFormat() const = 0;

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    FilterMode filterMode() const { return m_filterMode; }
    void SetFilterMode(FilterMode mode);
    TextureWrapMode wrapMode() const { return m_wrapMode; }
    void SetWrapMode(TextureWrapMode mode);

    // Moves on whenever the device copy must be rebuilt (Apply, resize, sampling state).
    std::uint64_t revision() const { return m_revision; }

protected:
    Texture(Kind kind, int width, int height) : m_kind(kind), m_width(width), m_height(height) {}
    void SetSize(int width, int height) {
        m_width = width;
        m_height = height;
        Touch();
    }
    void Touch() { ++m_revision; }

private:
    Kind m_kind;
    int m_width;
    int m_height;
    std::string m_name;
    FilterMode m_filterMode = FilterMode::Bilinear;
    TextureWrapMode m_wrapMode = TextureWrapMode::Repeat;
    std::uint64_t m_revision = 1;
};

}  // namespace engine
