#include "Corvane/Modules/MobileToolkit/Native/CVNNative.h"

#include "engine/core/Journal.h"
#include "engine/core/Log.h"

namespace Corvane {

namespace {

class RecordingDialogs final : public IDialogs {
public:
    void ShowDialog(std::string title, std::string message, std::string button0Text,
                    std::function<void()> callback0) override {
        engine::Log::Info("[CVNNative] dialog \"" + title + "\": " + message + " [" + button0Text + "]");
        engine::Journal(CVNNative::RecordedDialogs(), CVNNative::DialogCall{std::move(title), std::move(message), std::move(button0Text)});
        if (callback0) callback0();
    }
    void ShowDialog(std::string title, std::string message, std::string button0Text, std::function<void()> callback0,
                    std::string button1Text, std::function<void()> callback1) override {
        const int answer = CVNNative::ChoiceAnswer();
        engine::Log::Info("[CVNNative] dialog \"" + title + "\": " + message + " [" + button0Text + "] [" + button1Text +
                          "] -> " + (answer == 0 ? button0Text : button1Text));
        engine::Journal(CVNNative::RecordedChoiceDialogs(),
                        CVNNative::ChoiceCall{std::move(title), std::move(message), std::move(button0Text), std::move(button1Text)});
        const std::function<void()>& pressed = answer == 0 ? callback0 : callback1;
        if (pressed) pressed();
    }
    void ShowRateDialog() override { ++CVNNative::RecordedRateDialogs(); }
};

}  // namespace

int& CVNNative::RecordedRateDialogs() {
    static int count = 0;
    return count;
}

std::vector<CVNNative::DialogCall>& CVNNative::RecordedDialogs() {
    static std::vector<DialogCall> calls;
    return calls;
}

std::vector<CVNNative::ChoiceCall>& CVNNative::RecordedChoiceDialogs() {
    static std::vector<ChoiceCall> calls;
    return calls;
}

int& CVNNative::ChoiceAnswer() {
    static int answer = 0;
    return answer;
}

IDialogs* CVNNative::Dialogs() {
    static RecordingDialogs dialogs;
    return &dialogs;
}

}  // namespace Corvane
