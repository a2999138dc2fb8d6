/*
 * Keeps typed key-value preferences in memory and mirrors each change to a SQLite file at once.
 * Open checks and loads the database, moving a file with bad content aside and starting afresh;
 * from then on reads are answered from the value map alone. A write changes the map first and then
 * the database, and if the database refuses, the key is queued. Later writes, Save and Close retry
 * that queue in order, a failed delete-all going before any key. Impl holds the connection, the
 * map and the queue, and has no locking of its own.
 */
#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <fmt/format.h>
#include <functional>
#include <optional>
#include <sqlite3.h>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace engine {
namespace {

// Keys and string values are stored as blobs so that any bytes survive; floats as their bit
// pattern, because a REAL column would turn NaN into NULL.
constexpr const char* kSchema = "CREATE TABLE prefs (key BLOB PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                                "value NOT NULL) WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM prefs";
// The conflict clause needs a unique key on the table, so preparing this statement fails on a
// table without one.
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";

// A writer holding the database elsewhere gets this long before the write counts as failed.
constexpr int kBusyTimeoutMs = 100;

// These numbers are written to the kind column, so changing one would make existing rows
// unreadable or read as another type.
enum class Kind : int64_t { Int = 1, Float = 2, String = 3 };

// Compares floats by bit pattern, so a NaN equals the same NaN and an unchanged one needs no
// rewrite, while 0.0 and -0.0 count as different values.
struct FloatBits {
    uint32_t bits = 0;
    bool operator==(const FloatBits&) const = default;
};

using Value = std::variant<int32_t, FloatBits, std::string>;

// Relies on the order of alternatives in Value: index 0 is the integer, 1 the float bits, the rest
// strings. Reordering the variant would store wrong kinds.
Kind KindOf(const Value& value) {
    switch (value.index()) {
    case 0:
        return Kind::Int;
    case 1:
        return Kind::Float;
    default:
        return Kind::String;
    }
}

// Being transparent, together with std::equal_to<>, lets the map be searched by string_view
// without building a std::string for each lookup.
struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

using ValueMap = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

// Non-null even for empty data: SQLite binds a null pointer as NULL rather than as an empty blob.
const void* BlobData(std::string_view bytes) {
    return bytes.empty() ? "" : bytes.data();
}

// Copies the bytes out, since SQLite's pointer is good only until the statement moves on. SQLite
// returns null for an empty blob, which becomes an empty string here.
std::string ColumnBytes(sqlite3_stmt* statement, int column) {
    const void* data = sqlite3_column_blob(statement, column);
    const int size = sqlite3_column_bytes(statement, column);
    if (data == nullptr || size <= 0) return {};
    return std::string(static_cast<const char*>(data), static_cast<size_t>(size));
}

// Reads the value of a stored row; false when the row is not in this store's encoding.
bool ReadValue(sqlite3_stmt* statement, Value& value) {
    if (sqlite3_column_type(statement, 1) != SQLITE_INTEGER) return false;
    const int64_t kind = sqlite3_column_int64(statement, 1);
    const int valueType = sqlite3_column_type(statement, 2);
    if (kind == static_cast<int64_t>(Kind::Int) && valueType == SQLITE_INTEGER) {
        const int64_t number = sqlite3_column_int64(statement, 2);
        // An integer wider than 32 bits, such as 2147483648, makes the row unreadable instead of
        // being cut down to a wrong number.
        if (number < INT32_MIN || number > INT32_MAX) return false;
        value.emplace<int32_t>(static_cast<int32_t>(number));
        return true;
    }
    if (kind == static_cast<int64_t>(Kind::Float) && valueType == SQLITE_INTEGER) {
        const int64_t bits = sqlite3_column_int64(statement, 2);
        // The bits are stored as an unsigned number, so even negative floats give a positive
        // integer: -1.0f is 3212836864. Anything outside 0 to 4294967295 cannot be a float's
        // pattern.
        if (bits < 0 || bits > int64_t{UINT32_MAX}) return false;
        value.emplace<FloatBits>(FloatBits{static_cast<uint32_t>(bits)});
        return true;
    }
    if (kind == static_cast<int64_t>(Kind::String) &&
        (valueType == SQLITE_BLOB || valueType == SQLITE_TEXT)) {
        value.emplace<std::string>(ColumnBytes(statement, 2));
        return true;
    }
    return false;
}

