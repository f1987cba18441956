/*
 * Checks how files are looked up across folders, and that settings and copies of damaged files
 * last on disk. A second KeyValueStore stands for the next run: it reads the file anew, so it sees
 * only what the first has written. The kill test does the same beside a forked process that keeps
 * writing.
 */
#include <csignal>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "Engine/Platform/KeyValueStore.h"
#include "Tests/Support/EngineTest.h"

namespace vorpa {
namespace {

namespace fs = std::filesystem;
using Storage = EngineTest;

TEST_F(Storage, FilesAreSoughtInThePackagedFolderAndThenAlongTheSearchPaths) {
    files().addSearchPath(writable.path());
    files().addSearchPath("res");
    packaged.write("a", "packaged");
    writable.write("a", "writable");
    writable.write("b", "writable");
    packaged.write("res/b", "res");
    packaged.write("res/c", "res");

    // Both folders hold an a, and the packaged one wins although the writable folder is on the
    // search path. For b the writable folder comes before res, in the order the paths were added.
    EXPECT_EQ(files().read("a"), "packaged");
    EXPECT_EQ(files().readWritable("a"), "writable");
    EXPECT_EQ(files().read("b"), "writable");
    EXPECT_EQ(files().read("c"), "res");
    // A name in the wrong case, a folder and an empty name are none of them files.
    for (const char* name : {"C", "res", ""})
        EXPECT_FALSE(files().exists(name)) << name;
}

TEST_F(Storage, SettingsOutliveTheRunInAFileOnlyItsOwnerCanRead) {
    keyValueStore().setString("uuid", "line\n\"two\"");
    // Five billion does not fit in 32 bits, so a store that narrowed the number would be caught.
    keyValueStore().setInteger("bet", 5'000'000'000);
    keyValueStore().setBool("isNewUser", false);

    const KeyValueStore nextRun;
    EXPECT_EQ(nextRun.getString("uuid"), "line\n\"two\"");
    EXPECT_EQ(nextRun.getInteger("bet"), 5'000'000'000);
    EXPECT_FALSE(nextRun.getBool("isNewUser", true));
    EXPECT_TRUE(nextRun.getBool("absent", true));
    // The value is there but is a string, so asking for an integer gives the fallback.
    EXPECT_EQ(nextRun.getInteger("uuid", 7), 7);
    EXPECT_EQ(fs::status(writable.path() / KeyValueStore::kFileName).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(Storage, DamagedSettingsAreKeptAsideEachUnderTheNameInItsWarning) {
    writable.write(KeyValueStore::kFileName, R"({"uuid": "abc)");
    expectWarning("settings.json is damaged; it is kept as settings.json.damaged,");

    keyValueStore().setString("uuid", "new");

    EXPECT_EQ(files().readWritable("settings.json.damaged"), R"({"uuid": "abc)");
    // Damaged again while the first copy's name is taken: the new copy gets a 2 in its name and
    // the first keeps its contents.
    writable.write(KeyValueStore::kFileName, R"({"uuid": "def)");
    expectWarning("settings.json is damaged; it is kept as settings.json.2.damaged,");
    const KeyValueStore nextRun;
    EXPECT_EQ(files().readWritable("settings.json.damaged"), R"({"uuid": "abc)");
    EXPECT_EQ(files().readWritable("settings.json.2.damaged"), R"({"uuid": "def)");
}

TEST_F(Storage, OnlyTheOldestDamagedCopiesOfAFileGo) {
    // Two names that look like copies of sales.json and are not: 9x is no number, and the other
    // lacks the .json. Clearing out old copies must pass over both.
    writable.write("sales.json.9x.damaged", "another's");
    writable.write("sales.damaged", "another file's");
    std::vector<std::string> names;
    for (int damage = 1; damage <= 7; ++damage)
        names.push_back(files().keepAside("sales.json", std::to_string(damage)));
    EXPECT_EQ(names.at(0), "sales.json.damaged");
    EXPECT_EQ(names.at(6), "sales.json.7.damaged");
    // Of seven copies the newest five stay, 3 to 7, and the copies numbered 1 and 2 are gone.
    for (int damage = 1; damage <= 7; ++damage) {
        EXPECT_EQ(files().readWritable(names.at(damage - 1)),
                  damage > 2 ? std::optional(std::to_string(damage)) : std::nullopt);
    }
    EXPECT_EQ(files().readWritable("sales.json.9x.damaged"), "another's");
    EXPECT_EQ(files().readWritable("sales.damaged"), "another file's");
}

TEST_F(Storage, AKillInMidWriteLosesNothing) {
    keyValueStore().setString("uuid", "the player");
    // The bulk makes the settings large, so that a kill is likelier to fall in the middle of a
    // write.
    keyValueStore().setString("bulk", std::string(100'000, 'x'));
    for (int round = 0; round < 10; ++round) {
        const pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        // In the child writer is 0, so it writes here without end until killed; in the parent the
        // condition fails at once and the loop is passed over.
        for (int count = 0; writer == 0; ++count)
            keyValueStore().setInteger("count", count);
        // The wait grows from 20 to 47 ms over the ten rounds, so the kills fall at different
        // points of the writing.
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + 3 * round));
        // Read once while the child is still writing and again after it is killed: neither may
        // find a file half written.
        EXPECT_EQ(KeyValueStore().getString("uuid"), "the player");
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);
        ASSERT_EQ(KeyValueStore().getString("uuid"), "the player");
    }
}

}  // namespace
}  // namespace vorpa
