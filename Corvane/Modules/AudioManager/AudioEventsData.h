#pragma once
// The audio event table: a data asset of records by event name.
//
//   {"$type": "Corvane.AudioEventsData",
//    "m_Events": {"keys": ["Win", ...], "values": [{"Clips": [{"$asset": "Audio/Win.wav"}]}, ...]}}
//
// The keys are the member names of the game's event enumeration.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Corvane/Modules/AudioManager/AudioData.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/assets/SerializationCallbacks.h"

namespace Corvane {

// Stored as parallel key and value lists; a map at run time (a repeated key keeps its last value).
class StringAudioDataTable {
public:
    std::unordered_map<std::string, AudioData>& AsDictionary() { return m_Dictionary; }
    const std::unordered_map<std::string, AudioData>& AsDictionary() const { return m_Dictionary; }
    // Called by the owning asset around storing and restoring.
    void OnBeforeSerialize();
    void OnAfterDeserialize();
    void VisitFields(engine::FieldVisitor& v) {
        v("keys", m_Keys);
        v("values", m_Values);
    }

private:
    std::vector<std::string> m_Keys;
    std::vector<AudioData> m_Values;
    std::unordered_map<std::string, AudioData> m_Dictionary;
};

class AudioEventsData : public engine::ScriptableObject, public engine::ISerializationCallbackReceiver {
public:
    StringAudioDataTable m_Events;

    auto& Events() { return m_Events.AsDictionary(); }
    const auto& Events() const { return m_Events.AsDictionary(); }
    // The record, or the fallback record (no clips) with the error logged.
    const AudioData& GetEvent(std::string_view eventName) const;
    // Whether the record is the fallback one.
    static bool IsFallback(const AudioData& record) { return &record == &Fallback(); }

    void OnBeforeSerialize() override { m_Events.OnBeforeSerialize(); }
    void OnAfterDeserialize() override { m_Events.OnAfterDeserialize(); }
    void VisitFields(engine::FieldVisitor& v) { v("m_Events", m_Events); }

private:
    static const AudioData& Fallback();
};

}  // namespace Corvane
