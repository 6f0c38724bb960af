// The main of every test program. It fixes the environment before anything else runs, because
// CTest cannot hand a list of variables to discovered tests reliably:
// - the data folder points into the build tree, so tests never touch the developer's own;
// - SDL uses its offscreen driver, so render tests need no display;
// - the leak checker reads the project's suppressions (system GL and audio libraries only) and
//   leaves thread-local storage unscanned: under load the GL driver's dynamic TLS blocks are caught
//   half set up and crash the checker's tracer. Nothing of ours keeps its only owner there.
#include <climits>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

extern "C" const char* __lsan_default_options() {
    return "use_tls=0:suppressions=" CORVANE_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

namespace {

std::string ExecutableFolder() {
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (n <= 0) return ".";
    std::string p(path, static_cast<std::size_t>(n));
    const auto slash = p.rfind('/');
    return slash == std::string::npos ? "." : p.substr(0, slash);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dataHome = ExecutableFolder() + "/test-data";
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
