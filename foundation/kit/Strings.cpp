/*
 * Cuts off the tail of a byte string behind its last separator.
 */
#include "foundation/kit/Strings.h"

#include "engine/core/Errors.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Orvane::Kit {

std::string Strings::SubstringAfterLastIndexOf(std::string_view s, std::string_view character) {
    if (character.empty()) throw engine::ArgumentError("SubstringAfterLastIndexOf: the separator is empty");
    const size_t last = s.rfind(character);
    // Without a match, "::" on "abc" starts at 1 and gives "bc"; with one, "a::b" starts at 1 + 2
    // = 3 and gives "b".
    const size_t start = last == std::string_view::npos ? character.size() - 1 : last + character.size();
    // A start equal to the size passes: "a/" split at "/" gives an empty string.
    if (start > s.size()) {
        throw std::out_of_range(fmt::format(
            "SubstringAfterLastIndexOf: start position {} is past the end of '{}' ({} bytes)", start, s, s.size()));
    }
    return std::string(s.substr(start));
}

} // namespace Orvane::Kit
