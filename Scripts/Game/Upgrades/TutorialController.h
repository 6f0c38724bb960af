#pragma once
// The upgrade tutorial: a dark overlay whose mask (a hole around its centre) closes in on the
// upgrade button, from the level the panel opens at, while the upgrade was never bought and can
// be paid. It starts when the scene starts and again on each return from a win to the menu; the
// first purchase opens the mask back out and hides the overlay.
//
// It subscribes in Start, so its Start runs ahead of the game manager's, which enters the first
// state (the game's state-listener order).
#include <string>

#include "Scripts/Game/Frame/ExecutionOrder.h"
#include "Scripts/Game/Upgrades/UpgradeButton.h"
#include "Scripts/GameTemplate/State.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

class TutorialController : public engine::Component {
public:
    static constexpr int kExecutionOrder = GameExecutionOrder::kStateListener;
    static constexpr const char* SWOOP_SCALE_ID = "DOScale";

    engine::Handle<engine::GameObject> m_Container;
    engine::Handle<engine::Transform> m_Mask;
    engine::Handle<engine::Transform> m_Target;
    engine::Handle<UpgradeButton> m_UpgradeButton;
    engine::Vector2 m_TargetSize{0.0f, 0.0f};
    float m_TargetSizeDuration = 0.5f;
    float m_TargetSizeDelay = 0.0f;
    engine::Vector2 m_CurrentSize{1.0f, 1.0f};
    bool m_IsTutorial = false;

    void Start() override;

    void LaunchTutorialUpgradeButton();
    // Whether the tutorial would start now.
    static bool ShouldLaunch(const UpgradeButton& button);

    void VisitFields(engine::FieldVisitor& v);

private:
    void OnStateChange(Hollowmere::GameTemplate::State state);
    void UpgradeButtonOnOnBuyUpgrade();
};
