#pragma once
// Shows an interstitial a moment after a button press: when one is due it holds input under
// "WaitingForInter", waits m_DelayBetweenClickAndAd seconds of game time, asks the ad manager
// to show it, then lets input go. Without an ad platform it warns and takes no lock; when no
// interstitial is due nothing happens and play goes on at once.
#include <string_view>

#include "Corvane/Modules/Core/ProtectedSingletonComponent.h"
#include "engine/scene/Routine.h"

namespace engine {
class FieldVisitor;
}

namespace Corvane::Templates::Core {

class BaseAdDisplayer : public ProtectedSingletonComponent<BaseAdDisplayer> {
public:
    static constexpr std::string_view TAG = "[AdDisplayer]";
    static constexpr std::string_view LOCK = "WaitingForInter";

    float m_DelayBetweenClickAndAd = 1.0f;
    bool m_LockInputsBeforeAd = true;

    static BaseAdDisplayer* Instance() { return _Instance(); }
    // On the scene's displayer; nothing without one.
    static void RequestAd();

    void Awake() override;
    void VisitFields(engine::FieldVisitor& v);

    virtual bool CanShowAd() { return true; }

private:
    void Request();
    engine::Routine _DisplayAd();
};

}  // namespace Corvane::Templates::Core
