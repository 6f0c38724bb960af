#pragma once
// Makes the audio module's kinds known to content, once at start-up (in the app's fixed order):
// - the components AudioSource and AudioListener, by name, with their field lists;
// - clips: .wav and .ogg files load as AudioClip (named after the file);
// - mixers: JSON documents of "$type": "AudioMixer":
//
//     {"$type": "AudioMixer",
//      "m_MasterVolume": 0,
//      "m_Groups": [{"m_Name": "Music", "m_Volume": -3}, {"m_Name": "Jingles", "m_Parent": "Music"}],
//      "m_Exposed": [{"m_Name": "MusicVolume", "m_Group": "Music"}]}
//
//   Volumes are in dB; m_Parent names an earlier group by name or path ("Master" when absent);
//   m_Group names the group whose volume the parameter drives. A bad entry is reported and
//   skipped, the rest of the mixer loads.
// Calling it again changes nothing.
namespace engine {

void RegisterAudioTypes();

}  // namespace engine
