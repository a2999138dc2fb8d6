// Feeds arbitrary bytes to the JSON reader and walks every node of what it accepts.
#include "engine/text/JsonDocument.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

// libFuzzer calls this once per input. A broken rule ends in abort, which the fuzzer records as a
// crash; refused and accepted texts both return 0.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::JsonDocument document = engine::JsonDocument::Parse(text);
    if (!document.IsValid()) {
        const engine::TextError& error = document.Error();
        // A refusal must say why and where. The offset may equal size, meaning the end of the
        // text, while line and column count from 1.
        if (error.message.empty() || error.offset > size || error.line == 0 || error.column == 0)
            std::abort();
        if (!document.Root().IsAbsent()) std::abort();
        return 0;
    }

    // Iterative walk: a valid document may be 512 levels deep.
    std::vector<engine::JsonNode> pending{document.Root()};
    size_t total = 0;
    while (!pending.empty()) {
        // Copied before pop_back, which would leave a reference to the last element dangling.
        engine::JsonNode node = pending.back();
        pending.pop_back();
        total += node.Text().size() + (node.Boolean() ? 1 : 0);
        // The volatile store keeps the number conversion from being optimised away, whatever the
        // node's kind.
        volatile double number = node.Number();
        (void)number;
        switch (node.Kind()) {
        case engine::JsonKind::Object:
            for (auto [name, value] : node.Members()) {
                if (node.Member(name).IsAbsent()) std::abort(); // a member is found by its own name
                total += name.size();
                pending.push_back(value);
            }
            break;
        case engine::JsonKind::Array:
            for (engine::JsonNode element : node.Elements())
                pending.push_back(element);
            break;
        case engine::JsonKind::Absent:
            std::abort();
        default:
            // Only objects and arrays may have children.
            if (node.Count() != 0) std::abort();
            break;
        }
        // One past the last index must give an absent node: index 3 for three children, index 0
        // for a scalar.
        if (!node.Member(node.Count()).IsAbsent()) std::abort();
    }
    volatile size_t sink = total;
    (void)sink;
    return 0;
}
