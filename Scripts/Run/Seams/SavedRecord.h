#pragma once
// The saved record the run reads: the game manager's current one.
#include "Scripts/Game/Frame/Data.h"

namespace Run {

// nullptr when there is no game manager with a record.
Data* SavedRecord();

}  // namespace Run
