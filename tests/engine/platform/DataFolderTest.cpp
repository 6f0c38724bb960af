/*
 * Checks that a DataFolder reads, writes, lists and deletes inside its own root, and that the file
 * functions beneath it replace files whole. The fixture names a root one level below a fresh base
 * folder and leaves it unmade, so tests can see when it first appears and whether something lands
 * beside it. Results are often checked by a second route, such as writing through DataFolder and
 * reading the raw bytes through FileIO. Failures come back as values that test false and carry a
 * message.
 */
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "TestFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileIO.h"

using namespace engine;
using namespace std::string_literals;

namespace {

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_base = engine::testing::FreshTestFolder();
        m_root = m_base + "/data";
    }
    // The walk starts at the base and not at the root, so a file that got out through "../" would
    // show up in the list.
    std::vector<std::string> EverythingUnderBase() const {
        std::vector<std::string> all;
        for (const auto& e : std::filesystem::recursive_directory_iterator(m_base)) all.push_back(e.path().string());
        return all;
    }

    std::string m_base;
    std::string m_root;
};

TEST_F(DataFolderTest, RefusesNamesThatCouldLeaveTheFolder) {
    DataFolder data(m_root);
    ASSERT_TRUE(data.WriteText("keep.txt", "x"));
    const std::vector<std::string> before = EverythingUnderBase();
    // A name is refused for ".." anywhere in it, so "x..y" fails although it leads nowhere else,
    // while ".hidden" is accepted in the listing test. The s suffix keeps the zero byte inside the
    // last name; without it the string would end at "nul", an ordinary name.
    const std::string refused[] = {"",         ".",    "..",   "../escape.txt", "a/b",
                                   "/tmp/abs", "a\\b", "x..y", "..hidden",      "nul\0byte"s};
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        Log::Capture log;
        const IoStatus written = data.WriteText(name, "no");
        EXPECT_FALSE(written);
        EXPECT_NE(written.Error().find("Refused the name"), std::string::npos) << written.Error();
        EXPECT_FALSE(data.AppendText(name, "no"));
        EXPECT_FALSE(data.Exists(name));
        EXPECT_FALSE(data.ReadText(name));
        EXPECT_FALSE(data.ReadBytes(name));
        EXPECT_FALSE(data.Delete(name));
        EXPECT_FALSE(data.Copy("keep.txt", name));
        EXPECT_FALSE(data.Copy(name, "copy.txt"));
        EXPECT_FALSE(data.CreateFolder(name));
        EXPECT_FALSE(data.DeleteFolder(name));
        EXPECT_FALSE(data.Folder(name));
        // Eleven calls above were given the bad name, and the capture is new for each name, so
        // this asks for at least one logged error per call.
        EXPECT_GE(log.Count(LogLevel::Error), 11u);
    }
    EXPECT_EQ(EverythingUnderBase(), before);
}

TEST_F(DataFolderTest, IsMadeOnFirstWriteAndRoundTripsTextAndBytes) {
    DataFolder data(m_root);
    EXPECT_FALSE(FileIO::FolderExists(m_root));
    // A folder that has not been made yet lists as empty instead of failing.
    EXPECT_TRUE(data.ListFiles().Value().empty());

    const std::string text = "line one\nline two \u00E9\U0001F600\n";
    ASSERT_TRUE(data.WriteText("notes.txt", text));
    EXPECT_TRUE(FileIO::FolderExists(m_root));
    EXPECT_EQ(FileIO::ReadAllBytes(m_root + "/notes.txt").Value(), text);  // no mark, newlines as given
    EXPECT_EQ(data.ReadText("notes.txt").Value(), text);

    Bytes bytes;
    // The values run from 255 down to 0, so zero bytes and bytes that are not valid UTF-8 must
    // survive unchanged.
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<std::uint8_t>(255 - i));
    ASSERT_TRUE(data.WriteBytes("blob.bin", bytes));
    EXPECT_EQ(data.ReadBytes("blob.bin").Value(), bytes);

    // The first append creates the file, and the second adds to its end.
    ASSERT_TRUE(data.AppendText("log.jsonl", "{\"a\":1}\n"));
    ASSERT_TRUE(data.AppendText("log.jsonl", "{\"b\":2}\n"));
    EXPECT_EQ(data.ReadText("log.jsonl").Value(), "{\"a\":1}\n{\"b\":2}\n");

    // A file written elsewhere with a UTF-16 mark reads as the same text.
    ASSERT_TRUE(FileIO::WriteAtomically(m_root + "/wide.txt",
                                        "\xFF\xFE"
                                        "h\0i\0\n\0"s));
    // The bytes FF FE mark little-endian UTF-16, and the six bytes after them are three units: h,
    // i and a newline. ReadText drops the mark and returns UTF-8.
    EXPECT_EQ(data.ReadText("wide.txt").Value(), "hi\n");
}

