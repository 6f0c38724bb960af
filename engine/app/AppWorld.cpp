#include "engine/app/AppWorld.h"

#include "engine/app/InputScript.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"

namespace engine {

AppWorld::AppWorld(std::unique_ptr<Clock> clock, AppNetwork network) : m_world(std::move(clock)) {
    if (network == AppNetwork::Offline) {
        m_offline = true;
        m_reachabilityBefore = Reachability::GetOverride();
        Reachability::SetOverride(NetworkReachability::NotReachable);
    }
    Input::Reset();
    m_poll = m_world.phases().Add(FramePhase::PollInput, [this] { Input::Poll(m_world.time().realtime); });
    // A phone app is often killed after it pauses: the preferences go to disk right after the
    // pause callbacks and after the quit callbacks, saved or not.
    m_persistOnPause = m_world.pauseDelivered.Subscribe([](bool paused) { PlayerPrefs::OnPause(paused); });
    m_persistOnQuit = m_world.quitting.Subscribe([] { PlayerPrefs::OnQuit(); });
}

AppWorld::~AppWorld() {
    if (m_offline) Reachability::SetOverride(m_reachabilityBefore);
}

void AppWorld::RunFrame(const InputScript* script) {
    if (script) script->QueueFrame(m_frames + 1);
    if (ManualClock* manual = m_world.manualClock()) manual->Advance(kFixedFrame);
    m_world.RunFrame();
    ++m_frames;
}

}  // namespace engine
