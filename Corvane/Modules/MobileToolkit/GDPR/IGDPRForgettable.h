#pragma once
// A service that keeps data about the player and can erase it when the player asks to be
// forgotten. It answers with what it erased, in words the player's request log can show
// ("analytics.jsonl", "attribution device id", ...); nothing when it keeps nothing.
#include <string>
#include <vector>

namespace Corvane {

class IGDPRForgettable {
public:
    virtual ~IGDPRForgettable() = default;
    virtual std::vector<std::string> GDPRForgetUser() = 0;
};

}  // namespace Corvane
