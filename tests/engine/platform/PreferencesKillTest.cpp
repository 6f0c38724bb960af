// A writer process is killed at varied moments while it saves a large store over and over;
// every reopening must find one complete version, never a mix or a damaged file.
#include <gtest/gtest.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "TestFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/PreferencesStore.h"

using namespace engine;

namespace {

constexpr int kKeys = 300;

std::string Key(int i) { return "record " + std::to_string(i); }

// Every value carries the version, so a file mixing two versions shows.
std::string Value(int version, int i) {
    return "version " + std::to_string(version) + " of record " + std::to_string(i) + "\n" + std::string(600, 'x') +
           " \u00E9\U0001F600";
}

void WriteVersion(PreferencesStore& store, int version) {
    for (int i = 0; i < kKeys; ++i) store.SetString(Key(i), Value(version, i));
    store.SetInt("version", version);
    store.SetFloat("check", static_cast<float>(version) * 0.5f);
}

// Returns the version found, or -1 with a failure recorded.
int CheckComplete(PreferencesStore& store) {
    const int version = store.GetInt("version", -1);
    EXPECT_GE(version, 0);
    EXPECT_EQ(static_cast<int>(store.Keys().size()), kKeys + 2);
    EXPECT_EQ(store.GetFloat("check", -1.0f), static_cast<float>(version) * 0.5f);
    for (int i = 0; i < kKeys; ++i) {
        if (store.GetString(Key(i)) != Value(version, i)) {
            ADD_FAILURE() << "record " << i << " is not of version " << version;
            return -1;
        }
    }
    return version;
}

TEST(PreferencesKill, AKilledWriterLeavesTheOldOrTheNewStore) {
    const std::string folder = engine::testing::FreshTestFolder();
    {
        PreferencesStore first(folder);
        WriteVersion(first, 0);
        ASSERT_TRUE(first.Save());
    }
    int last = 0;
    for (int round = 0; round < 30; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The writer: save new versions as fast as it can until it is killed (bounded, so a
            // lost parent never leaves it running for long). It reports "ready" once the store
            // is open and one byte per completed save.
            ::close(pipeFds[0]);
            Log::SetEcho(false);
            PreferencesStore store(folder);
            int version = store.GetInt("version");
            if (::write(pipeFds[1], "r", 1) != 1) ::_exit(2);
            for (int n = 0; n < 2000; ++n) {
                WriteVersion(store, ++version);
                store.Save();
                if (::write(pipeFds[1], "s", 1) != 1) ::_exit(2);
            }
            ::_exit(0);
        }
        ::close(pipeFds[1]);
        char byte = 0;
        ASSERT_EQ(::read(pipeFds[0], &byte, 1), 1);
        // Every third round waits for a save to get through, so the versions move on however
        // slow the build is; the kill then lands at a varied moment of a later save.
        if (round % 3 == 0) {
            ASSERT_EQ(::read(pipeFds[0], &byte, 1), 1);
        }
        ::usleep(static_cast<useconds_t>((round * 1543) % 6000));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(pipeFds[0]);

        Log::Capture log;
        PreferencesStore reopened(folder);
        EXPECT_EQ(log.Count(), 0u) << "round " << round;
        const int version = CheckComplete(reopened);
        ASSERT_GE(version, last) << "round " << round;
        last = version;
    }
    EXPECT_GT(last, 0);  // the writer got some saves through
    // Every leftover of a killed write has been cleared; nothing was ever set aside as damaged.
    EXPECT_EQ(FileIO::ListFiles(folder).Value(), std::vector<std::string>{"prefs.json"});
}

}  // namespace
