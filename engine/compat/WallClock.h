#pragma once
// The local wall clock: the current UTC time in ticks (100 ns since 0001-01-01) and the local
// offset from UTC. DateTime::Now and everything built on it read it here.
//
// The source is replaceable: the scene's clock plugs in so that tests and replays set the
// time and the time zone together with frame time; tests may also set a fixed reading. With no
// source set, the system clock and the process's local time zone are read.
#include <cstdint>
#include <functional>

namespace engine {

struct WallClockReading {
    std::int64_t utcTicks = 0;
    std::int64_t utcOffsetTicks = 0;
};

class WallClock {
public:
    using Source = std::function<WallClockReading()>;

    static WallClockReading Read();
    // An empty function restores the system clock.
    static void SetSource(Source source);
    static WallClockReading System();

    // Sets a source for the lifetime of a scope (tests), restoring the previous one after.
    class Override {
    public:
        explicit Override(Source source);
        ~Override();
        Override(const Override&) = delete;
        Override& operator=(const Override&) = delete;

    private:
        Source m_previous;
    };
};

}  // namespace engine
