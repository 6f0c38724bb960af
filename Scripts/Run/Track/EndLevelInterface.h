#pragma once
// Stand-in: the interface manager's end-of-level chain comes with the screens change. Until then
// the finish line's request to start it is counted here.
namespace Run {

class EndLevelInterface {
public:
    static void StartEndLevel() { ++StartEndLevelCalls(); }
    static int& StartEndLevelCalls() {
        static int calls = 0;
        return calls;
    }
};

}  // namespace Run
