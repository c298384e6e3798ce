#include "engine/core/store/settings_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <source_location>
#include <sqlite3.h>

#include "engine/core/log.h"

namespace ks {
namespace {

namespace fs = std::filesystem;

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "ks-store-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory = pattern;
        file = directory / "settings.db";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(directory, ec);
    }

    // Files in the directory other than the store and its companions.
    std::vector<fs::path> movedAsideFiles() const {
        std::vector<fs::path> out;
        for (const auto& entry : fs::directory_iterator(directory))
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos) out.push_back(entry.path());
        std::sort(out.begin(), out.end());
        return out;
    }

    static std::string readBytes(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void writeBytes(const fs::path& path, std::string_view bytes) {
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    // Runs `body` in a forked child that is killed by SIGKILL as soon as body returns, the way a
    // crash or the OS ends the game: no atexit, no flushing. A store the body should leave open
    // must outlive it (see openForever), or its destructor would commit.
    static void runAndKill(const std::function<void()>& body) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            body();
            raise(SIGKILL);
            _exit(99);  // not reached
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child must die by the signal, not return";
        ASSERT_EQ(WTERMSIG(status), SIGKILL);
    }

    // Runs `body` in a forked child (for process-wide settings such as resource limits) and
    // expects it to exit cleanly; body reports failures through `childCheck`.
    static void runInChild(const std::function<void()>& body) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            body();
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "see the child's message above";
    }
    static void childCheck(bool ok, std::source_location where = std::source_location::current()) {
        if (ok) return;
        std::fprintf(stderr, "check failed in the child at line %u\n", static_cast<unsigned>(where.line()));
        _exit(1);
    }

    // A store that is never destroyed, for children that are killed with it open.
    static SettingsStore& openForever(const fs::path& path) { return *new SettingsStore(path); }

    fs::path directory;
    fs::path file;
};

TEST_F(StoreTest, ReadsSeeWritesAndDefaultsBelongToTheReader) {
    SettingsStore store;
    EXPECT_EQ(store.getInt("x", 7), 7);
    EXPECT_EQ(store.getInt("x"), 0);
    EXPECT_FALSE(store.hasKey("x")) << "reading with a default must not write it";
    EXPECT_EQ(store.getString("name"), "");
    EXPECT_FALSE(store.hasPendingChanges());

    store.setInt("x", -5);
    EXPECT_EQ(store.getInt("x", 7), -5);
    EXPECT_TRUE(store.hasKey("x"));
    store.setInt("limits", INT32_MIN);
    EXPECT_EQ(store.getInt("limits"), INT32_MIN);
}

TEST_F(StoreTest, ASetReplacesAValueOfTheOtherType) {
    SettingsStore store(file);
    store.setString("k", "text");
    EXPECT_EQ(store.getInt("k", 3), 3) << "a string reads as missing through getInt";
    store.setInt("k", 12);
    EXPECT_EQ(store.getString("k"), "") << "an int reads as missing through getString";
    EXPECT_EQ(store.getInt("k"), 12);
    store.save();
    store.setString("k", "again");
    store.save();

    SettingsStore reopened(file);
    EXPECT_EQ(reopened.getString("k"), "again");
    EXPECT_EQ(reopened.getInt("k", -1), -1);
}

TEST_F(StoreTest, SavedValuesOfBothTypesSurviveReopening) {
    const std::string awkward("nul\0inside, 'quote', \"dq\", ; DROP TABLE settings; --", 52);
    {
        SettingsStore store(file);
        store.setInt("GameRewardS", 1500);
        store.setInt("max", INT32_MAX);
        store.setInt("min", INT32_MIN);
        store.setString("vehicleSelection", "Bike");
        store.setString("empty", "");
        store.setString("awkward", awkward);
        store.setInt("key with 'quotes'; --", 1);
        store.save();
        EXPECT_FALSE(store.hasPendingChanges());
    }
    SettingsStore reopened(file);
    EXPECT_EQ(reopened.getInt("GameRewardS"), 1500);
    EXPECT_EQ(reopened.getInt("max"), INT32_MAX);
    EXPECT_EQ(reopened.getInt("min"), INT32_MIN);
    EXPECT_EQ(reopened.getString("vehicleSelection"), "Bike");
    EXPECT_TRUE(reopened.hasKey("empty"));
    EXPECT_EQ(reopened.getString("awkward"), awkward);
    EXPECT_EQ(reopened.getInt("key with 'quotes'; --"), 1);
}

