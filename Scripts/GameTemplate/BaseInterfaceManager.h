#pragma once
// Base of a game's interface manager: the screens every game has, the interstitial threshold,
// and the delayed screen switch.
//
// Screens change through SetActiveAfter, so even a zero wait lands on a later frame. A newer
// change of the same screen (delayed or at once, through SetActiveNow) supersedes an older one
// still waiting: a state flipped back and forth faster than the waits ends with the screens of
// the last state, not with a stale switch arriving afterwards.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "Corvane/Modules/Core/SingletonComponent.h"
#include "Corvane/Widgets/Flash/FlashEffect.h"
#include "Corvane/Widgets/Shaker/Shaker.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"

namespace Hollowmere::GameTemplate {

template <class TManager> class BaseInterfaceManager : public Corvane::SingletonComponent<TManager> {
public:
    // Read by the sample interface manager only: its wait before the interstitial.
    float m_DelayBetweenNextAd = 1.0f;
    // Interstitials only once the saved level index is greater than this.
    std::int32_t m_LevelBeforeFirstAd = 2;
    // The next-level request was already taken on this screen.
    bool m_SecurityOnNextClicked = false;
    engine::Handle<Corvane::FlashEffect> m_Flash;
    engine::Handle<Corvane::Shaker> m_Shaker;
    engine::Handle<engine::GameObject> m_CNV_MENU;
    engine::Handle<engine::GameObject> m_CNV_INGAME;
    engine::Handle<engine::GameObject> m_CNV_WIN;
    engine::Handle<engine::GameObject> m_CNV_LOSE;
    engine::Handle<engine::GameObject> m_CNV_SETTINGS;
    engine::Handle<engine::GameObject> m_CNV_LEVEL;
    engine::Handle<engine::GameObject> m_CNV_COINS;

    // A full-screen flash of `time` seconds with the flash's other settings; without a flash of
    // its own, the scene's global one (made on first use).
    void Flash(float time) {
        if (Corvane::FlashEffect* flash = m_Flash.Get())
            flash->Flash(time);
        else
            Corvane::FlashEffect::GlobalFlash(time);
    }
    // A shake with the shaker's own settings; nothing without a shaker.
    void Shake() {
        if (Corvane::Shaker* shaker = m_Shaker.Get()) shaker->Shake();
    }

    // After `time` seconds of game time (a zero wait still lasts until a later frame), shows or
    // hides obj; a missing screen is skipped. True when this dropped a pending hide of obj.
    bool SetActiveAfter(engine::GameObject* obj, bool active, float time) {
        if (!obj) return false;
        const bool droppedHide = DropPending(*obj);
        const engine::RoutineHandle routine = this->StartCoroutine(CO_SetActiveAfter(obj, active, time));
        if (routine) m_Pending.push_back(Pending{obj->Id(), routine, active});
        return droppedHide;
    }

    // Shows or hides obj now, dropping any change of it still waiting. True when that dropped
    // a pending hide.
    bool SetActiveNow(engine::GameObject* obj, bool active) {
        if (!obj) return false;
        const bool droppedHide = DropPending(*obj);
        obj->SetActive(active);
        return droppedHide;
    }

    // Whether a delayed change of obj is still waiting.
    bool HasPendingChange(const engine::GameObject* obj) const {
        return obj &&
               std::any_of(m_Pending.begin(), m_Pending.end(), [&](const Pending& p) { return p.object == obj->Id(); });
    }

    void VisitFields(engine::FieldVisitor& v) {
        v("m_DelayBetweenNextAd", m_DelayBetweenNextAd);
        v("m_LevelBeforeFirstAd", m_LevelBeforeFirstAd);
        v("m_SecurityOnNextClicked", m_SecurityOnNextClicked);
        v("m_Flash", m_Flash);
        v("m_Shaker", m_Shaker);
        v("m_CNV_MENU", m_CNV_MENU);
        v("m_CNV_INGAME", m_CNV_INGAME);
        v("m_CNV_WIN", m_CNV_WIN);
        v("m_CNV_LOSE", m_CNV_LOSE);
        v("m_CNV_SETTINGS", m_CNV_SETTINGS);
        v("m_CNV_LEVEL", m_CNV_LEVEL);
        v("m_CNV_COINS", m_CNV_COINS);
    }

private:
    struct Pending {
        engine::ObjectId object;
        engine::RoutineHandle routine;
        bool active = false;
    };

    bool DropPending(const engine::GameObject& obj) {
        bool droppedHide = false;
        for (auto it = m_Pending.begin(); it != m_Pending.end();) {
            if (it->object == obj.Id()) {
                droppedHide = droppedHide || !it->active;
                this->StopCoroutine(it->routine);
                it = m_Pending.erase(it);
            } else {
                ++it;
            }
        }
        return droppedHide;
    }

    engine::Routine CO_SetActiveAfter(engine::Handle<engine::GameObject> obj, bool active, float time) {
        co_await engine::WaitForSeconds(time);
        const engine::ObjectId id = obj.Id();
        std::erase_if(m_Pending, [id](const Pending& p) { return p.object == id; });
        if (engine::GameObject* target = obj.Get()) target->SetActive(active);
    }

    std::vector<Pending> m_Pending;
};

}  // namespace Hollowmere::GameTemplate
