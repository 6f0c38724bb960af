/*
 * Forces an immediate layout rebuild of the object's RectTransform, from Update and from a
 * coroutine that RebuildLayout starts; both go through Rebuild, which does nothing without a
 * RectTransform.
 */
#include "Corvane/Widgets/UIComponents/AutoLayoutRebuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace Corvane {

void AutoLayoutRebuilder::Update() { Rebuild(); }

void AutoLayoutRebuilder::RebuildLayout() { StartCoroutine(RebuildAtEndOfFrame()); }

void AutoLayoutRebuilder::Rebuild() {
    if (auto* rect = GetComponent<engine::RectTransform>()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

engine::Routine AutoLayoutRebuilder::RebuildAtEndOfFrame() {
    co_await engine::WaitForEndOfFrame{};
    Rebuild();
}

}  // namespace Corvane
