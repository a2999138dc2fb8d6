/*
 * Exercises two overloads of ToUpperInvariant, one for UTF-8 text and one for a single code point.
 * The text tables cover well-formed scripts and broken byte sequences, and the last test sweeps
 * the code point overload on its own.
 */
#include "engine/text/TextCase.h"

#include <gtest/gtest.h>

#include <string>

using engine::ToUpperInvariant;

// One code point in gives one code point out, which is why ß cannot become SS. The byte length can
// still change: ſ takes two bytes and its capital S takes one.
TEST(TextCase, UpperCasesEachScriptOneCodePointAtATime) {
    struct Case {
        std::string text;
        std::string upper;
    };
    const Case cases[] = {
        {"angel 42 _-!", "ANGEL 42 _-!"},
        {"Décent", "DÉCENT"},
        {"àéîõü çñ øþ ÿ", "ÀÉÎÕÜ ÇÑ ØÞ Ÿ"},
        {"× ÷ ¿", "× ÷ ¿"}, // no case
        {"straße", "STRAßE"}, // no special cases: ß stays
        {"istanbul ıi İ", "ISTANBUL II İ"}, // culture-invariant: i is I, dotless i is I
        {"łódź żółć ő ň ŷ ſ", "ŁÓDŹ ŻÓŁĆ Ő Ň Ŷ S"},
        {"ĸ ŉ", "ĸ ŉ"}, // no single capital
        {"άγγελος ψυχής", "ΆΓΓΕΛΟΣ ΨΥΧΉΣ"},
        {"ΐ ΰ ϊ ϋ", "ΐ ΰ Ϊ Ϋ"},
        {"ϐ ϑ ϕ ϖ ϰ ϱ ϵ ϣ", "Β Θ Φ Π Κ Ρ Ε Ϣ"},
        {"ангел демон ёжик ћ", "АНГЕЛ ДЕМОН ЁЖИК Ћ"},
        {"ѡ ґ ӂ ӏ ӑ ԁ", "Ѡ Ґ Ӂ Ӏ Ӑ Ԁ"},
        {"ANGEL ΆΓΓΕΛΟΣ АНГЕЛ", "ANGEL ΆΓΓΕΛΟΣ АНГЕЛ"},
        {"日本 😀", "日本 😀"}, // outside the covered blocks
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ToUpperInvariant(c.text), c.upper) << c.text;
}

// A bad byte is copied and reading goes on right after it, so in C3 followed by a the letter is
// still raised. The literals are split because a hex escape would otherwise swallow a following
// letter such as b.
TEST(TextCase, MalformedBytesPassThroughUnchanged) {
    struct Case {
        std::string text;
        std::string upper;
    };
    const Case cases[] = {
        {std::string("a\xFF" "b"), std::string("A\xFF" "B")},                 // never valid
        {std::string("a\xC3"), std::string("A\xC3")},                         // cut short at the end
        {std::string("\xC3" "a"), std::string("\xC3" "A")},                   // lead without continuation
        {std::string("\x80" "é"), std::string("\x80" "É")},                   // stray continuation
        {std::string("\xC0\xA1" "x"), std::string("\xC0\xA1" "X")},           // overlong
        {std::string("\xED\xA0\x80" "z"), std::string("\xED\xA0\x80" "Z")},   // encoded surrogate
    };
    for (const Case& c : cases) EXPECT_EQ(ToUpperInvariant(c.text), c.upper);
}

TEST(TextCase, EveryMappedCodePointIsACapitalThatStaysPut) {
    for (uint32_t code = 0; code < 0x0530; ++code) {
        const uint32_t upper = ToUpperInvariant(code);
        // Raising a capital again must change nothing, so no mapping may lead to a letter that
        // itself has another capital.
        EXPECT_EQ(ToUpperInvariant(upper), upper) << std::hex << code;
        if (upper != code) {
            EXPECT_NE(upper, 0u);
        }
    }
    EXPECT_EQ(ToUpperInvariant(0x10FFFFu), 0x10FFFFu);
}
