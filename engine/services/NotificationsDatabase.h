#pragma once

#include "engine/services/LocalNotifications.h"

#include <filesystem>
#include <memory>

namespace engine {

// The runner's notification store: an SQLite database "notifications.db" in a folder (kept in
// memory when the folder is empty), so notifications outlive the engine like they outlive a
// closed game. A database that cannot be opened or written is a StateError naming the file.
class NotificationsDatabase final : public NotificationBackend {
public:
    explicit NotificationsDatabase(const std::filesystem::path& folder);
    ~NotificationsDatabase() override;
    NotificationsDatabase(const NotificationsDatabase&) = delete;
    NotificationsDatabase& operator=(const NotificationsDatabase&) = delete;

    void Initialise(const NotificationSettings& settings) override;
    void CancelAll() override;
    void Schedule(const ScheduledNotification& notification) override;
    std::vector<ScheduledNotification> Scheduled() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
