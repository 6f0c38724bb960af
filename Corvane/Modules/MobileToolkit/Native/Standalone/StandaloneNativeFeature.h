#pragma once
// The base of the desktop backend's features. They are plain objects owned by the backend (not
// components), so that the bridge can answer with a set of its own when no backend is active
// (a scene opened without the toolkit's start-up, tests).
namespace Corvane {

class StandaloneNativeFeature {
public:
    virtual ~StandaloneNativeFeature() = default;
};

}  // namespace Corvane
