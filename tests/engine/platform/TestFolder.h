#pragma once
// A fresh, empty folder per test under $XDG_DATA_HOME (which the test runner points into the
// build folder), named after the test so that parallel runs never share one.
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace engine::testing {

inline std::string TestDataRoot() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return xdg;
    // Run by hand without the runner's environment: beside the test program.
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "test-data").string();
}

inline std::string FreshTestFolder(const std::string& suffix = {}) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name() + suffix;
    for (char& c : name)
        if (c == '/') c = '_';
    const std::filesystem::path folder = std::filesystem::path(TestDataRoot()) / "platform-tests" / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}

}  // namespace engine::testing
