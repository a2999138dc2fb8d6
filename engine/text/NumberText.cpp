/*
 * Converts numbers to and from text through two formatting templates and two parsing templates,
 * which the public functions instantiate for a concrete type and precision. Formatting lets
 * std::to_chars choose the digits and then adjusts only the layout. Parsing checks the syntax
 * before or around std::from_chars, because that function is looser than the accepted grammar in
 * some places and stricter in others. Failure to parse is an empty optional, not an exception.
 */
#include "engine/text/NumberText.h"

#include "engine/core/Errors.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace engine {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The NaN test comes first because every ordered comparison with NaN is false, which would make it
// come out as "Infinity".
std::string NonFiniteText(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

// std::to_chars in general format with a precision writes the printf "%g" form, which already
// has the wanted switch points and exponent digits; only the exponent letter differs.
template <typename T> std::string GeneralText(T value, int precision) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    // At most 15 significant digits, a sign, a point and an exponent or a few leading zeros fit
    // easily, so the result code is not examined.
    char buffer[48];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
    for (char* p = buffer; p != result.ptr; ++p) {
        if (*p == 'e') {
            *p = 'E';
            break;
        }
    }
    // std::to_chars writes no terminating zero; result.ptr is the only mark of where the text
    // ends.
    return std::string(buffer, result.ptr);
}

// Rewrites the shortest scientific form ("-1.2345e+05") in the engine's look. `precision` is the
// digit count below which integers are never put in exponent form (7 for floats, 15 for doubles).
template <typename T> std::string ShortestText(T value, int precision) {
    // The code below expects digits and an exponent, which the texts for NaN and infinity lack.
    if (!std::isfinite(value)) return NonFiniteText(value);
    char scientific[48];
    auto result =
        std::to_chars(scientific, scientific + sizeof scientific, value, std::chars_format::scientific);
    const char* p = scientific;
    const char* end = result.ptr;
    bool negative = *p == '-';
    if (negative) ++p;
    // The shortest form of a double needs at most 17 significant digits, so all of them fit.
    char digits[24];
    int count = 0;
    for (; p != end && *p != 'e'; ++p) {
        if (IsDigit(*p) && count < static_cast<int>(sizeof digits)) digits[count++] = *p;
    }
    int exponent = 0;
    // std::from_chars accepts a leading '-' but not '+', so the plus sign is stepped over.
    if (p != end) std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);

    std::string text;
    text.reserve(32);
    if (negative) text += '-';
    // With precision 7, 16777216 has exponent 7 but 8 digits, so 7 >= 8 fails and it stays in
    // full; 1e7 has exponent 7 and one digit and becomes "1E+07".
    bool exponentForm = exponent < -4 || (exponent >= precision && exponent >= count);
    if (value == 0) exponentForm = false;
    if (exponentForm) {
        text += digits[0];
        if (count > 1) {
            text += '.';
            text.append(digits + 1, count - 1);
        }
        text += 'E';
        text += exponent < 0 ? '-' : '+';
        int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10) text += '0';
        text += std::to_string(magnitude);
    } else if (exponent >= 0) {
        // The point falls after exponent + 1 digits. 1234.5 has digits 12345 and exponent 3, so
        // four digits go before the point; 1200 has digits 12 and exponent 3, so two zeros are
        // added and no point.
        int whole = exponent + 1;
        if (count <= whole) {
            text.append(digits, count);
            text.append(whole - count, '0');
        } else {
            text.append(digits, whole);
            text += '.';
            text.append(digits + whole, count - whole);
        }
    } else {
        text += "0.";
        // 0.00012 has digits 12 and exponent -4, so three zeros follow the point.
        text.append(-exponent - 1, '0');
        text.append(digits, count);
    }
    return text;
}