bool IsBadContent(int code) {
    // Extended result codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267,
    // and 267 & 0xff is 11, which is SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Why opening failed: the file is not a preference database (move it aside), or something
// else stands in the way (a missing permission, a lock), which moving the file would not cure.
struct OpenFailure {
    bool badContent = false;
    std::string reason;
};

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    // Appends to the name itself, without a path separator: "prefs.db" with "-wal" gives
    // "prefs.db-wal".
    result += std::string(suffix);
    return result;
}

} // namespace

struct PreferenceStore::Impl {
    std::filesystem::path file;
    std::string name; // the database as logs name it
    // Owned here together with the three statements; CloseDatabase releases them all and sets them
    // back to null.
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;

    ValueMap values;
    // Keys whose current in-memory state (a value, or absence) is not yet in the database, in the
    // order of their last write. Retrying writes each key's state as it is now, so a later write
    // of a key supersedes the failed one.
    std::vector<std::string> pendingKeys;
    // A delete-all that failed and is still owed to the database. It is older than everything in
    // pendingKeys, because DeleteAll empties that queue, so Flush runs it first.
    bool pendingDeleteAll = false;
    int saveCount = 0;
    bool closed = false;

    ~Impl() { CloseDatabase(false); }

    // --- opening ---

    std::optional<OpenFailure> TryOpen(const std::string& path, bool inMemory) {
        // NOMUTEX drops SQLite's own lock on the connection, so one store must not be used from
        // two threads at the same time.
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        const int code = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
        if (code != SQLITE_OK) {
            // SQLite usually hands back a connection even when opening fails, and the message is
            // read from it. The connection stays in db for CloseDatabase to release.
            std::string reason = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
            return OpenFailure{IsBadContent(code), std::move(reason)};
        }
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);

        // Everything that could make the file not ours is checked before anything is written to it, so
        // that a file moved aside is kept exactly as it was found.
        if (!inMemory) {
            std::string check;
            if (auto failure = QueryText("PRAGMA quick_check", check)) return failure;
            if (check != "ok") return OpenFailure{true, "integrity check failed: " + check};
        }
        std::string tables;
        if (auto failure = QueryText("SELECT count(*) FROM sqlite_schema WHERE type = 'table'", tables)) {
            return failure;
        }
        std::string ours;
        if (auto failure = QueryText(
                "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", ours)) {
            return failure;
        }
        // QueryText returns counts as text, hence the comparison with "0". No tables at all means
        // a new database to set up; a prefs table means one to load.
        const bool fresh = ours == "0";
        // A database of something else is not adopted: writing into it could clobber its owner's data.
        if (fresh && tables != "0") return OpenFailure{true, "it holds other tables and no preference table"};
        // Prepared before the switch to WAL, because that switch can write to the file and a table
        // of the wrong shape must be found first.
        if (!fresh) {
            if (auto failure = PrepareStatements()) return failure;
        }

