// The store's background commit against the main thread: writes and reads made while the worker
// is inside a commit must neither race with it (this suite also runs under ThreadSanitizer) nor
// be lost, and the file must end up holding the last value of every key.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/core/log.h"
#include "engine/core/store/settings_store.h"

namespace ks {
namespace {

namespace fs = std::filesystem;

class StoreThreadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "ks-store-threads-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory = pattern;
        file = directory / "settings.db";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(directory, ec);
    }
    fs::path directory;
    fs::path file;
};

// Another connection holding the write lock, so the worker's commit waits inside SQLite (with
// the store's connection lock held) until it is released: the main thread's writes in between
// are certain to meet a commit in flight, however fast the disk is.
class WriteLock {
public:
    explicit WriteLock(const fs::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~WriteLock() { release(); }
    void release() {
        if (!db) return;
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        db = nullptr;
    }

private:
    sqlite3* db = nullptr;
};

TEST_F(StoreThreadsTest, MainThreadWritesDuringABackgroundCommitAreKeptAndCommittedAfterIt) {
    LogCapture log;
    std::map<std::string, int> expected;
    {
        SettingsStore store(file);
        store.save();  // the file exists with its table, so the lock below can be taken
        for (int round = 0; round < 4; ++round) {
            WriteLock lock(file);
            for (int i = 0; i < 200; ++i) {
                const std::string key = "key" + std::to_string(i);
                store.setInt(key, round * 1000 + i);
                expected[key] = round * 1000 + i;
            }
            store.tick(1.0);  // hands the batch to the worker, which now waits for the lock
            // The main thread goes on while that commit is in flight: new keys, keys of the
            // batch being committed, deletes, and reads of all of them.
            for (int i = 0; i < 200; i += 3) {
                const std::string key = "key" + std::to_string(i);
                store.setInt(key, -(round * 1000 + i));
                expected[key] = -(round * 1000 + i);
                EXPECT_EQ(store.getInt(key), expected[key]);
            }
            store.setString("round", "r" + std::to_string(round));
            store.deleteKey("key1");
            expected.erase("key1");
            EXPECT_TRUE(store.hasPendingChanges());
            EXPECT_FALSE(store.hasKey("key1"));
            EXPECT_EQ(store.entries().size(), expected.size() + 1);
            lock.release();
            store.waitForCommits();
            store.tick(1.0);  // the writes made during the commit go in the next one
            store.waitForCommits();
            EXPECT_FALSE(store.hasPendingChanges()) << "round " << round;
        }
    }
    SettingsStore reader(file);
    for (const auto& [key, value] : expected) EXPECT_EQ(reader.getInt(key, 12345), value) << key;
    EXPECT_FALSE(reader.hasKey("key1"));
    EXPECT_EQ(reader.getString("round"), "r3");
    EXPECT_EQ(reader.entries().size(), expected.size() + 1);
}

}  // namespace
}  // namespace ks
