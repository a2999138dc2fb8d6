#pragma once

#include "engine/text/DateTimeOffset.h"
#include "engine/text/TimeSpan.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// How the scheduler is set up before its first use.
struct NotificationSettings {
    // False: a notification received while the game runs is left to the platform's default
    // (tapping it just opens the game).
    bool gameHandlesReceived = false;
    int firstIdentifier = 0;
    // False: the identifiers the caller passes are used as given.
    bool autoIncrementIdentifiers = false;
};

// One repeating local notification as the scheduler keeps it. A notification keeps its first
// fire instant and interval rather than a "next" time, so it stays right however long the game
// was closed.
struct ScheduledNotification {
    int id = 0;
    std::string title;
    std::string text;
    DateTimeOffset firstFire;  // UTC
    TimeSpan interval;         // positive
    std::string userData;      // empty: none
    std::string profile = "default";
    int badge = -1;            // -1: no badge number

    // The first fire instant at or after `now`.
    DateTimeOffset NextFireAt(DateTimeOffset now) const;
};

// A notification waiting on the device, with when it shows next on the engine's UTC clock.
struct PendingNotification {
    ScheduledNotification notification;
    DateTimeOffset nextFire;
};

// Where notifications are kept: the runner's database (NotificationsDatabase) or a test's
// ScriptedNotifications.
class NotificationBackend {
public:
    virtual ~NotificationBackend() = default;
    virtual void Initialise(const NotificationSettings& settings) = 0;
    virtual void CancelAll() = 0;
    // Replaces a notification of the same identifier.
    virtual void Schedule(const ScheduledNotification& notification) = 0;
    // In identifier order.
    virtual std::vector<ScheduledNotification> Scheduled() = 0;
};

// Local notifications of the live engine. There is no permission dialog: the platform grants
// posting at once.
//
//     LocalNotifications::Initialise({});
//     LocalNotifications::CancelAll();
//     LocalNotifications::ScheduleRepeating(3600, 169200, "Come back", "Your event waits", 1);
//
// The backend defaults to the database in Device::DataDirectory() (in memory when that is
// empty), so what was scheduled is still pending when an engine starts again on the same folder.
class LocalNotifications {
public:
    static void Initialise(const NotificationSettings& settings);
    static bool IsInitialised();
    static const NotificationSettings& Settings();
    // Cancels every notification the game scheduled.
    static void CancelAll();
    // First shown firstDelaySeconds from now, then every intervalSeconds; no user data, the
    // default profile, no badge, no buttons. StateError before Initialise; ArgumentError for a
    // negative or non-finite delay, an interval that is not positive, or spans beyond 100 years.
    static void ScheduleRepeating(double firstDelaySeconds, double intervalSeconds, std::string title,
                                  std::string text, int id);
    // What is pending, in identifier order, each with its next fire time from Clock::UtcNow().
    static std::vector<PendingNotification> Pending();
    // Always granted at once: the platform shows no dialog.
    static bool RequestAuthorisation() { return true; }

    // Replaces the backend (tests install a ScriptedNotifications); forgets the settings.
    static void SetBackend(std::unique_ptr<NotificationBackend> backend);
    static NotificationBackend& Backend();
};

// A backend for tests: keeps notifications in memory and records every call with its frame.
class ScriptedNotifications final : public NotificationBackend {
public:
    struct Call {
        std::string what; // "Initialise", "CancelAll", "Schedule 1"
        int64_t frame = 0;
    };

    void Initialise(const NotificationSettings& settings) override;
    void CancelAll() override;
    void Schedule(const ScheduledNotification& notification) override;
    std::vector<ScheduledNotification> Scheduled() override;

    const std::vector<Call>& Calls() const { return calls_; }
    const NotificationSettings& LastSettings() const { return settings_; }

private:
    std::vector<Call> calls_;
    NotificationSettings settings_;
    std::vector<ScheduledNotification> notifications_;
};

} // namespace engine