TEST_F(DataFolderTest, ReportsMissingFilesWithTheirPath) {
    DataFolder data(m_root);
    const IoResult<std::string> missing = data.ReadText("absent.txt");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.Error().find(m_root + "/absent.txt"), std::string::npos) << missing.Error();
    EXPECT_EQ(missing.ValueOr("fallback"), "fallback");
    EXPECT_TRUE(data.Delete("absent.txt"));  // deleting what is not there is fine
    // Copying from a missing file is an error, although deleting one is not.
    EXPECT_FALSE(data.Copy("absent.txt", "b.txt"));
}

TEST_F(DataFolderTest, ListsFilesAndFoldersInOrdinalOrder) {
    DataFolder data(m_root);
    for (const char* name : {"b.txt", "a.txt", "B.txt", "\uE000.txt", "\U0001F600.txt", ".hidden", "with space"})
        ASSERT_TRUE(data.WriteText(name, "x"));
    ASSERT_TRUE(data.CreateFolder("zeta"));
    ASSERT_TRUE(data.CreateFolder("Alpha"));
    // The order is by UTF-16 code unit. U+1F600 is stored as D83D DE00 and so sorts before U+E000,
    // whereas comparing UTF-8 bytes (F0 against EE) would swap the two. Capital B comes before
    // small a for the same reason: 0x42 is less than 0x61.
    const std::vector<std::string> files{".hidden",    "B.txt",          "a.txt",     "b.txt",
                                         "with space", "\U0001F600.txt", "\uE000.txt"};
    EXPECT_EQ(data.ListFiles().Value(), files);
    EXPECT_EQ(data.ListFolders().Value(), (std::vector<std::string>{"Alpha", "zeta"}));
}

TEST_F(DataFolderTest, CopiesDeletesAndConfinesSubFolders) {
    DataFolder data(m_root);
    ASSERT_TRUE(data.WriteText("a.txt", "first"));
    ASSERT_TRUE(data.WriteText("b.txt", "second"));
    EXPECT_FALSE(data.Copy("a.txt", "b.txt"));  // no overwrite by default
    EXPECT_EQ(data.ReadText("b.txt").Value(), "second");
    // The third argument allows the overwrite that the copy above was refused.
    ASSERT_TRUE(data.Copy("a.txt", "b.txt", true));
    EXPECT_EQ(data.ReadText("b.txt").Value(), "first");
    ASSERT_TRUE(data.Copy("a.txt", "c.txt"));
    ASSERT_TRUE(data.Delete("a.txt"));
    EXPECT_FALSE(data.Exists("a.txt"));
    EXPECT_TRUE(data.Exists("c.txt"));

    IoResult<DataFolder> shots = data.Folder("recordings");
    ASSERT_TRUE(shots);
    ASSERT_TRUE(shots.Value().WriteText("one.json", "{}"));
    EXPECT_TRUE(data.FolderExists("recordings"));
    EXPECT_FALSE(data.Exists("recordings"));  // a folder is not a file
    // Delete works on files, so a folder needs DeleteFolder, which also removes the file inside
    // it.
    EXPECT_FALSE(data.Delete("recordings"));
    // From the sub folder this path would reach c.txt in the parent, which exists at this point. A
    // sub folder is held to its own root just as the parent is.
    EXPECT_FALSE(shots.Value().WriteText("../c.txt", "escape"));
    ASSERT_TRUE(data.DeleteFolder("recordings"));
    EXPECT_FALSE(data.FolderExists("recordings"));
}

TEST_F(DataFolderTest, AtomicWriteLeavesNoTemporaryFileAndReplacesWhole) {
    ASSERT_TRUE(FileIO::CreateFolders(m_root));
    const std::string path = m_root + "/state.json";
    ASSERT_TRUE(FileIO::WriteAtomically(path, std::string(100000, 'a')));
    // The second text is far shorter than the first. Writing over the old file without cutting it
    // would leave 99995 bytes of the first text behind.
    ASSERT_TRUE(FileIO::WriteAtomically(path, "short"));
    EXPECT_EQ(FileIO::ReadAllBytes(path).Value(), "short");
    // A temporary file left beside the target would appear in this listing.
    EXPECT_EQ(FileIO::ListFiles(m_root).Value(), std::vector<std::string>{"state.json"});
    // A folder that is not there is an error, not a crash.
    EXPECT_FALSE(FileIO::WriteAtomically(m_root + "/missing/state.json", "x"));
}

}  // namespace
