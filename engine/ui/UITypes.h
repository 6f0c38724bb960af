#pragma once
// Makes the UI module known to content, once at start-up (after RegisterRenderTypes): its
// component types by name ("Engine.Canvas", "Engine.Image", "Engine.Button", ...; short names
// work when unique; RectTransform goes under an object's "transform": {"type": "RectTransform",
// "m_AnchorMin": [0, 1], ...}) with their m_ field lists, and its asset kinds:
//   - Font from .ttf and .otf files (a "<name>-Bold" file beside it is its bold face);
//   - JSON documents of "$type" "Sprite":
//       {"$type": "Sprite", "m_Texture": {"$asset": "UI/Button.png"}, "m_Rect": [0, 0, 64, 64],
//        "m_Pivot": [0.5, 0.5], "m_PixelsPerUnit": 100, "m_Border": [8, 8, 8, 8]}
//     (no m_Rect: the whole texture; m_Border left, bottom, right, top in pixels);
//   - JSON documents of "$type" "SpriteSheet" (see SpriteSheet.h), for inline text sprites.
// Calling it again changes nothing.
namespace engine {

void RegisterUITypes();

}  // namespace engine
