#include "engine/core/store/settings_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace ks {
namespace {

using Value = SettingsStore::Value;
// A batch of changes by key; an empty optional deletes the key.
using Changes = std::map<std::string, std::optional<Value>, std::less<>>;
using Values = std::map<std::string, Value, std::less<>>;

constexpr double AutoCommitInterval = 1.0;
constexpr int SchemaVersion = 1;
constexpr int TypeInt = 0;
constexpr int TypeText = 1;
constexpr int BusyTimeoutMs = 5000;

// Lays `newer` over `older`, so a key changed in both keeps its newer change.
void layOver(Changes& older, Changes&& newer) {
    if (older.empty()) {
        older = std::move(newer);
        return;
    }
    for (auto& [key, change] : newer) older.insert_or_assign(key, std::move(change));
    newer.clear();
}

// The primary result codes that mean the file itself is damaged or not ours, as opposed to a
// file we merely cannot reach right now (locked, no permission, disk error).
bool meansUnreadableFile(int resultCode) {
    const int primary = resultCode & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

class Statement {
public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { reset(); }

    int prepare(sqlite3* db, const char* sql) {
        reset();
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &handle, nullptr);
    }
    void reset() {
        sqlite3_finalize(handle);
        handle = nullptr;
    }
    sqlite3_stmt* get() const { return handle; }

private:
    sqlite3_stmt* handle = nullptr;
};

// Runs one statement to completion; rows' first column go to `firstColumn` when given.
int runSql(sqlite3* db, const char* sql, std::vector<std::string>* firstColumn = nullptr) {
    Statement statement;
    int rc = statement.prepare(db, sql);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        if (!firstColumn) continue;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
        firstColumn->emplace_back(text ? text : "");
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int bytes = sqlite3_column_bytes(statement, column);
    return text ? std::string(text, static_cast<size_t>(bytes)) : std::string();
}

int bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

enum class OpenOutcome { Ok, Unreadable, Unavailable };

// SQLite deletes a -wal file it finds beside a file it cannot use, so a file that is plainly not a
// database is recognised here, before SQLite sees it, to keep its companions for a rescue too.
// Missing, empty and unreadable files pass: SQLite creates or reports those itself.
bool hasDatabaseHeader(const std::filesystem::path& file) {
    static constexpr char Header[] = "SQLite format 3";  // 16 bytes with the terminating zero
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size == 0) return true;
    std::ifstream in(file, std::ios::binary);
    if (!in) return true;
    char start[sizeof Header] = {};
    in.read(start, sizeof start);
    return in.gcount() == static_cast<std::streamsize>(sizeof start) && std::memcmp(start, Header, sizeof Header) == 0;
}

// One SQLite connection with its prepared statements. Not thread-safe: the store serialises
// every use behind its connection mutex.
class Database {
public:
    Database() = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database() { close(); }

    bool isOpen() const { return db != nullptr; }

    // Opens the file and reads every entry into `values`. On failure explains why in `reason`
    // and says whether the file is unreadable (move it aside) or only unavailable (leave it).
    OpenOutcome open(const std::filesystem::path& file, Values& values, std::string& reason) {
        close();
        const OpenOutcome outcome = openAndLoad(file, values, reason);
        if (outcome != OpenOutcome::Ok) {
            close();
            values.clear();
        }
        return outcome;
    }

    // Applies every change in one transaction; returns false (nothing applied) on failure.
    bool commit(const Changes& changes, std::string& error) {
        if (changes.empty()) return true;
        if (!run(begin, error)) return false;
        for (const auto& [key, change] : changes) {
            if (!apply(key, change, error)) {
                std::string ignored;
                if (!sqlite3_get_autocommit(db)) run(rollback, ignored);
                return false;
            }
        }
        if (!run(commitTransaction, error)) {
            std::string ignored;
            if (!sqlite3_get_autocommit(db)) run(rollback, ignored);
            return false;
        }
        return true;
    }

    void close() {
        for (Statement* statement : {&upsert, &remove, &begin, &commitTransaction, &rollback})
            statement->reset();
        if (db) sqlite3_close(db);
        db = nullptr;
    }

private:
    OpenOutcome fail(int rc, std::string& reason, std::string_view what) {
        reason = std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        return meansUnreadableFile(rc) ? OpenOutcome::Unreadable : OpenOutcome::Unavailable;
    }

