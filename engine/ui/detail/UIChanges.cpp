#include "engine/ui/detail/UIChanges.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIWorld.h"
#include "engine/ui/detail/CanvasBatches.h"
#include "engine/ui/detail/ComponentRoles.h"

namespace engine::detail {
namespace {

// The enabled canvas on g, or nullptr.
Canvas* CanvasOn(const GameObject& g) {
    for (std::size_t i = 1; i < g.componentCount(); ++i) {
        auto* ui = As<UIBehaviour>(g.componentAt(i));
        if (ui && ui->uiRole() == UIBehaviour::kCanvasRole && ui->isActiveAndEnabled()) return static_cast<Canvas*>(ui);
    }
    return nullptr;
}

// The unit at or above an object, for the last object asked about: the sprites of a burst share
// their parent. Canvases turning on or off or changing their sorting, and any parenting, move
// the UI state key.
struct UnitAbove {
    const GameObject* from = nullptr;
    std::uint64_t key = 0;
    Canvas* unit = nullptr;
};
UnitAbove g_unitAbove;

// The unit whose walk passes go: the nearest enabled canvas at or above it that draws as a unit
// (a nested canvas that does not is walked by the unit above it).
Canvas* UnitDrawing(const GameObject* go) {
    if (!go) return nullptr;
    if (Canvas* own = CanvasOn(*go); own && own->isSortingUnit()) return own;
    const GameObject* parent = go->parentObject();
    if (!parent) return nullptr;
    const std::uint64_t key = UIStateKey();
    if (g_unitAbove.from == parent && g_unitAbove.key == key) return g_unitAbove.unit;
    Canvas* unit = nullptr;
    for (const GameObject* g = parent; g && !unit; g = g->parentObject())
        if (Canvas* canvas = CanvasOn(*g); canvas && canvas->isSortingUnit()) unit = canvas;
    g_unitAbove = UnitAbove{parent, key, unit};
    return unit;
}

// at: the change leaves the unit's walk as it was and reaches only what is drawn at and below
// it; nullptr: anything the unit holds may have changed.
void Mark(Canvas* unit, const GameObject* at) {
    if (unit) unit->batches().MarkChanged(at);
}

// The unit drawing go now and the units that gathered the graphics on it last (another one when
// it moved since).
void MarkAt(const GameObject& go, bool drawnOnly) {
    const GameObject* at = drawnOnly ? &go : nullptr;
    Mark(UnitDrawing(&go), at);
    for (std::size_t i = 1; i < go.componentCount(); ++i) {
        auto* ui = As<UIBehaviour>(go.componentAt(i));
        if (ui && ui->uiRole() == UIBehaviour::kGraphicRole) Mark(static_cast<Graphic*>(ui)->gatheredBy(), at);
    }
}

// The last mark, and the state key it was made under. An object moving marks once for each part
// of its pose it sets; the same mark again, with no other mark and no gather in between and the
// key where it was, reaches the same units and leaves them as the first one did.
struct LastMark {
    const GameObject* go = nullptr;
    bool drawnOnly = false;
    std::uint64_t key = 0;
};
LastMark g_lastMark;

void ChangedAt(const GameObject* go, bool drawnOnly) {
    // Not on an object yet (being made or loaded): nothing can say whose it is.
    if (!go) {
        UIChanged();
        return;
    }
    const std::uint64_t key = UIStateKey();
    if (g_lastMark.go == go && g_lastMark.drawnOnly == drawnOnly && g_lastMark.key == key) return;
    MarkAt(*go, drawnOnly);
    g_lastMark = LastMark{go, drawnOnly, key};
}

}  // namespace

void UIChangedAt(const GameObject* go) { ChangedAt(go, false); }

void UIDrawnChangedAt(const GameObject* go) { ChangedAt(go, true); }

void MarksTaken() { g_lastMark = LastMark{}; }

void UIChangedBelow(const GameObject* go) {
    g_lastMark = LastMark{};
    if (!go) {
        UIChanged();
        return;
    }
    MarkAt(*go, false);
    // Units nested below go, which the change reaches through the walk of what is above them.
    UIWorld* ui = UIWorld::Find();
    if (!ui) return;
    const Transform* top = go->transform();
    for (Canvas* c : ui->canvases()) {
        const Transform* t = c->transform();
        if (t != top && !t->IsChildOf(top)) continue;
        if (c->isSortingUnit()) Mark(c, nullptr);
    }
}

}  // namespace engine::detail
