/*
 * Builds and throws the error for an unset or dead handle, and hands out event token numbers.
 */
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <cxxabi.h>
#include <cstdlib>
#include <fmt/format.h>
#include <memory>

namespace engine::detail {

[[noreturn]] void ThrowDeadReference(const Anchor* anchor, const char* typeName) {
    if (anchor != nullptr && !anchor->lastName.empty())
        throw ReferenceError(fmt::format("{} has been destroyed, but it is still being used", anchor->lastName));
    int status = 0;
    // __cxa_demangle allocates with malloc, hence std::free; it also runs when the throw below
    // unwinds.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(typeName, nullptr, nullptr, &status), std::free);
    throw ReferenceError(fmt::format("a {} reference is used while it is {}", status == 0 ? readable.get() : typeName,
                                     anchor == nullptr ? "unset" : "destroyed"));
}

uint64_t NextEventTokenId() {
    // Incremented before it is returned, so the first id is 1.
    static uint64_t next = 0;
    return ++next;
}

} // namespace engine::detail
