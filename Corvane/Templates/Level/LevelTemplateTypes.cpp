/*
 * Makes the level template's components known by name, so content can refer to them by string. The
 * core template's types are registered first, then the ad displayer, the sample components, the
 * messages their buttons send and finally the sample's cheats.
 */
#include "Corvane/Templates/Level/LevelTemplateTypes.h"

#include "Corvane/Templates/Core/CoreTemplateTypes.h"
#include "Corvane/Templates/Level/AdDisplayer.h"
#include "Corvane/Templates/Level/Snippets/CanvasEndLevel.h"
#include "Corvane/Templates/Level/Snippets/CanvasLevel.h"
#include "Corvane/Templates/Level/Snippets/DataManager.h"
#include "Corvane/Templates/Level/Snippets/GameManager.h"
#include "Corvane/Templates/Level/Snippets/InterfaceManager.h"
#include "Corvane/Templates/Level/Snippets/LevelManager.h"
#include "engine/assets/SerializedTypes.h"
#include "engine/scene/Messages.h"

namespace Corvane::Templates::Level {

void RegisterLevelTemplateTypes() {
    // The flag lives as long as the program and is raised before any work starts, so a second call
    // returns without registering a type or message twice.
    static bool done = false;
    if (done) return;
    done = true;
    Core::RegisterCoreTemplateTypes();
    using engine::MessageRegistry;
    using engine::SerializedTypes;
    SerializedTypes::Register<AdDisplayer>("Corvane.Templates.Level.AdDisplayer", CORVANE_MODULE);

    using namespace Snippets;
    // These strings are separate from the C++ names: renaming or moving a class does not change
    // them, and content that uses a string depends on it staying the same.
    SerializedTypes::Register<GameManager>("Corvane.Templates.Level.Snippets.GameManager", CORVANE_MODULE);
    SerializedTypes::Register<InterfaceManager>("Corvane.Templates.Level.Snippets.InterfaceManager", CORVANE_MODULE);
    SerializedTypes::Register<DataManager>("Corvane.Templates.Level.Snippets.DataManager", CORVANE_MODULE);
    SerializedTypes::Register<LevelManager>("Corvane.Templates.Level.Snippets.LevelManager", CORVANE_MODULE);
    SerializedTypes::Register<CanvasLevel>("Corvane.Templates.Level.Snippets.CanvasLevel", CORVANE_MODULE);
    SerializedTypes::Register<CanvasWin>("Corvane.Templates.Level.Snippets.CanvasWin", CORVANE_MODULE);
    SerializedTypes::Register<CanvasLose>("Corvane.Templates.Level.Snippets.CanvasLose", CORVANE_MODULE);
    MessageRegistry::Register<CanvasWin>("NextButton", &CanvasWin::NextButton);
    MessageRegistry::Register<CanvasLose>("ButtonRetry", &CanvasLose::ButtonRetry);
    // The sample's win and lose buttons, bound in content.
    MessageRegistry::Register<GameManager>("Win", &GameManager::WinButton);
    // The message name differs from the method here: "Lose" reaches LoseButton, as "Win" reaches
    // WinButton. Win itself takes two parameters, and a member pointer does not carry their
    // defaults, hence the wrappers without parameters.
    MessageRegistry::Register<GameManager>("Lose", &GameManager::LoseButton);
    Snippets::RegisterLevelSnippetCheats();
}

}  // namespace Corvane::Templates::Level
