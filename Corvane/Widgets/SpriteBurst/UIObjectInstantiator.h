#pragma once
// The scene's one spawner of flying UI objects (the game's coin burst derives from it): spawns
// objectNumber copies of m_ObjectTemplate for a pick-up, under m_UIHolder's parent, from
// parentObject or from the instantiator objects.
#include "Corvane/Modules/Core/SingletonComponent.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace Corvane {

class UIObjectInstantiator : public SingletonComponent<UIObjectInstantiator> {
public:
    engine::Handle<engine::GameObject> m_UIHolder;
    engine::Handle<engine::GameObject> m_Instanciator;
    engine::Handle<engine::GameObject> m_ObjectInstantiator;
    engine::Handle<engine::GameObject> m_ObjectTemplate;

    virtual void InstantiateObject(int objectNumber, engine::GameObject* parentObject) = 0;

    void VisitFields(engine::FieldVisitor& v) {
        v("m_UIHolder", m_UIHolder);
        v("m_Instanciator", m_Instanciator);
        v("m_ObjectInstantiator", m_ObjectInstantiator);
        v("m_ObjectTemplate", m_ObjectTemplate);
    }
};

}  // namespace Corvane
