/*
 * Links the screens to the game state: between Awake and OnDestroy, each state the game manager
 * announces is passed to Load.
 */
#include "Corvane/Templates/Core/BaseInterfaceManager.h"

#include "Corvane/Modules/ControlLibrary/ControlManager.h"
#include "Corvane/Templates/Core/BaseGameManager.h"
#include "engine/assets/FieldVisitor.h"

namespace Corvane::Templates::Core {

void BaseInterfaceManager::VisitFields(engine::FieldVisitor& v) {
    v("m_CNV_MENU", m_CNV_MENU);
    v("m_CNV_INGAME", m_CNV_INGAME);
    v("m_CNV_SETTINGS", m_CNV_SETTINGS);
    v("m_CNV_COINS", m_CNV_COINS);
}

void BaseInterfaceManager::Awake() {
    // An instance that already exists keeps its place; this one still carries on with the steps
    // below.
    if (!IsCreated(false)) _SetInstance(this);
    ControlManager::Instance().SetMainUIObject(gameObject());
    if (BaseGameManager* game = BaseGameManager::Instance())
        game->OnStateChanged.Add(this, &BaseInterfaceManager::OnStateChanged);
    for (BaseCanvas* canvas : GetComponentsInChildren<BaseCanvas>(true)) canvas->Initialize();
}

void BaseInterfaceManager::OnDestroy() {
    // Looked up again, since the game manager can be gone by now.
    if (BaseGameManager* game = BaseGameManager::Instance())
        game->OnStateChanged.Remove(this, &BaseInterfaceManager::OnStateChanged);
}

}  // namespace Corvane::Templates::Core
