#pragma once
// The tutorial hand: a hand image that shows under the finger on a press, follows it and fades
// away on any finger's release. It listens to the control manager while registered (at start
// with m_AutoActive, or through ActiveFollowingHand); with m_SelfUpdate it pumps the control
// manager itself, for scenes where nothing else does.
#include "Corvane/Modules/ControlLibrary/IControllable.h"
#include "Corvane/Modules/Core/SingletonComponent.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"

namespace engine {
class FieldVisitor;
class Transform;
}  // namespace engine

namespace Corvane {

class FollowingHandUI : public SingletonComponent<FollowingHandUI>, public IControllable {
public:
    static constexpr const char* kDisableCall = "Disable";

    bool m_AutoActive = true;
    bool m_CanBeUsedOnUI = false;
    bool m_FreezeXPosition = false;
    bool m_FreezeYPosition = false;
    bool m_SelfUpdate = false;
    float m_SizeFadeInDuration = 0.2f;
    engine::Ease m_SizeFadeInEasing = engine::Ease::OutBack;
    float m_SizeFadeOutDuration = 0.2f;
    engine::Ease m_SizeFadeOutEasing = engine::Ease::Linear;
    float m_AlphaFadeInDuration = 0.2f;
    float m_AlphaFadeOutDuration = 0.2f;
    engine::Handle<engine::Transform> m_HandParentTransform;
    engine::Handle<engine::Image> m_HandImage;
    float m_FixedXPosition = 0.0f;
    float m_FixedYPosition = 0.0f;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void AddControllable();
    void RemoveControllable();
    // Registers or unregisters the scene's hand (nothing without one).
    static void ActiveFollowingHand(bool active);
    bool IsListening() const { return m_listening; }

    void FadeIn(engine::Vector2 position);
    void FadeOut();
    void Enable();
    void Disable();
    void Move(engine::Vector2 position);

    void ResetInputs() override {}
    void NotifyInputPressed(int inputId, engine::Vector2 position, float timeStamp) override;
    void NotifyInputMoved(int inputId, engine::Vector2 position, engine::Vector2 delta, float timeStamp) override;
    void NotifyInputHeld(int inputId, engine::Vector2 position, float timeStamp) override;
    void NotifyInputReleased(int inputId, engine::Vector2 position, float timeStamp) override;
    void NotifyAttitudeChanged(engine::Quaternion, float) override {}

    void VisitFields(engine::FieldVisitor& v);

private:
    void KillFades();

    bool m_listening = false;
};

}  // namespace Corvane
