/*
 * Makes the sample's components, button handlers and level cheat known by name to the engine's
 * registries and the cheat menu. Everything happens in one function that does its work on the
 * first call and returns at once on later ones.
 */
#include "Scripts/GameTemplate/Snippets/SnippetTypes.h"

#include <limits>

#include "Corvane/Modules/CheatMenu/Methods.h"
#include "Scripts/GameTemplate/GameTemplateTypes.h"
#include "Scripts/GameTemplate/Snippets/GameManager.h"
#include "Scripts/GameTemplate/Snippets/InputManager.h"
#include "Scripts/GameTemplate/Snippets/InterfaceManager.h"
#include "Scripts/GameTemplate/Snippets/LevelManager.h"
#include "Scripts/GameTemplate/Snippets/Library.h"
#include "Scripts/GameTemplate/Snippets/SettingsUI.h"
#include "engine/assets/SerializedTypes.h"
#include "engine/scene/Messages.h"

namespace Hollowmere::GameTemplate::Snippets {

void RegisterSnippetTypes() {
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a nested call during registration would also return at once.
    done = true;
    // Brings in the template's own types too, so a caller needs just this one call for both sets.
    RegisterGameTemplateTypes();
    constexpr const char* kModule = CORVANE_MODULE;
    using engine::MessageRegistry;
    using engine::SerializedTypes;
    // The name is a plain string, independent of the C++ class: renaming the class leaves it
    // unchanged, and anything that looks the type up by name depends on this exact spelling.
    SerializedTypes::Register<GameManager>("Hollowmere.GameTemplate.Snippets.GameManager", kModule);
    SerializedTypes::Register<InputManager>("Hollowmere.GameTemplate.Snippets.InputManager", kModule);
    SerializedTypes::Register<InterfaceManager>("Hollowmere.GameTemplate.Snippets.InterfaceManager", kModule);
    SerializedTypes::Register<LevelManager>("Hollowmere.GameTemplate.Snippets.LevelManager", kModule);
    SerializedTypes::Register<Library>("Hollowmere.GameTemplate.Snippets.Library", kModule);
    SerializedTypes::Register<SettingsUI>("Hollowmere.GameTemplate.Snippets.SettingsUI", kModule);

    // Handlers are bound by string as well. NextLevel and RetryLevel are not bound here; the
    // NextButton handler chooses between them.
    MessageRegistry::Register<InterfaceManager>("StartGame", &InterfaceManager::StartGame);
    MessageRegistry::Register<InterfaceManager>("OpenSettings", &InterfaceManager::OpenSettings);
    MessageRegistry::Register<InterfaceManager>("CloseSettings", &InterfaceManager::CloseSettings);
    MessageRegistry::Register<InterfaceManager>("ShowGDPR", &InterfaceManager::ShowGDPR);
    MessageRegistry::Register<InterfaceManager>("NextButton", &InterfaceManager::NextButton);
    MessageRegistry::Register<InterfaceManager>("RequestAd", &InterfaceManager::RequestAd);
    MessageRegistry::Register<SettingsUI>("OnSoundClick", &SettingsUI::OnSoundClick);
    MessageRegistry::Register<SettingsUI>("OnVibrationClick", &SettingsUI::OnVibrationClick);

    // Repeats the module and type name given for GameManager above, so a change to that name has
    // to be made in both places.
    Corvane::Methods::Declare(
        kModule, "Hollowmere.GameTemplate.Snippets.GameManager", "SetCurrentLevel",
        Corvane::SelectionCheatAttribute("Set current level", 1, 1, 1, std::numeric_limits<int>::max()),
        &GameManager::SetCurrentLevel);
}

}  // namespace Hollowmere::GameTemplate::Snippets