TEST_F(StoreTest, DeleteIsPersistedAndOnlyTheSavedStateCounts) {
    {
        SettingsStore store(file);
        store.setInt("kept", 1);
        store.setInt("gone", 2);
        store.save();
        store.deleteKey("gone");
        store.deleteKey("never-written");
        EXPECT_FALSE(store.hasKey("gone"));
        store.save();
    }
    {
        SettingsStore store(file);
        EXPECT_FALSE(store.hasKey("gone"));
        EXPECT_EQ(store.getInt("kept"), 1);
        // Delete then set again before any commit: the set wins.
        store.deleteKey("kept");
        store.setInt("kept", 3);
        store.save();
    }
    SettingsStore store(file);
    EXPECT_EQ(store.getInt("kept"), 3);
}

TEST_F(StoreTest, EntriesAreSortedByKey) {
    SettingsStore store;
    store.setInt("b", 2);
    store.setString("a", "x");
    store.setInt("C", 3);
    const auto entries = store.entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].first, "C");
    EXPECT_EQ(entries[1].first, "a");
    EXPECT_EQ(std::get<std::string>(entries[1].second), "x");
    EXPECT_EQ(entries[2].first, "b");
    EXPECT_EQ(std::get<int32_t>(entries[2].second), 2);
}

TEST_F(StoreTest, RewritingTheSameValueLeavesNothingPending) {
    SettingsStore store(file);
    store.setInt("sound", 1);
    store.save();
    store.setInt("sound", 1);
    store.deleteKey("missing");
    EXPECT_FALSE(store.hasPendingChanges());
    store.setString("sound", "1");
    EXPECT_TRUE(store.hasPendingChanges()) << "same text, different type is a change";
}

TEST_F(StoreTest, SaveSurvivesSigkillAndUnsavedChangesAreSimplyAbsent) {
    runAndKill([&] {
        SettingsStore& store = openForever(file);
        for (int i = 0; i < 50; ++i) store.setInt("PosLevel" + std::to_string(i), i);
        store.setInt("GameRewardS", 100);
        store.setString("vehicleSelection", "Atv");
        store.save();
        // After the save: changed, deleted and new keys that never get committed.
        store.setInt("GameRewardS", 999);
        store.deleteKey("PosLevel7");
        store.setInt("unsaved", 1);
    });
    SettingsStore store(file);
    EXPECT_EQ(store.getInt("GameRewardS"), 100);
    EXPECT_EQ(store.getString("vehicleSelection"), "Atv");
    EXPECT_FALSE(store.hasKey("unsaved"));
    for (int i = 0; i < 50; ++i) EXPECT_EQ(store.getInt("PosLevel" + std::to_string(i), -1), i) << i;
}

TEST_F(StoreTest, AKillDuringAutomaticCommitsLeavesOneWholeState) {
    constexpr int KeyCount = 200;
    runAndKill([&] {
        SettingsStore& store = openForever(file);
        for (int k = 0; k < KeyCount; ++k) store.setInt("k" + std::to_string(k), 0);
        store.save();
        for (int round = 1; round <= 40; ++round) {
            for (int k = 0; k < KeyCount; ++k) store.setInt("k" + std::to_string(k), round);
            store.tick(1.0);  // the commit runs on the worker while the next round is written
        }
    });
    SettingsStore store(file);
    const int first = store.getInt("k0", -1);
    EXPECT_GE(first, 0);
    for (int k = 1; k < KeyCount; ++k)
        ASSERT_EQ(store.getInt("k" + std::to_string(k), -1), first) << "key " << k << " comes from another commit";
}

TEST_F(StoreTest, AutomaticCommitPersistsWithinASecondOfTicks) {
    SettingsStore store(file);
    store.setInt("GameRewardS", 10);
    store.tick(0.0);  // fresh store: nothing committed for a second, so the first commit goes now
    store.waitForCommits();
    EXPECT_FALSE(store.hasPendingChanges());
    EXPECT_EQ(SettingsStore(file).getInt("GameRewardS"), 10);

    // The next write waits until a second of real time has passed since that commit.
    store.setInt("GameRewardS", 20);
    for (int frame = 0; frame < 7; ++frame) store.tick(0.125);
    store.waitForCommits();
    EXPECT_TRUE(store.hasPendingChanges());
    EXPECT_EQ(SettingsStore(file).getInt("GameRewardS"), 10);

    store.tick(0.125);
    store.waitForCommits();
    EXPECT_FALSE(store.hasPendingChanges());
    EXPECT_EQ(SettingsStore(file).getInt("GameRewardS"), 20);
}

