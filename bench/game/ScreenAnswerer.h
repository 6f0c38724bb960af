#pragma once
// A player for the game's benchmarks who answers whatever is on the screen, as it comes: the
// first launch's consent panel (agree box, then OK), the menu's tap to play, a steering drag
// through the start of each run, the win screen's plain claim and the progress screen's NEXT,
// the lose screen's retry, the chest room's chests until its LEAVE shows, and the close button
// of a development ad. Each answer waits for its screen to settle (pop-ins, the menu's start
// lock, the progress fill) and is repeated while the screen stays, so a tap that came too early
// is not the end of the run.
#include <string>

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/scene/GameObject.h"

namespace gamebench {

class ScreenAnswerer {
public:
    ScreenAnswerer();

    // Looks at the screen the last frame left and queues the touches for the next one.
    void AfterFrame();

    int taps() const { return m_taps; }
    // What is answered now ("" while nothing is), for a bench that reports where a run stuck.
    const std::string& answering() const { return m_key; }

private:
    struct Answer {
        std::string key;        // which screen (and which step of it)
        engine::Vector2 where;  // the touch's place, in screen pixels
        int delay = 0;          // frames the screen shows before the first tap
        int repeat = 0;         // frames between taps while it stays
    };
    // The answer to what is shown; `step` counts the taps given to that screen so far. The
    // screens are looked up below the interface's object, found once: a search from the scenes'
    // roots walks every object, which every frame would cost more than the game's own frame.
    bool Find(Answer& answer, int step);
    bool Shown(const char* path, engine::Vector2& where);
    void Steer();
    void Touch(int type, engine::Vector2 where);

    engine::Handle<engine::GameObject> m_interface;
    int m_fullScreenAds = 0;  // shown and not yet closed
    engine::Subscription m_adSeen;
    engine::Subscription m_adClosed;
    std::string m_key;
    int m_shownFor = 0;
    int m_step = 0;
    int m_taps = 0;
    int m_upIn = -1;  // frames until the finger of the last tap lifts
    engine::Vector2 m_downAt;
};

}  // namespace gamebench
