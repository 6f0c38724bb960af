#pragma once
// Registers the shaker for content, once, at start-up.
namespace Corvane {
void RegisterShakerTypes();
}
