#pragma once

#include <string>
#include <string_view>

namespace Orvane::Kit {

class Strings {
public:
    // The part of s right after the last occurrence of `character` (byte-wise comparison).
    // When `character` does not occur, the result starts at position (its length - 1): the
    // whole string for a one-character separator, a few leading characters dropped for a
    // longer one. Throws engine::ArgumentError for an empty separator, and std::out_of_range
    // when that start position lies past the end of s.
    static std::string SubstringAfterLastIndexOf(std::string_view s, std::string_view character);
};

} // namespace Orvane::Kit