TEST_F(StoreTest, BadTickTimesNeitherCommitNorBreakTheClock) {
    SettingsStore store(file);
    store.tick(0.0);
    store.setInt("a", 1);
    store.save();
    store.setInt("a", 2);
    for (double bad : {-5.0, std::nan(""), -HUGE_VAL}) store.tick(bad);
    store.waitForCommits();
    EXPECT_EQ(SettingsStore(file).getInt("a"), 1);
    store.tick(INFINITY);  // ignored as well, yet a real second still commits
    store.tick(1.0);
    store.waitForCommits();
    EXPECT_EQ(SettingsStore(file).getInt("a"), 2);
}

TEST_F(StoreTest, SaveIsOrderedAfterAnInFlightAutomaticCommit) {
    SettingsStore store(file);
    for (int round = 1; round <= 60; ++round) {
        store.setInt("coins", round * 10);
        store.setInt("level", round);
        store.tick(1.0);  // hands {coins, level} of this round to the worker
        store.setInt("coins", round * 10 + 1);
        store.deleteKey("level");
        store.save();  // must land after the worker's older snapshot
        store.waitForCommits();
        SettingsStore reader(file);
        ASSERT_EQ(reader.getInt("coins"), round * 10 + 1) << "round " << round;
        ASSERT_FALSE(reader.hasKey("level")) << "round " << round;
    }
}