        if (!inMemory) {
            std::string mode;
            if (auto failure = QueryText("PRAGMA journal_mode = WAL", mode)) return failure;
            if (mode != "wal") {
                Log::Warning("Preference file {0} could not be switched to WAL mode (journal mode {1})", name,
                             mode);
            }
            // In WAL mode NORMAL skips the sync at each commit: a power cut may lose the latest
            // writes but does not corrupt the database.
            if (auto failure = Execute("PRAGMA synchronous = NORMAL")) return failure;
        }
        if (fresh) {
            if (auto failure = Execute(kSchema)) return failure;
            if (auto failure = PrepareStatements()) return failure;
        }
        return Load();
    }

    // Preparing also checks the table's shape: the columns and the unique key the upsert needs.
    std::optional<OpenFailure> PrepareStatements() {
        const std::pair<const char*, sqlite3_stmt**> statements[] = {
            {kUpsert, &upsert}, {kDelete, &remove}, {kDeleteAll, &removeAll}};
        for (auto [text, statement] : statements) {
            const int code = sqlite3_prepare_v3(db, text, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
            if (code != SQLITE_OK) {
                // SQLite reports a missing column or missing unique key as a plain SQLITE_ERROR,
                // so that code counts as bad content; a lock, for example, does not.
                const bool shape = (code & 0xff) == SQLITE_ERROR || IsBadContent(code);
                return OpenFailure{shape, std::string("unexpected preference table: ") + sqlite3_errmsg(db)};
            }
        }
        return std::nullopt;
    }

    // Fills the value map from the table. Rows in a foreign encoding are skipped with a warning,
    // but an error while stepping fails the whole load.
    std::optional<OpenFailure> Load() {
        sqlite3_stmt* select = nullptr;
        int code = sqlite3_prepare_v2(db, kSelectAll, -1, &select, nullptr);
        if (code != SQLITE_OK) {
            return OpenFailure{true, std::string("unexpected preference table: ") + sqlite3_errmsg(db)};
        }
        while ((code = sqlite3_step(select)) == SQLITE_ROW) {
            std::string key = ColumnBytes(select, 0);
            Value value;
            if (sqlite3_column_type(select, 0) != SQLITE_BLOB || !ReadValue(select, value)) {
                // Left in the file: a later write of the key or DeleteAll replaces it.
                Log::Warning("Preference \"{0}\" in {1} is not stored as this engine stores values; ignored",
                             key, name);
                continue;
            }
            values.insert_or_assign(std::move(key), std::move(value));
        }
        std::optional<OpenFailure> failure;
        if (code != SQLITE_DONE) failure = OpenFailure{IsBadContent(code), sqlite3_errmsg(db)};
        sqlite3_finalize(select);
        // Drops the rows read before the error, so that a half-loaded set is never taken for the
        // real preferences.
        if (failure) values.clear();
        return failure;
    }

    std::optional<OpenFailure> Execute(const char* sql) {
        const int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        if (code == SQLITE_OK) return std::nullopt;
        return OpenFailure{IsBadContent(code), sqlite3_errmsg(db)};
    }

    // Runs `sql` and keeps the first column of its first row as text.
    std::optional<OpenFailure> QueryText(const char* sql, std::string& result) {
        sqlite3_stmt* statement = nullptr;
        int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        if (code == SQLITE_OK) {
            code = sqlite3_step(statement);
            if (code == SQLITE_ROW) {
                const unsigned char* text = sqlite3_column_text(statement, 0);
                // Copied before the statement is finalized, which would invalidate SQLite's text
                // pointer.
                result = text != nullptr ? reinterpret_cast<const char*>(text) : "";
                code = SQLITE_OK;
            } else if (code == SQLITE_DONE) {
                result.clear();
                code = SQLITE_OK;
            }
        }
        std::optional<OpenFailure> failure;
        if (code != SQLITE_OK) failure = OpenFailure{IsBadContent(code), sqlite3_errmsg(db)};
        sqlite3_finalize(statement);
        return failure;
    }

    // Closes without checkpointing when the file is about to be moved aside, so that the bad
    // state is kept as it was found.
    void CloseDatabase(bool keepWal) {
        // Statements go before the connection, as an unfinalized one would keep it alive.
        // Finalizing null does nothing and the pointers are cleared, so a repeated call is
        // harmless.
        for (sqlite3_stmt** statement : {&upsert, &remove, &removeAll}) {
            sqlite3_finalize(*statement);
            *statement = nullptr;
        }
        if (db == nullptr) return;
        if (keepWal) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close_v2(db);
        db = nullptr;
    }

    // Renames the file and its WAL companions to the first free "<file>.corrupt-N".
    std::filesystem::path MoveAside() const {
        static constexpr std::string_view companions[] = {"-wal", "-shm"};
        std::error_code error;
        for (int number = 1; number < INT_MAX; ++number) {
            const std::filesystem::path target = WithSuffix(file, ".corrupt-" + std::to_string(number));
            // A number is free only if neither the file nor a companion uses it: with
            // "prefs.db.corrupt-1-wal" left over, "prefs.db" moves to "prefs.db.corrupt-2".
            bool taken = std::filesystem::exists(target, error);
            for (std::string_view companion : companions) {
                taken = taken || std::filesystem::exists(WithSuffix(target, companion), error);
            }
            if (taken) continue;
            std::filesystem::rename(file, target, error);
            if (error) {
                throw Error(fmt::format(
                    "Preference file {0} is not a valid database and could not be moved aside: {1}", name,
                    error.message()));
            }
            for (std::string_view companion : companions) {
                const std::filesystem::path from = WithSuffix(file, companion);
                if (std::filesystem::exists(from, error)) {
                    // The suffix goes after the number, as in "prefs.db.corrupt-1-wal", since
                    // SQLite looks for the log under the database's full name plus "-wal".
                    std::filesystem::rename(from, WithSuffix(target, companion), error);
                    if (error) {
                        Log::Error("Preference file companion {0} could not be moved aside: {1}",
                                   from.string(), error.message());
                    }
                }
            }
            return target;
        }
        throw Error(fmt::format(
            "Preference file {0} is not a valid database and no name is free to move it aside", name));
    }

    // --- writing ---

    void EnsureOpen() const {
        if (closed) throw StateError(fmt::format("The preference store {0} is closed", name));
    }

    bool IsQueued(std::string_view key) const {
        return std::find(pendingKeys.begin(), pendingKeys.end(), key) != pendingKeys.end();
    }

    // A pending delete-all makes every key pending, since the rows in the file no longer match
    // memory.
    bool IsPending(std::string_view key) const { return pendingDeleteAll || IsQueued(key); }

    bool HasPending() const { return pendingDeleteAll || !pendingKeys.empty(); }

    // Moves the key to the end if it is already queued, so each key appears at most once and the
    // order is that of the last write.
    void Queue(std::string_view key) {
        auto found = std::find(pendingKeys.begin(), pendingKeys.end(), key);
        if (found != pendingKeys.end()) pendingKeys.erase(found);
        pendingKeys.emplace_back(key);
    }

    // One statement, one autocommit transaction.
    bool Run(sqlite3_stmt* statement, int bindCode, std::string& error) {
        bool done = false;
        // A failed bind skips the step, so the statement never runs with missing parameters.
        if (bindCode != SQLITE_OK) {
            error = sqlite3_errstr(bindCode);
        } else {
            done = sqlite3_step(statement) == SQLITE_DONE;
            if (!done) error = sqlite3_errmsg(db);
        }
        sqlite3_reset(statement);
        // The blobs are bound as SQLITE_STATIC and point into the caller's memory, so the bindings
        // are dropped before that memory can go away.
        sqlite3_clear_bindings(statement);
        // A failed commit can leave its transaction open; undo it so the next write starts clean.
        if (!done && sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return done;
    }

    // Writes the key's current in-memory state: its value, or its absence.
    bool WriteKey(std::string_view key, std::string& error) {
        auto found = values.find(key);
        // A key missing from the map means it was deleted. Deleting a row that does not exist
        // succeeds too, so this can be repeated freely.
        if (found == values.end()) {
            const int code = sqlite3_bind_blob64(remove, 1, BlobData(key), key.size(), SQLITE_STATIC);
            return Run(remove, code, error);
        }
        const Value& value = found->second;
        int code = sqlite3_bind_blob64(upsert, 1, BlobData(key), key.size(), SQLITE_STATIC);
        if (code == SQLITE_OK) code = sqlite3_bind_int64(upsert, 2, static_cast<int64_t>(KindOf(value)));
        if (code == SQLITE_OK) {
            if (const auto* number = std::get_if<int32_t>(&value)) {
                code = sqlite3_bind_int64(upsert, 3, *number);
            } else if (const auto* bits = std::get_if<FloatBits>(&value)) {
                code = sqlite3_bind_int64(upsert, 3, static_cast<int64_t>(bits->bits));
            } else {
                const std::string& text = std::get<std::string>(value);
                code = sqlite3_bind_blob64(upsert, 3, BlobData(text), text.size(), SQLITE_STATIC);
            }
        }
        return Run(upsert, code, error);
    }

    // Retries the failed writes in order; stops at the first that still fails.
    bool Flush(std::string& error) {
        if (!HasPending()) return true;
        if (pendingDeleteAll) {
            // Must precede the queued keys: they were set or deleted after the delete-all, and
            // running it later would wipe their fresh rows.
            if (!Run(removeAll, SQLITE_OK, error)) return false;
            pendingDeleteAll = false;
        }
        size_t written = 0;
        while (written < pendingKeys.size() && WriteKey(pendingKeys[written], error))
            ++written;
        // Only the written front of the queue is removed. If the second of three keys fails,
        // written is 1, two keys stay queued and the result is false.
        pendingKeys.erase(pendingKeys.begin(), pendingKeys.begin() + static_cast<std::ptrdiff_t>(written));
        if (HasPending()) return false;
        Log::Info("Preferences written to {0} after earlier failed writes", name);
        return true;
    }

    // Makes the key's in-memory state durable, behind any earlier failed writes.
    void Persist(std::string_view key) {
        std::string error;
        // Earlier failures go first to keep the order of writes. If they still fail, this key is
        // not tried and joins the queue behind them.
        if (Flush(error) && WriteKey(key, error)) return;
        // Asked before Queue adds the key, so a key that keeps failing is logged once and not on
        // each further write.
        const bool reported = IsQueued(key);
        Queue(key);
        if (reported) return;
        Log::Error(
            "Preference \"{0}\" could not be written to {1}: {2}. Kept in memory; written again on the next "
            "write or Save",
            key, name, error);
    }

    void Set(std::string_view key, Value value) {
        EnsureOpen();
        auto found = values.find(key);
        // The same value is not written again unless the key is pending, when the file may still
        // hold something else.
        if (found != values.end() && found->second == value && !IsPending(key)) {
            std::string error;
            Flush(error); // an unchanged value still gives earlier failures their retry
            return;
        }
        // The map changes before Persist, because WriteKey reads the value to store from there.
        if (found != values.end()) {
            found->second = std::move(value);
        } else {
            values.emplace(std::string(key), std::move(value));
        }
        Persist(key);
    }

    // The pointer refers into the map and is good until that entry is erased or the map is
    // cleared.
    const Value* Find(std::string_view key) const {
        auto found = values.find(key);
        return found != values.end() ? &found->second : nullptr;
    }
};

PreferenceStore::PreferenceStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

PreferenceStore::~PreferenceStore() {
    try {
        // Flushes and closes; does nothing if Close was already called.
        Close();
    } catch (...) {
        // Close only logs; nothing it throws may escape a destructor.
    }
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& file) {
    auto impl = std::make_unique<Impl>();
    impl->file = file;
    impl->name = file.string();
    std::error_code ignored;
    // An error here is left to TryOpen, which then fails to create the file and gives the reason.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);

    std::optional<OpenFailure> failure = impl->TryOpen(impl->name, false);
    // Only bad content leads to a move and one more try. For a lock or a missing permission the
    // file stays in place and Open throws, as it does if the second try fails.
    if (failure && failure->badContent) {
        // Closed before the rename, and without a checkpoint, so the log's contents are not merged
        // into the file.
        impl->CloseDatabase(true);
        impl->values.clear();
        const std::filesystem::path movedTo = impl->MoveAside();
        Log::Error(
            "Preference file {0} is not a valid preference database ({1}); moved aside to {2}, starting "
            "with empty preferences",
            impl->name, failure->reason, movedTo.string());
        failure = impl->TryOpen(impl->name, false);
    }
    if (failure) {
        impl->CloseDatabase(false);
        throw Error(fmt::format("Preference file {0} could not be opened: {1}", impl->name, failure->reason));
    }
    return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(impl)));
}

