#pragma once
// Native dialogs of the device. Only the store-rating dialog is declared so far; the other
// dialogs join with the native bridge.
namespace Corvane {

class IDialogs {
public:
    virtual ~IDialogs() = default;
    virtual void ShowRateDialog() = 0;
};

}  // namespace Corvane
