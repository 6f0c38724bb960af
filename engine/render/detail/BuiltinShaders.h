#pragma once
// The shaders the engine ships, made once by the shader library.
#include <memory>
#include <vector>

#include "engine/render/Shader.h"

namespace engine::detail {

std::vector<std::unique_ptr<Shader>> MakeBuiltinShaders();

}  // namespace engine::detail
