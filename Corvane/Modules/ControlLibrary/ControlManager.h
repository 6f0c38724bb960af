#pragma once
// The single input hub. Once per frame its owner calls ManualUpdate; the controllers read the
// device and turn what they read into notifications, which go to every registered receiver in
// registration order. Named input locks drop notifications while any is held.
//
// - The list of receivers is re-read at every step of a delivery: a receiver that registers or
//   unregisters receivers while it is being notified changes the rest of that delivery (one
//   that removes itself or an earlier receiver makes the next one miss that notification).
// - ManualUpdate keeps no record of having run: a second call in one frame delivers the same
//   touches again (drag deltas double). A scene keeps exactly one pumping component.
// - Receivers are not owned. One that is destroyed leaves the list on its own.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Corvane/Modules/ControlLibrary/BaseGameController.h"
#include "Corvane/Modules/ControlLibrary/IControllable.h"
#include "Corvane/Modules/ControlLibrary/IUIEventSystem.h"
#include "Corvane/Modules/Core/Singleton.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
}

namespace Corvane {

class ControlManager : public Singleton<ControlManager> {
public:
    // Centimetres per inch.
    static constexpr float INCH = 2.54f;

    ~ControlManager();
    ControlManager(const ControlManager&) = delete;
    ControlManager& operator=(const ControlManager&) = delete;

    // Makes the lists and registers the touch controller, then the playback controller.
    void Initialize();
    void ManualUpdate();

    void AddControllable(IControllable& controllable);
    void RemoveControllable(IControllable& controllable);
    // Resets and removes every receiver (last first), then adds this one.
    void SetExclusiveControllable(IControllable& controllable);
    const std::vector<IControllable*>& Controllables() const { return m_controllables; }
    const std::vector<std::unique_ptr<BaseGameController>>& EnabledControls() const { return m_enabledControls; }

    bool Locked() const { return !m_locks.empty(); }
    // Locks are a set of names. Taking the first one resets every receiver and stops the main
    // UI layer from taking pointer hits.
    void AddLock(std::string_view name);
    void ReleaseLock(std::string_view name);
    // The main UI layer whose pointer hits are switched off while input is locked.
    void SetMainUIObject(engine::GameObject* mainUIObject);

    // Resets every receiver, unless locked.
    void ResetInputs();
    void NotifyInputPressed(int inputId, engine::Vector2 position, float timeStamp);
    void NotifyInputHeld(int inputId, engine::Vector2 position, float timeStamp);
    void NotifyInputMoved(int inputId, engine::Vector2 position, engine::Vector2 delta, float timeStamp);
    void NotifyInputReleased(int inputId, engine::Vector2 position, float timeStamp);
    void NotifyAttitudeChanged(engine::Quaternion orientation, float timeStamp);

    void EnableGyroscope();
    void DisableGyroscope();

    // The UI event system the manager asks: the engine's current one unless another is given;
    // nullptr goes back to the engine's.
    void SetUIEventSystem(std::unique_ptr<IUIEventSystem> eventSystem);
    IUIEventSystem& UIEventSystem() { return *m_uiEventSystem; }

    static bool IsPointerOverUIObject(engine::Vector2 position);
    static engine::GameObject* GetCurrentUIObject(engine::Vector2 position);
    // (x / screen width, y / screen height).
    static engine::Vector2 ScreenToViewportPoint(engine::Vector2 position);
    static engine::Vector2 GetScreenPosition(engine::Vector2 position) { return ScreenToViewportPoint(position); }
    // position / dpi * 2.54 (the screen's dpi is never 0).
    static engine::Vector2 ScreenToCmPoint(engine::Vector2 position);
    static engine::Vector2 GetCmPosition(engine::Vector2 position) { return ScreenToCmPoint(position); }

private:
    friend class Singleton<ControlManager>;
    friend class IControllable;

    ControlManager();
    // Drops a receiver that is being destroyed, without a reset or a warning.
    static void Forget(IControllable& controllable);
    bool IsRegistered(const IControllable& controllable) const;
    void SetMainUIBlocksRaycasts(bool blocks);

    template <class F> void Deliver(F&& notify) {
        if (Locked()) return;
        // Index over the live list: changes made by a receiver apply to the rest of the delivery.
        for (std::size_t i = 0; i < m_controllables.size(); ++i) notify(*m_controllables[i]);
    }

    static inline ControlManager* s_Live = nullptr;

    std::vector<IControllable*> m_controllables;
    std::vector<std::unique_ptr<BaseGameController>> m_enabledControls;
    bool m_initialized = false;
    engine::Handle<engine::GameObject> m_mainUIObject;
    std::set<std::string, std::less<>> m_locks;
    std::unique_ptr<IUIEventSystem> m_uiEventSystem;
};

}  // namespace Corvane
