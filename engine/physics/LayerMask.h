#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {

class JsonNode;
class JsonWriter;
class ReadContext;

// A set of the 32 layers, one bit per layer. In content: an array of layer names or the bit
// pattern as an integer.
struct LayerMask {
    uint32_t value = 0;

    static constexpr LayerMask All() { return LayerMask{0xFFFFFFFFu}; }
    // ArgumentError naming an unknown layer.
    static LayerMask FromNames(std::initializer_list<std::string_view> names);
    static constexpr LayerMask Of(int layer) {
        return layer >= 0 && layer < 32 ? LayerMask{1u << layer} : LayerMask{};
    }
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer & 1u) != 0; }
    constexpr bool operator==(const LayerMask&) const = default;

    static void ReadField(JsonNode json, LayerMask& mask, ReadContext& context);
    static void WriteField(const LayerMask& mask, JsonWriter& out);
};

} // namespace engine