// The decimal order of magnitude of a valid float text, saturated; only its sign is used, to tell
// an overflow from an underflow when std::from_chars reports a value out of range.
int64_t RoughMagnitude(std::string_view text) {
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    int64_t magnitude = 0;
    bool found = false;
    int64_t position = 0; // digits seen before the point, negative counts after it
    bool afterPoint = false;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        char c = text[i];
        if (c == '.') {
            afterPoint = true;
            continue;
        }
        if (afterPoint) --position;
        if (!found && c != '0') {
            found = true;
            magnitude = afterPoint ? position : 0;
        }
        if (found && !afterPoint) ++magnitude;
    }
    if (!found) return 0;
    int64_t exponent = 0;
    if (i < text.size()) {
        ++i;
        bool negative = false;
        // Reading text[i] here is within bounds because the syntax check demands at least one
        // digit after the exponent letter.
        if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
        for (; i < text.size(); ++i) {
            // Digits stop being added once the exponent reaches a billion, so an exponent of any
            // length cannot overflow int64_t.
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[i] - '0');
        }
        if (negative) exponent = -exponent;
    }
    return magnitude + exponent;
}

// Keeps out the "inf" and "nan" spellings that std::from_chars would take. An empty text has no
// digits and fails too.
bool IsFloatSyntax(std::string_view text) {
    size_t i = 0;
    size_t n = text.size();
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    size_t digits = 0;
    while (i < n && IsDigit(text[i]))
        ++i, ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && IsDigit(text[i]))
            ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        size_t exponentDigits = 0;
        while (i < n && IsDigit(text[i]))
            ++i, ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    return i == n;
}

template <typename T> std::optional<T> ParseFloating(std::string_view text) {
    if (!IsFloatSyntax(text)) return std::nullopt;
    // The syntax check has ruled out an empty text, so text[0] exists.
    bool negative = text[0] == '-';
    // std::from_chars does not accept a leading '+'.
    if (text[0] == '+') text.remove_prefix(1);
    T value{};
    auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // For a double, "1e400" has magnitude 1 + 400 and fails, while "-1e-400" has 1 - 400 and
        // becomes -0.
        if (RoughMagnitude(text) > 0) return std::nullopt;
        return negative ? -T(0) : T(0);
    }
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

template <typename T> std::optional<T> ParseInteger(std::string_view text) {
    if (text.empty()) return std::nullopt;
    size_t start = text[0] == '+' ? 1 : 0;
    if (text[0] == '-' || text[0] == '+') {
        // Without the digit test "+-5" would parse as -5, since the '+' is skipped and
        // std::from_chars takes the rest.
        if (text.size() == 1 || !IsDigit(text[1])) return std::nullopt;
    }
    T value{};
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data() + start, end, value, 10);
    // An error code covers values outside the range of T, such as 2147483648 for int32_t; the
    // pointer test rejects trailing characters.
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}

} // namespace

std::string FloatToText(float value) {
    return GeneralText(value, 7);
}

std::string DoubleToText(double value) {
    return GeneralText(value, 15);
}

std::string FloatToShortestText(float value) {
    return ShortestText(value, 7);
}

std::string DoubleToShortestText(double value) {
    return ShortestText(value, 15);
}

std::string IntToText(int64_t value) {
    // The longest value, the smallest int64_t, takes 20 characters with its sign.
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string IntToPaddedText(int64_t value, int digits) {
    if (digits < 0 || digits > 64) {
        throw ArgumentError("IntToPaddedText: digit count " + std::to_string(digits) + " is outside 0 to 64");
    }
    // Negating in unsigned arithmetic also works for the smallest int64_t, whose magnitude 2^63
    // has no signed counterpart.
    uint64_t magnitude =
        value < 0 ? uint64_t(0) - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    size_t length = static_cast<size_t>(result.ptr - buffer);
    std::string text;
    if (value < 0) text += '-';
    // The sign is not counted in the width: (-7, 3) has length 1, gets two zeros and becomes
    // "-007".
    if (length < static_cast<size_t>(digits)) text.append(static_cast<size_t>(digits) - length, '0');
    text.append(buffer, length);
    return text;
}

std::optional<int32_t> ParseInt32(std::string_view text) {
    return ParseInteger<int32_t>(text);
}

std::optional<int64_t> ParseInt64(std::string_view text) {
    return ParseInteger<int64_t>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
    return ParseFloating<float>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
    return ParseFloating<double>(text);
}

} // namespace engine
