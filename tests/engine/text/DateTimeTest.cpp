/*
 * Checks two tick-based value types: a signed span and an instant paired with a UTC offset in
 * minutes. Most tests walk a table of inputs and expected results through the factory functions
 * and read the answers back as components, Unix times or text. The span tests come first, because
 * the date tests build on spans for arithmetic and for their tick constants. Instants count ticks
 * from 0001-01-01 UTC up to MaxTicks, and values outside that range, or with a clock reading
 * outside years 1 to 9999, are expected to throw ArgumentError.
 */
#include "engine/core/Errors.h"
#include "engine/text/DateTimeOffset.h"
#include "engine/text/TimeSpan.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace engine {
// Readable failures.
void PrintTo(const DateTimeOffset& value, std::ostream* out) {
    *out << value.ToIsoText();
}
// GoogleTest finds PrintTo by argument-dependent lookup, so both overloads have to sit in the
// namespace of their argument types. Moved elsewhere, they would be ignored and failures would
// fall back to a less helpful form.
void PrintTo(const TimeSpan& value, std::ostream* out) {
    *out << value.Ticks() << " ticks";
}
} // namespace engine

using namespace engine;

namespace {
constexpr int64_t Second = TimeSpan::TicksPerSecond;
// Ticks from 0001-01-01 to 1970-01-01, both in UTC. Adding or subtracting a few ticks gives
// instants just beside Unix second 0.
constexpr int64_t Epoch = DateTimeOffset::UnixEpochTicks;
} // namespace

// Components split the span as a clock would, and each carries the span's sign. For -90 minutes
// that gives -1 hour and -30 minutes, not -2 hours and +30. The smallest int64_t is in the table
// because it has no positive counterpart: code that negates first and splits afterwards would
// overflow on it.
TEST(TimeSpan, ComponentsAreTruncatedWithTheSignOfTheSpan) {
    struct Case {
        TimeSpan span;
        int days, hours, minutes, seconds, milliseconds;
    };
    const Case cases[] = {
        {TimeSpan::FromTicks(0), 0, 0, 0, 0, 0},
        {TimeSpan::FromSeconds(59.999), 0, 0, 0, 59, 999},
        {TimeSpan::FromMinutes(61), 0, 1, 1, 0, 0},
        {TimeSpan::FromHours(49.5), 2, 1, 30, 0, 0},
        {TimeSpan::FromMinutes(-90), 0, -1, -30, 0, 0},
        {TimeSpan::FromDays(-1.5), -1, -12, 0, 0, 0},
        {TimeSpan::FromTicks(TimeSpan::TicksPerMillisecond - 1), 0, 0, 0, 0, 0},
        {TimeSpan::FromTicks(std::numeric_limits<int64_t>::min()), -10675199, -2, -48, -5, -477},
    };
    for (const Case& c : cases) {
        // Adds the tick count to the failure message of each check below, which tells the rows of
        // the table apart.
        SCOPED_TRACE(c.span.Ticks());
        EXPECT_EQ(c.span.Days(), c.days);
        EXPECT_EQ(c.span.Hours(), c.hours);
        EXPECT_EQ(c.span.Minutes(), c.minutes);
        EXPECT_EQ(c.span.Seconds(), c.seconds);
        EXPECT_EQ(c.span.Milliseconds(), c.milliseconds);
    }
    // Total values express the whole span in one unit, fraction included, where the components
    // above hold only their own share. 1.5 has an exact binary form, so comparing with EXPECT_EQ
    // is sound here.
    TimeSpan span = TimeSpan::FromMinutes(90);
    EXPECT_EQ(span.TotalHours(), 1.5);
    EXPECT_EQ(span.TotalMinutes(), 90);
    EXPECT_EQ(span.TotalSeconds(), 5400);
    EXPECT_EQ(span.TotalMilliseconds(), 5'400'000);
    EXPECT_EQ(TimeSpan::FromHours(36).TotalDays(), 1.5);
}

