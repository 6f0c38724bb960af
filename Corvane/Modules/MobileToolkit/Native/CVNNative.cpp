#include "Corvane/Modules/MobileToolkit/Native/CVNNative.h"

#include "Corvane/Modules/MobileToolkit/Native/StandaloneNative.h"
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

engine::Handle<CVNNative>& TheInstance() {
    static engine::Handle<CVNNative> instance;
    return instance;
}

}  // namespace

CVNNative* CVNNative::Instance() { return TheInstance().Get(); }

void CVNNative::Awake() { TheInstance() = engine::Handle<CVNNative>(this); }

void CVNNative::OnDestroy() {
    if (TheInstance().Get() == this) TheInstance() = {};
}

void CVNNative::SetActivePlatform(INativePlatform* platform) {
    CVNNative* instance = Instance();
    if (!instance) return;
    instance->m_ActivePlatform = engine::Handle<engine::Component>(dynamic_cast<engine::Component*>(platform));
}

INativePlatform* CVNNative::ActivePlatform() const { return dynamic_cast<INativePlatform*>(m_ActivePlatform.Get()); }

IDialogs* CVNNative::Dialogs() {
    if (CVNNative* instance = Instance())
        if (INativePlatform* platform = instance->ActivePlatform()) return platform->Dialogs();
    return &DesktopDialogs();
}

ITrackingAuthorization* CVNNative::TrackingAuthorization() {
    if (CVNNative* instance = Instance())
        if (INativePlatform* platform = instance->ActivePlatform()) return platform->TrackingAuthorization();
    return &StandaloneNative::DesktopTracking();
}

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

IDialogs& CVNNative::DesktopDialogs() {
    static RecordingDialogs dialogs;
    return dialogs;
}

}  // namespace Corvane