// Skips the integrity check and WAL, which matter only for a file. The path is never set, so File
// returns an empty one.
std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
    auto impl = std::make_unique<Impl>();
    impl->name = "the in-memory preference database";
    if (std::optional<OpenFailure> failure = impl->TryOpen(":memory:", true)) {
        impl->CloseDatabase(false);
        throw Error("The in-memory preference database could not be opened: " + failure->reason);
    }
    return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(impl)));
}

// A key of another kind gives the default, with no conversion: a value set by SetFloat is not
// found by GetInt. Getters do not check for a closed store and still answer from memory.
int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const Value* value = impl_->Find(key);
    const auto* number = value != nullptr ? std::get_if<int32_t>(value) : nullptr;
    return number != nullptr ? *number : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const Value* value = impl_->Find(key);
    const auto* bits = value != nullptr ? std::get_if<FloatBits>(value) : nullptr;
    return bits != nullptr ? std::bit_cast<float>(bits->bits) : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* value = impl_->Find(key);
    const auto* text = value != nullptr ? std::get_if<std::string>(value) : nullptr;
    return text != nullptr ? *text : std::string(defaultValue);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return impl_->Find(key) != nullptr;
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) {
    impl_->Set(key, Value(value));
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    // Stored bit for bit, so GetFloat returns exactly what was set: 1.0f travels as 1065353216.
    impl_->Set(key, Value(FloatBits{std::bit_cast<uint32_t>(value)}));
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    impl_->Set(key, Value(std::string(value)));
}

