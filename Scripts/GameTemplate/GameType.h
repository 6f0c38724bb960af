#pragma once
// The data asset that ties the scene's state manager and interface loader together. The two
// links are filled at run time by the game manager; the name and the state templates are
// editor data.
#include <string>
#include <vector>

#include "Scripts/GameTemplate/IUILoader.h"
#include "Scripts/GameTemplate/StateManager.h"
#include "Scripts/GameTemplate/StateTemplate.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/core/Object.h"

namespace Hollowmere::GameTemplate {

class GameType : public engine::ScriptableObject {
public:
    std::string m_name;
    std::vector<engine::Handle<StateTemplate>> availableState;
    // Scene objects, held by handle: the asset outlives the scene that filled them in.
    engine::Handle<StateManager> m_StateManager;

    // The loader must be an engine object (a component) to be held; anything else is refused
    // with an error.
    void Init(StateManager* stateManager, IUILoader* interfaceManager);
    IUILoader* InterfaceManager() const { return dynamic_cast<IUILoader*>(m_InterfaceManager.Get()); }

    void VisitFields(engine::FieldVisitor& v) {
        v("m_name", m_name);
        v("availableState", availableState);
    }

private:
    engine::Handle<engine::Object> m_InterfaceManager;
};

}  // namespace Hollowmere::GameTemplate
