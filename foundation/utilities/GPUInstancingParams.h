#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector4.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class MaterialPropertyBlock;
class Renderer;
class Texture;
}

namespace Pellarin::Visual::ShaderCollection {

// Per-object shader values for instanced materials: at its first frame it writes its
// parameters into a fresh property block on its object's renderer, so objects sharing one
// material can differ without copying it.
class GPUInstancingParams : public engine::Component {
public:
    enum class ParamType { Color = 0, Texture = 1, Vector = 2, Integer = 3, Float = 4 };

    // One shader property; only the value of its `paramType` is used.
    struct Param {
        std::string paramName;
        ParamType paramType = ParamType::Color;
        engine::Color colorValue = engine::Color::White();
        engine::Asset<engine::Texture> textureValue;
        engine::Vector4 vectorValue;
        int32_t integerValue = 0;
        float floatValue = 0;

        // Writes its value under `paramName`. A type outside the list is an error log and no write.
        void ApplyToPropertyBlock(engine::MaterialPropertyBlock& propertyBlock) const;
    };

    std::vector<Param> parameters;

    // Takes its object's renderer and applies the parameters once.
    void OnFirstFrame() override;
    // A fresh block with every parameter, set on the renderer (replacing any block it had).
    // Without a renderer: an error log, nothing set.
    void ApplyParameters();

private:
    engine::Ref<engine::Renderer> renderer_;
};

} // namespace Pellarin::Visual::ShaderCollection
