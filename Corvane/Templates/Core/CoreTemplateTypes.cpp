/*
 * Makes the template's components known to the engine by text name, so that content can refer to
 * them. Two registries are filled: SerializedTypes pairs a full class name and a module with a C++
 * type, and MessageRegistry pairs a method name with a member function of one type. The template's
 * own components go in first, then the samples from Snippets. A repeated call does nothing.
 */
#include "Corvane/Templates/Core/CoreTemplateTypes.h"

#include "Corvane/Templates/Core/BaseAdDisplayer.h"
#include "Corvane/Templates/Core/BaseCanvas.h"
#include "Corvane/Templates/Core/ControlsManager.h"
#include "Corvane/Templates/Core/Library.h"
#include "Corvane/Templates/Core/SettingsSliderButton.h"
#include "Corvane/Templates/Core/Snippets/CanvasCoins.h"
#include "Corvane/Templates/Core/Snippets/CanvasInGame.h"
#include "Corvane/Templates/Core/Snippets/CanvasMenu.h"
#include "Corvane/Templates/Core/Snippets/CanvasSettings.h"
#include "Corvane/Templates/Core/Snippets/DataManager.h"
#include "Corvane/Templates/Core/Snippets/GameManager.h"
#include "Corvane/Templates/Core/Snippets/InterfaceManager.h"
#include "Corvane/Templates/Core/WidgetManager.h"
#include "engine/assets/SerializedTypes.h"
#include "engine/scene/Messages.h"

namespace Corvane::Templates::Core {

void RegisterCoreTemplateTypes() {
    // Set before anything is registered, so a later call returns without entering a name twice.
    static bool done = false;
    if (done) return;
    done = true;
    using engine::MessageRegistry;
    using engine::SerializedTypes;
    // Content is matched by these strings, so renaming a C++ class must leave its string as it is.
    SerializedTypes::Register<BaseCanvas>("Corvane.Templates.Core.BaseCanvas", CORVANE_MODULE);
    SerializedTypes::Register<ControlsManager>("Corvane.Templates.Core.ControlsManager", CORVANE_MODULE);
    SerializedTypes::Register<WidgetManager>("Corvane.Templates.Core.WidgetManager", CORVANE_MODULE);
    SerializedTypes::Register<Library>("Corvane.Templates.Core.Library", CORVANE_MODULE);
    SerializedTypes::Register<BaseAdDisplayer>("Corvane.Templates.Core.BaseAdDisplayer", CORVANE_MODULE);
    SerializedTypes::Register<SettingsSliderButton>("Corvane.Templates.Core.SettingsSliderButton", CORVANE_MODULE);
    // Gives content the same entry point that the button's own click listener uses.
    MessageRegistry::Register<SettingsSliderButton>("Toggle", &SettingsSliderButton::Toggle);

    using namespace Snippets;
    // The concrete sample is registered here, as BaseInterfaceManager leaves Load pure virtual and
    // cannot be created itself.
    SerializedTypes::Register<GameManager>("Corvane.Templates.Core.Snippets.GameManager", CORVANE_MODULE);
    SerializedTypes::Register<InterfaceManager>("Corvane.Templates.Core.Snippets.InterfaceManager", CORVANE_MODULE);
    SerializedTypes::Register<DataManager>("Corvane.Templates.Core.Snippets.DataManager", CORVANE_MODULE);
    SerializedTypes::Register<CanvasMenu>("Corvane.Templates.Core.Snippets.CanvasMenu", CORVANE_MODULE);
    SerializedTypes::Register<CanvasInGame>("Corvane.Templates.Core.Snippets.CanvasInGame", CORVANE_MODULE);
    SerializedTypes::Register<CanvasCoins>("Corvane.Templates.Core.Snippets.CanvasCoins", CORVANE_MODULE);
    SerializedTypes::Register<CanvasSettings>("Corvane.Templates.Core.Snippets.CanvasSettings", CORVANE_MODULE);
    MessageRegistry::Register<CanvasMenu>("Play", &CanvasMenu::Play);
    MessageRegistry::Register<CanvasInGame>("BackToMenu", &CanvasInGame::BackToMenu);
    // This and TriggerHide ask the game manager for a state change; they do not call the screen's
    // Show or Hide directly.
    MessageRegistry::Register<CanvasSettings>("TriggerShow", &CanvasSettings::TriggerShow);
    MessageRegistry::Register<CanvasSettings>("TriggerHide", &CanvasSettings::TriggerHide);
    MessageRegistry::Register<CanvasSettings>("OnGDPRClick", &CanvasSettings::OnGDPRClick);
}

}  // namespace Corvane::Templates::Core
