/*
 * Makes the runner demo's components known to the serializer under fixed names, and the spawner's
 * two actions callable by name. One function does it all, and repeated calls return early.
 */
#include "Tools/Demos/RunnerTemplate/RunnerTemplateDemoTypes.h"

#include "Scripts/Run/RunTypes.h"
#include "Tools/Demos/RunnerTemplate/DEMO_Character.h"
#include "Tools/Demos/RunnerTemplate/DEMO_CharacterFollower.h"
#include "Tools/Demos/RunnerTemplate/DEMO_DoublePathSwitcher.h"
#include "Tools/Demos/RunnerTemplate/DEMO_LevelSpawner.h"
#include "Tools/Demos/RunnerTemplate/DEMO_PathSwitcher.h"
#include "engine/assets/SerializedTypes.h"
#include "engine/scene/Messages.h"

namespace Hollowmere::Demos {

void RegisterRunnerTemplateDemoTypes() {
    static bool done = false;
    if (done) return;
    // Set before the work, so a nested call would also return at once.
    done = true;
    // The demo types build on the Run types, such as the path switchers' base class, so callers
    // needn't register those separately.
    Run::RegisterRunTypes();
    constexpr const char* kModule = CORVANE_MODULE;
    using engine::SerializedTypes;
    // The name is a plain string, so renaming the C++ class doesn't change it; content that uses
    // the name depends on it staying the same.
    SerializedTypes::Register<DEMO_Character>("Hollowmere.Demos.DEMO_Character", kModule);
    SerializedTypes::Register<DEMO_CharacterFollower>("Hollowmere.Demos.DEMO_CharacterFollower", kModule);
    SerializedTypes::Register<DEMO_PathSwitcher>("Hollowmere.Demos.DEMO_PathSwitcher", kModule);
    SerializedTypes::Register<DEMO_DoublePathSwitcher>("Hollowmere.Demos.DEMO_DoublePathSwitcher", kModule);
    SerializedTypes::Register<DEMO_LevelSpawner>("Hollowmere.Demos.DEMO_LevelSpawner", kModule);
    // These are the same methods that the spawner's Start attaches to its button fields.
    engine::MessageRegistry::Register<DEMO_LevelSpawner>("SpawnHandmadeLevel", &DEMO_LevelSpawner::SpawnHandmadeLevel);
    engine::MessageRegistry::Register<DEMO_LevelSpawner>("SpawnProceduralLevel",
                                                         &DEMO_LevelSpawner::SpawnProceduralLevel);
}

}  // namespace Hollowmere::Demos
