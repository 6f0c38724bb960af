#pragma once
// The plug-in's native dialogs. The plug-in answers later with the message DialogCallback to the
// backend's object, carrying the pressed button's index in decimal; the callbacks of the latest
// dialog stay recorded until the next dialog replaces them.
#include <string>

#include "Corvane/Modules/MobileToolkit/Native/Android/ANFeature.h"
#include "Corvane/Modules/MobileToolkit/Native/IDialogs.h"

namespace Corvane::Android {

class Dialogs final : public ANFeature, public IDialogs {
public:
    std::string_view m_FeatureName() const override { return "Dialogs"; }

    void ShowDialog(std::string title, std::string message, std::string button0Text, DialogAction callback0) override;
    void ShowDialog(std::string title, std::string message, std::string button0Text, DialogAction callback0,
                    std::string button1Text, DialogAction callback1) override;
    void ShowDialog(std::string title, std::string message, std::string button0Text, std::string button1Text,
                    DialogIndexCallback callback) override;
    void ShowDialog(std::string title, std::string message, std::string button0Text, DialogAction callback0,
                    std::string button1Text, DialogAction callback1, std::string button2Text,
                    DialogAction callback2) override;
    void ShowDialog(std::string title, std::string message, std::string button0Text, std::string button1Text,
                    std::string button2Text, DialogIndexCallback callback) override;
    void ShowLoaderDialog(std::string title, std::string message) override;
    void HideLoaderDialog() override;
    // Nothing in a playtest build.
    void ShowRateDialog() override;

    // The plug-in's answer. Text that is no button index (0, 1, 2) is ignored with a warning.
    void DialogCallback(const std::string& text);

private:
    void KeepButtons(DialogAction callback0, DialogAction callback1, DialogAction callback2);

    DialogAction m_dialogResultCallback0;
    DialogAction m_dialogResultCallback1;
    DialogAction m_dialogResultCallback2;
    DialogIndexCallback m_dialogResultCallback;
};

}  // namespace Corvane::Android
