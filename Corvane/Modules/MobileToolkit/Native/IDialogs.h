#pragma once
// Native dialogs of the device. The forms with more buttons and the loader join with the
// native bridge.
#include <functional>
#include <string>

namespace Corvane {

class IDialogs {
public:
    virtual ~IDialogs() = default;
    // One button; the callback (may be empty) runs when it is pressed.
    virtual void ShowDialog(std::string title, std::string message, std::string button0Text,
                            std::function<void()> callback0) = 0;
    virtual void ShowRateDialog() = 0;
};

}  // namespace Corvane
