#pragma once
// Registers the counting label for content, once, at start-up.
namespace Corvane {
void RegisterCountingTextTypes();
}
