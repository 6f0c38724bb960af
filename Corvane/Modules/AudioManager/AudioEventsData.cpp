#include "Corvane/Modules/AudioManager/AudioEventsData.h"

#include "Corvane/Modules/Core/Debug.h"

namespace Corvane {

void StringAudioDataTable::OnBeforeSerialize() {
    m_Keys.clear();
    m_Values.clear();
    for (const auto& [key, value] : m_Dictionary) {
        m_Keys.push_back(key);
        m_Values.push_back(value);
    }
}

void StringAudioDataTable::OnAfterDeserialize() {
    m_Dictionary.clear();
    const std::size_t n = std::min(m_Keys.size(), m_Values.size());
    m_Dictionary.reserve(n);
    for (std::size_t i = 0; i < n; ++i) m_Dictionary[m_Keys[i]] = m_Values[i];
    m_Keys.clear();
    m_Values.clear();
}

const AudioData& AudioEventsData::Fallback() {
    static const AudioData fallback;
    return fallback;
}

const AudioData& AudioEventsData::GetEvent(std::string_view eventName) const {
    const auto& events = m_Events.AsDictionary();
    if (auto it = events.find(std::string(eventName)); it != events.end()) return it->second;
    Debug::LogError("[AudioEvents] Trying to get an unknown audio event with name " + std::string(eventName));
    return Fallback();
}

}  // namespace Corvane
