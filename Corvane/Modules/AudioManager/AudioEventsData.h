#pragma once
// The audio event table: a data asset of records by event name.
//
//   {"$type": "Corvane.AudioEventsData",
//    "m_Events": {"keys": ["Win", ...], "values": [{"Clips": [{"$asset": "Audio/Win.wav"}]}, ...]}}
//
// The keys are the member names of the game's event enumeration.
#include <string>
#include <string_view>

#include "Corvane/Modules/AudioManager/AudioData.h"
#include "Corvane/Modules/SerializableDictionaries/SerializableDictionary.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/ScriptableObject.h"

namespace Corvane {

// The table's dictionary: parallel key and value lists in content, a map at run time.
class StringAudioDataDictionary : public V1::SerializableDictionary<std::string, AudioData> {};

class AudioEventsData : public engine::ScriptableObject {
public:
    StringAudioDataDictionary m_Events =
        V1::SerializableDictionary<std::string, AudioData>::New<StringAudioDataDictionary>();

    auto& Events() { return m_Events.AsDictionary(); }
    const auto& Events() const { return m_Events.AsDictionary(); }
    // The record, or the fallback record (no clips) with the error logged.
    const AudioData& GetEvent(std::string_view eventName) const;
    // Whether the record is the fallback one.
    static bool IsFallback(const AudioData& record) { return &record == &Fallback(); }

    void VisitFields(engine::FieldVisitor& v) { v("m_Events", m_Events); }

private:
    static const AudioData& Fallback();
};

}  // namespace Corvane
