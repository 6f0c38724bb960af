/*
 * Cuts sprites from one texture, owns them in the order they were added, and hands out raw
 * pointers by name or position.
 */
#include "engine/ui/SpriteSheet.h"

#include "engine/render/Texture2D.h"

namespace engine {

Sprite* SpriteSheet::Add(std::string name, const Rect& rect, Vector2 pivot, float pixelsPerUnit, Vector4 border) {
    Texture2D* texture = m_texture.Get();
    if (!texture) return nullptr;
    std::unique_ptr<Sprite> sprite = Sprite::Create(texture, rect, pivot, pixelsPerUnit, border);
    if (!sprite) return nullptr;
    sprite->SetName(std::move(name));
    // The vector holds pointers, so sprites returned earlier stay valid when it grows.
    m_sprites.push_back(std::move(sprite));
    return m_sprites.back().get();
}

Sprite* SpriteSheet::Find(std::string_view name) const {
    // With duplicate names, the one added first wins.
    for (const auto& s : m_sprites)
        if (s->name() == name) return s.get();
    return nullptr;
}

Sprite* SpriteSheet::At(int index) const {
    if (index < 0 || index >= static_cast<int>(m_sprites.size())) return nullptr;
    return m_sprites[static_cast<std::size_t>(index)].get();
}

}  // namespace engine
