/*
 * Schedules repeating notifications and works out when each shows next. The static calls share one
 * module of the current engine, which holds the backend, the settings and whether Initialise has
 * run. Scheduling needs Initialise first; cancelling and listing do not. A backend stores a first
 * instant and an interval, and Pending computes the next showing from them at each call.
 */
#include "engine/services/LocalNotifications.h"

#include "engine/core/Clock.h"
#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/services/NotificationsDatabase.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <utility>

namespace engine {
namespace {

// Far enough for any reminder, near enough that instants never leave the calendar's range.
constexpr double kMaxSpanSeconds = 100.0 * 365.25 * 24 * 3600;

class NotificationsModule final : public EngineModule {
public:
    explicit NotificationsModule(Engine&) {}

    NotificationBackend& Backend() {
        // Made on first use, so a backend installed before then keeps the database from being
        // opened.
        if (!backend) backend = std::make_unique<NotificationsDatabase>(Device::DataDirectory());
        return *backend;
    }

    std::unique_ptr<NotificationBackend> backend;
    NotificationSettings settings;
    bool initialised = false;
};

NotificationsModule& Module() { return Engine::Current().Module<NotificationsModule>(); }

TimeSpan CheckedSpan(double seconds, const char* what) {
    // NaN needs the isfinite test, since it is neither below 0 nor above the maximum. Zero passes
    // here as a valid delay; ScheduleRepeating refuses it as an interval.
    if (!std::isfinite(seconds) || seconds < 0 || seconds > kMaxSpanSeconds)
        throw ArgumentError(fmt::format("a notification's {} must be between 0 and 100 years, not {} s", what, seconds));
    return TimeSpan::FromSeconds(seconds);
}

} // namespace

DateTimeOffset ScheduledNotification::NextFireAt(DateTimeOffset now) const {
    // An interval of zero or less does not repeat; returning here also keeps zero out of the
    // division below.
    if (now <= firstFire || interval.Ticks() <= 0) return firstFire;
    const int64_t elapsed = (now - firstFire).Ticks();
    const int64_t step = interval.Ticks();
    // Rounds up to whole intervals. With an hourly interval, 90 minutes after the first showing
    // gives 1 + 1 = 2 periods, so the next is at 2 hours; at exactly 120 minutes it is 2 + 0, the
    // present instant.
    const int64_t periods = elapsed / step + (elapsed % step != 0 ? 1 : 0);
    return firstFire + TimeSpan::FromTicks(periods * step);
}

void LocalNotifications::Initialise(const NotificationSettings& settings) {
    NotificationsModule& module = Module();
    // The backend goes first: if it throws, the module keeps its old settings and state.
    module.Backend().Initialise(settings);
    module.settings = settings;
    module.initialised = true;
}

bool LocalNotifications::IsInitialised() { return Module().initialised; }

const NotificationSettings& LocalNotifications::Settings() { return Module().settings; }

void LocalNotifications::CancelAll() { Module().Backend().CancelAll(); }

void LocalNotifications::ScheduleRepeating(double firstDelaySeconds, double intervalSeconds, std::string title,
                                           std::string text, int id) {
    NotificationsModule& module = Module();
    if (!module.initialised) throw StateError("local notifications must be initialised before scheduling");
    const TimeSpan delay = CheckedSpan(firstDelaySeconds, "first delay");
    const TimeSpan interval = CheckedSpan(intervalSeconds, "interval");
    // Judged in ticks, so a positive fraction that converts to zero ticks is refused as well.
    if (interval.Ticks() <= 0)
        throw ArgumentError(fmt::format("a repeating notification's interval must be positive, not {} s", intervalSeconds));
    ScheduledNotification notification;
    notification.id = id;
    notification.title = std::move(title);
    notification.text = std::move(text);
    notification.firstFire = Clock::UtcNow().UtcDateTime() + delay;
    notification.interval = interval;
    module.Backend().Schedule(notification);
}

std::vector<PendingNotification> LocalNotifications::Pending() {
    const DateTimeOffset now = Clock::UtcNow();
    std::vector<PendingNotification> pending;
    for (ScheduledNotification& notification : Module().Backend().Scheduled()) {
        // Computed before the move below empties the record.
        const DateTimeOffset next = notification.NextFireAt(now);
        pending.push_back({std::move(notification), next});
    }
    return pending;
}

void LocalNotifications::SetBackend(std::unique_ptr<NotificationBackend> backend) {
    if (!backend) throw ArgumentError("a notification backend is required");
    NotificationsModule& module = Module();
    module.backend = std::move(backend);
    // Initialise has to be called again for the new backend; until then scheduling throws.
    module.settings = {};
    module.initialised = false;
}

NotificationBackend& LocalNotifications::Backend() { return Module().Backend(); }

// --- scripted backend ---

void ScriptedNotifications::Initialise(const NotificationSettings& settings) {
    settings_ = settings;
    calls_.push_back({"Initialise", Time::FrameCount()});
}

void ScriptedNotifications::CancelAll() {
    notifications_.clear();
    calls_.push_back({"CancelAll", Time::FrameCount()});
}

void ScriptedNotifications::Schedule(const ScheduledNotification& notification) {
    // Dropping the old entry first keeps identifiers unique: with 1 and 3 kept, scheduling 3 again
    // and then 2 leaves 1, 2, 3.
    std::erase_if(notifications_, [&](const ScheduledNotification& kept) { return kept.id == notification.id; });
    notifications_.push_back(notification);
    std::sort(notifications_.begin(), notifications_.end(),
              [](const ScheduledNotification& a, const ScheduledNotification& b) { return a.id < b.id; });
    calls_.push_back({fmt::format("Schedule {}", notification.id), Time::FrameCount()});
}

// Returns a copy, so Pending can move entries out without emptying the kept list.
std::vector<ScheduledNotification> ScriptedNotifications::Scheduled() { return notifications_; }

} // namespace engine
