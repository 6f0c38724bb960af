// Scene "bezier": an open and a closed path drawn as lines with a sphere on every sample, one
// cube lapping the closed path and one running a chain of three open paths (content in
// assets/Scenes/Demos/Bezier.json).
#include "Corvane/Modules/BezierCurve/BezierCurveTypes.h"
#include "Corvane/Modules/BezierCurve/PathFollower.h"
#include "apps/demos/DemoRegistry.h"
#include "engine/assets/SerializedTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/World.h"

namespace {

// Sends the follower on its object back to the start of its paths whenever it reaches the end,
// so the chain runner keeps running.
class BezierChainLoop : public engine::Component {
public:
    void VisitFields(engine::FieldVisitor&) {}

    void Start() override {
        auto* follower = GetComponent<Corvane::PathFollower>();
        if (!follower) return;
        engine::Handle<Corvane::PathFollower> handle(follower);
        follower->OnEndPathReached.AddFunction(
            [handle] {
                if (Corvane::PathFollower* f = handle.Get()) f->SetDistanceTravelled(0.0f);
            },
            this);
    }
};

void RegisterTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::RegisterRenderTypes();
    Corvane::RegisterBezierCurveTypes();
    engine::SerializedTypes::Register<BezierChainLoop>("Demos.BezierChainLoop", "demos");
}

const demos::DemoRegistration kBezier{"bezier", "bezier paths drawn as lines, with followers lapping and running them",
                                      [](engine::World& world) {
                                          RegisterTypes();
                                          demos::LoadContentScene(world, "bezier", "Bezier.json");
                                      }};

}  // namespace
