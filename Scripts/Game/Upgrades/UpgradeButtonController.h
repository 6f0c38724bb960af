#pragma once
// The menu's upgrade panel: shown from the level Library::UnlockLevelUpgradeButton on (the
// interface refreshes it on every menu entry), its buttons kept current after every purchase,
// and the start-game hint shown exactly while no upgrade can be bought.
#include <vector>

#include "Scripts/Game/Upgrades/UpgradeButton.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

class UpgradeButtonController : public engine::Component {
public:
    engine::Handle<engine::Canvas> m_Canvas;
    std::vector<engine::Handle<UpgradeButton>> m_UpgradeButtons;
    engine::Handle<engine::GameObject> m_StartGameTutoButton;

    void Awake() override;
    void Start() override;

    // On every menu entry: the hint, and the panel with its buttons once the player has reached
    // the unlock level.
    void UpdateUpgradeButtons();
    void UpgradeButton_OnBuyUpgrade();
    void CheckTutorial();
    void SetActiveTutorialButton(bool active);
    // Whether some upgrade can still be bought with the balance (one at its top level cannot).
    bool CanUpgradeButton() const;
    void UpdateAllButtons();
    void InitializeButtons();
    // Whether the saved level index has reached the panel's unlock level.
    static bool PanelUnlocked();

    void VisitFields(engine::FieldVisitor& v) {
        v("m_Canvas", m_Canvas);
        v("m_UpgradeButtons", m_UpgradeButtons);
        v("m_StartGameTutoButton", m_StartGameTutoButton);
    }
};
