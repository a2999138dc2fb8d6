/*
 * Compares number-to-text functions and strict text-to-number functions with tables of expected
 * results. The general forms round to a fixed count of significant digits, while the shortest
 * forms keep as many digits as reading back needs. The two directions meet in the round-trip test,
 * where formatter output goes through the parser and must return the same bits. A text that cannot
 * be parsed shows up as an empty optional, and a bad padding width as an ArgumentError.
 */
#include "engine/text/NumberText.h"

#include "engine/core/Errors.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

using namespace engine;

// Seven significant digits, with the exponent form taking over below 0.0001 and from 1e7 upwards.
// 16777216 has eight digits, so it is rounded to 1.677722 and written with E+07, while 9999999
// still fits the fixed form. The sign of negative zero is kept.
TEST(NumberText, FloatGeneralForm) {
    struct Case {
        float value;
        const char* text;
    };
    constexpr float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {14, "14"},
        {0.5f, "0.5"},
        {1e-5f, "1E-05"},
        {1e7f, "1E+07"},
        {-0.0f, "-0"},
        {0, "0"},
        {0.1f, "0.1"},
        {-2.5f, "-2.5"},
        {100, "100"},
        {0.0001f, "0.0001"}, // the smallest fixed form
        {0.00012345678f, "0.0001234568"},
        {9.9999e-5f, "9.9999E-05"},
        {123456.78f, "123456.8"}, // 7 significant digits
        {9999999, "9999999"},
        {9999999.5f, "1E+07"}, // rounding up reaches the exponent form
        {16777216, "1.677722E+07"},
        {1.0f / 3, "0.3333333"},
        {3.4028235e38f, "3.402823E+38"},
        {1e38f, "1E+38"},
        {1.4e-45f, "1.401298E-45"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {inf, "Infinity"},
        {-inf, "-Infinity"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatToText(c.value), c.text) << c.text;
}

// Same layout with fifteen digits: 999999999999999 is the last whole number in fixed form and 1e15
// goes to the exponent form. 123456789012345.67 uses up its fifteen digits before the point, so
// the fraction rounds the last one from 5 to 6.
TEST(NumberText, DoubleGeneralForm) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.1, "0.1"},
        {14, "14"},
        {1.0 / 3, "0.333333333333333"},
        {999999999999999, "999999999999999"},
        {1e15, "1E+15"},
        {123456789012345.67, "123456789012346"},
        {1e-5, "1E-05"},
        {1e100, "1E+100"},
        {-1e-300, "-1E-300"},
        {-0.0, "-0"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DoubleToText(c.value), c.text) << c.text;
}

TEST(NumberText, ShortestForms) {
    struct FloatCase {
        float value;
        const char* text;
    };
    // The general form prints the smallest denormal as 1.401298E-45; here 1E-45 is enough to tell
    // it from its neighbours. 16777216 stays fixed because its eight places are all significant
    // digits, whereas 1e7 and 1.5e7 would need filler zeros and take the exponent.
    const FloatCase floats[] = {
        {0.1f, "0.1"},
        {14, "14"},
        {-0.0f, "-0"},
        {1.0000001f, "1.0000001"},
        {16777216, "16777216"},
        {123456789.0f, "1.2345679E+08"},
        {1e7f, "1E+07"},
        {1.5e7f, "1.5E+07"},
        {1e10f, "1E+10"},
        {0.0001f, "0.0001"},
        {1e-5f, "1E-05"},
        {3.4028235e38f, "3.4028235E+38"},
        {1.4e-45f, "1E-45"},
        {0.3f, "0.3"},
        {1.0f / 3, "0.33333334"},
    };
    for (const FloatCase& c : floats)
        EXPECT_EQ(FloatToShortestText(c.value), c.text) << c.text;

    struct DoubleCase {
        double value;
        const char* text;
    };
    // The sum 0.1 + 0.2 is not the double nearest to 0.3, so it needs seventeen digits to stay
    // distinct. 4503599627370497 has sixteen significant digits and stays fixed, although the
    // smaller 1e15 does not.
    const DoubleCase doubles[] = {
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e15, "1E+15"},
        {123456789012345680.0, "1.2345678901234568E+17"},
        {4503599627370497.0, "4503599627370497"},
        {5e-324, "5E-324"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
    };
    for (const DoubleCase& c : doubles)
        EXPECT_EQ(DoubleToShortestText(c.value), c.text) << c.text;
}

// Steps through raw bit patterns instead of values, which spreads the samples over the exponents:
// pattern 1 is the smallest denormal, and the loop stops before the pattern of infinity. The float
// step gives 28688 samples. Infinity and NaN stay out because the strict parser refuses their
// words.
TEST(NumberText, ShortestFormsReadBackExactly) {
    // Floats spread over the whole range, denormals included.
    for (uint64_t bits = 1; bits < 0x7F800000u; bits += 0x12345) {
        float value = std::bit_cast<float>(static_cast<uint32_t>(bits));
        std::string text = FloatToShortestText(value);
        std::optional<float> back = ParseFloat(text);
        ASSERT_TRUE(back.has_value()) << text;
        // Bits are compared, since nothing less than the identical float counts as a round trip.
        ASSERT_EQ(std::bit_cast<uint32_t>(*back), bits) << text;
        ASSERT_EQ(ParseFloat(FloatToShortestText(-value)), -value) << text;
    }
    for (uint64_t bits = 1; bits < 0x7FF0000000000000u; bits += 0x000123456789ABCDu) {
        double value = std::bit_cast<double>(bits);
        std::string text = DoubleToShortestText(value);
        std::optional<double> back = ParseDouble(text);
        ASSERT_TRUE(back.has_value()) << text;
        ASSERT_EQ(std::bit_cast<uint64_t>(*back), bits) << text;
    }
}

