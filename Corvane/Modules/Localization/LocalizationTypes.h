#pragma once
// Registers the localisation engine for content, once, at start-up.
namespace Corvane {
void RegisterLocalizationTypes();
}
