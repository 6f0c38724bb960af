#pragma once
// Colour text as content and rich text write it.
//
// TryParseHtmlString accepts "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hex digits in either case;
// a missing alpha is opaque) and the colour names aqua, black, blue, brown, cyan, darkblue,
// fuchsia, green, grey, lightblue, lime, magenta, maroon, navy, olive, orange, purple, red,
// silver, teal, white, yellow (any case). On failure it returns false and leaves color as it was.
// ToHtmlString* give upper-case hex without '#', from the byte form of the colour.
#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace engine {

class ColorUtility {
public:
    static bool TryParseHtmlString(std::string_view text, Color& color);
    static bool TryParseHtmlString(std::string_view text, Color32& color);
    static std::string ToHtmlStringRGB(Color color);
    static std::string ToHtmlStringRGBA(Color color);
};

}  // namespace engine
