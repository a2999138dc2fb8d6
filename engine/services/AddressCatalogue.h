#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

enum class AddressKind { Sprite, Config };

struct AddressEntry {
    std::string path; // a resource path (Resources::Load)
    AddressKind kind = AddressKind::Sprite;
};

// Maps load addresses to resources, from the content file addresses.json:
//
//     {"addresses": {"cats_3": {"path": "Stickers/Cats/3", "kind": "sprite"},
//                    "story": {"path": "Story/Chapters", "kind": "config"}}}
//
// Read strictly: an unknown member, a missing path or kind, or an unknown kind is a
// ContentError naming the file and the field.
class AddressCatalogue {
public:
    static AddressCatalogue Read(const std::filesystem::path& file);

    // nullptr for an address the catalogue does not name.
    const AddressEntry* Find(std::string_view address) const;
    size_t Count() const { return entries_.size(); }

    static const char* KindName(AddressKind kind);

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, AddressEntry, Hash, std::equal_to<>> entries_;
};

} // namespace engine