// A tick is 100 ns, so 0.1 s is 1,000,000 ticks. Halves round away from zero: 0.00005 ms is half a
// tick and gives 1, its negative gives -1, while 0.00004 ms is 0.4 of a tick and gives 0.
TEST(TimeSpan, ConversionsRoundToTheNearestTick) {
    EXPECT_EQ(TimeSpan::FromSeconds(0.1).Ticks(), 1'000'000);
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.00004).Ticks(), 0);
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.00005).Ticks(), 1);
    EXPECT_EQ(TimeSpan::FromMilliseconds(-0.00005).Ticks(), -1);
    EXPECT_EQ(TimeSpan::FromHours(23).Ticks(), 23 * TimeSpan::TicksPerHour);
    EXPECT_EQ(TimeSpan::FromWholeSeconds(-3).Ticks(), -3 * Second);

    // NaN compares false with everything, so a plain "too small or too large" test would let it
    // through. Converting NaN or an out-of-range double to an integer is undefined behaviour,
    // hence the need to throw before the cast.
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), ArgumentError);
    EXPECT_THROW(TimeSpan::FromDays(1e300), ArgumentError);
    EXPECT_THROW(TimeSpan::FromDays(-1e300), ArgumentError);
    EXPECT_THROW(TimeSpan::FromSeconds(std::numeric_limits<double>::infinity()), ArgumentError);
    // The argument itself fits an int64_t, but a second is 10,000,000 ticks, so the product does
    // not.
    EXPECT_THROW(TimeSpan::FromWholeSeconds(std::numeric_limits<int64_t>::max() / 1000), ArgumentError);
}

TEST(TimeSpan, ArithmeticChecksOverflow) {
    TimeSpan a = TimeSpan::FromMinutes(5);
    EXPECT_EQ(a + TimeSpan::FromSeconds(30), TimeSpan::FromSeconds(330));
    EXPECT_EQ(a - TimeSpan::FromMinutes(6), TimeSpan::FromMinutes(-1));
    EXPECT_EQ(-a, TimeSpan::FromMinutes(-5));
    EXPECT_LT(-a, a);

    TimeSpan max = TimeSpan::FromTicks(std::numeric_limits<int64_t>::max());
    TimeSpan min = TimeSpan::FromTicks(std::numeric_limits<int64_t>::min());
    // Signed overflow is undefined in C++, so the check has to come before the operation. Negating
    // the minimum is the easily missed case: the largest int64_t is one short of its magnitude.
    EXPECT_THROW(max + TimeSpan::FromTicks(1), ArgumentError);
    EXPECT_THROW(min - TimeSpan::FromTicks(1), ArgumentError);
    EXPECT_THROW(-min, ArgumentError);
}

// The text uses the hour and minute components, not the totals, and cuts seconds off without
// rounding: 59.9 s stays "00:00". 26 h 3 min loses its full day and reads "02:03".
TEST(TimeSpan, HoursMinutesText) {
    struct Case {
        TimeSpan span;
        const char* text;
    };
    const Case cases[] = {
        {TimeSpan(), "00:00"},
        {TimeSpan::FromSeconds(59.9), "00:00"},
        {TimeSpan::FromMinutes(61), "01:01"},
        {TimeSpan::FromMinutes(23 * 60 + 59), "23:59"},
        {TimeSpan::FromHours(24), "00:00"}, // days are not shown
        {TimeSpan::FromMinutes(26 * 60 + 3), "02:03"},
        {TimeSpan::FromMinutes(-90), "01:30"}, // no sign
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.span.ToHoursMinutesText(), c.text) << c.text;
}