    OpenOutcome openAndLoad(const std::filesystem::path& file, Values& values, std::string& reason) {
        if (!hasDatabaseHeader(file)) {
            reason = "not a database file";
            return OpenOutcome::Unreadable;
        }
        int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
        if (rc != SQLITE_OK) return fail(rc, reason, "open failed");
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, BusyTimeoutMs);

        // Everything up to the schema check only reads, so a file that turns out not to be ours
        // is moved aside with exactly the bytes it had.
        std::vector<std::string> rows;
        if ((rc = runSql(db, "PRAGMA quick_check", &rows)) != SQLITE_OK)
            return fail(rc, reason, "integrity check failed");
        if (rows.empty() || rows.front() != "ok") {
            reason = "integrity check failed: " + (rows.empty() ? std::string("no result") : rows.front());
            return OpenOutcome::Unreadable;
        }
        if (const OpenOutcome schema = checkSchema(reason); schema != OpenOutcome::Ok) return schema;

        rows.clear();
        if ((rc = runSql(db, "PRAGMA journal_mode=WAL", &rows)) != SQLITE_OK)
            return fail(rc, reason, "cannot switch to write-ahead logging");
        if (rows.empty() || rows.front() != "wal")
            Log::warningf("Settings store: ", file.string(), " cannot use write-ahead logging; using ",
                          rows.empty() ? "?" : rows.front(), " journal mode");
        // FULL makes a returned commit durable across a power cut, which save() promises.
        if ((rc = runSql(db, "PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc, reason, "cannot configure");

        if ((rc = prepareStatements()) != SQLITE_OK) return fail(rc, reason, "cannot prepare statements");
        return load(values, reason);
    }

    OpenOutcome checkSchema(std::string& reason) {
        std::vector<std::string> rows;
        int rc = runSql(db, "PRAGMA user_version", &rows);
        if (rc != SQLITE_OK) return fail(rc, reason, "cannot read the schema version");
        const int version = rows.empty() ? 0 : std::atoi(rows.front().c_str());

        Statement columns;
        if ((rc = columns.prepare(db, "PRAGMA table_info(settings)")) != SQLITE_OK)
            return fail(rc, reason, "cannot read the schema");
        std::vector<std::pair<std::string, int>> found;  // column name, primary-key position
        while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW)
            found.emplace_back(columnText(columns.get(), 1), sqlite3_column_int(columns.get(), 5));
        if (rc != SQLITE_DONE) return fail(rc, reason, "cannot read the schema");

        if (found.empty() && version == 0) {
            rows.clear();
            if ((rc = runSql(db, "SELECT count(*) FROM sqlite_master", &rows)) != SQLITE_OK)
                return fail(rc, reason, "cannot read the schema");
            if (rows.empty() || rows.front() != "0") {
                reason = "it holds another program's tables";
                return OpenOutcome::Unreadable;
            }
            rc = runSql(db,
                        "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                        "int_value INTEGER, text_value TEXT) WITHOUT ROWID");
            if (rc == SQLITE_OK) rc = runSql(db, "PRAGMA user_version=1");
            return rc == SQLITE_OK ? OpenOutcome::Ok : fail(rc, reason, "cannot create the settings table");
        }
        const std::vector<std::pair<std::string, int>> expected = {
            {"key", 1}, {"type", 0}, {"int_value", 0}, {"text_value", 0}};
        if (version != SchemaVersion) {
            reason = "unknown schema version " + std::to_string(version);
            return OpenOutcome::Unreadable;
        }
        if (found != expected) {
            reason = "the settings table has an unexpected layout";
            return OpenOutcome::Unreadable;
        }
        return OpenOutcome::Ok;
    }

    int prepareStatements() {
        int rc = upsert.prepare(db, "INSERT OR REPLACE INTO settings(key, type, int_value, text_value) VALUES(?1, ?2, ?3, ?4)");
        if (rc == SQLITE_OK) rc = remove.prepare(db, "DELETE FROM settings WHERE key = ?1");
        // IMMEDIATE takes the write lock up front, so a busy file is waited for before any change.
        if (rc == SQLITE_OK) rc = begin.prepare(db, "BEGIN IMMEDIATE");
        if (rc == SQLITE_OK) rc = commitTransaction.prepare(db, "COMMIT");
        if (rc == SQLITE_OK) rc = rollback.prepare(db, "ROLLBACK");
        return rc;
    }

    OpenOutcome load(Values& values, std::string& reason) {
        Statement select;
        int rc = select.prepare(db, "SELECT key, type, int_value, text_value FROM settings");
        if (rc != SQLITE_OK) return fail(rc, reason, "cannot read the settings");
        size_t skipped = 0;
        std::string firstSkipped;
        while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
            sqlite3_stmt* row = select.get();
            std::string key = columnText(row, 0);
            const int type = sqlite3_column_int(row, 1);
            if (type == TypeInt && sqlite3_column_type(row, 2) == SQLITE_INTEGER) {
                const sqlite3_int64 number = sqlite3_column_int64(row, 2);
                if (number >= INT32_MIN && number <= INT32_MAX) {
                    values.emplace(std::move(key), static_cast<int32_t>(number));
                    continue;
                }
            } else if (type == TypeText && sqlite3_column_type(row, 3) == SQLITE_TEXT) {
                values.emplace(std::move(key), columnText(row, 3));
                continue;
            }
            if (skipped++ == 0) firstSkipped = key;
        }
        if (rc != SQLITE_DONE) return fail(rc, reason, "cannot read the settings");
        // A single odd row is not worth losing the whole store over; it stays in the file.
        if (skipped > 0)
            Log::warningf("Settings store: skipped ", skipped, " unreadable entries (the first is \"", firstSkipped,
                          "\"); they read as missing");
        return OpenOutcome::Ok;
    }

