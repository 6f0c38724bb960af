/*
 * Polls one key per frame and clones a template object into the scene. Spawn can also be called
 * directly and hands back the copy.
 */
#include "Tools/Demos/ColorPalette/DEMO_ColoredComponentSpawner.h"

#include "engine/assets/SerializedTypes.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObjects.h"

void DEMO_ColoredComponentSpawner::Update() {
    if (engine::Input::GetKeyDown(m_SpawnKey)) Spawn();
}

engine::GameObject* DEMO_ColoredComponentSpawner::Spawn() {
    const engine::GameObject* original = m_ObjectToSpawn.Get();
    if (!original) return nullptr;
    engine::GameObject* copy = nullptr;
    if (engine::Transform* root = m_SpawnRoot.Get())
        copy = engine::Instantiate(original, root->position(), root->rotation(), root);
    else
        copy = engine::Instantiate(original, transform()->position(), transform()->rotation());
    // Switched on explicitly, so that a template kept inactive still gives an active copy.
    if (copy) copy->SetActive(true);
    return copy;
}

void RegisterColorPaletteDemoTypes() {
    // Later calls stop at this flag, so the type is registered once.
    static bool done = false;
    if (done) return;
    done = true;
    engine::SerializedTypes::Register<DEMO_ColoredComponentSpawner>("DEMO_ColoredComponentSpawner", CORVANE_MODULE);
}
