#pragma once
// The finish line's way into the interface manager's end-of-level chain. Calls are also counted,
// so run tests without screens can see the request.
namespace Run {

class EndLevelInterface {
public:
    // Starts the chain on the scene's interface manager, when there is one.
    static void StartEndLevel();
    static int& StartEndLevelCalls() {
        static int calls = 0;
        return calls;
    }
};

}  // namespace Run
