#pragma once
// Kinds of one-shot haptic: the platform's.
#include "engine/platform/Haptics.h"

using HapticType = engine::HapticType;
