/*
 * Represents a moment as UTC ticks counted from 0001-01-01 together with an offset in minutes, and
 * converts it to and from Unix time, calendar parts and ISO text. The factories check the offset
 * and the range before constructing a value; arithmetic and ToOffset go back through FromUtcTicks
 * for the same checks. Calendar getters work from LocalTicks(), while the Unix conversions use the
 * UTC ticks alone and so ignore the offset.
 */
#include "engine/text/DateTimeOffset.h"

#include "engine/core/Errors.h"

#include <fmt/format.h>

namespace engine {
namespace {

// These limits are derived by division so that the Unix factories can test their input before
// multiplying it up to ticks, where a large value would overflow.
constexpr int64_t UnixEpochSeconds = DateTimeOffset::UnixEpochTicks / TimeSpan::TicksPerSecond;
constexpr int64_t MaxUnixSeconds = DateTimeOffset::MaxTicks / TimeSpan::TicksPerSecond - UnixEpochSeconds;
constexpr int64_t UnixEpochMilliseconds = DateTimeOffset::UnixEpochTicks / TimeSpan::TicksPerMillisecond;
constexpr int64_t MaxUnixMilliseconds =
    DateTimeOffset::MaxTicks / TimeSpan::TicksPerMillisecond - UnixEpochMilliseconds;
// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t DaysToUnixEpoch = 719'162;

bool IsLeapYear(int year) {
    // 2024 and 2000 are leap years, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Days since 0001-01-01 of a valid date (year from 1), after H. Hinnant's days_from_civil.
int64_t DaysFromCivil(int year, int month, int day) {
    // Years are counted from March, so a leap day falls at the very end of a year; January and
    // February belong to the year before.
    int64_t y = year - (month <= 2 ? 1 : 0);
    int64_t era = y / 400; // y >= 0
    int64_t yearOfEra = y - era * 400;
    // Months from March follow a repeating 153-day pattern over five months. 1 March gives 0, and
    // 29 February gives 337 + 28 = 365.
    int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era of 400 years has 146097 days. 0001-01-01 has era 0 and day 306, so the result is 306
    // - 719468 + 719162 = 0.
    return era * 146097 + dayOfEra - 719'468 + DaysToUnixEpoch;
}

void CheckOffset(int offsetMinutes) {
    if (offsetMinutes < -DateTimeOffset::MaxOffsetMinutes ||
        offsetMinutes > DateTimeOffset::MaxOffsetMinutes) {
        throw ArgumentError(fmt::format("DateTimeOffset: offset of {0} minutes is not within 14 hours of UTC",
                                        offsetMinutes));
    }
}

void CheckTicks(int64_t utcTicks, int offsetMinutes) {
    int64_t local =
        utcTicks + int64_t{offsetMinutes} * TimeSpan::TicksPerMinute; // no overflow: offset checked
    // Both readings must fit: the first moment of year 1 in UTC is refused with an offset of -60,
    // because its local time would lie before year 1.
    if (utcTicks < 0 || utcTicks > DateTimeOffset::MaxTicks || local < 0 ||
        local > DateTimeOffset::MaxTicks) {
        throw ArgumentError("DateTimeOffset: the date is outside years 1 to 9999");
    }
}

} // namespace

DateTimeOffset DateTimeOffset::FromUtcTicks(int64_t utcTicks, int offsetMinutes) {
    // The offset is checked first, since CheckTicks multiplies it.
    CheckOffset(offsetMinutes);
    CheckTicks(utcTicks, offsetMinutes);
    return DateTimeOffset(utcTicks, offsetMinutes);
}

DateTimeOffset DateTimeOffset::FromUnixSeconds(int64_t seconds, int offsetMinutes) {
    if (seconds < -UnixEpochSeconds || seconds > MaxUnixSeconds) {
        throw ArgumentError(
            fmt::format("DateTimeOffset: {0} Unix seconds is outside years 1 to 9999", seconds));
    }
    return FromUtcTicks((seconds + UnixEpochSeconds) * TimeSpan::TicksPerSecond, offsetMinutes);
}

DateTimeOffset DateTimeOffset::FromUnixMilliseconds(int64_t milliseconds, int offsetMinutes) {
    if (milliseconds < -UnixEpochMilliseconds || milliseconds > MaxUnixMilliseconds) {
        throw ArgumentError(
            fmt::format("DateTimeOffset: {0} Unix milliseconds is outside years 1 to 9999", milliseconds));
    }
    return FromUtcTicks((milliseconds + UnixEpochMilliseconds) * TimeSpan::TicksPerMillisecond,
                        offsetMinutes);
}

DateTimeOffset DateTimeOffset::FromComponents(int year, int month, int day, int hour, int minute, int second,
                                              int offsetMinutes) {
    // The order matters: DaysInMonth indexes a table by month, so the month's range is tested
    // before the call. A second of 60 is refused, so leap seconds cannot be given.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        throw ArgumentError(
            fmt::format("DateTimeOffset: {0}-{1}-{2} {3}:{4}:{5} is not a valid date and time", year, month,
                        day, hour, minute, second));
    }
    CheckOffset(offsetMinutes);
    int64_t local = DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
                    minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond;
    // Local time is ahead of UTC by the offset: 12:00 at +120 minutes is 10:00 UTC.
    int64_t utc = local - int64_t{offsetMinutes} * TimeSpan::TicksPerMinute;
    CheckTicks(utc, offsetMinutes);
    return DateTimeOffset(utc, offsetMinutes);
}

