/*
 * Decides which addresses may be opened and hands one to the desktop's opener. The launcher looks
 * for a display, then for xdg-open along PATH, then spawns it, and stops at the first step that
 * fails. It does not test the scheme itself, so IsOpenableUrl has to be asked beforehand.
 */
#include "engine/platform/UrlLauncher.h"

#include <cerrno>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "engine/core/BuildFlags.h"
#include "engine/core/Log.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/Path.h"

namespace engine {
namespace {

// Only text is folded to lower case, so prefix must be given in lower case.
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

std::string FindInPath(std::string_view program) {
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const std::string_view dir = rest.substr(0, colon);
        // Without a colon, dir took all that was left, and the emptied rest ends the loop.
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        if (dir.empty() || dir.front() != '/') continue;  // relative entries would depend on the working folder
        const std::string candidate = Path::Combine(dir, program);
        if (FileIO::FileExists(candidate) && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

// Double fork: the opener is adopted by init, so it never lingers as our zombie and we never
// wait for the browser.
bool Spawn(const std::string& program, const std::string& url) {
    // Built before the fork: in a multithreaded process the child may call only async-signal-safe
    // functions until exec, and the vector allocates.
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(url.c_str()), nullptr};
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    // The child exits right after its own fork, so this wait is short; the status reports that
    // second fork, not what xdg-open did later.
    int status = 0;
    // A signal can interrupt the wait with EINTR; giving up then would leave the child a zombie.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
    for (std::string_view scheme : {"http://", "https://"})
        if (StartsWithIgnoreCase(url, scheme)) return url.size() > scheme.size();
    return false;
}

UrlLauncher DesktopUrlLauncher() {
    return [](const std::string& url) {
        // Answers true, so a headless run does not look like a failure to the caller.
        if (!HasDisplay()) {
            if constexpr (build::kDebug) Log::Info("[Application] OpenURL " + url + " (no display, not opened)");
            return true;
        }
        const std::string opener = FindInPath("xdg-open");
        if (opener.empty()) {
            Log::Warning("[Application] OpenURL " + url + ": xdg-open was not found, not opened");
            return false;
        }
        if (!Spawn(opener, url)) {
            Log::Warning("[Application] OpenURL " + url + ": xdg-open could not be started");
            return false;
        }
        return true;
    };
}

}  // namespace engine
