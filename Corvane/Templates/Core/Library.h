#pragma once
// Where a game built on the template keeps its tuning values and asset lists (it adds them).
#include "Corvane/Modules/Core/SingletonComponent.h"

namespace Corvane::Templates::Core {

class Library : public SingletonComponent<Library> {};

}  // namespace Corvane::Templates::Core
