#pragma once

namespace Corvane::Audio::Demo {

// Names the audio controller and both triggers for content (with the audio manager's types).
void RegisterAudioDemoTypes();

}  // namespace Corvane::Audio::Demo
