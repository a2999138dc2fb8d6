#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Upper-casing that does not depend on the process locale or on any culture's special rules: the
// simple one-to-one mapping of Unicode, so "i" becomes "I" (never a dotted capital), "ß" stays
// "ß" and a text never changes its number of code points. Covers Basic Latin, Latin-1
// Supplement, Latin Extended-A, Greek and Coptic, Cyrillic and the Cyrillic Supplement; other
// code points are kept as they are.
namespace engine {

// The capital of one code point, or the code point itself when it has none in the covered blocks.
uint32_t ToUpperInvariant(uint32_t code);

// Every well-formed UTF-8 sequence of the text mapped as above; bytes that do not form a valid
// sequence are copied through unchanged, one at a time.
std::string ToUpperInvariant(std::string_view text);

} // namespace engine
