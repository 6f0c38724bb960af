#pragma once
// The sample in-game screen; its back button returns to the menu.
#include "Corvane/Templates/Core/BaseCanvas.h"

namespace Corvane::Templates::Core::Snippets {

class CanvasInGame : public BaseCanvas {
public:
    void BackToMenu();
};

}  // namespace Corvane::Templates::Core::Snippets
