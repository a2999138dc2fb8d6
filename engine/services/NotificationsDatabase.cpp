/*
 * Keeps scheduled notifications as rows of one SQLite table. The constructor opens the database
 * and creates the table if needed; scheduling, listing and cancelling then each run one statement
 * on that connection. A failed open or statement ends in Impl::Fail, which throws with SQLite's
 * own message. The connection is opened without SQLite's mutex, so two threads must not use one
 * object at the same time.
 */
#include "engine/services/NotificationsDatabase.h"

#include "engine/core/Errors.h"

#include <cstdint>
#include <fmt/format.h>
#include <sqlite3.h>
#include <string_view>

namespace engine {
namespace {

// An existing table is left as it is, so a column changed here does not reach databases already on
// disk.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS notifications (id INTEGER PRIMARY KEY NOT NULL, title BLOB NOT NULL, "
    "body BLOB NOT NULL, first_fire INTEGER NOT NULL, interval INTEGER NOT NULL, user_data BLOB NOT NULL, "
    "profile BLOB NOT NULL, badge INTEGER NOT NULL)";
// The primary key makes this a replacement: scheduling id 1 twice leaves one row, with the second
// call's values.
constexpr const char* kUpsert =
    "INSERT OR REPLACE INTO notifications (id, title, body, first_fire, interval, user_data, profile, badge) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)";
constexpr const char* kSelectAll =
    "SELECT id, title, body, first_fire, interval, user_data, profile, badge FROM notifications ORDER BY id";
constexpr const char* kDeleteAll = "DELETE FROM notifications";

constexpr int kBusyTimeoutMs = 100;

// Texts go in as blobs so any bytes survive; a blob bound from a null pointer would be NULL.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the text need not outlive this call.
    sqlite3_bind_blob(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const void* data = sqlite3_column_blob(statement, column);
    const int size = sqlite3_column_bytes(statement, column);
    // SQLite returns a null pointer for a zero-length blob, so an empty text comes back empty.
    if (data == nullptr || size <= 0) return {};
    return std::string(static_cast<const char*>(data), static_cast<size_t>(size));
}

} // namespace

struct NotificationsDatabase::Impl {
    std::string name;
    sqlite3* db = nullptr;

    ~Impl() {
        // Also runs when the constructor throws, as impl_ is already built by then; SQLite usually
        // hands out a handle even when opening fails, and it has to be closed.
        if (db != nullptr) sqlite3_close_v2(db);
    }

    // The message describes the connection's latest error, so call this straight after the failing
    // call.
    [[noreturn]] void Fail(std::string_view what) const {
        throw StateError(fmt::format("notification database {}: {} failed: {}", name, what,
                                     db != nullptr ? sqlite3_errmsg(db) : "not open"));
    }

    void Execute(const char* sql, std::string_view what) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(what);
    }

    struct Statement {
        sqlite3_stmt* handle = nullptr;
        // Frees the statement on a throw too; finalizing a null handle does nothing.
        ~Statement() { sqlite3_finalize(handle); }
    };

    void Prepare(Statement& statement, const char* sql, std::string_view what) {
        if (sqlite3_prepare_v2(db, sql, -1, &statement.handle, nullptr) != SQLITE_OK) Fail(what);
    }
};

NotificationsDatabase::NotificationsDatabase(const std::filesystem::path& folder) : impl_(std::make_unique<Impl>()) {
    std::string path = ":memory:";
    if (!folder.empty()) {
        std::error_code error;
        // The error is not checked here: if the folder cannot be made, opening the file fails next
        // and names the path.
        std::filesystem::create_directories(folder, error);
        path = (folder / "notifications.db").string();
    }
    impl_->name = path;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &impl_->db, flags, nullptr) != SQLITE_OK) impl_->Fail("opening");
    // A lock held by another connection is retried for about 100 ms before the call fails.
    sqlite3_busy_timeout(impl_->db, kBusyTimeoutMs);
    impl_->Execute(kSchema, "creating the table");
}

// Defined here because deleting Impl needs its full definition.
NotificationsDatabase::~NotificationsDatabase() = default;

void NotificationsDatabase::Initialise(const NotificationSettings&) {}

void NotificationsDatabase::CancelAll() { impl_->Execute(kDeleteAll, "cancelling every notification"); }

void NotificationsDatabase::Schedule(const ScheduledNotification& notification) {
    Impl::Statement statement;
    impl_->Prepare(statement, kUpsert, "scheduling");
    sqlite3_stmt* s = statement.handle;
    // Parameters count from 1, in the column order of kUpsert; the result columns read in
    // Scheduled count from 0.
    sqlite3_bind_int64(s, 1, notification.id);
    BindText(s, 2, notification.title);
    BindText(s, 3, notification.text);
    sqlite3_bind_int64(s, 4, notification.firstFire.UtcTicks());
    sqlite3_bind_int64(s, 5, notification.interval.Ticks());
    BindText(s, 6, notification.userData);
    BindText(s, 7, notification.profile);
    sqlite3_bind_int64(s, 8, notification.badge);
    if (sqlite3_step(s) != SQLITE_DONE) impl_->Fail("scheduling");
}

std::vector<ScheduledNotification> NotificationsDatabase::Scheduled() {
    Impl::Statement statement;
    impl_->Prepare(statement, kSelectAll, "reading");
    std::vector<ScheduledNotification> result;
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(statement.handle)) == SQLITE_ROW) {
        sqlite3_stmt* s = statement.handle;
        // Read at full width and checked before narrowing: an id of 4294967297 cast straight to
        // int would come out as 1.
        const int64_t id = sqlite3_column_int64(s, 0);
        const int64_t first = sqlite3_column_int64(s, 3);
        const int64_t interval = sqlite3_column_int64(s, 4);
        const int64_t badge = sqlite3_column_int64(s, 7);
        // A row this store did not write is skipped rather than trusted.
        if (id < INT32_MIN || id > INT32_MAX || badge < INT32_MIN || badge > INT32_MAX || interval <= 0 ||
            first < 0 || first > DateTimeOffset::MaxTicks)
            continue;
        ScheduledNotification notification;
        notification.id = static_cast<int>(id);
        notification.title = ColumnText(s, 1);
        notification.text = ColumnText(s, 2);
        notification.firstFire = DateTimeOffset::FromUtcTicks(first);
        notification.interval = TimeSpan::FromTicks(interval);
        notification.userData = ColumnText(s, 5);
        notification.profile = ColumnText(s, 6);
        notification.badge = static_cast<int>(badge);
        result.push_back(std::move(notification));
    }
    // The loop also ends on an error, so without this test a partial list would pass for the
    // whole.
    if (code != SQLITE_DONE) impl_->Fail("reading");
    return result;
}

} // namespace engine
