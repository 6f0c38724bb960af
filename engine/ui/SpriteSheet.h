#pragma once
// Named sprites cut from one texture: where inline text sprites (<sprite name=Coins>) come from.
// A content document of "$type": "SpriteSheet" makes one:
//
//   {"$type": "SpriteSheet", "m_Texture": {"$asset": "UI/Icons.png"}, "m_PixelsPerUnit": 100,
//    "m_Sprites": [{"m_Name": "Coins", "m_Rect": [0, 0, 64, 64], "m_Pivot": [0.5, 0.5],
//                   "m_Border": [0, 0, 0, 0]}]}
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {

class SpriteSheet : public Object {
public:
    SpriteSheet() = default;
    explicit SpriteSheet(Texture2D* texture) : m_texture(texture) {}

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    Texture2D* texture() const { return m_texture.Get(); }

    // Adds a sprite cut from the sheet's texture (rect in pixels, clipped to it); nullptr when the
    // sheet has no texture.
    Sprite* Add(std::string name, const Rect& rect, Vector2 pivot = Vector2(0.5f, 0.5f), float pixelsPerUnit = 100.0f,
                Vector4 border = Vector4());
    // By name (exact), or nullptr.
    Sprite* Find(std::string_view name) const;
    // By position in the sheet, or nullptr.
    Sprite* At(int index) const;
    int count() const { return static_cast<int>(m_sprites.size()); }

private:
    std::string m_name;
    Handle<Texture2D> m_texture;
    std::vector<std::unique_ptr<Sprite>> m_sprites;
};

}  // namespace engine
