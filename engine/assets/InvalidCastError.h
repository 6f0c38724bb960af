#pragma once
// Asking for an asset as a type it is not (Resources::Load<Texture2D> of a text file).
#include "engine/compat/Errors.h"

namespace engine {

class InvalidCastError : public Exception {
public:
    using Exception::Exception;
};

}  // namespace engine
