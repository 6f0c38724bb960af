#pragma once
// Registers the tween sequence, its track, its clips and SwoopDirector for content, once, at
// start-up (the engine's timeline types first).
namespace Corvane {
void RegisterSwoopTimelineTypes();
}
