#pragma once
// Registers the number labels (counting, slider and version texts) for content, once, at start-up.
namespace Corvane {
void RegisterCountingTextTypes();
}
