#pragma once
// The runner: the per-frame loop, the state hooks and the ground check.
#include "Corvane/Modules/Core/SingletonComponent.h"

namespace Run {

class CharacterModel : public Corvane::SingletonComponent<CharacterModel> {
public:
};

}  // namespace Run
