#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Number texts in one invariant form, whatever the process locale: a point as decimal separator,
// "-" for negatives, no grouping, no white space. Everything here is built on std::to_chars and
// std::from_chars, so the results never depend on the C or C++ locale.
namespace engine {

// General format with at most 7 significant digits (the save texts' float form).
// Fixed notation from 1E-04 up to below 1E+07 after rounding to 7 digits, exponent notation
// outside it, written "E", a sign and at least two digits; trailing zeros are dropped:
//     14 -> "14", 0.5 -> "0.5", 123456.78 -> "123456.8", 1e-5 -> "1E-05", 1e7 -> "1E+07",
//     16777216 -> "1.677722E+07", -0 -> "-0", NaN -> "NaN", infinities -> "Infinity", "-Infinity".
std::string FloatToText(float value);

// The same format with at most 15 significant digits, exponent notation from 1E+15 up.
std::string DoubleToText(double value);

// The shortest text that reads back to exactly the same value (the default text of a float).
// Same look as FloatToText: fixed notation unless the value is below 1E-04 or its decimal
// exponent reaches both 7 and its own count of significant digits, so integers that need more
// than 7 digits are still written out in full while round numbers switch to exponent form:
//     0.1 -> "0.1", 16777216 -> "16777216", 1e7 -> "1E+07", 3.4028235e38 -> "3.4028235E+38",
//     1e-5 -> "1E-05", 1.0000001 -> "1.0000001".
std::string FloatToShortestText(float value);

// As FloatToShortestText with 15 in place of 7: 0.1 -> "0.1", 1e15 -> "1E+15",
// 123456789012345680 -> "1.2345678901234568E+17", 4503599627370497 -> "4503599627370497".
std::string DoubleToShortestText(double value);

// Plain decimal.
std::string IntToText(int64_t value);

// At least `digits` digits, zero-padded, "-" before the digits of a negative value:
// (5, 2) -> "05", (-5, 2) -> "-05", (123, 2) -> "123". Throws ArgumentError unless 0 <= digits <= 64.
std::string IntToPaddedText(int64_t value, int digits);

// Strict parsers: the whole text must be the number, nothing around it.
// Integers: an optional "+" or "-" and decimal digits (leading zeros allowed).
// Floats: an optional sign, digits with an optional point ("1.", ".5" and "1.5" are all accepted,
// "." alone is not), then an optional exponent "e" or "E", an optional sign and digits.
// No white space, grouping, hexadecimal, "NaN" or "Infinity". The result is the correctly
// rounded nearest value. A value too large for the type is a failure; one too small to be
// represented reads as zero of its sign, as the nearest value is zero.
std::optional<int32_t> ParseInt32(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

} // namespace engine
