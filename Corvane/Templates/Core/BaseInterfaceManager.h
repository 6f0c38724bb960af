#pragma once
// The template's interface manager: it maps every game state to the screens to show and hide
// (Load) and hosts the screens' show and hide sequences.
//
// When created it makes its object the control manager's main UI object, follows the game
// manager's state changes, and initialises every screen below it (inactive ones included).
#include "Corvane/Modules/Core/ProtectedSingletonComponent.h"
#include "Corvane/Templates/Core/BaseCanvas.h"
#include "Corvane/Templates/Core/State.h"

namespace engine {
class FieldVisitor;
}

namespace Corvane::Templates::Core {

class BaseInterfaceManager : public ProtectedSingletonComponent<BaseInterfaceManager> {
public:
    engine::Handle<BaseCanvas> m_CNV_MENU;
    engine::Handle<BaseCanvas> m_CNV_INGAME;
    engine::Handle<BaseCanvas> m_CNV_SETTINGS;
    engine::Handle<BaseCanvas> m_CNV_COINS;

    static BaseInterfaceManager* Instance() { return _Instance(); }

    void Awake() override;
    void OnDestroy() override;
    void VisitFields(engine::FieldVisitor& v);

    virtual void Load(State state) = 0;

protected:
    static void Show(const engine::Handle<BaseCanvas>& canvas) {
        if (BaseCanvas* c = canvas.Get()) c->Show();
    }
    static void Hide(const engine::Handle<BaseCanvas>& canvas) {
        if (BaseCanvas* c = canvas.Get()) c->Hide();
    }

private:
    void OnStateChanged(State state) { Load(state); }
};

}  // namespace Corvane::Templates::Core
