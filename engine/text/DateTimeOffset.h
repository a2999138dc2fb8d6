#pragma once

#include "engine/text/TimeSpan.h"

#include <compare>
#include <cstdint>
#include <string>

namespace engine {

enum class Weekday { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// An instant together with the UTC offset it is expressed in. The instant is counted in ticks of
// 100 ns since 0001-01-01 00:00:00 UTC on the proleptic Gregorian calendar and ranges up to
// 9999-12-31 23:59:59.9999999, in UTC and in its own offset alike. Offsets are whole minutes
// within ±14 hours; there are no daylight-saving rules, a zone is just its fixed offset.
//
// Comparisons and differences are by instant: 12:00+02:00 equals 10:00+00:00. The calendar
// components (Year() to DayOfYear()) are those of the clock in the value's own offset.
// Anything that would leave the range, an offset out of bounds or invalid components throw
// ArgumentError.
class DateTimeOffset {
public:
    static constexpr int MaxOffsetMinutes = 14 * 60;
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999; // 9999-12-31 23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    // 0001-01-01 00:00:00 UTC.
    constexpr DateTimeOffset() = default;

    static DateTimeOffset FromUtcTicks(int64_t utcTicks, int offsetMinutes = 0);
    static DateTimeOffset FromUnixSeconds(int64_t seconds, int offsetMinutes = 0);
    static DateTimeOffset FromUnixMilliseconds(int64_t milliseconds, int offsetMinutes = 0);
    // The clock reading in the given offset; second 60 (leap seconds) is not accepted.
    static DateTimeOffset FromComponents(int year, int month, int day, int hour, int minute, int second,
                                         int offsetMinutes = 0);

    int64_t UtcTicks() const { return utcTicks_; }
    // Ticks of the clock in the value's own offset.
    int64_t LocalTicks() const { return utcTicks_ + int64_t{offsetMinutes_} * TimeSpan::TicksPerMinute; }
    int OffsetMinutes() const { return offsetMinutes_; }
    TimeSpan Offset() const {
        return TimeSpan::FromTicks(int64_t{offsetMinutes_} * TimeSpan::TicksPerMinute);
    }

    // Whole seconds (milliseconds) since 1970-01-01 00:00:00 UTC, rounded towards negative infinity,
    // so FromUnixSeconds(s).ToUnixSeconds() == s in every offset and one instant gives one number.
    int64_t ToUnixSeconds() const;
    int64_t ToUnixMilliseconds() const;

    // The same instant in another offset, and in UTC.
    DateTimeOffset ToOffset(int offsetMinutes) const;
    DateTimeOffset UtcDateTime() const { return ToOffset(0); }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    Weekday DayOfWeek() const;
    int DayOfYear() const; // 1 to 366

    // ISO 8601 in the value's offset: "2024-02-29T23:05:09+01:30"; a fraction of a second, when
    // there is one, as seven digits after a point ("...09.1250000+00:00").
    std::string ToIsoText() const;

    DateTimeOffset operator+(TimeSpan span) const;
    DateTimeOffset operator-(TimeSpan span) const;
    TimeSpan operator-(DateTimeOffset other) const {
        return TimeSpan::FromTicks(utcTicks_ - other.utcTicks_);
    }
    DateTimeOffset& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTimeOffset& operator-=(TimeSpan span) { return *this = *this - span; }

    bool operator==(const DateTimeOffset& other) const { return utcTicks_ == other.utcTicks_; }
    std::strong_ordering operator<=>(const DateTimeOffset& other) const {
        return utcTicks_ <=> other.utcTicks_;
    }
    // Same instant and same offset.
    bool EqualsExact(const DateTimeOffset& other) const {
        return utcTicks_ == other.utcTicks_ && offsetMinutes_ == other.offsetMinutes_;
    }

private:
    struct Civil {
        int year;
        int month;
        int day;
    };

    DateTimeOffset(int64_t utcTicks, int offsetMinutes)
        : utcTicks_(utcTicks), offsetMinutes_(offsetMinutes) {}
    Civil Date() const;

    int64_t utcTicks_ = 0;
    int offsetMinutes_ = 0;
};

} // namespace engine
