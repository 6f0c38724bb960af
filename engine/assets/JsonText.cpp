#include "engine/assets/JsonText.h"

#include <string>

namespace engine {

std::optional<Json> ParseJson(std::string_view text, LoadContext& context) {
    try {
        return Json::parse(text.begin(), text.end(), nullptr, true, true);
    } catch (const Json::exception& e) {
        // The library's message carries the line and column ("syntax error while parsing ...").
        context.FileError(std::string("not valid JSON: ") + e.what());
        return std::nullopt;
    }
}

}  // namespace engine
