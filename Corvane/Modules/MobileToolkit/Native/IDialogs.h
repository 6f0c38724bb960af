#pragma once
// Native dialogs of the device. The forms with three buttons and the loader join with the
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
    // Two buttons with a callback each (either may be empty); the one pressed runs.
    virtual void ShowDialog(std::string title, std::string message, std::string button0Text, std::function<void()> callback0,
                            std::string button1Text, std::function<void()> callback1) = 0;
    virtual void ShowRateDialog() = 0;
};

}  // namespace Corvane
