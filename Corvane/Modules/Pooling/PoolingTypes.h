#pragma once
// Registers the pooling components for content, once, at start-up.
namespace Corvane {
void RegisterPoolingTypes();
}
