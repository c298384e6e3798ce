#pragma once
// SettingsStore: the game's persistent key-value store of 32-bit integers and strings.
//
// Reads and writes work on an in-memory view on the main thread. Changes reach the SQLite file in
// whole transactions: on save() and commitNow() at once, and on their own from a worker thread at
// most once a second while any are pending, so a frame never waits for the disk and a crash
// leaves either the state before a commit or the state after it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace ks {

class SettingsStore {
public:
    using Value = std::variant<int32_t, std::string>;

    // Opens (or creates) the store file; an empty path keeps the store in memory only. A file
    // that is not a readable store is moved aside with a warning and a fresh store is used.
    explicit SettingsStore(std::filesystem::path file = {});
    // Commits whatever is pending and stops the worker.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Returns the store file in the user's data directory: <dataDirOverride>/settings.db when an
    // override is given, else $XDG_DATA_HOME/kickstand/settings.db, else
    // $HOME/.local/share/kickstand/settings.db. Creates the directory.
    static std::filesystem::path defaultPath(const std::filesystem::path& dataDirOverride = {});

    // --- reading: missing keys give the reader's default; the store never writes one ---

    // Returns the integer under key, or defaultValue when the key is missing or holds a string.
    int32_t getInt(std::string_view key, int32_t defaultValue = 0) const;
    // Returns the string under key, or "" when the key is missing or holds an integer.
    std::string getString(std::string_view key) const;
    // Returns true when the key holds a value of either type.
    bool hasKey(std::string_view key) const;
    // Returns every key and value, sorted by key (for --dump-store).
    std::vector<std::pair<std::string, Value>> entries() const;

    // --- writing: visible to readers at once, durable after the next commit ---

    // Stores an integer, replacing any value of either type.
    void setInt(std::string_view key, int32_t value);
    // Stores a string, replacing any value of either type.
    void setString(std::string_view key, std::string_view value);
    // Removes the key; does nothing when it is missing.
    void deleteKey(std::string_view key);

    // --- committing ---

    // Commits every pending change in one transaction and returns once it is durable on disk.
    void save();
    // The commit used when the game pauses or quits; the same as save().
    void commitNow();
    // Called once per frame with real (unscaled) seconds; while changes are pending, hands them
    // to the worker at most once a second. Never waits for the disk.
    void tick(double realSeconds);
    // Blocks until the worker has finished every commit handed to it (tests, shutdown paths).
    void waitForCommits();
    // Returns true while some change is not yet durable, including one the worker is committing.
    bool hasPendingChanges() const;

    // Returns the file in use; empty when the store lives in memory only.
    const std::filesystem::path& file() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace ks
