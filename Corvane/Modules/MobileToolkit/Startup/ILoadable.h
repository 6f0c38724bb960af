#pragma once
// Loading-scene work of its own that the loading bar waits for.
namespace Corvane {

class ILoadable {
public:
    virtual ~ILoadable() = default;
    // 0 to 1.
    virtual float GetLoadingProgress() = 0;
};

}  // namespace Corvane
