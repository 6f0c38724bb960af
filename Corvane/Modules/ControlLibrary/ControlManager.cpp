/*
 * Passes input from its controllers to the registered receivers. ManualUpdate polls the
 * controllers, which can report back through the Notify methods, and those hand each event to
 * Deliver. Receivers are held as plain pointers, so one must be removed or forgotten before it
 * dies. Named locks sit beside this: the first one taken and the last one released also switch
 * raycasts on the main UI object.
 */
#include "Corvane/Modules/ControlLibrary/ControlManager.h"

#include <algorithm>

#include "Corvane/Modules/ControlLibrary/EngineUIEventSystem.h"
#include "Corvane/Modules/ControlLibrary/MobileGameController.h"
#include "Corvane/Modules/ControlLibrary/RecordedInputPlaybackController.h"
#include "Corvane/Modules/Core/Debug.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"

namespace Corvane {

ControlManager::ControlManager() : m_uiEventSystem(std::make_unique<EngineUIEventSystem>()) {
    s_Live = this;
    Initialize();
}

ControlManager::~ControlManager() {
    // A newer manager may have taken over s_Live; destroying the older one must not clear it.
    if (s_Live == this) s_Live = nullptr;
}

void ControlManager::Initialize() {
    m_controllables.clear();
    m_enabledControls.clear();
    m_initialized = true;
    m_enabledControls.push_back(std::make_unique<MobileGameController>(*this));
    m_enabledControls.push_back(std::make_unique<RecordedInputPlaybackController>(*this));
}

void ControlManager::ManualUpdate() {
    if (!m_initialized) return;
    // Walks by index and rereads the size, so a controller added during an update does not
    // invalidate the loop.
    for (std::size_t i = 0; i < m_enabledControls.size(); ++i) m_enabledControls[i]->ManualUpdate();
}

bool ControlManager::IsRegistered(const IControllable& controllable) const {
    return std::find(m_controllables.begin(), m_controllables.end(), &controllable) != m_controllables.end();
}

void ControlManager::AddControllable(IControllable& controllable) {
    if (IsRegistered(controllable)) {
        Debug::LogWarning("Adding an already added controller !");
        return;
    }
    m_controllables.push_back(&controllable);
    controllable.ResetInputs();
}

void ControlManager::RemoveControllable(IControllable& controllable) {
    if (!IsRegistered(controllable)) {
        Debug::LogWarning("Removing an unknown controller !");
        return;
    }
    controllable.ResetInputs();
    // The reset may have changed the list; remove the receiver wherever it is now.
    std::erase(m_controllables, &controllable);
}

void ControlManager::SetExclusiveControllable(IControllable& controllable) {
    // Last to first. A reset that changes the list only moves the walk on: each step removes the
    // receiver it reset, and the index never grows, so the walk ends.
    for (std::size_t i = m_controllables.size(); i > 0;) {
        --i;
        IControllable* entry = m_controllables[i];
        entry->ResetInputs();
        std::erase(m_controllables, entry);
        // A reset may have removed others too. With A, B, C listed and C's reset removing A and B,
        // the list is empty and i drops from 2 to 0, which ends the walk.
        i = std::min(i, m_controllables.size());
    }
    // If it was already listed, the walk has taken it out, so this adds it without the warning and
    // resets it a second time.
    AddControllable(controllable);
}

void ControlManager::Forget(IControllable& controllable) {
    // Unlike RemoveControllable this makes no call on the receiver, which makes it usable while
    // the receiver is being destroyed; with no live manager it does nothing.
    if (s_Live) std::erase(s_Live->m_controllables, &controllable);
}

void ControlManager::AddLock(std::string_view name) {
    if (m_locks.empty()) {
        // Reset while still unlocked, so that the reset reaches every receiver.
        ResetInputs();
        SetMainUIBlocksRaycasts(false);
    }
    m_locks.emplace(name);
}

void ControlManager::ReleaseLock(std::string_view name) {
    const auto it = m_locks.find(name);
    // A name not held changes nothing. With locks "a" and "b", releasing "a" leaves the main UI's
    // raycasts off until "b" goes too.
    if (it == m_locks.end()) return;
    m_locks.erase(it);
    if (m_locks.empty()) SetMainUIBlocksRaycasts(true);
}

void ControlManager::SetUIEventSystem(std::unique_ptr<IUIEventSystem> eventSystem) {
    // Null falls back to the engine's system, so the pointer stays set; SetMainUIBlocksRaycasts
    // and GetCurrentUIObject use it unchecked.
    m_uiEventSystem = eventSystem ? std::move(eventSystem) : std::make_unique<EngineUIEventSystem>();
}

void ControlManager::SetMainUIObject(engine::GameObject* mainUIObject) { m_mainUIObject = mainUIObject; }

void ControlManager::SetMainUIBlocksRaycasts(bool blocks) {
    engine::GameObject* main = m_mainUIObject.Get();
    if (main) m_uiEventSystem->SetBlocksRaycasts(*main, blocks);
}

void ControlManager::ResetInputs() {
    Deliver([](IControllable& c) { c.ResetInputs(); });
}

void ControlManager::NotifyInputPressed(int inputId, engine::Vector2 position, float timeStamp) {
    // The arguments are captured by reference, here and in the methods below, so Deliver must call
    // the lambda before it returns.
    Deliver([&](IControllable& c) { c.NotifyInputPressed(inputId, position, timeStamp); });
}

void ControlManager::NotifyInputHeld(int inputId, engine::Vector2 position, float timeStamp) {
    Deliver([&](IControllable& c) { c.NotifyInputHeld(inputId, position, timeStamp); });
}

void ControlManager::NotifyInputMoved(int inputId, engine::Vector2 position, engine::Vector2 delta, float timeStamp) {
    Deliver([&](IControllable& c) { c.NotifyInputMoved(inputId, position, delta, timeStamp); });
}

void ControlManager::NotifyInputReleased(int inputId, engine::Vector2 position, float timeStamp) {
    Deliver([&](IControllable& c) { c.NotifyInputReleased(inputId, position, timeStamp); });
}

void ControlManager::NotifyAttitudeChanged(engine::Quaternion orientation, float timeStamp) {
    Deliver([&](IControllable& c) { c.NotifyAttitudeChanged(orientation, timeStamp); });
}

void ControlManager::EnableGyroscope() {
    for (auto& controller : m_enabledControls) controller->EnableGyroscope();
}

void ControlManager::DisableGyroscope() {
    for (auto& controller : m_enabledControls) controller->DisableGyroscope();
}

bool ControlManager::IsPointerOverUIObject(engine::Vector2 position) { return GetCurrentUIObject(position) != nullptr; }

engine::GameObject* ControlManager::GetCurrentUIObject(engine::Vector2 position) {
    return Instance().m_uiEventSystem->RaycastTopmost(position);
}

engine::Vector2 ControlManager::ScreenToViewportPoint(engine::Vector2 position) {
    // On a 1920 by 1080 screen (960, 270) becomes (0.5, 0.25). Nothing is clamped: a point off the
    // screen falls outside 0 to 1.
    return engine::Vector2(position.x / static_cast<float>(engine::Screen::width()),
                           position.y / static_cast<float>(engine::Screen::height()));
}

engine::Vector2 ControlManager::ScreenToCmPoint(engine::Vector2 position) {
    // Pixels over dots per inch gives inches, which INCH then scales: 320 pixels at 160 dpi are 2
    // inches, so the result is 2 * INCH.
    return position / engine::Screen::dpi() * INCH;
}

}  // namespace Corvane
