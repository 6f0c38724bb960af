#include "Corvane/Modules/Swoop/SwoopTypes.h"

#include "Corvane/Modules/Swoop/Swooper.h"
#include "engine/assets/SerializedTypes.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Messages.h"

namespace Corvane {

void RegisterSwoopTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::SerializedTypes::Register<Swooper>("Corvane.Swooper", CORVANE_MODULE);
    // Levels copy many (every coin has three): a plain copy instead of one by the field list.
    engine::ComponentTypes::SetCloner(std::type_index(typeid(Swooper)), &Swooper::Copy);
    // Template screens broadcast these by name as they show and hide.
    engine::MessageRegistry::Register<Swooper>("OnShow", &Swooper::OnShow);
    engine::MessageRegistry::Register<Swooper>("OnHide", &Swooper::OnHide);
}

}  // namespace Corvane