// Half a second before the Unix epoch gives -1; subtracting the epoch before dividing would
// truncate towards zero and give 0.
int64_t DateTimeOffset::ToUnixSeconds() const {
    // Ticks are never negative, so the division rounds down.
    return utcTicks_ / TimeSpan::TicksPerSecond - UnixEpochSeconds;
}

int64_t DateTimeOffset::ToUnixMilliseconds() const {
    return utcTicks_ / TimeSpan::TicksPerMillisecond - UnixEpochMilliseconds;
}

// The moment stays the same and only the local reading changes; it throws when that reading would
// leave years 1 to 9999.
DateTimeOffset DateTimeOffset::ToOffset(int offsetMinutes) const {
    return FromUtcTicks(utcTicks_, offsetMinutes);
}

DateTimeOffset::Civil DateTimeOffset::Date() const {
    // H. Hinnant's civil_from_days, on days since 1970-01-01 shifted to an era starting 0000-03-01.
    int64_t z = LocalTicks() / TimeSpan::TicksPerDay - DaysToUnixEpoch + 719'468;
    int64_t era = z / 146097; // z >= 0
    int64_t dayOfEra = z - era * 146097;
    // The corrections take out the leap days before dividing by 365. Day 1460, the 29 February
    // that closes the fourth year, gives 1459 / 365 = 3, where a plain division would give 4.
    int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Inverts the 153-day formula of DaysFromCivil: day 306 gives position 10, which is January,
    // and then day 1.
    int64_t monthPosition = (5 * dayOfYear + 2) / 153;
    int day = static_cast<int>(dayOfYear - (153 * monthPosition + 2) / 5 + 1);
    int month = static_cast<int>(monthPosition < 10 ? monthPosition + 3 : monthPosition - 9);
    int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

// Year, Month and Day each repeat the whole conversion; Date() gives all three for one.
int DateTimeOffset::Year() const {
    return Date().year;
}

int DateTimeOffset::Month() const {
    return Date().month;
}

int DateTimeOffset::Day() const {
    return Date().day;
}

int DateTimeOffset::Hour() const {
    return static_cast<int>(LocalTicks() / TimeSpan::TicksPerHour % 24);
}

int DateTimeOffset::Minute() const {
    return static_cast<int>(LocalTicks() / TimeSpan::TicksPerMinute % 60);
}

int DateTimeOffset::Second() const {
    return static_cast<int>(LocalTicks() / TimeSpan::TicksPerSecond % 60);
}

int DateTimeOffset::Millisecond() const {
    return static_cast<int>(LocalTicks() / TimeSpan::TicksPerMillisecond % 1000);
}

// Day 0 gives 1, so Weekday has to number Sunday 0, Monday 1 and so on to Saturday 6. 1970-01-01
// gives 719163 % 7 = 4, Thursday.
Weekday DateTimeOffset::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<Weekday>((LocalTicks() / TimeSpan::TicksPerDay + 1) % 7);
}

// Counts from 1, so 1 March is 60, or 61 in a leap year.
int DateTimeOffset::DayOfYear() const {
    Civil date = Date();
    return static_cast<int>(LocalTicks() / TimeSpan::TicksPerDay - DaysFromCivil(date.year, 1, 1) + 1);
}

std::string DateTimeOffset::ToIsoText() const {
    Civil date = Date();
    int64_t fraction = LocalTicks() % TimeSpan::TicksPerSecond;
    // The sign is written separately, so the division and remainder need a positive value: -90
    // minutes becomes -01:30.
    int offset = offsetMinutes_ < 0 ? -offsetMinutes_ : offsetMinutes_;
    std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", date.year, date.month, date.day,
                                   Hour(), Minute(), Second());
    // Seven digits with leading zeros cover one tick; half a second is written .5000000. A whole
    // second has no fraction, so the text varies in length.
    if (fraction != 0) text += fmt::format(".{:07}", fraction);
    text += fmt::format("{}{:02}:{:02}", offsetMinutes_ < 0 ? '-' : '+', offset / 60, offset % 60);
    return text;
}

DateTimeOffset DateTimeOffset::operator+(TimeSpan span) const {
    int64_t ticks = 0;
    // Signed overflow is undefined, so it is caught before FromUtcTicks can check the range. The
    // offset is carried over.
    if (__builtin_add_overflow(utcTicks_, span.Ticks(), &ticks)) {
        throw ArgumentError("DateTimeOffset: the date is outside years 1 to 9999");
    }
    return FromUtcTicks(ticks, offsetMinutes_);
}

DateTimeOffset DateTimeOffset::operator-(TimeSpan span) const {
    int64_t ticks = 0;
    // Subtracts directly instead of adding the negated span, since the most negative tick count
    // has no positive counterpart.
    if (__builtin_sub_overflow(utcTicks_, span.Ticks(), &ticks)) {
        throw ArgumentError("DateTimeOffset: the date is outside years 1 to 9999");
    }
    return FromUtcTicks(ticks, offsetMinutes_);
}

} // namespace engine
