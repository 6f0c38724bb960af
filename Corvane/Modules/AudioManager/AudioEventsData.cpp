/*
 * Looks an event name up in the table; a miss logs an error and yields one shared static record,
 * which IsFallback recognises by its address, not its contents.
 */
#include "Corvane/Modules/AudioManager/AudioEventsData.h"

#include "Corvane/Modules/Core/Debug.h"

namespace Corvane {

const AudioData& AudioEventsData::Fallback() {
    static const AudioData fallback;
    return fallback;
}

const AudioData& AudioEventsData::GetEvent(std::string_view eventName) const {
    if (const AudioData* record = m_Events.AsDictionary().Find(std::string(eventName))) return *record;
    Debug::LogError("[AudioEvents] Trying to get an unknown audio event with name " + std::string(eventName));
    return Fallback();
}

}  // namespace Corvane
