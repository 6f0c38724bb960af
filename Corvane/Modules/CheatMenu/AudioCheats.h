#pragma once
// The audio manager's cheat: ambience on or off.
namespace Corvane {

class AudioCheats {
public:
    static void ToggleAmbience(bool toggleValue);
};

}  // namespace Corvane
