#pragma once
// Names the recorder panel for content ("Corvane.InputRecorderCanvas").
namespace Corvane {

void RegisterInputRecorderTypes();

}  // namespace Corvane
