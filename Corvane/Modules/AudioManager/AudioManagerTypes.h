#pragma once
// Registers the audio manager's types for content (and the engine's audio kinds: clips, sources,
// the listener, mixers), once, at start-up.
namespace Corvane {
void RegisterAudioManagerTypes();
}
