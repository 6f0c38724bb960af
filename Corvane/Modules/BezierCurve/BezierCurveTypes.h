#pragma once
// Registers the path components for content, once, at start-up.
namespace Corvane {
void RegisterBezierCurveTypes();
}