void PreferenceStore::DeleteKey(std::string_view key) {
    impl_->EnsureOpen();
    auto found = impl_->values.find(key);
    // Erased from memory first, so that Persist finds no value and deletes the row.
    if (found != impl_->values.end()) impl_->values.erase(found);
    // Written even when the key is unknown here: the file may hold a row this store ignored.
    impl_->Persist(key);
}

void PreferenceStore::DeleteAll() {
    Impl& impl = *impl_;
    impl.EnsureOpen();
    impl.values.clear();
    // Clearing everything supersedes every earlier failed write.
    impl.pendingKeys.clear();
    std::string error;
    if (impl.Run(impl.removeAll, SQLITE_OK, error)) {
        impl.pendingDeleteAll = false;
        return;
    }
    // An earlier delete-all has failed already and been logged, so the flag stays set without a
    // second message.
    if (impl.pendingDeleteAll) return;
    impl.pendingDeleteAll = true;
    Log::Error(
        "Preferences in {0} could not be deleted: {1}. Deleted in memory; deleted again on the next write "
        "or Save",
        impl.name, error);
}

// Setters write at once, so this only retries what failed before. It returns true when nothing is
// left pending and throws StateError on a closed store.
bool PreferenceStore::Save() {
    Impl& impl = *impl_;
    impl.EnsureOpen();
    // Counts calls, including those whose flush fails, and stops at INT_MAX because overflowing a
    // signed int is undefined.
    if (impl.saveCount < INT_MAX) ++impl.saveCount;
    std::string error;
    if (impl.Flush(error)) return true;
    Log::Error("Preferences could not be saved to {0}: {1}", impl.name, error);
    return false;
}

int PreferenceStore::SaveCount() const {
    return impl_->saveCount;
}

bool PreferenceStore::HasPendingFailures() const {
    return impl_->HasPending();
}

void PreferenceStore::Close() {
    Impl& impl = *impl_;
    if (impl.closed) return;
    // Set before the flush, so that a second Close, such as the destructor's, returns at once even
    // if this one throws.
    impl.closed = true;
    std::string error;
    if (!impl.Flush(error)) {
        // A pending delete-all counts as one change: with two queued keys the message reports 3.
        Log::Error("Preference store {0} closed; {1} unwritten change(s) are lost: {2}", impl.name,
                   impl.pendingKeys.size() + (impl.pendingDeleteAll ? 1 : 0), error);
    }
    impl.CloseDatabase(false);
}

const std::filesystem::path& PreferenceStore::File() const {
    return impl_->file;
}

} // namespace engine
