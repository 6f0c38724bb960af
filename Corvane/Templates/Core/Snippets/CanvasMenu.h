#pragma once
// The sample menu screen; its play button starts the game.
#include "Corvane/Templates/Core/BaseCanvas.h"

namespace Corvane::Templates::Core::Snippets {

class CanvasMenu : public BaseCanvas {
public:
    void Play();
};

}  // namespace Corvane::Templates::Core::Snippets