// Rounding is towards the past, not towards zero. One tick before the epoch belongs to second -1;
// plain integer division would give 0 and put two different seconds under the same number.
TEST(DateTimeOffset, UnixSecondsRoundDown) {
    struct Case {
        int64_t utcTicks;
        int64_t seconds;
    };
    const Case cases[] = {
        {Epoch, 0},
        {Epoch + 1, 0},
        {Epoch + Second - 1, 0},
        {Epoch + Second, 1},
        {Epoch - 1, -1},
        {Epoch - Second, -1},
        {Epoch - Second - 1, -2},
        {0, -62'135'596'800},
        {DateTimeOffset::MaxTicks, 253'402'300'799},
    };
    for (const Case& c : cases) {
        // The offset changes only the clock reading, so each one must yield the same Unix second.
        // -330 covers an offset that is not a whole number of hours, and 840 is the largest
        // accepted.
        for (int offset : {0, 60, -330, 840}) {
            if (c.utcTicks == 0 && offset < 0) continue; // the clock would read before year 1
            // At the last instant a positive offset would move the clock reading into year 10000.
            if (c.utcTicks == DateTimeOffset::MaxTicks && offset > 0) continue;
            DateTimeOffset value = DateTimeOffset::FromUtcTicks(c.utcTicks, offset);
            EXPECT_EQ(value.ToUnixSeconds(), c.seconds) << c.utcTicks << " at offset " << offset;
        }
    }
    EXPECT_EQ(DateTimeOffset::FromUtcTicks(Epoch - 1).ToUnixMilliseconds(), -1);
    // -1500 ms is -1.5 s, which rounds down to -2.
    EXPECT_EQ(DateTimeOffset::FromUnixMilliseconds(-1500).ToUnixSeconds(), -2);
    EXPECT_EQ(DateTimeOffset::FromUnixMilliseconds(1'700'000'000'123).ToUnixMilliseconds(),
              1'700'000'000'123);
}

TEST(DateTimeOffset, UnixSecondsRoundTripInAnyOffset) {
    // The two extreme values stay a full day inside the supported range, because offsets of up to
    // 14 hours either way must still leave the clock within years 1 to 9999. 951,782,400 is
    // midnight UTC on 29 February 2000.
    for (int64_t seconds : {int64_t{0}, int64_t{-1}, int64_t{1'700'000'000}, int64_t{-62'135'596'800 + 86400},
                            int64_t{253'402'300'799 - 86400}, int64_t{951'782'400}}) {
        DateTimeOffset utc = DateTimeOffset::FromUnixSeconds(seconds);
        for (int offset : {0, 1, -1, 120, -720, 840, -840}) {
            DateTimeOffset local = DateTimeOffset::FromUnixSeconds(seconds, offset);
            EXPECT_EQ(local.ToUnixSeconds(), seconds);
            EXPECT_EQ(local.OffsetMinutes(), offset);
            EXPECT_EQ(local, utc); // the same instant
            EXPECT_EQ(local.ToOffset(0).ToUnixSeconds(), seconds);
            // Plain equality looks at the instant alone; EqualsExact also wants the same offset,
            // so it holds here just for offset 0.
            EXPECT_EQ(local.EqualsExact(utc), offset == 0);
        }
    }
}

TEST(DateTimeOffset, ComponentsAreThoseOfItsOwnOffset) {
    DateTimeOffset epoch = DateTimeOffset::FromUnixSeconds(0);
    EXPECT_EQ(epoch.ToIsoText(), "1970-01-01T00:00:00+00:00");
    EXPECT_EQ(epoch.DayOfWeek(), Weekday::Thursday);

    // Ninety minutes behind UTC, the epoch reads 22:30 on the previous day, so year, month, day
    // and weekday all change with the offset.
    DateTimeOffset west = DateTimeOffset::FromUnixSeconds(0, -90);
    EXPECT_EQ(west.Year(), 1969);
    EXPECT_EQ(west.Month(), 12);
    EXPECT_EQ(west.Day(), 31);
    EXPECT_EQ(west.Hour(), 22);
    EXPECT_EQ(west.Minute(), 30);
    EXPECT_EQ(west.DayOfYear(), 365);
    EXPECT_EQ(west.DayOfWeek(), Weekday::Wednesday);
    EXPECT_EQ(west.ToIsoText(), "1969-12-31T22:30:00-01:30");

    // 29 February is day 31 + 29 = 60. The clock reads 23:05:09 at +01:00, which is 22:05:09 in
    // UTC.
    DateTimeOffset leap = DateTimeOffset::FromComponents(2000, 2, 29, 23, 5, 9, 60);
    EXPECT_EQ(leap.DayOfYear(), 60);
    EXPECT_EQ(leap.DayOfWeek(), Weekday::Tuesday);
    EXPECT_EQ(leap.ToUnixSeconds(), 951'861'909);
    EXPECT_EQ(leap.UtcDateTime().ToIsoText(), "2000-02-29T22:05:09+00:00");
    // The fraction appears only when it is not zero, and then with seven digits, one per power of
    // ten down to a single tick.
    EXPECT_EQ((leap + TimeSpan::FromMilliseconds(125)).ToIsoText(), "2000-02-29T23:05:09.1250000+01:00");
    EXPECT_EQ((leap + TimeSpan::FromMilliseconds(125)).Millisecond(), 125);

    EXPECT_EQ(DateTimeOffset().ToIsoText(), "0001-01-01T00:00:00+00:00");
    EXPECT_EQ(DateTimeOffset().DayOfWeek(), Weekday::Monday);
    DateTimeOffset last = DateTimeOffset::FromUtcTicks(DateTimeOffset::MaxTicks);
    EXPECT_EQ(last.ToIsoText(), "9999-12-31T23:59:59.9999999+00:00");
    EXPECT_EQ(last.DayOfWeek(), Weekday::Friday);
    EXPECT_EQ(last.DayOfYear(), 365);
    EXPECT_EQ(DateTimeOffset::FromComponents(2024, 12, 31, 0, 0, 0).DayOfYear(), 366);
}

// Walks the calendar one day at a time and compares it with a simple independent rule, so a
// mistake at any month end, leap day or century shows up at the exact date.
TEST(DateTimeOffset, CalendarAgreesWithCountingDays) {
    // Every day from 0001-01-01 to 9999-12-31 follows the one before it and reads back.
    auto daysIn = [](int y, int m) {
        static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
        return m == 2 && leap ? 29 : days[m - 1];
    };
    // Starts on the day before 0001-01-01, so that the first pass is accepted as an ordinary year
    // change.
    int year = 0, month = 12, day = 31;
    const int64_t lastDay = DateTimeOffset::MaxTicks / TimeSpan::TicksPerDay;
    for (int64_t index = 0; index <= lastDay; ++index) {
        DateTimeOffset value = DateTimeOffset::FromUtcTicks(index * TimeSpan::TicksPerDay);
        int y = value.Year(), m = value.Month(), d = value.Day();
        // Exactly three steps are legal: the next day in the month, the first of the next month
        // after a full month, or 1 January after 31 December. The month length is that of the
        // previous date, not the new one.
        bool next = (y == year && m == month && d == day + 1) ||
                    (y == year && m == month + 1 && d == 1 && day == daysIn(year, month)) ||
                    (y == year + 1 && m == 1 && d == 1 && month == 12 && day == 31);
        // ASSERT ends the test at the first bad day; EXPECT could print a failure for each of more
        // than three million days.
        ASSERT_TRUE(next) << y << "-" << m << "-" << d << " after " << year << "-" << month << "-" << day;
        ASSERT_EQ(DateTimeOffset::FromComponents(y, m, d, 0, 0, 0).UtcTicks(), value.UtcTicks());
        // Day 0 is a Monday and must give 1; index 6 gives 7 % 7 = 0, so Sunday is 0.
        ASSERT_EQ(static_cast<int>(value.DayOfWeek()), (index + 1) % 7);
        year = y, month = m, day = d;
    }
    EXPECT_EQ(year, 9999);
}

TEST(DateTimeOffset, RejectsInvalidComponentsAndRanges) {
    EXPECT_NO_THROW(DateTimeOffset::FromComponents(2000, 2, 29, 0, 0, 0));
    // Midnight of the first day at -01:00 is 01:00 UTC, still in range. The same clock reading at
    // +01:00 is refused in the table below.
    EXPECT_NO_THROW(DateTimeOffset::FromComponents(1, 1, 1, 0, 0, 0, -60));
    struct Case {
        int year, month, day, hour, minute, second, offset;
    };
    // Besides fields out of range, the table holds valid dates whose instant is not: 9999-12-31
    // 23:00 at -01:00 would be year 10000 in UTC. 1900 is no leap year, being divisible by 100 but
    // not by 400.
    const Case cases[] = {
        {1900, 2, 29, 0, 0, 0, 0},     {2023, 2, 29, 0, 0, 0, 0},
        {2023, 4, 31, 0, 0, 0, 0},     {2023, 13, 1, 0, 0, 0, 0},
        {2023, 0, 1, 0, 0, 0, 0},      {2023, 1, 0, 0, 0, 0, 0},
        {2023, 1, 1, 24, 0, 0, 0},     {2023, 1, 1, 0, 60, 0, 0},
        {2023, 1, 1, 0, 0, 60, 0},     {2023, 1, 1, 0, 0, -1, 0},
        {0, 12, 31, 0, 0, 0, 0},       {10000, 1, 1, 0, 0, 0, 0},
        {2023, 1, 1, 0, 0, 0, 841},    {2023, 1, 1, 0, 0, 0, -841},
        {1, 1, 1, 0, 0, 0, 60}, // the instant would fall before year 1
        {9999, 12, 31, 23, 0, 0, -60},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(
            DateTimeOffset::FromComponents(c.year, c.month, c.day, c.hour, c.minute, c.second, c.offset),
            ArgumentError)
            << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute << ":"
            << c.second;
    }
    // These two are one second outside either end of the range. The int64_t extremes after them
    // would overflow if scaled to ticks before being checked.
    EXPECT_THROW(DateTimeOffset::FromUnixSeconds(-62'135'596'801), ArgumentError);
    EXPECT_THROW(DateTimeOffset::FromUnixSeconds(253'402'300'800), ArgumentError);
    EXPECT_THROW(DateTimeOffset::FromUnixSeconds(std::numeric_limits<int64_t>::min()), ArgumentError);
    EXPECT_THROW(DateTimeOffset::FromUnixMilliseconds(std::numeric_limits<int64_t>::max()), ArgumentError);
    EXPECT_THROW(DateTimeOffset::FromUtcTicks(-1), ArgumentError);
    // The instant is valid, but a clock one minute behind UTC would read a time before year 1.
    EXPECT_THROW(DateTimeOffset::FromUtcTicks(0, -1), ArgumentError);
    EXPECT_THROW(DateTimeOffset::FromUnixSeconds(0).ToOffset(900), ArgumentError);
}

TEST(DateTimeOffset, ArithmeticAndComparisonAreByInstant) {
    DateTimeOffset start = DateTimeOffset::FromComponents(2024, 3, 1, 12, 0, 0, 120);
    DateTimeOffset sameInUtc = DateTimeOffset::FromComponents(2024, 3, 1, 10, 0, 0);
    EXPECT_EQ(start, sameInUtc);
    EXPECT_EQ(start - sameInUtc, TimeSpan());

    // 12:00 plus 23 hours is 35 hours after midnight, so the clock shows 11:00 on the next day.
    DateTimeOffset later = start + TimeSpan::FromHours(23);
    EXPECT_EQ(later.OffsetMinutes(), 120); // the offset stays
    EXPECT_EQ(later.Day(), 2);
    EXPECT_EQ(later.Hour(), 11);
    EXPECT_EQ(later - start, TimeSpan::FromHours(23));
    EXPECT_EQ(start - later, TimeSpan::FromHours(-23));
    EXPECT_GT(later, sameInUtc);
    // At -10:00 this instant reads 00:00 on 1 March; ordering still follows the instant and
    // ignores the reading.
    EXPECT_LT(sameInUtc.ToOffset(-600), later);
    EXPECT_EQ(later - TimeSpan::FromHours(23), sameInUtc);

    DateTimeOffset moved = start;
    moved += TimeSpan::FromDays(1);
    moved -= TimeSpan::FromHours(1);
    EXPECT_EQ(moved, later);

    EXPECT_THROW(DateTimeOffset() - TimeSpan::FromTicks(1), ArgumentError);
    EXPECT_THROW(DateTimeOffset::FromUtcTicks(DateTimeOffset::MaxTicks) + TimeSpan::FromTicks(1),
                 ArgumentError);
    // Here the tick sum itself would exceed int64_t, so checking only the result against MaxTicks
    // would come too late.
    EXPECT_THROW(start + TimeSpan::FromTicks(std::numeric_limits<int64_t>::max()), ArgumentError);
    // Subtraction cannot be done by adding the negated span, since the minimum has no negation.
    EXPECT_THROW(start - TimeSpan::FromTicks(std::numeric_limits<int64_t>::min()), ArgumentError);
}
