#pragma once
// The win and lose screens: their sequences wait for every tween component below them that
// does not loop forever (collected when the screen is created, inactive ones included); the
// input lock holds meanwhile. NEXT (win) and RETRY (lose) ask for an interstitial, then go back
// to the menu, which places the next level after a win and the same one after a loss.
#include <vector>

#include "Corvane/Modules/Swoop/Swooper.h"
#include "Corvane/Templates/Core/BaseCanvas.h"

namespace Corvane::Templates::Level::Snippets {

class CanvasEndLevel : public Core::BaseCanvas {
public:
    void Awake() override;

    const std::vector<engine::Handle<Swooper>>& Tweeners() const { return m_tweeners; }

protected:
    engine::Routine _Show() override;
    engine::Routine _Hide() override;
    static void RequestAdThenMenu();

private:
    std::vector<engine::Handle<Swooper>> m_tweeners;
};

class CanvasWin : public CanvasEndLevel {
public:
    void NextButton() { RequestAdThenMenu(); }
};

class CanvasLose : public CanvasEndLevel {
public:
    void ButtonRetry() { RequestAdThenMenu(); }
};

}  // namespace Corvane::Templates::Level::Snippets
