#pragma once
// Registers the marching-squares grid and its add-ons for content, once, at start-up.
namespace Corvane {
void RegisterMarchingSquaresTypes();
}
