/*
 * Runs a sequence and shares one input lock among all directors through a static count. Play takes
 * a count, Update notices the end of playback and disables the component, and disabling gives the
 * count back. Only the change from 0 to 1 locks and only the change from 1 to 0 unlocks.
 */
#include "Corvane/Modules/Swoop/Timeline/SwoopDirector.h"

#include <cstdint>

#include "Corvane/Modules/ControlLibrary/ControlManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"

namespace Corvane {
namespace {

// Bumped at every lock and unlock, so that a switch scheduled for the next frame is dropped when
// the other transition came first.
std::uint64_t g_transition = 0;

// A lock and an unlock in one frame might post transitions 1 and 2; when the first runs,
// g_transition is already 2, so it does nothing. Without a current world nothing is posted and the
// number stays as it was.
void SwitchNextFrame(bool enable) {
    engine::World* world = engine::World::TryCurrent();
    if (!world) return;
    const std::uint64_t transition = ++g_transition;
    world->mainThread().Post([transition, enable] {
        if (transition != g_transition) return;
        engine::EventSystem* system = SwoopDirector::s_MainEventSystem.Get();
        if (system) system->SetEnabled(enable);
        if (enable) SwoopDirector::s_MainEventSystem = nullptr;
    });
}

}  // namespace

engine::PlayableDirector* SwoopDirector::Director() const { return GetComponent<engine::PlayableDirector>(); }

SwoopTimelineAsset* SwoopDirector::PlayableAsset() const {
    engine::PlayableDirector* director = Director();
    return director ? dynamic_cast<SwoopTimelineAsset*>(director->playableAsset()) : nullptr;
}

void SwoopDirector::Awake() {
    if (engine::PlayableDirector* director = Director()) {
        // The director must not start by itself, because only Play enables the polling and takes
        // the input lock.
        director->SetPlayOnAwake(false);
        director->RebuildGraph();
    }
    SetEnabled(false);
}

void SwoopDirector::Play() {
    engine::PlayableDirector* director = Director();
    if (!director) return;
    director->Play();
    // Must come before the isActiveAndEnabled test below, which a resting component would fail.
    SetEnabled(true);
    const SwoopTimelineAsset* asset = PlayableAsset();
    if (!asset || !asset->ShouldDisableInput || m_counted || !isActiveAndEnabled()) return;
    m_counted = true;
    if (++s_InputLock == 1) LockInput();
}

void SwoopDirector::Stop() {
    // Does not touch the lock; the next Update sees that playback has ended and finishes up.
    if (engine::PlayableDirector* director = Director()) director->Stop();
}

void SwoopDirector::Evaluate() {
    if (engine::PlayableDirector* director = Director()) director->Evaluate();
}

void SwoopDirector::Update() {
    engine::PlayableDirector* director = Director();
    if (director && director->state() == engine::PlayState::Playing) return;
    OnSequenceCompleted.Invoke();
    if (director && director->state() == engine::PlayState::Playing) return;  // played again
    // This leads through OnDisable to Release, which gives back the input count.
    SetEnabled(false);
}

void SwoopDirector::OnDisable() { Release(); }

void SwoopDirector::OnDestroy() { Release(); }

void SwoopDirector::Release() {
    if (!m_counted) return;
    // Cleared before the count drops, so OnDisable followed by OnDestroy releases once. With two
    // directors playing, the first release takes the count from 2 to 1 and input stays locked.
    m_counted = false;
    if (--s_InputLock == 0) UnlockInput();
}

void SwoopDirector::LockInput() {
    ControlManager::Instance().AddLock(INPUT_LOCK);
    // A lock taken again before the event system came back keeps the one it switched off.
    if (!s_MainEventSystem) s_MainEventSystem = engine::EventSystem::current();
    SwitchNextFrame(false);
}

void SwoopDirector::UnlockInput() {
    ControlManager::Instance().ReleaseLock(INPUT_LOCK);
    SwitchNextFrame(true);
}

}  // namespace Corvane
