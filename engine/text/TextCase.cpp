/*
 * Maps code points to capitals by range arithmetic with explicit exceptions, and applies that
 * mapping to UTF-8 text. The code point overload picks one of three block functions by range; the
 * text overload decodes a sequence, maps it and encodes it again. In the block functions single
 * exceptions are tested before or kept outside the ranges whose arithmetic would give them a wrong
 * capital.
 */
#include "engine/text/TextCase.h"

#include "engine/text/Utf8.h"

namespace engine {

namespace {

// Within [first, last], the capitals sit on code points of one parity and their small letters
// right after them.
bool InPairs(uint32_t code, uint32_t first, uint32_t last) { return code >= first && code <= last; }

// An even distance from `first` is a capital and stays; an odd one is a small letter and steps
// back. From 0x0139, code 0x013A is at distance 1 and becomes 0x0139, so `first` must itself be a
// capital.
uint32_t PairUpper(uint32_t code, uint32_t first) { return ((code - first) & 1u) != 0 ? code - 1 : code; }

uint32_t UpperLatin(uint32_t code) {
    if (code >= 'a' && code <= 'z') return code - 0x20;
    if (code < 0x80) return code;
    if (code == 0x00B5) return 0x039C; // micro sign: its capital is the Greek one
    // 0xE9 becomes 0xC9. 0xF7 is the division sign, which sits among the letters.
    if (code >= 0x00E0 && code <= 0x00FE && code != 0x00F7) return code - 0x20;
    if (code == 0x00FF) return 0x0178;
    if (code < 0x0100) return code; // ß and the rest of Latin-1 have no single capital
    if (code == 0x0131) return 'I'; // dotless i
    if (code == 0x017F) return 'S'; // long s
    // The ranges break around 0x0130, 0x0131, 0x0138, 0x0149 and 0x0178, which do not follow the
    // pairing; after some of them the capitals change parity, hence a separate start for each
    // range.
    if (InPairs(code, 0x0100, 0x012F) || InPairs(code, 0x0132, 0x0137) || InPairs(code, 0x014A, 0x0177))
        return PairUpper(code, code <= 0x012F ? 0x0100 : code <= 0x0137 ? 0x0132 : 0x014A);
    if (InPairs(code, 0x0139, 0x0148)) return PairUpper(code, 0x0139);
    if (InPairs(code, 0x0179, 0x017E)) return PairUpper(code, 0x0179);
    return code; // İ, ĸ, ŉ, Ÿ
}

// The switch must run before the range below: final sigma 0x03C2 less 0x20 would be 0x03A2, which
// is not an assigned character.
uint32_t UpperGreek(uint32_t code) {
    switch (code) {
    case 0x0345: return 0x0399; // combining iota subscript
    case 0x0371: return 0x0370;
    case 0x0373: return 0x0372;
    case 0x0377: return 0x0376;
    case 0x037B: return 0x03FD;
    case 0x037C: return 0x03FE;
    case 0x037D: return 0x03FF;
    case 0x03AC: return 0x0386;
    case 0x03AD: return 0x0388;
    case 0x03AE: return 0x0389;
    case 0x03AF: return 0x038A;
    case 0x03C2: return 0x03A3; // final sigma
    case 0x03CC: return 0x038C;
    case 0x03CD: return 0x038E;
    case 0x03CE: return 0x038F;
    case 0x03D0: return 0x0392;
    case 0x03D1: return 0x0398;
    case 0x03D5: return 0x03A6;
    case 0x03D6: return 0x03A0;
    case 0x03D7: return 0x03CF;
    case 0x03F0: return 0x039A;
    case 0x03F1: return 0x03A1;
    case 0x03F2: return 0x03F9;
    case 0x03F3: return 0x037F;
    case 0x03F5: return 0x0395;
    case 0x03F8: return 0x03F7;
    case 0x03FB: return 0x03FA;
    default: break;
    }
    if (code >= 0x03B1 && code <= 0x03CB) return code - 0x20; // ΐ and ΰ have no single capital
    if (InPairs(code, 0x03D8, 0x03EF)) return PairUpper(code, 0x03D8);
    return code;
}

uint32_t UpperCyrillic(uint32_t code) {
    if (code >= 0x0430 && code <= 0x044F) return code - 0x20;
    // These small letters belong to the capitals at 0x0400 to 0x040F, a different distance from
    // the basic alphabet above.
    if (code >= 0x0450 && code <= 0x045F) return code - 0x50;
    if (code == 0x04CF) return 0x04C0; // palochka
    if (InPairs(code, 0x0460, 0x0481)) return PairUpper(code, 0x0460);
    if (InPairs(code, 0x048A, 0x04BF)) return PairUpper(code, 0x048A);
    // The capital palochka at 0x04C0 has its small letter at 0x04CF, so the pairs between them
    // start on an odd code.
    if (InPairs(code, 0x04C1, 0x04CE)) return PairUpper(code, 0x04C1);
    if (InPairs(code, 0x04D0, 0x052F)) return PairUpper(code, 0x04D0);
    return code;
}

} // namespace

uint32_t ToUpperInvariant(uint32_t code) {
    if (code < 0x0180) return UpperLatin(code);
    // Starts below the Greek block to take in the combining iota subscript; other codes before
    // 0x0370 come back unchanged.
    if (code >= 0x0345 && code < 0x0400) return UpperGreek(code);
    if (code >= 0x0400 && code < 0x0530) return UpperCyrillic(code);
    return code;
}

std::string ToUpperInvariant(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        uint32_t code = 0;
        const size_t length = utf8::Decode(p, end, code);
        if (length == 0) {
            out += *p++;
            continue;
        }
        utf8::Append(out, ToUpperInvariant(code));
        // Advances by the length read, not the length written: dotless i takes two bytes in and
        // one byte out, so byte offsets in the result can differ from those in the input.
        p += length;
    }
    return out;
}

} // namespace engine
