#pragma once
// Seam: the full-screen flash widget comes with the presentation widgets. Until then a flash
// request is only counted, so that callers can be tested.
namespace Run {

class FlashEffect {
public:
    static void Flash() { ++Count(); }
    static int& Count() {
        static int count = 0;
        return count;
    }
};

}  // namespace Run
