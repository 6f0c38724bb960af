/*
 * Ties the module's three component classes to the type names they are registered under.
 */
#include "Corvane/Modules/Jelly/JellyTypes.h"

#include "Corvane/Modules/Jelly/JellyToucher.h"
#include "Corvane/Modules/Jelly/Jellyfier.h"
#include "Corvane/Modules/Jelly/Rotator.h"
#include "engine/assets/SerializedTypes.h"

namespace Corvane {

void RegisterJellyTypes() {
    // The flag lives across calls, so a second call returns before registering the same names
    // again.
    static bool done = false;
    if (done) return;
    done = true;
    engine::SerializedTypes::Register<Jellyfier>("Corvane.Jellyfier", CORVANE_MODULE);
    engine::SerializedTypes::Register<JellyToucher>("Corvane.JellyToucher", CORVANE_MODULE);
    engine::SerializedTypes::Register<Rotator>("Corvane.Rotator", CORVANE_MODULE);
}

}  // namespace Corvane
