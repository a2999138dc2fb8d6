#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Typed key-value preferences (ints, floats, strings) kept in one SQLite database file.
//
// Every write is its own transaction on a database in WAL mode, so a value is durable as soon
// as its setter returns: a process killed at any later point loses nothing it has written.
// The database runs with synchronous=NORMAL, which guards against a killed or crashed
// process but not against power loss or an operating-system crash, where the last
// transactions before the outage can be lost (the database itself stays consistent).
//
// Reads come from an in-memory copy loaded at open, so getters never touch the disk and
// never write, not even their defaults.
//
// Keys are case-sensitive byte strings used exactly as given: any UTF-8, the empty key and
// keys holding quotes or NULs included. Each key holds one kind of value; setting another kind
// replaces it, and reading a key as another kind gives the caller's default. Floats read back
// bit-exact (negative zero, denormals, infinities and NaN payloads included). Strings may hold
// any bytes up to SQLite's length limit (1 GB).
//
// A write the disk refuses (full, read-only, locked by another process) is logged with its key,
// kept in memory, and retried before the next write and by Save, which reports failure until
// the retry succeeds; a key that keeps failing is logged once, not on every retry. Close tries
// one last time and logs what is lost. A file that is not a preference database is moved aside
// as "<file>.corrupt-N" (never deleted or overwritten), logged, and replaced by an empty store.
//
// One thread at a time; the engine uses it from the main thread.
//
//     auto prefs = PreferenceStore::Open(dataDir / "prefs.db");
//     if (!prefs->HasKey("Volume")) prefs->SetFloat("Volume", 0.8f);
class PreferenceStore {
public:
    // Opens the database at `file`, creating it (and its directory) when missing. Throws
    // engine::Error when the file cannot be opened (no permission, a directory, held by another
    // process) or is bad and cannot be moved aside.
    static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file);
    // A store whose database lives in memory and ends with it, for tests.
    static std::unique_ptr<PreferenceStore> OpenInMemory();

    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;

    // Setting a key to the value (and kind) it already holds writes nothing.
    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // The callers' flush. Every write is already durable, so this only retries failed writes;
    // true when nothing is left unwritten.
    bool Save();
    // How often Save was called, so tests can check that a caller flushes where it should.
    int SaveCount() const;
    // Whether some value held in memory is not yet in the database.
    bool HasPendingFailures() const;

    // Retries failed writes one last time, then closes the database. Getters keep answering
    // from memory; writes and Save after Close throw engine::StateError. The destructor closes.
    void Close();

    // The database file; empty for an in-memory store.
    const std::filesystem::path& File() const;

private:
    struct Impl;
    explicit PreferenceStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
