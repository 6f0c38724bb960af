/*
 * Finds Swooper components by their m_TweenName, and starts, stops or awaits whole lists of them
 * through handles.
 */
#include "Corvane/Modules/Swoop/SwooperExtensions.h"

#include "engine/scene/GameObject.h"

namespace Corvane {

Swooper* SwooperExtensions::GetSwooper(const engine::GameObject* go, std::string_view name) {
    if (!go) return nullptr;
    for (Swooper* s : go->GetComponents<Swooper>())
        if (s->m_TweenName == name) return s;
    return nullptr;
}

Swooper* SwooperExtensions::GetSwooperInChildren(const engine::GameObject* go, std::string_view name) {
    if (!go) return nullptr;
    for (Swooper* s : go->GetComponentsInChildren<Swooper>(false))
        if (s->m_TweenName == name) return s;
    return nullptr;
}

// The list is taken by value because the routine outlives the call: its frame keeps this copy, and
// the lambda refers to it from frame to frame. Handles are resolved again on each check.
engine::Routine SwooperExtensions::WaitForCompletion(std::vector<engine::Handle<Swooper>> swoopers) {
    const auto anyPlaying = [&swoopers] {
        for (const engine::Handle<Swooper>& h : swoopers)
            if (const Swooper* s = h.Get(); s && s->m_LoopCount >= 0 && s->IsPlaying()) return true;
        return false;
    };
    while (anyPlaying()) co_await engine::NextFrame{};
}

// One that is already running starts over, since Play kills the current sequence first.
void SwooperExtensions::PlayAll(const std::vector<engine::Handle<Swooper>>& swoopers) {
    for (const auto& handle : swoopers)
        if (Swooper* s = handle.Get()) s->Play();
}

void SwooperExtensions::StopAll(const std::vector<engine::Handle<Swooper>>& swoopers) {
    for (const auto& handle : swoopers)
        if (Swooper* s = handle.Get()) s->Stop();
}

}  // namespace Corvane
