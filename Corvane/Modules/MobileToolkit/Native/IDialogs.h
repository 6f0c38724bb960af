#pragma once
// Native dialogs of the device: one, two or three buttons, a loader, the store-rating dialog.
//
// A button's callback may be empty (the button only closes the dialog). The forms with an int
// callback hand it the index of the pressed button (0, 1, 2) instead.
#include <functional>
#include <string>

namespace Corvane {

using DialogAction = std::function<void()>;
using DialogIndexCallback = std::function<void(int)>;

class IDialogs {
public:
    virtual ~IDialogs() = default;
    virtual void ShowDialog(std::string title, std::string message, std::string button0Text,
                            DialogAction callback0) = 0;
    virtual void ShowDialog(std::string title, std::string message, std::string button0Text, DialogAction callback0,
                            std::string button1Text, DialogAction callback1) = 0;
    virtual void ShowDialog(std::string title, std::string message, std::string button0Text, std::string button1Text,
                            DialogIndexCallback callback) = 0;
    virtual void ShowDialog(std::string title, std::string message, std::string button0Text, DialogAction callback0,
                            std::string button1Text, DialogAction callback1, std::string button2Text,
                            DialogAction callback2) = 0;
    virtual void ShowDialog(std::string title, std::string message, std::string button0Text, std::string button1Text,
                            std::string button2Text, DialogIndexCallback callback) = 0;
    virtual void ShowLoaderDialog(std::string title, std::string message) = 0;
    virtual void HideLoaderDialog() = 0;
    virtual void ShowRateDialog() = 0;
};

}  // namespace Corvane
