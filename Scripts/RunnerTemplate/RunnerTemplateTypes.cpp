/*
 * Ties the full type names of the three runner components to their C++ classes, after registering
 * the snippet and bezier curve types they are used with.
 */
#include "Scripts/RunnerTemplate/RunnerTemplateTypes.h"

#include "Corvane/Modules/BezierCurve/BezierCurveTypes.h"
#include "Scripts/GameTemplate/Snippets/SnippetTypes.h"
#include "Scripts/RunnerTemplate/CoinBehaviour.h"
#include "Scripts/RunnerTemplate/FinishLineBehaviour.h"
#include "Scripts/RunnerTemplate/RunnerBehaviour.h"
#include "engine/assets/SerializedTypes.h"

namespace Hollowmere::RunnerTemplate {

void RegisterRunnerTemplateTypes() {
    static bool done = false;
    if (done) return;
    // Set before the nested registrations, so a repeated call returns at once, even one made while
    // they are still running.
    done = true;
    GameTemplate::Snippets::RegisterSnippetTypes();
    Corvane::RegisterBezierCurveTypes();
    constexpr const char* kModule = CORVANE_MODULE;
    engine::SerializedTypes::Register<RunnerBehaviour>("Hollowmere.RunnerTemplate.RunnerBehaviour", kModule);
    engine::SerializedTypes::Register<CoinBehaviour>("Hollowmere.RunnerTemplate.CoinBehaviour", kModule);
    engine::SerializedTypes::Register<FinishLineBehaviour>("Hollowmere.RunnerTemplate.FinishLineBehaviour", kModule);
}

}  // namespace Hollowmere::RunnerTemplate
