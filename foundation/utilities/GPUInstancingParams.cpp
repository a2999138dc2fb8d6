/*
 * Turns a list of named, typed values into one property block and hands it to the renderer on the
 * same object. The first frame looks up the renderer and applies the list; each later call to
 * ApplyParameters rebuilds the block from the list as it then stands.
 */
#include "foundation/utilities/GPUInstancingParams.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace Pellarin::Visual::ShaderCollection {

// Every known type returns from the switch, so the log line is reached only by a number that
// matches no enumerator.
void GPUInstancingParams::Param::ApplyToPropertyBlock(engine::MaterialPropertyBlock& propertyBlock) const {
    switch (paramType) {
    case ParamType::Color: propertyBlock.SetColor(paramName, colorValue); return;
    case ParamType::Texture: propertyBlock.SetTexture(paramName, textureValue.Get()); return;
    case ParamType::Vector: propertyBlock.SetVector(paramName, vectorValue); return;
    case ParamType::Integer: propertyBlock.SetInt(paramName, integerValue); return;
    case ParamType::Float: propertyBlock.SetFloat(paramName, floatValue); return;
    }
    engine::Log::Error("GPUInstancingParams: parameter \"{}\" has an unknown type {}", paramName,
                       static_cast<int>(paramType));
}

void GPUInstancingParams::OnFirstFrame() {
    // Looked up once and kept, so ApplyParameters called before the first frame finds no renderer
    // and only logs.
    renderer_ = engine::Ref<engine::Renderer>(Owner().GetComponent<engine::Renderer>());
    ApplyParameters();
}

void GPUInstancingParams::ApplyParameters() {
    engine::Renderer* renderer = renderer_.Get();
    if (renderer == nullptr) {
        engine::Log::Error("GPUInstancingParams on '{}' has no renderer to take its parameters", Owner().Path());
        return;
    }
    // Starting from an empty block means an entry removed from the list is also gone from the
    // renderer after the next call.
    engine::MaterialPropertyBlock propertyBlock;
    for (const Param& parameter : parameters) parameter.ApplyToPropertyBlock(propertyBlock);
    renderer->SetPropertyBlock(propertyBlock);
}

} // namespace Pellarin::Visual::ShaderCollection

ENGINE_ENUM(Pellarin::Visual::ShaderCollection::GPUInstancingParams::ParamType,
            "Pellarin.Visual.ShaderCollection.GPUInstancingParams.ParamType", Color, Texture, Vector, Integer, Float);
// All value fields are registered whatever paramType says, so switching the type does not discard
// the other values.
ENGINE_RECORD(Pellarin::Visual::ShaderCollection::GPUInstancingParams::Param,
              "Pellarin.Visual.ShaderCollection.GPUInstancingParams.Param", FIELD(paramName), FIELD(paramType),
              FIELD(colorValue), FIELD(textureValue), FIELD(vectorValue), FIELD(integerValue), FIELD(floatValue));
// The renderer reference is left out of the fields because it is found again at the first frame.
ENGINE_TYPE(Pellarin::Visual::ShaderCollection::GPUInstancingParams,
            "Pellarin.Visual.ShaderCollection.GPUInstancingParams", engine::Component, FIELD(parameters));
