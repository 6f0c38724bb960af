#include "Corvane/Modules/Jelly/JellyTypes.h"

#include "Corvane/Modules/Jelly/JellyToucher.h"
#include "Corvane/Modules/Jelly/Jellyfier.h"
#include "Corvane/Modules/Jelly/Rotator.h"
#include "engine/assets/SerializedTypes.h"

namespace Corvane {

void RegisterJellyTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::SerializedTypes::Register<Jellyfier>("Corvane.Jellyfier", "corvane.jelly");
    engine::SerializedTypes::Register<JellyToucher>("Corvane.JellyToucher", "corvane.jelly");
    engine::SerializedTypes::Register<Rotator>("Corvane.Rotator", "corvane.jelly");
}

}  // namespace Corvane
