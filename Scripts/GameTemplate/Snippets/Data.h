#pragma once
// The sample game's saved record: the level-based record as it stands, stored as <Data> under
// "SAVE". The record type is the one the sample game manager loads, not a static setting.
#include "Scripts/GameTemplate/LevelBasedData.h"

namespace Hollowmere::GameTemplate::Snippets {

class Data : public LevelBasedData {};

}  // namespace Hollowmere::GameTemplate::Snippets
