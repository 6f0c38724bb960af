#include "bench/game/ScreenAnswerer.h"

#include "Corvane/Modules/MobileToolkit/Ads/AdManager.h"
#include "Corvane/Modules/MobileToolkit/GDPR/GDPRPanel.h"
#include "Scripts/GameTemplate/StateManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace gamebench {
namespace {

constexpr const char* kInGame = "InGame";

bool Centre(const engine::Transform* piece, engine::Vector2& where) {
    const auto* rect = dynamic_cast<const engine::RectTransform*>(piece);
    if (!rect || !rect->gameObject()->activeInHierarchy()) return false;
    const auto corners = rect->GetWorldCorners();
    where = engine::Vector2((corners[0].x + corners[2].x) / 2.0f, (corners[0].y + corners[2].y) / 2.0f);
    return true;
}

// The steering of the checked-in touch scripts, by frame of the run: the finger down in the
// middle, left over the grass, across to the right, back to the middle, then lifted.
engine::Vector2 SteerAt(int frame) {
    constexpr float kY = 400.0f;
    if (frame < 10) return {360.0f - 16.0f * static_cast<float>(frame), kY};
    if (frame < 100) return {200.0f, kY};
    if (frame < 120) return {200.0f + 16.0f * static_cast<float>(frame - 100), kY};
    if (frame < 210) return {520.0f, kY};
    if (frame < 220) return {520.0f - 16.0f * static_cast<float>(frame - 210), kY};
    return {360.0f, kY};
}

}  // namespace

ScreenAnswerer::ScreenAnswerer() {
    m_adSeen =
        Corvane::AdManager::OnAdSeen.Subscribe([this](Corvane::AdType type, const std::string&, const std::string&) {
            if (type != Corvane::AdType::Banner) ++m_fullScreenAds;
        });
    m_adClosed = Corvane::AdManager::OnAdClosed.Subscribe([this](Corvane::AdType type) {
        if (type != Corvane::AdType::Banner && m_fullScreenAds > 0) --m_fullScreenAds;
    });
}

bool ScreenAnswerer::Shown(const char* path, engine::Vector2& where) {
    engine::GameObject* root = m_interface.Get();
    return root && Centre(root->transform()->Find(path), where);
}

bool ScreenAnswerer::Find(Answer& a, int step) {
    engine::Vector2 at;
    // A development ad lies over everything: its close button (the video's too, which pays
    // nothing: the benchmarks take the plain claim).
    if (m_fullScreenAds > 0) {
        const engine::GameObject* close = engine::GameObject::Find("CloseButton");
        if (close && Centre(close->transform(), at)) {
            a = {"ad", at, 30, 60};
            return true;
        }
    }
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    const bool loading = !scene || scene->name() != "Game";
    if (!loading && !m_interface.Get()) m_interface = engine::GameObject::Find("InterfaceManager");
    if (const auto* panel = loading ? engine::FindObjectOfType<Corvane::GDPRPanel>() : nullptr) {
        // The agree box, then OK once it is ticked; both after the panel's pop-in.
        const engine::Transform* agree = panel->transform()->Find("Panel/AgreeLine/Agree");
        engine::Vector2 box;
        if (Centre(panel->transform()->Find("Panel/OK"), at) && Centre(agree, box)) {
            a = {"consent", step % 2 == 0 ? box : at, 45, 15};
            return true;
        }
    }
    if (Shown("Progress/Content/Next", at)) {
        a = {"next", at, 150, 60};
        return true;
    }
    if (Shown("Win/Claim", at)) {
        a = {"claim", at, 90, 60};
        return true;
    }
    if (Shown("Lose/Retry", at)) {
        a = {"retry", at, 90, 60};
        return true;
    }
    if (Shown("ChestRoom/Buttons/Leave", at)) {
        a = {"leave", at, 60, 60};
        return true;
    }
    const engine::Transform* row = m_interface.Get() ? m_interface->transform()->Find("ChestRoom/Chests") : nullptr;
    if (row && row->gameObject()->activeInHierarchy()) {
        // Chests in turn, one a key, until the keys are spent and the buttons show.
        if (row->childCount() > 0 && Centre(row->GetChild(step % row->childCount()), at)) {
            a = {"chest", at, 40, 40};
            return true;
        }
    }
    if (Shown("Menu", at)) {
        a = {"menu", {360.0f, 640.0f}, 60, 60};
        return true;
    }
    if (Shown(kInGame, at)) {
        a = {"run", {}, 0, 0};
        return true;
    }
    return false;
}

void ScreenAnswerer::Touch(int type, engine::Vector2 where) {
    engine::Input::Queue(engine::InputEvent::Touch(static_cast<engine::InputEvent::Type>(type), 0, where));
}

void ScreenAnswerer::AfterFrame() {
    if (m_upIn > 0 && --m_upIn == 0) {
        Touch(static_cast<int>(engine::InputEvent::Type::TouchUp), m_downAt);
        m_upIn = -1;
    }
    Answer a;
    // Through a run nothing needs answering but the steering: the lookups wait for its end.
    const auto* states = Hollowmere::GameTemplate::StateManager::Instance();
    if (m_key == "run" && states && states->currentState == Hollowmere::GameTemplate::State::INGAME)
        a.key = m_key;
    else if (!Find(a, m_step))
        a.key.clear();
    if (a.key != m_key) {
        // A drag still down when its run ended lifts with it.
        if (m_key == "run" && m_shownFor < 221 && m_shownFor > 0)
            Touch(static_cast<int>(engine::InputEvent::Type::TouchUp), SteerAt(m_shownFor));
        m_key = a.key;
        m_shownFor = 0;
        m_step = 0;
    }
    ++m_shownFor;
    if (m_key.empty()) return;
    if (m_key == "run") {
        Steer();
        return;
    }
    const int since = m_shownFor - a.delay;
    if (m_upIn < 0 && since >= 0 && since % a.repeat == 0) {
        Touch(static_cast<int>(engine::InputEvent::Type::TouchDown), a.where);
        m_downAt = a.where;
        m_upIn = 2;
        ++m_taps;
        ++m_step;
    }
}

void ScreenAnswerer::Steer() {
    // Half a second into the run, as the scripts start their drag.
    const int frame = m_shownFor - 30;
    if (frame < 0 || frame > 220) return;
    using Type = engine::InputEvent::Type;
    const Type type = frame == 0 ? Type::TouchDown : frame == 220 ? Type::TouchUp : Type::TouchMove;
    Touch(static_cast<int>(type), SteerAt(frame));
}

}  // namespace gamebench
