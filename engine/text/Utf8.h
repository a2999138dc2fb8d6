/*
 * Decodes and encodes single UTF-8 sequences, with strict checks on the decoding side only. Decode
 * reports failure by a zero length, leaving the caller to decide how to go on, and Append expects
 * a code point that is already known to be valid.
 */
#pragma once

// UTF-8 helpers shared by the text readers.

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine::utf8 {

inline bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Decodes the UTF-8 sequence at p into `code`; returns its length, 0 when it is not well formed
// (overlong forms, encoded surrogates and values beyond U+10FFFF are not).
inline size_t Decode(const char* p, const char* end, uint32_t& code) {
    auto b0 = static_cast<unsigned char>(p[0]);
    const auto available = static_cast<size_t>(end - p);
    if (b0 < 0x80) {
        code = b0;
        return 1;
    }
    // Leads 0xC0 and 0xC1 could only begin overlong forms, and 0xF5 upward only values past
    // U+10FFFF.
    const size_t length = b0 >= 0xC2 && b0 < 0xE0   ? 2
                          : b0 >= 0xE0 && b0 < 0xF0 ? 3
                          : b0 >= 0xF0 && b0 < 0xF5 ? 4
                                                    : 0;
    if (length == 0 || available < length) return 0;
    // Keeps the payload bits of the lead byte. For C3 A9 the mask is 0x1F, leaving 3; then 3 << 6
    // | 0x29 gives 0xE9.
    code = b0 & (0xFF >> (length + 1));
    for (size_t i = 1; i < length; ++i) {
        if (!IsContinuation(static_cast<unsigned char>(p[i]))) return 0;
        code = (code << 6) | (static_cast<unsigned char>(p[i]) & 0x3F);
    }
    static constexpr uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Catches overlong forms the lead byte does not reveal: E0 80 80 decodes to 0, below the 0x800
    // that needs three bytes.
    if (code < smallest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
    return length;
}

inline void Append(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace engine::utf8
