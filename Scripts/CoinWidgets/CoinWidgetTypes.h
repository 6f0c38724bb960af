#pragma once
// Registers the template coin widgets for content, once, at start-up.
void RegisterCoinWidgetTypes();
