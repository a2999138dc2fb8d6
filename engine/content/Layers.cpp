/*
 * Converts between layer names and layer numbers, a name's position in one list being its number.
 * Both lookups go through one helper, which builds the list on the first call and keeps it in the
 * World, so later calls read no file.
 */
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/content/Documents.h"

#include <filesystem>

namespace engine {
namespace {

// assets/layers.json: an array of up to 32 names, the index being the layer. Without the file
// only "Default" (0) is known.
const std::vector<std::string>& LayerNames() {
    detail::World& world = detail::World::Get();
    if (!world.layersRead) {
        world.layersRead = true;
        world.layerNames = {"Default"};
        const std::filesystem::path file = world.settings.assets / "layers.json";
        std::error_code error;
        // The error_code overload answers false where the check itself fails, instead of throwing.
        // The default list then stays.
        if (!world.settings.assets.empty() && std::filesystem::exists(file, error)) {
            const JsonDocument document = detail::ReadJsonFile(file.string());
            const JsonNode json = document.Root();
            ReadContext where;
            where.file = file.string();
            if (json.Kind() != JsonKind::Array || json.Count() > 32) where.Fail("expected an array of at most 32 layer names");
            world.layerNames.clear();
            for (JsonNode name : json.Elements()) {
                if (name.Kind() != JsonKind::String) where.Fail("every layer name is a string (\"\" for none)");
                // Empty names are kept because they hold a position: ["Default", "", "Water"] puts
                // Water at 2.
                world.layerNames.emplace_back(name.Text());
            }
        }
    }
    return world.layerNames;
}

} // namespace

int Layers::NameToLayer(std::string_view name) {
    const auto& names = LayerNames();
    for (size_t i = 0; i < names.size(); ++i) {
        // An empty name matches no slot, and of two equal names the lower index wins.
        if (!names[i].empty() && names[i] == name) return static_cast<int>(i);
    }
    Log::Error("Unknown layer name \"{}\"", name);
    return -1;
}

std::string Layers::LayerToName(int layer) {
    const auto& names = LayerNames();
    // A number outside the list gives the same empty string as an unnamed slot.
    return layer >= 0 && static_cast<size_t>(layer) < names.size() ? names[static_cast<size_t>(layer)] : std::string();
}

} // namespace engine
