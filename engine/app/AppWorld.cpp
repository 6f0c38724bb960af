#include "engine/app/AppWorld.h"

#include "engine/app/InputScript.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"

namespace engine {

AppWorld::AppWorld(std::unique_ptr<Clock> clock) : m_world(std::move(clock)) {
    Input::Reset();
    m_poll = m_world.phases().Add(FramePhase::PollInput, [this] { Input::Poll(m_world.time().realtime); });
    // A phone app is often killed after it pauses: the preferences go to disk right after the
    // pause callbacks and after the quit callbacks, saved or not.
    m_persistOnPause = m_world.pauseDelivered.Subscribe([](bool paused) { PlayerPrefs::OnPause(paused); });
    m_persistOnQuit = m_world.quitting.Subscribe([] { PlayerPrefs::OnQuit(); });
}

void AppWorld::RunFrame(const InputScript* script) {
    if (script) script->QueueFrame(m_frames + 1);
    if (ManualClock* manual = m_world.manualClock()) manual->Advance(kFixedFrame);
    m_world.RunFrame();
    ++m_frames;
}

}  // namespace engine
