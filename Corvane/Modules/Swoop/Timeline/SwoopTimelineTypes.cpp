/*
 * Makes the tween timeline's types known to the engine under fixed text names, so that content can
 * refer to them. A static flag turns repeat calls into no-ops, which lets several start-up paths
 * call it. The flag is a plain bool, so calls must not overlap on different threads.
 */
#include "Corvane/Modules/Swoop/Timeline/SwoopTimelineTypes.h"

#include "Corvane/Modules/Swoop/Timeline/SwoopDirector.h"
#include "Corvane/Modules/Swoop/Timeline/SwoopPlayableTrack.h"
#include "Corvane/Modules/Swoop/Timeline/SwoopTimelineAsset.h"
#include "Corvane/Modules/Swoop/Timeline/SwoopTimelineClip.h"
#include "Corvane/Modules/Swoop/Timeline/SwoopTimelineTriggers.h"
#include "engine/assets/SerializedTypes.h"
#include "engine/scene/Messages.h"
#include "engine/timeline/TimelineTypes.h"

namespace Corvane {

void RegisterSwoopTimelineTypes() {
    static bool done = false;
    if (done) return;
    // Set before the work, so a call arriving from within the registrations below returns at once.
    done = true;
    engine::RegisterTimelineTypes();
    using engine::TimelineTypes;
    // The text is the identity content uses, independent of the C++ class name. A new clip type
    // needs its own line here.
    TimelineTypes::RegisterSequence<SwoopTimelineAsset>("Corvane.SwoopTimelineAsset", CORVANE_MODULE);
    TimelineTypes::RegisterTrack<SwoopPlayableTrack>("Corvane.SwoopPlayableTrack", CORVANE_MODULE);
    TimelineTypes::RegisterClip<SwoopTimelineClip>("Corvane.SwoopTimelineClip", CORVANE_MODULE);
    TimelineTypes::RegisterClip<SwoopTimelineAudioTriggerClip>("Corvane.SwoopTimelineAudioTriggerClip", CORVANE_MODULE);
    TimelineTypes::RegisterClip<SwoopTimelineParticleTriggerClip>("Corvane.SwoopTimelineParticleTriggerClip",
                                                                  CORVANE_MODULE);
    engine::SerializedTypes::Register<SwoopDirector>("Corvane.SwoopDirector", CORVANE_MODULE);
    // Buttons and other content events start and stop sequences by name.
    engine::MessageRegistry::Register<SwoopDirector>("Play", &SwoopDirector::Play);
    engine::MessageRegistry::Register<SwoopDirector>("Stop", &SwoopDirector::Stop);
}

}  // namespace Corvane
