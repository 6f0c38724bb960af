#pragma once
// The ears of the scene, usually on the main camera. 3D sounds are placed and faded relative to
// the enabled listener (the first one enabled when there are several, with a warning); without
// one, relative to the origin facing +z.
//
// pause and volume act on the whole of the current world's sound:
// - pause holds every source that does not ignore it (their time stands still, they still
//   count as playing) and lets them go on where they were when cleared;
// - volume (clamped to [0, 1]) scales every source that does not ignore it.
// Without a world they read false and 1, and setting them does nothing.
#include "engine/scene/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    static bool pause();
    static void SetPause(bool paused);
    static float volume();
    static void SetVolume(float volume);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
