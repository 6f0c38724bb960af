#pragma once
// Registers the coin components for content, once, at start-up (the counter and burst widgets
// they point at included).
void RegisterCoinTypes();