TEST(NumberText, Integers) {
    EXPECT_EQ(IntToText(0), "0");
    EXPECT_EQ(IntToText(-42), "-42");
    // The magnitude of this value is one more than the largest int64_t, so negating it before
    // printing would overflow.
    EXPECT_EQ(IntToText(std::numeric_limits<int64_t>::min()), "-9223372036854775808");

    struct Case {
        int64_t value;
        int digits;
        const char* text;
    };
    // The width counts digits and leaves out the sign, so -5 at width 2 becomes -05. A longer
    // number is never cut, and width 0 still prints the digit. At width 21 the 19 digits of the
    // minimum get two zeros.
    const Case cases[] = {
        {5, 2, "05"},      {5, 3, "005"}, {42, 2, "42"},
        {123, 2, "123"},   {0, 2, "00"},  {-5, 2, "-05"},
        {-123, 2, "-123"}, {7, 0, "7"},   {std::numeric_limits<int64_t>::min(), 21, "-009223372036854775808"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IntToPaddedText(c.value, c.digits), c.text) << c.text;
    // Widths of -1 and 65 are refused, while 0 and 21 in the table above are accepted.
    EXPECT_THROW(IntToPaddedText(1, -1), ArgumentError);
    EXPECT_THROW(IntToPaddedText(1, 65), ArgumentError);
}

// The whole text has to be one optional sign followed by at least one ASCII digit. Spaces,
// separators, points, exponents and hex prefixes make the result empty instead of ending the
// number early. One past the maximum is empty too, with no wrapping or clamping.
TEST(NumberText, StrictIntegerParsing) {
    struct Case {
        const char* text;
        std::optional<int64_t> value;
    };
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {"+42", 42},
        {"-42", -42},
        {"007", 7},
        {"-0", 0},
        {"9223372036854775807", std::numeric_limits<int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
        {"9223372036854775808", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"+-1", std::nullopt},
        {"--1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"1,000", std::nullopt},
        {"1.0", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
        {"\xD9\xA1", std::nullopt}, // an Arabic-Indic digit
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseInt64(c.text), c.value) << c.text;

    EXPECT_EQ(ParseInt32("2147483647"), 2147483647);
    EXPECT_EQ(ParseInt32("-2147483648"), std::numeric_limits<int32_t>::min());
    // This fits an int64_t, so the 32-bit parser needs a range check of its own.
    EXPECT_EQ(ParseInt32("2147483648"), std::nullopt);
    EXPECT_EQ(ParseInt32("-2147483649"), std::nullopt);
    // Leading zeros do not mean octal: the result is 17, not 15.
    EXPECT_EQ(ParseInt32("+0017"), 17);
}

// Digits may be absent on one side of the point but not on both, and an exponent mark needs digits
// after it. Too large a number gives an empty result, while one too small becomes zero and counts
// as parsed. The words for NaN and infinity are refused, so those formatter outputs do not read
// back.
TEST(NumberText, StrictFloatParsing) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"0", 0.0},
        {"1.5", 1.5},
        {"-1.5", -1.5},
        {"+1.5e+3", 1500.0},
        {"1.", 1.0},
        {".5", 0.5},
        {"-.5", -0.5},
        {"1.e2", 100.0},
        {"2E-3", 0.002},
        {"1e308", 1e308},
        {"1e309", std::nullopt},
        {"-1e309", std::nullopt},
        {"1e-400", 0.0},
        {"0.1", 0.1},
        {"", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"e5", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"1.5 ", std::nullopt},
        {" 1.5", std::nullopt},
        {"1,5", std::nullopt},
        {"1_000", std::nullopt},
        {"NaN", std::nullopt},
        {"nan", std::nullopt},
        {"Infinity", std::nullopt},
        {"-inf", std::nullopt},
        {"0x1p3", std::nullopt},
        {"1.5f", std::nullopt},
        {"1..5", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseDouble(c.text), c.value) << c.text;

    // Negative zero equals zero in a comparison, so the sign that survives underflow has to be
    // read with signbit.
    EXPECT_TRUE(std::signbit(*ParseDouble("-1e-400")));
    EXPECT_EQ(ParseFloat("3.4028235e38"), 3.4028235e38f);
    EXPECT_EQ(ParseFloat("3.5e38"), std::nullopt); // fine for a double, too large for a float
    // Far below the smallest float denormal, about 1.4e-45, so it underflows to zero.
    EXPECT_EQ(ParseFloat("1e-50"), 0.0f);
    EXPECT_EQ(ParseFloat("0.1"), 0.1f); // rounded once, straight to a float
    // Just above halfway between 1 and the next float: rounding to a double first would land on the
    // halfway point and then round down to 1.
    EXPECT_EQ(ParseFloat("1.0000000596046447753906251"), std::nextafter(1.0f, 2.0f));
    EXPECT_EQ(ParseFloat("14"), 14.0f);
}
