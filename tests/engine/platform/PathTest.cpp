/*
 * Pins down how Path splits, joins and re-extends path strings, with the forward slash as
 * separator.
 */
#include <gtest/gtest.h>

#include "engine/platform/Path.h"

using engine::Path;

namespace {

// One input path and the four parts expected from it; an empty string means the part is absent.
struct NameCase {
    const char* path;
    const char* fileName;
    const char* withoutExtension;
    const char* extension;
    const char* directory;
};

TEST(Path, SplitsLikeTheRuntime) {
    const NameCase cases[] = {
        {"a/b/c.txt", "c.txt", "c", ".txt", "a/b"},
        {"c.tar.gz", "c.tar.gz", "c.tar", ".gz", ""},
        {"/c.txt", "c.txt", "c", ".txt", "/"},
        {"/", "", "", "", ""},
        {"", "", "", "", ""},
        {"a/b/", "", "", "", "a/b"},
        {"a//b//c", "c", "c", "", "a/b"},
        {"dir.d/file", "file", "file", "", "dir.d"},
        {".bashrc", ".bashrc", "", ".bashrc", ""},
        {"name.", "name.", "name", "", ""},
        {"a\\b.txt", "a\\b.txt", "a\\b", ".txt", ""},  // a backslash is an ordinary character here
    };
    for (const NameCase& c : cases) {
        // All rows share the same four checks, so the trace tells which path failed.
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Path::GetFileName(c.path), c.fileName);
        EXPECT_EQ(Path::GetFileNameWithoutExtension(c.path), c.withoutExtension);
        EXPECT_EQ(Path::GetExtension(c.path), c.extension);
        EXPECT_EQ(Path::GetDirectoryName(c.path), c.directory);
    }
}

TEST(Path, CombineRestartsAtARootedPartAndSkipsEmptyOnes) {
    EXPECT_EQ(Path::Combine("a", "b"), "a/b");
    EXPECT_EQ(Path::Combine("a/", "b"), "a/b");
    EXPECT_EQ(Path::Combine("a", "/b"), "/b");
    EXPECT_EQ(Path::Combine("", "b"), "b");
    EXPECT_EQ(Path::Combine("a", ""), "a");
    // The empty part adds no separator, and "b/" already ends in one, so no slash is doubled.
    EXPECT_EQ(Path::Combine({"a", "", "b/", "c.txt"}), "a/b/c.txt");
    // "/root" discards the "a" before it, and "c" is then joined to "/root".
    EXPECT_EQ(Path::Combine({"a", "/root", "c"}), "/root/c");
}

TEST(Path, ChangeExtensionReplacesOnlyTheLastNameExtension) {
    EXPECT_EQ(Path::ChangeExtension("a/b.txt", "json"), "a/b.json");
    EXPECT_EQ(Path::ChangeExtension("a/b.txt", ".json"), "a/b.json");
    // The dot belongs to the folder name, so the extension is appended to "b".
    EXPECT_EQ(Path::ChangeExtension("a.d/b", ".json"), "a.d/b.json");
    // No value removes the extension with its dot, while the empty string below leaves the dot.
    EXPECT_EQ(Path::ChangeExtension("a/b.txt", std::nullopt), "a/b");
    EXPECT_EQ(Path::ChangeExtension("a/b.txt", ""), "a/b.");
    EXPECT_EQ(Path::ChangeExtension("", ".x"), "");
}

}  // namespace
