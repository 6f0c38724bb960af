/*
 * Counts finished sequences through a director event and rebuilds one status line per frame from
 * that count and the control manager's lock state. The handler is attached only while the
 * component is enabled, so sequences that finish while it is disabled are not counted, though the
 * earlier count is kept.
 */
#include "Tools/Demos/Timeline/DEMO_TimelineStatus.h"

#include "Corvane/Modules/AudioManager/AudioManagerTypes.h"
#include "Corvane/Modules/ControlLibrary/ControlManager.h"
#include "Corvane/Modules/Swoop/SwoopTypes.h"
#include "Corvane/Modules/Swoop/Timeline/SwoopDirector.h"
#include "Corvane/Modules/Swoop/Timeline/SwoopTimelineTypes.h"
#include "engine/assets/SerializedTypes.h"

namespace Corvane::Swoop::Demo {

void DEMO_TimelineStatus::OnEnable() {
    SwoopDirector::OnSequenceCompleted.Add(this, &DEMO_TimelineStatus::OnSequenceCompleted);
}

void DEMO_TimelineStatus::OnDisable() {
    SwoopDirector::OnSequenceCompleted.Remove(this, &DEMO_TimelineStatus::OnSequenceCompleted);
}

void DEMO_TimelineStatus::Update() {
    engine::Text* label = m_Label.Get();
    if (!label) return;
    const bool locked = ControlManager::Instance().Locked();
    std::string text = locked ? m_LockedText : m_FreeText;
    // With default texts, a locked frame after two finished sequences reads "Input locked -
    // sequences finished: 2".
    text += " - sequences finished: " + std::to_string(m_Completed);
    if (label->text() != text) label->SetText(text);
}

// The static flag makes repeated calls return at once.
void RegisterTimelineDemoTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterAudioManagerTypes();
    RegisterSwoopTypes();
    RegisterSwoopTimelineTypes();
    engine::SerializedTypes::Register<DEMO_TimelineStatus>("Corvane.Swoop.Demo.DEMO_TimelineStatus", CORVANE_MODULE);
}

}  // namespace Corvane::Swoop::Demo