    bool apply(const std::string& key, const std::optional<Value>& change, std::string& error) {
        sqlite3_stmt* statement = change ? upsert.get() : remove.get();
        bindText(statement, 1, key);
        if (change) {
            if (const auto* number = std::get_if<int32_t>(&*change)) {
                sqlite3_bind_int(statement, 2, TypeInt);
                sqlite3_bind_int(statement, 3, *number);
                sqlite3_bind_null(statement, 4);
            } else {
                sqlite3_bind_int(statement, 2, TypeText);
                sqlite3_bind_null(statement, 3);
                bindText(statement, 4, std::get<std::string>(*change));
            }
        }
        const int rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        if (rc == SQLITE_DONE) return true;
        error = sqlite3_errmsg(db);
        return false;
    }

    bool run(Statement& statement, std::string& error) {
        const int rc = sqlite3_step(statement.get());
        sqlite3_reset(statement.get());
        if (rc == SQLITE_DONE) return true;
        error = sqlite3_errmsg(db);
        return false;
    }

    sqlite3* db = nullptr;
    Statement upsert, remove, begin, commitTransaction, rollback;
};

std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path out = file;
    out += std::string(suffix);
    return out;
}

// Renames the file and its -wal/-shm companions to <name>.corrupt-<utc stamp>, keeping every byte
// for a later rescue. Returns the new name of the main file, or nullopt with `error` set.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, std::string& error) {
    const CivilTime now = systemClock().utcNow().civil();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02dT%02d%02d%02dZ", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    std::error_code ec;
    std::filesystem::path target = withSuffix(file, std::string(".corrupt-") + stamp);
    for (int attempt = 2; std::filesystem::exists(target, ec) || std::filesystem::exists(withSuffix(target, "-wal"), ec);
         ++attempt)
        target = withSuffix(file, std::string(".corrupt-") + stamp + "-" + std::to_string(attempt));

    std::filesystem::rename(file, target, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        const auto companion = withSuffix(file, suffix);
        if (!std::filesystem::exists(companion, ec)) continue;
        // A log left beside a fresh store would be replayed into it, so failing here must stop us.
        std::filesystem::rename(companion, withSuffix(target, suffix), ec);
        if (ec) {
            error = "moved " + target.string() + " but not " + companion.string() + ": " + ec.message();
            return std::nullopt;
        }
    }
    return target;
}

}  // namespace

struct SettingsStore::Impl {
    std::filesystem::path file;
    bool persistent = false;  // fixed after construction

    // The main thread's view: every value and the changes not yet handed to a commit.
    Values values;
    Changes pending;
    double secondsSinceHandOff = AutoCommitInterval;

    // Held for the whole of every commit, so commits run one at a time in the order they took
    // their changes. Lock order: connectionMutex before queueMutex.
    std::mutex connectionMutex;
    Database database;
    bool lastCommitFailed = false;  // guarded by connectionMutex

    // Hand-off to the worker. queueMutex is never held during SQLite work, so tick() cannot stall.
    mutable std::mutex queueMutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::optional<Changes> queued;  // newer than the batch in flight
    Changes retry;                  // a failed batch, older than everything else not yet committed
    bool inFlight = false;
    bool stopping = false;
    std::thread worker;

