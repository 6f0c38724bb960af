#pragma once
// The desktop's dialogs: nobody is there to press a button, so each dialog is logged with its
// title, message and buttons, recorded, and answered at once, inside the call, with the button
// AnsweredButton() names (the first unless a test says otherwise; a dialog without that button
// answers its first). A per-button dialog runs that button's callback when it has one; an int
// form calls back with the index. Loader and rate dialogs are only logged (the rate dialog
// counted).
#include <string>
#include <vector>

#include "Corvane/Modules/MobileToolkit/Native/IDialogs.h"
#include "Corvane/Modules/MobileToolkit/Native/Standalone/StandaloneNativeFeature.h"

namespace Corvane::Standalone {

class Dialogs final : public StandaloneNativeFeature, public IDialogs {
public:
    struct Shown {
        std::string title, message;
        std::vector<std::string> buttons;
        friend bool operator==(const Shown&, const Shown&) = default;
    };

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
    void ShowRateDialog() override;

    // What every desktop backend showed, latest last (tests clear it), and the button it presses.
    static std::vector<Shown>& ShownDialogs();
    static int& AnsweredButton();
    static int& RateDialogsAsked();
    // Back to no record, the first button, no rate dialog.
    static void ResetRecords();

private:
    // Logs and records the dialog; the index of the button it answers.
    static int Answer(std::string title, std::string message, std::vector<std::string> buttons);
};

}  // namespace Corvane::Standalone
