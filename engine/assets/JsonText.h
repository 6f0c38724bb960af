#pragma once
// JSON text to a tree, for every JSON file the engine reads. Comments (// and /* */) are
// allowed in content. A syntax error is reported against the file with its position; nothing
// throws.
#include <optional>
#include <string_view>

#include "engine/assets/Json.h"
#include "engine/assets/LoadContext.h"

namespace engine {

std::optional<Json> ParseJson(std::string_view text, LoadContext& context);

}  // namespace engine
