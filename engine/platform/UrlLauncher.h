#pragma once
// Opening a web page in the user's browser. Only http and https addresses are opened; the
// address goes to the desktop opener as one argument of its own, never through a shell.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Hands an accepted address to whatever opens it; true when it was handed on.
using UrlLauncher = std::function<bool(const std::string& url)>;

// "http://..." or "https://..." (scheme in any case) with something after the "//".
bool IsOpenableUrl(std::string_view url);

// Starts xdg-open (fork and exec with an argument array; the opener is not waited for) when a
// display is there; on a headless machine it only logs the address.
UrlLauncher DesktopUrlLauncher();

}  // namespace engine
