/*
 * Builds layer masks from layer names and moves them to and from JSON, setting bit n for layer n.
 * Names are resolved through Layers when the mask is made, so the mask stores numbers alone.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/Errors.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/text/JsonWriter.h"

#include <fmt/format.h>

namespace engine {

LayerMask LayerMask::FromNames(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) {
        const int layer = Layers::NameToLayer(name);
        if (layer < 0) throw ArgumentError(fmt::format("unknown layer \"{}\" in a layer mask", name));
        mask.value |= 1u << layer;
    }
    return mask;
}

void LayerMask::ReadField(JsonNode json, LayerMask& mask, ReadContext& context) {
    if (json.Kind() == JsonKind::Number) {
        // The range admits signed and unsigned spellings of the same bits: -1 and 4294967295 both
        // become 0xFFFFFFFF.
        mask.value = static_cast<uint32_t>(detail::ReadInteger(json, INT32_MIN, UINT32_MAX, context));
        return;
    }
    if (json.Kind() != JsonKind::Array) context.Fail("a layer mask is an array of layer names or an integer");
    // Starts from nothing, so an array replaces the mask's earlier value and an empty array means
    // no layers.
    mask.value = 0;
    for (JsonNode name : json.Elements()) {
        if (name.Kind() != JsonKind::String) context.Fail("a layer mask is an array of layer names or an integer");
        const int layer = Layers::NameToLayer(name.Text());
        if (layer < 0) context.Fail(fmt::format("unknown layer \"{}\"", name.Text()));
        mask.value |= 1u << layer;
    }
}

void LayerMask::WriteField(const LayerMask& mask, JsonWriter& out) { out.Int(static_cast<int64_t>(mask.value)); }

} // namespace engine
