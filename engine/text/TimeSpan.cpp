/*
 * Builds spans from real or whole units and does arithmetic on them with each result checked
 * against the 64-bit tick range. The real-number factories share FromUnits, while whole seconds
 * and the operators use integer overflow checks, so large tick counts do not lose precision in a
 * double.
 */
#include "engine/text/TimeSpan.h"

#include "engine/core/Errors.h"

#include <cmath>

namespace engine {
namespace {

TimeSpan FromUnits(double value, int64_t ticksPerUnit, const char* unit) {
    if (std::isnan(value)) throw ArgumentError(std::string("TimeSpan: ") + unit + " is NaN");
    // 1.5 seconds times 10,000,000 ticks gives 15,000,000.
    double ticks = std::round(value * static_cast<double>(ticksPerUnit));
    // 2^63 is exactly representable; anything from it up (or below -2^63) does not fit.
    constexpr double limit = 9223372036854775808.0;
    // Tested before the cast, since converting an out-of-range double to int64_t is undefined.
    // Infinities fail here too.
    if (!(ticks < limit && ticks >= -limit)) {
        throw ArgumentError(std::string("TimeSpan: ") + unit + " value is too large for a time span");
    }
    return TimeSpan::FromTicks(static_cast<int64_t>(ticks));
}

[[noreturn]] void ThrowOverflow() {
    throw ArgumentError("TimeSpan: the result is too large for a time span");
}

} // namespace

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return FromUnits(milliseconds, TicksPerMillisecond, "milliseconds");
}

TimeSpan TimeSpan::FromSeconds(double seconds) {
    return FromUnits(seconds, TicksPerSecond, "seconds");
}

TimeSpan TimeSpan::FromMinutes(double minutes) {
    return FromUnits(minutes, TicksPerMinute, "minutes");
}

TimeSpan TimeSpan::FromHours(double hours) {
    return FromUnits(hours, TicksPerHour, "hours");
}

TimeSpan TimeSpan::FromDays(double days) {
    return FromUnits(days, TicksPerDay, "days");
}

TimeSpan TimeSpan::FromWholeSeconds(int64_t seconds) {
    int64_t ticks = 0;
    // With 10,000,000 ticks per second, the largest count that fits is 922337203685.
    if (__builtin_mul_overflow(seconds, TicksPerSecond, &ticks)) ThrowOverflow();
    return TimeSpan(ticks);
}

std::string TimeSpan::ToHoursMinutesText() const {
    // The components are negated, not the span, so even the smallest tick count works. -90 minutes
    // gives 1 and 30, thus "01:30"; 26 hours gives "02:00".
    int hours = Hours() < 0 ? -Hours() : Hours();
    int minutes = Minutes() < 0 ? -Minutes() : Minutes();
    // Filling with ':' leaves the separator at index 2, the one position not overwritten.
    std::string text(5, ':');
    text[0] = static_cast<char>('0' + hours / 10);
    text[1] = static_cast<char>('0' + hours % 10);
    text[3] = static_cast<char>('0' + minutes / 10);
    text[4] = static_cast<char>('0' + minutes % 10);
    return text;
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    int64_t ticks = 0;
    if (__builtin_add_overflow(ticks_, other.ticks_, &ticks)) ThrowOverflow();
    return TimeSpan(ticks);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    int64_t ticks = 0;
    if (__builtin_sub_overflow(ticks_, other.ticks_, &ticks)) ThrowOverflow();
    return TimeSpan(ticks);
}

TimeSpan TimeSpan::operator-() const {
    // Subtracting from zero uses the overflow check, so negating the smallest tick count throws.
    return TimeSpan() - *this;
}

} // namespace engine
