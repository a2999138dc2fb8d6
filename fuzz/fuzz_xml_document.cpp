// Feeds arbitrary bytes to the XML reader and walks every node of what it accepts.
#include "engine/text/XmlDocument.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

// The libFuzzer entry point, run once per input. Any abort marks the input as a failure, while a
// refused text that reports its error properly is a normal result.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::XmlDocument document = engine::XmlDocument::Parse(text);
    if (!document.IsValid()) {
        const engine::TextError& error = document.Error();
        if (error.message.empty() || error.offset > size || error.line == 0) std::abort();
        if (!document.Document().IsEmpty()) std::abort();
        return 0;
    }
    if (!document.DocumentElement().IsElement()) std::abort();

    // The walk starts at the document node, not the root element, so whatever the reader keeps
    // beside the root is visited too.
    std::vector<engine::XmlNode> pending{document.Document()};
    size_t total = 0;
    while (!pending.empty()) {
        engine::XmlNode node = pending.back();
        pending.pop_back();
        total += node.Name().size() + node.QualifiedName().size() + node.Value().size();
        // Asked of every node, whatever its kind; a missing attribute adds 0.
        total += node.Attribute("name").value_or("").size();
        size_t count = 0;
        for (engine::XmlNode child : node.Children()) {
            pending.push_back(child);
            ++count;
        }
        // Iteration and ChildCount must agree, and the index just past the last child must give an
        // empty node.
        if (count != node.ChildCount()) std::abort();
        if (!node.Child(count).IsEmpty()) std::abort();
    }
    // Inner text of the root covers the whole tree once.
    total += document.DocumentElement().InnerText().size();
    volatile size_t sink = total;
    (void)sink;
    return 0;
}
