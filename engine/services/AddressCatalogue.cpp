/*
 * Reads the address catalogue into a hash map and looks addresses up in it. Read walks the
 * document once and keeps the context pointing at the member in hand, so that a failure names the
 * right place; an entry is stored only after all its checks. Find then serves lookups from the
 * finished map.
 */
#include "engine/services/AddressCatalogue.h"

#include "engine/content/Documents.h"
#include "engine/core/Fields.h"

#include <fmt/format.h>

namespace engine {

// Gives the same words that Read accepts for a kind, so log messages match the file.
const char* AddressCatalogue::KindName(AddressKind kind) {
    return kind == AddressKind::Sprite ? "sprite" : "config";
}

AddressCatalogue AddressCatalogue::Read(const std::filesystem::path& file) {
    const JsonDocument document = detail::ReadJsonFile(file.string());
    ReadContext context;
    context.file = file.string();
    const JsonNode root = document.Root();
    if (root.Kind() != JsonKind::Object) context.Fail("an address catalogue is {\"addresses\": {...}}");
    AddressCatalogue catalogue;
    // The addresses member is not required: an empty root object gives an empty catalogue.
    for (auto [key, value] : root.Members()) {
        context.fieldPath.assign(1, std::string(key));
        if (key != "addresses") context.Fail(fmt::format("unknown catalogue member \"{}\"", key));
        if (value.Kind() != JsonKind::Object) context.Fail("the addresses are an object of address: entry");
        for (auto [address, entryJson] : value.Members()) {
            context.object = std::string(address);
            context.fieldPath.assign(1, "addresses");
            if (address.empty()) context.Fail("an address cannot be empty");
            // Checked explicitly because emplace would silently keep the first entry and drop the
            // second.
            if (catalogue.entries_.contains(address)) context.Fail(fmt::format("the address \"{}\" is listed twice", address));
            if (entryJson.Kind() != JsonKind::Object) context.Fail("an entry is {\"path\": ..., \"kind\": \"sprite\" or \"config\"}");
            AddressEntry entry;
            // The flags tell a missing member from a default: an entry without a kind would
            // otherwise pass as a sprite, the default in AddressEntry.
            bool hasPath = false;
            bool hasKind = false;
            for (auto [field, fieldValue] : entryJson.Members()) {
                context.fieldPath.assign(1, std::string(field));
                if (field == "path") {
                    detail::ReadString(fieldValue, entry.path, context);
                    if (entry.path.empty()) context.Fail("the path cannot be empty");
                    hasPath = true;
                } else if (field == "kind") {
                    std::string kind;
                    detail::ReadString(fieldValue, kind, context);
                    if (kind == "sprite") {
                        entry.kind = AddressKind::Sprite;
                    } else if (kind == "config") {
                        entry.kind = AddressKind::Config;
                    } else {
                        context.Fail(fmt::format("unknown kind \"{}\" (sprite or config)", kind));
                    }
                    hasKind = true;
                } else {
                    context.Fail(fmt::format("unknown entry member \"{}\"", field));
                }
            }
            // A missing member has no field to point at, so the error names just the address,
            // still held in the context's object.
            context.fieldPath.clear();
            if (!hasPath) context.Fail("the path is missing");
            if (!hasKind) context.Fail("the kind is missing");
            catalogue.entries_.emplace(std::string(address), std::move(entry));
        }
        // Keeps an error in a later root member from being blamed on the last address.
        context.object.clear();
    }
    return catalogue;
}

const AddressEntry* AddressCatalogue::Find(std::string_view address) const {
    // The map's transparent hash and equality let the view be looked up without building a string.
    // The pointer returned refers into the map, so it must not outlive the catalogue.
    auto found = entries_.find(address);
    return found != entries_.end() ? &found->second : nullptr;
}

} // namespace engine
