// Every input kept for the fuzz targets (the seed corpus and what fuzzing found) runs through
// its target in the normal suite, so a fault once found stays mended.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzTargets.h"

namespace {

// The name does three jobs: the folder under FUZZ_CORPUS, the suffix of the test's name and the
// text in failure messages. It therefore has to be unique here and keep to characters that
// GoogleTest accepts in test names.
struct Target {
    const char* name;
    int (*run)(const std::uint8_t*, std::size_t);
    friend void PrintTo(const Target& t, std::ostream* os) { *os << t.name; }
};

class KeptInputs : public ::testing::TestWithParam<Target> {};

TEST_P(KeptInputs, RunWithoutFault) {
    const std::filesystem::path folder = std::filesystem::path(FUZZ_CORPUS) / GetParam().name;
    // ASSERT ends the test here, because directory_iterator would throw on a missing folder.
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    std::size_t inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        // An empty file gives size 0 and perhaps a null data pointer, so a target has to accept
        // that pair.
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(GetParam().run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
        ++inputs;
    }
    // With no files the loop body never runs, and without this check the test would pass having
    // tried nothing.
    EXPECT_GT(inputs, 0u) << "no inputs kept for " << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Fuzz, KeptInputs,
                         ::testing::Values(Target{"JsonContent", fuzz::JsonContent},
                                           Target{"Preferences", fuzz::Preferences},
                                           Target{"XmlRecord", fuzz::XmlRecord},
                                           Target{"InvariantNumber", fuzz::InvariantNumber}),
                         [](const ::testing::TestParamInfo<Target>& param) { return std::string(param.param.name); });

}  // namespace
