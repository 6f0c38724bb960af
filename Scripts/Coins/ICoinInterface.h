#pragma once
// What the chest-room coin flights need of the game's interface manager: its coin widget, and
// the label count towards the saved balance (UpdateCoinCount). CoinManager finds the one
// component in the scene that implements it.
class CoinAnimation_Spread;

class ICoinInterface {
public:
    virtual ~ICoinInterface() = default;
    virtual CoinAnimation_Spread* CoinAnimationSpread() const = 0;
    virtual void UpdateCoinCount() = 0;
};
