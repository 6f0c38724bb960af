/*
 * Passes the toggle's state to the audio manager: true calls its ambience-on function, false its
 * ambience-off one.
 */
#include "Corvane/Modules/CheatMenu/AudioCheats.h"

#include "Corvane/Modules/AudioManager/AudioManager.h"

namespace Corvane {

void AudioCheats::ToggleAmbience(bool toggleValue) {
    if (toggleValue)
        AudioManager::AmbienceVolumeOn();
    else
        AudioManager::AmbienceVolumeOff();
}

}  // namespace Corvane