TEST_F(StoreTest, FailedCommitsKeepTheirChangesAndRetryInOrder) {
    runInChild([&] {
        signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails instead of killing us
        LogCapture log;
        SettingsStore store(file);
        store.setInt("a", 1);
        store.save();

        // The disk is full from here on: no file may grow.
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit original = limit;
        limit.rlim_cur = static_cast<rlim_t>(std::max(fs::file_size(file), fs::file_size(file.string() + "-wal")));
        childCheck(setrlimit(RLIMIT_FSIZE, &limit) == 0);

        store.setString("big", std::string(200'000, 'x'));
        store.setInt("a", 2);
        store.save();
        childCheck(log.warnings().size() == 1);
        childCheck(store.hasPendingChanges());
        childCheck(store.getInt("a") == 2);
        store.setInt("a", 3);
        store.tick(1.0);
        store.waitForCommits();
        childCheck(store.hasPendingChanges());
        childCheck(log.warnings().size() == 1);  // one warning per failure streak, not per second

        childCheck(setrlimit(RLIMIT_FSIZE, &original) == 0);
        store.setInt("b", 4);
        store.save();
        childCheck(!store.hasPendingChanges());
        childCheck(log.contains("works again"));

        SettingsStore reader(file);
        childCheck(reader.getInt("a") == 3);  // the retried older batch must not win over later writes
        childCheck(reader.getString("big").size() == 200'000);
        childCheck(reader.getInt("b") == 4);
    });
}

TEST_F(StoreTest, DestructorCommitsWhatIsPending) {
    {
        SettingsStore store(file);
        store.setInt("Missions", 4);
        store.tick(1.0);
        store.setInt("Day", 2);  // written after the hand-off: goes with the closing commit
    }
    SettingsStore store(file);
    EXPECT_EQ(store.getInt("Missions"), 4);
    EXPECT_EQ(store.getInt("Day"), 2);
}

TEST_F(StoreTest, MemoryOnlyStoreNeverTouchesTheDisk) {
    SettingsStore store;
    store.setInt("a", 1);
    store.tick(5.0);
    store.save();
    store.waitForCommits();
    EXPECT_EQ(store.getInt("a"), 1);
    EXPECT_FALSE(store.hasPendingChanges());
    EXPECT_TRUE(store.file().empty());
    EXPECT_TRUE(fs::is_empty(directory));
}

// A file that cannot be read as a store is moved aside, never deleted, and a fresh store works.
TEST_F(StoreTest, UnreadableFilesAreMovedAsideAndAFreshStoreIsUsed) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
    };
    const auto writeWithSqlite = [](const fs::path& path, const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    };
    const std::vector<Case> cases = {
        {"garbage bytes", [](const fs::path& path) { writeBytes(path, std::string(5000, '\x5a') + "not a database"); }},
        {"a database of someone else's layout",
         [&](const fs::path& path) { writeWithSqlite(path, "CREATE TABLE settings(name TEXT, value BLOB);"); }},
        {"a database of another program",
         [&](const fs::path& path) { writeWithSqlite(path, "CREATE TABLE scores(player TEXT, points INT);"); }},
        {"a schema version this build does not know",
         [&](const fs::path& path) { writeWithSqlite(path, "PRAGMA user_version=7; CREATE TABLE t(x);"); }},
        {"a store cut short",
         [&](const fs::path& path) {
             {
                 SettingsStore store(path);
                 for (int i = 0; i < 3000; ++i) store.setString("key" + std::to_string(i), std::string(100, 'v'));
                 store.save();
             }
             fs::resize_file(path, fs::file_size(path) / 2);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.damage(file);
        const std::string original = readBytes(file);

        LogCapture log;
        {
            SettingsStore store(file);
            EXPECT_EQ(store.file(), file);
            EXPECT_FALSE(store.hasKey("key1"));
            store.setInt("GameRewardS", 5);
            store.save();
        }
        const auto moved = movedAsideFiles();
        ASSERT_FALSE(moved.empty());
        const fs::path& aside = moved.front();
        EXPECT_TRUE(readBytes(aside) == original) << "the user's bytes must be kept whole";
        ASSERT_EQ(log.warnings().size(), 1u);
        EXPECT_NE(log.warnings()[0].find(file.string()), std::string::npos) << log.warnings()[0];
        EXPECT_NE(log.warnings()[0].find(aside.string()), std::string::npos) << log.warnings()[0];

        SettingsStore reopened(file);
        EXPECT_EQ(reopened.getInt("GameRewardS"), 5);
        EXPECT_EQ(movedAsideFiles().size(), moved.size()) << "the fresh store must not be moved aside again";
    }
}

TEST_F(StoreTest, LogBesideGarbageIsMovedWithIt) {
    writeBytes(file, "garbage");
    writeBytes(fs::path(file.string() + "-wal"), "stray log");
    LogCapture log;
    SettingsStore store(file);
    EXPECT_EQ(log.warnings().size(), 1u) << ::testing::PrintToString(log.warnings());
    const auto moved = movedAsideFiles();
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(readBytes(moved[0]), "garbage");
    EXPECT_EQ(moved[1].string(), moved[0].string() + "-wal");
    EXPECT_EQ(readBytes(moved[1]), "stray log");
}

TEST_F(StoreTest, EmptyFileIsAFreshStoreNotACorruptOne) {
    writeBytes(file, "");
    LogCapture log;
    SettingsStore store(file);
    store.setInt("a", 1);
    store.save();
    EXPECT_TRUE(log.warnings().empty());
    EXPECT_TRUE(movedAsideFiles().empty());
    EXPECT_EQ(SettingsStore(file).getInt("a"), 1);
}

TEST_F(StoreTest, UnreadableRowsReadAsMissingAndTheRestIsKept) {
    {
        SettingsStore store(file);
        store.setInt("good", 1);
        store.save();
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO settings VALUES('huge', 0, 9999999999, NULL);"
                           "INSERT INTO settings VALUES('odd type', 5, 1, NULL);"
                           "INSERT INTO settings VALUES('int as text', 0, NULL, 'x');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    LogCapture log;
    SettingsStore store(file);
    EXPECT_EQ(store.getInt("good"), 1);
    EXPECT_FALSE(store.hasKey("huge"));
    EXPECT_FALSE(store.hasKey("odd type"));
    EXPECT_FALSE(store.hasKey("int as text"));
    EXPECT_TRUE(log.contains("skipped 3 unreadable entries"));
    EXPECT_TRUE(movedAsideFiles().empty());
}

TEST_F(StoreTest, DefaultPathFollowsOverrideThenXdgThenHome) {
    struct SavedVariable {
        const char* name;
        std::optional<std::string> value;
        explicit SavedVariable(const char* n) : name(n) {
            if (const char* v = std::getenv(n)) value = v;
        }
        ~SavedVariable() {
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
    };
    SavedVariable xdg("XDG_DATA_HOME"), home("HOME");

    EXPECT_EQ(SettingsStore::defaultPath(directory / "override"), directory / "override" / "settings.db");
    EXPECT_TRUE(fs::is_directory(directory / "override"));

    setenv("XDG_DATA_HOME", (directory / "xdg").c_str(), 1);
    setenv("HOME", (directory / "home").c_str(), 1);
    EXPECT_EQ(SettingsStore::defaultPath(), directory / "xdg" / "kickstand" / "settings.db");
    EXPECT_TRUE(fs::is_directory(directory / "xdg" / "kickstand"));

    for (const char* ignored : {"", "relative/dir"}) {
        setenv("XDG_DATA_HOME", ignored, 1);
        EXPECT_EQ(SettingsStore::defaultPath(), directory / "home" / ".local" / "share" / "kickstand" / "settings.db")
            << "XDG_DATA_HOME='" << ignored << "'";
    }
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(SettingsStore::defaultPath(), directory / "home" / ".local" / "share" / "kickstand" / "settings.db");
}

// The background commit against the main thread (this suite also runs under ThreadSanitizer):
// writes and reads made while the worker is inside a commit must neither race with it nor be lost.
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

TEST_F(StoreTest, MainThreadWritesDuringABackgroundCommitAreKeptAndCommittedAfterIt) {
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
