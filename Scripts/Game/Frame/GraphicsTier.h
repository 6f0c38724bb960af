#pragma once
// The engine's graphics tier, as the game manager reads it at creation.
//
// Seam: the render module has no tiers; until one is exposed the active tier is the constant
// of a capable desktop device. Nothing in the game reads it beyond keeping it.
namespace Rendering {

enum class GraphicsTier { Tier1 = 0, Tier2 = 1, Tier3 = 2 };

inline GraphicsTier ActiveGraphicsTier() { return GraphicsTier::Tier3; }

}  // namespace Rendering
