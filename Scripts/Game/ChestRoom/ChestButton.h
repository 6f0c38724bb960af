#pragma once
// One chest of the chest room. Tapped with a key in the record, it spends the key, opens and
// tells the room (OnChestOpened), which picks its reward and shows it through Unlock. Each
// visit of the room closes every chest again. An opened chest takes no further tap (the button
// is made non-interactable and the tap is guarded), so a double tap spends one key and pays once.
#include <vector>

#include "Corvane/Modules/Swoop/Swooper.h"
#include "Scripts/GameTemplate/State.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Event.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ChestButton : public engine::Component {
public:
    static inline engine::Event<ChestButton*> OnChestOpened;

    engine::Handle<engine::GameObject> m_Unlocked;
    engine::Handle<engine::GameObject> m_Locked;
    engine::Handle<engine::GameObject> m_CurrencyRewardContainer;
    engine::Handle<engine::GameObject> m_SkinRewardContainer;
    std::vector<engine::Handle<engine::GameObject>> m_BestRewardContainers;
    engine::Handle<engine::ParticleSystem> m_BestRewardFX;
    engine::Handle<Corvane::Swooper> m_BestRewardUnlockAnimation;
    engine::Handle<Corvane::Swooper> m_CurrencyUnlockAnimation;
    engine::Handle<engine::Text> m_CurrencyRewardText;
    engine::Handle<engine::Image> m_BestRewardImage;

    void VisitFields(engine::FieldVisitor& v);

    // Closed look, no decorations; follows the state changes until destroyed.
    void Awake() override;
    void OnDestroy() override;

    // The chest's button.
    void OpenChest();
    void Unlock(int currencyValue, int tier, bool isBestReward);
    void Unlock(engine::Sprite* bestRewardSprite);
    void ChangeState(bool open);
    void ChangeRewardState(bool isCurrency);
    void ActiveBestRewardContainers(bool active);

    bool IsOpened() const { return m_Opened; }

private:
    void OnStateChanged(Hollowmere::GameTemplate::State state);
    void Close();
    void SetInteractable(bool interactable);
    void PlayBestRewardFX();

    engine::Subscription m_StateChanged;
    bool m_Opened = false;
};
