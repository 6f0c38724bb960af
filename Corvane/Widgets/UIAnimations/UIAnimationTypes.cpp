/*
 * Enters the UI animation components in the engine's serialized type registry under fixed text
 * names and CORVANE_MODULE, and declares one cheat-menu method beside them. A static flag lets the
 * first call through and turns later ones into no-ops, so more than one caller may ask for it.
 */
#include "Corvane/Widgets/UIAnimations/UIAnimationTypes.h"

#include "Corvane/Modules/CheatMenu/Methods.h"
#include "Corvane/Widgets/UIAnimations/ButtonAnimation.h"
#include "Corvane/Widgets/UIAnimations/FollowingHandUI.h"
#include "Corvane/Widgets/UIAnimations/SwoopAppear.h"
#include "Corvane/Widgets/UIAnimations/SwoopColor.h"
#include "Corvane/Widgets/UIAnimations/SwoopDisappear.h"
#include "Corvane/Widgets/UIAnimations/SwoopPunchScale.h"
#include "engine/assets/SerializedTypes.h"

namespace Corvane {

void RegisterUIAnimationTypes() {
    static bool done = false;
    if (done) return;
    // Set before the registrations, so a call made while they run would return at once.
    done = true;
    engine::SerializedTypes::Register<SwoopAppear>("Corvane.SwoopAppear", CORVANE_MODULE);
    engine::SerializedTypes::Register<SwoopColor>("Corvane.SwoopColor", CORVANE_MODULE);
    engine::SerializedTypes::Register<SwoopDisappear>("Corvane.SwoopDisappear", CORVANE_MODULE);
    engine::SerializedTypes::Register<SwoopPunchScale>("Corvane.SwoopPunchScale", CORVANE_MODULE);
    engine::SerializedTypes::Register<ButtonAnimation>("Corvane.ButtonAnimation", CORVANE_MODULE);
    engine::SerializedTypes::Register<FollowingHandUI>("Corvane.FollowingHandUI", CORVANE_MODULE);
    // The type name repeats the string registered for FollowingHandUI just above; keep the two in
    // step.
    Methods::Declare(CORVANE_MODULE, "Corvane.FollowingHandUI", "ActiveFollowingHand",
                     ToggleCheatAttribute("Active Following Hand", false), &FollowingHandUI::ActiveFollowingHand);
}

}  // namespace Corvane
