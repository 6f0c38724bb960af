#pragma once
// The closed dictionary types content uses, each a name over V1::SerializableDictionary. The
// types over other modules' records (ad placements and settings, audio data, palette colours)
// live with those records.
#include <string>

#include "Corvane/Modules/SerializableDictionaries/SerializableDictionary.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/math/Gradient.h"
#include "engine/render/Sprite.h"

namespace Corvane {

class StringBoolDictionary : public V1::SerializableDictionary<std::string, bool> {};
class StringIntDictionary : public V1::SerializableDictionary<std::string, int> {};
class StringFloatDictionary : public V1::SerializableDictionary<std::string, float> {};
class StringStringDictionary : public V1::SerializableDictionary<std::string, std::string> {};
class StringSpriteDictionary : public V1::SerializableDictionary<std::string, engine::Handle<engine::Sprite>> {};
class StringGradientDictionary : public V1::SerializableDictionary<std::string, engine::Gradient> {};
class StringAudioDictionary : public V1::SerializableDictionary<std::string, engine::Handle<engine::AudioClip>> {};

}  // namespace Corvane
