#pragma once
// The multiplier runway proper lives with the runway.
#include "Scripts/Run/Runway/MultiplierManager.h"