    void open() {
        std::error_code ec;
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
        std::string reason;
        OpenOutcome outcome = database.open(file, values, reason);
        if (outcome == OpenOutcome::Unreadable) {
            std::string moveError;
            if (const auto target = moveAside(file, moveError)) {
                Log::warningf("Settings store: ", file.string(), " could not be read (", reason, "); moved it to ",
                              target->string(), " and started a fresh store");
                outcome = database.open(file, values, reason);
            } else {
                Log::warningf("Settings store: ", file.string(), " could not be read (", reason,
                              ") and could not be moved aside (", moveError, ")");
                outcome = OpenOutcome::Unavailable;
                reason = "the unreadable file is still in the way";
            }
        }
        if (outcome != OpenOutcome::Ok) {
            Log::warningf("Settings store: cannot use ", file.string(), " (", reason,
                          "); settings are kept in memory only for this run and the file is left as it is");
            return;
        }
        persistent = true;
    }

    // Commits a batch; connectionMutex must be held. Returns false when nothing was applied.
    bool commitLocked(const Changes& changes) {
        std::string error;
        if (database.commit(changes, error)) {
            if (lastCommitFailed) Log::infof("Settings store: committing to ", file.string(), " works again");
            lastCommitFailed = false;
            return true;
        }
        // Logged once per failure streak: a full disk would otherwise warn every second.
        if (!lastCommitFailed)
            Log::warningf("Settings store: could not commit ", changes.size(), " changes to ", file.string(), " (",
                          error, "); keeping them in memory to retry");
        lastCommitFailed = true;
        return false;
    }

    // Puts a failed batch back under every newer batch still waiting; queueMutex must be held.
    void keepFailedLocked(Changes&& failed) {
        if (queued) {
            layOver(failed, std::move(*queued));
            queued = std::move(failed);
        } else {
            layOver(retry, std::move(failed));
        }
    }

    void commitEverything() {
        if (!persistent) {
            pending.clear();
            return;
        }
        std::lock_guard connectionLock(connectionMutex);
        Changes changes;
        {
            std::lock_guard queueLock(queueMutex);
            changes = std::move(retry);
            retry.clear();
            if (queued) layOver(changes, std::move(*queued));
            queued.reset();
        }
        layOver(changes, std::move(pending));
        pending.clear();
        secondsSinceHandOff = 0;
        const bool committed = commitLocked(changes);
        {
            std::lock_guard queueLock(queueMutex);
            if (!committed) keepFailedLocked(std::move(changes));
        }
        idle.notify_all();
    }

    void tick(double realSeconds) {
        if (std::isfinite(realSeconds) && realSeconds > 0)
            secondsSinceHandOff = std::min(secondsSinceHandOff + realSeconds, AutoCommitInterval);
        if (secondsSinceHandOff < AutoCommitInterval) return;
        if (!persistent) {
            pending.clear();
            return;
        }
        std::unique_lock queueLock(queueMutex);
        if (pending.empty() && retry.empty()) return;
        if (!startWorker()) return;
        Changes batch = std::move(retry);
        retry.clear();
        if (queued) layOver(batch, std::move(*queued));
        layOver(batch, std::move(pending));
        pending.clear();
        queued = std::move(batch);
        queueLock.unlock();
        wake.notify_one();
        secondsSinceHandOff = 0;
    }

    bool startWorker() {
        if (worker.joinable()) return true;
        try {
            worker = std::thread([this] { workerLoop(); });
            return true;
        } catch (const std::system_error& error) {
            Log::warningf("Settings store: cannot start the commit thread (", error.what(),
                          "); changes wait for the next save");
            return false;
        }
    }

    void workerLoop() {
        std::unique_lock queueLock(queueMutex);
        for (;;) {
            wake.wait(queueLock, [this] { return stopping || queued.has_value(); });
            if (!queued) return;
            queueLock.unlock();
            {
                // Taking the batch only once the connection is ours keeps commits in hand-off
                // order: a save() that got in first has already taken this batch itself.
                std::lock_guard connectionLock(connectionMutex);
                std::optional<Changes> batch;
                {
                    std::lock_guard innerLock(queueMutex);
                    batch = std::move(queued);
                    queued.reset();
                    inFlight = batch.has_value();
                }
                if (batch) {
                    const bool committed = commitLocked(*batch);
                    std::lock_guard innerLock(queueMutex);
                    if (!committed) {
                        keepFailedLocked(std::move(*batch));
                        // Without a newer batch the retry waits for the next tick; no busy loop.
                    }
                    inFlight = false;
                }
            }
            idle.notify_all();
            queueLock.lock();
        }
    }

