#pragma once
// The coin counter of the main interface as the screens see it.
class ICoinAnimation {
public:
    virtual ~ICoinAnimation() = default;
    // Bursts coin sprites to the counter and adds amountToEarn to the balance at once.
    virtual void Play(int amountToEarn) = 0;
    // After a delay, counts the label to value.
    virtual void IncreaseCoinCount(int value) = 0;
    // Shows amount at once.
    virtual void SetCoinText(double amount) = 0;
};
