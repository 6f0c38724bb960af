/*
 * Answers what the group settings add up to for an object, and announces changes to them. The
 * three static queries share one upward walk, ForGroups, and keep no cached result, so each call
 * climbs the parents afresh. A setter that really changes something runs Changed, which marks the
 * UI below and then notifies its components.
 */
#include "engine/ui/CanvasGroup.h"

#include <vector>

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Guard.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/detail/ComponentRoles.h"
#include "engine/ui/detail/UIChanges.h"

namespace engine {
namespace {

// Walks the groups that apply to go, innermost first; fn returns false to stop.
template <class F> void ForGroups(const GameObject& go, F&& fn) {
    for (const GameObject* g = &go; g; g = g->parentObject()) {
        for (std::size_t i = 1; i < g->componentCount(); ++i) {
            UIBehaviour* ui = detail::As<UIBehaviour>(g->componentAt(i));
            if (!ui || ui->uiRole() != UIBehaviour::kGroupRole || !ui->isActiveAndEnabled()) continue;
            auto* group = static_cast<CanvasGroup*>(ui);
            // fn runs before the ignoreParentGroups test, so an ignoring group still applies
            // itself. With alpha 0.5 on go and 0.8 on its parent, AlphaFor gives 0.4, or 0.5 if
            // the inner group ignores parents.
            if (!fn(*group)) return;
            if (group->ignoreParentGroups()) return;
        }
    }
}

}  // namespace

void CanvasGroup::SetAlpha(float value) {
    // Clamped before the comparison, so setting 1.5 on a group already at 1 counts as no change.
    value = Mathf::Clamp01(value);
    if (m_Alpha == value) return;
    m_Alpha = value;
    Changed();
}

void CanvasGroup::SetInteractable(bool value) {
    if (m_Interactable == value) return;
    m_Interactable = value;
    Changed();
}

void CanvasGroup::SetBlocksRaycasts(bool value) {
    if (m_BlocksRaycasts == value) return;
    m_BlocksRaycasts = value;
    Changed();
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    if (m_IgnoreParentGroups == value) return;
    m_IgnoreParentGroups = value;
    Changed();
}

float CanvasGroup::AlphaFor(const GameObject& go) {
    float a = 1.0f;
    ForGroups(go, [&a](const CanvasGroup& g) {
        a *= g.alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::InteractableFor(const GameObject& go) {
    bool on = true;
    ForGroups(go, [&on](const CanvasGroup& g) {
        on = g.interactable();
        // Stops at the first false, since no outer group can turn the result back on.
        return on;
    });
    return on;
}

bool CanvasGroup::BlocksRaycastsFor(const GameObject& go) {
    bool on = true;
    ForGroups(go, [&on](const CanvasGroup& g) {
        on = g.blocksRaycasts();
        return on;
    });
    return on;
}

void CanvasGroup::Changed() {
    detail::UIChangedBelow(gameObject());
    GameObject* go = gameObject();
    if (!go || !go->activeInHierarchy()) return;
    std::vector<UIBehaviour*> below = go->GetComponentsInChildren<UIBehaviour>();
    // Handles are taken before the first callback, because a callback may destroy components later
    // in the list; each is looked up again just before its call.
    std::vector<Handle<UIBehaviour>> handles(below.begin(), below.end());
    for (auto& h : handles)
        if (UIBehaviour* ui = h.Get()) GuardedCall([ui] { ui->OnCanvasGroupChanged(); }, ui);
}

void CanvasGroup::VisitFields(FieldVisitor& v) {
    v("m_Alpha", m_Alpha);
    v("m_Interactable", m_Interactable);
    v("m_BlocksRaycasts", m_BlocksRaycasts);
    v("m_IgnoreParentGroups", m_IgnoreParentGroups);
}

}  // namespace engine
