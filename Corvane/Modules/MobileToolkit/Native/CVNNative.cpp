#include "Corvane/Modules/MobileToolkit/Native/CVNNative.h"

namespace Corvane {

namespace {

class RecordingDialogs final : public IDialogs {
public:
    void ShowRateDialog() override { ++CVNNative::RecordedRateDialogs(); }
};

}  // namespace

int& CVNNative::RecordedRateDialogs() {
    static int count = 0;
    return count;
}

IDialogs* CVNNative::Dialogs() {
    static RecordingDialogs dialogs;
    return &dialogs;
}

}  // namespace Corvane
