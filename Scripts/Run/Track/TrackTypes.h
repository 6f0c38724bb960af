#pragma once
// Registers the track triggers, the runway, the blade spin and the skin data with the content
// loader, so that content can name them.
namespace Run {

void RegisterTrackTypes();

}  // namespace Run