    void waitForCommits() {
        std::unique_lock queueLock(queueMutex);
        if (!worker.joinable()) return;
        idle.wait(queueLock, [this] { return !queued && !inFlight; });
    }

    void shutDown() {
        commitEverything();
        {
            std::lock_guard queueLock(queueMutex);
            stopping = true;
        }
        wake.notify_all();
        if (worker.joinable()) worker.join();
        if (!retry.empty())
            Log::warningf("Settings store: ", retry.size(), " changes could not be written to ", file.string(),
                          " before closing and are lost");
        database.close();
    }
};

SettingsStore::SettingsStore(std::filesystem::path file) : impl(std::make_unique<Impl>()) {
    impl->file = std::move(file);
    if (!impl->file.empty()) impl->open();
}

SettingsStore::~SettingsStore() { impl->shutDown(); }

std::filesystem::path SettingsStore::defaultPath(const std::filesystem::path& dataDirOverride) {
    std::filesystem::path directory;
    const char* xdgDataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (!dataDirOverride.empty()) {
        directory = dataDirOverride;
    } else if (xdgDataHome && *xdgDataHome && std::filesystem::path(xdgDataHome).is_absolute()) {
        // The XDG rules say a relative value is to be ignored.
        directory = std::filesystem::path(xdgDataHome) / "kickstand";
    } else if (home && *home) {
        directory = std::filesystem::path(home) / ".local" / "share" / "kickstand";
    } else {
        directory = "kickstand-data";
        Log::warning("Settings store: neither XDG_DATA_HOME nor HOME is set; using ./kickstand-data");
    }
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    if (ec) Log::warningf("Settings store: cannot create ", directory.string(), " (", ec.message(), ")");
    return directory / "settings.db";
}

int32_t SettingsStore::getInt(std::string_view key, int32_t defaultValue) const {
    const auto found = impl->values.find(key);
    if (found == impl->values.end()) return defaultValue;
    const auto* number = std::get_if<int32_t>(&found->second);
    return number ? *number : defaultValue;
}

std::string SettingsStore::getString(std::string_view key) const {
    const auto found = impl->values.find(key);
    if (found == impl->values.end()) return {};
    const auto* text = std::get_if<std::string>(&found->second);
    return text ? *text : std::string();
}

bool SettingsStore::hasKey(std::string_view key) const { return impl->values.contains(key); }

std::vector<std::pair<std::string, SettingsStore::Value>> SettingsStore::entries() const {
    return {impl->values.begin(), impl->values.end()};
}

namespace {
// Records a value unless it is already the one every earlier commit will leave behind; the game
// rewrites unchanged flags often and those writes should cost no commit.
void recordSet(Values& values, Changes& pending, std::string_view key, Value value) {
    const auto found = values.find(key);
    if (found != values.end()) {
        if (found->second == value) return;
        found->second = value;
    } else {
        values.emplace(std::string(key), value);
    }
    const auto change = pending.find(key);
    if (change != pending.end())
        change->second = std::move(value);
    else
        pending.emplace(std::string(key), std::move(value));
}
}  // namespace

void SettingsStore::setInt(std::string_view key, int32_t value) { recordSet(impl->values, impl->pending, key, value); }

void SettingsStore::setString(std::string_view key, std::string_view value) {
    recordSet(impl->values, impl->pending, key, std::string(value));
}

void SettingsStore::deleteKey(std::string_view key) {
    const auto found = impl->values.find(key);
    if (found == impl->values.end()) return;
    impl->values.erase(found);
    const auto change = impl->pending.find(key);
    if (change != impl->pending.end())
        change->second.reset();
    else
        impl->pending.emplace(std::string(key), std::nullopt);
}

void SettingsStore::save() { impl->commitEverything(); }

void SettingsStore::commitNow() { impl->commitEverything(); }

void SettingsStore::tick(double realSeconds) { impl->tick(realSeconds); }

void SettingsStore::waitForCommits() { impl->waitForCommits(); }

bool SettingsStore::hasPendingChanges() const {
    if (!impl->pending.empty()) return true;
    std::lock_guard queueLock(impl->queueMutex);
    return impl->queued.has_value() || impl->inFlight || !impl->retry.empty();
}

const std::filesystem::path& SettingsStore::file() const {
    static const std::filesystem::path none;
    return impl->persistent ? impl->file : none;
}

}  // namespace ks
