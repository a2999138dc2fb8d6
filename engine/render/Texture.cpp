/*
 * Builds textures, render textures and sprites, and hands run-time ones to the render module. The
 * constructors check their arguments and throw ArgumentError, so an object that exists has passed
 * the checks. Each New constructs first and registers second: bad arguments leave the module
 * untouched, and the raw pointer returned is owned by the module, not by the caller.
 */
#include "engine/render/Texture.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"

#include <cmath>
#include <fmt/format.h>

namespace engine {

Texture::Texture(std::string name, int width, int height) : name_(std::move(name)), width_(width), height_(height) {
    // The message reads name_ because the parameter has already been moved from. Zero is accepted
    // here, unlike for a render texture.
    if (width < 0 || height < 0)
        throw ArgumentError(fmt::format("texture '{}' has a negative size {} x {}", name_, width, height));
}

Texture* Texture::New(std::string name, int width, int height) {
    auto texture = std::make_unique<Texture>(std::move(name), width, height);
    auto& module = detail::RenderModule::Get();
    module.textures.push_back(std::move(texture));
    return module.textures.back().get();
}

RenderTexture::RenderTexture(int width, int height, int depth) {
    if (width <= 0 || height <= 0)
        throw ArgumentError(fmt::format("a render texture needs a positive size, not {} x {}", width, height));
    if (depth != 0 && depth != 16 && depth != 24 && depth != 32)
        throw ArgumentError(fmt::format("a render texture's depth is 0, 16, 24 or 32 bits, not {}", depth));
    name_ = fmt::format("RenderTexture {}x{}", width, height);
    width_ = width;
    height_ = height;
    depth_ = depth;
}

RenderTexture* RenderTexture::New(int width, int height, int depth) {
    auto texture = std::make_unique<RenderTexture>(width, height, depth);
    // Taken before the move, while the pointer still has the derived type; the module's list also
    // holds plain textures.
    RenderTexture* made = texture.get();
    detail::RenderModule::Get().textures.push_back(std::move(texture));
    return made;
}

// Only sets a flag and cannot fail, so repeated calls are harmless.
bool RenderTexture::Create() {
    created_ = true;
    return true;
}

Sprite::Sprite(std::string name, Texture* texture, Rect rect, Vector2 pivot, float pixelsPerUnit, Vector4 border)
    : name_(std::move(name)), texture_(texture), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit),
      border_(border) {
    // Throws, so each check below may rely on the ones before it.
    auto fail = [this](std::string_view problem) {
        throw ArgumentError(fmt::format("sprite '{}': {}", name_, problem));
    };
    // Must come first: the range check below reads the texture's size.
    if (texture == nullptr) fail("it needs a texture");
    // NaN compares false with everything and would slip through the range checks below.
    const bool finite = std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width) &&
                        std::isfinite(rect.height);
    if (!finite || rect.width < 0 || rect.height < 0) fail("its rectangle needs a finite, non-negative size");
    // Touching the edge is allowed: in a texture 256 wide, x 200 with width 56 passes and width 57
    // fails.
    if (rect.x < 0 || rect.y < 0 || rect.x + rect.width > static_cast<float>(texture->Width()) ||
        rect.y + rect.height > static_cast<float>(texture->Height()))
        fail(fmt::format("its rectangle ({}, {}, {}, {}) is outside the {} x {} texture '{}'", rect.x, rect.y,
                         rect.width, rect.height, texture->Width(), texture->Height(), texture->Name()));
    // WorldSize divides by this value, so zero must not get through.
    if (!std::isfinite(pixelsPerUnit) || pixelsPerUnit <= 0) fail("its pixels per unit must be positive");
    // The pivot may lie outside 0..1; it only has to be finite.
    if (!std::isfinite(pivot.x) || !std::isfinite(pivot.y)) fail("its pivot must be finite");
    // Written as a negated >= so that NaN fails too. Opposite borders may meet but not overlap:
    // left 10 and right 22 just fit a width of 32.
    if (!(border.x >= 0 && border.y >= 0 && border.z >= 0 && border.w >= 0) || border.x + border.z > rect.width ||
        border.y + border.w > rect.height)
        fail("its border must be non-negative and fit its rectangle");
}

Sprite* Sprite::New(std::string name, Texture* texture, Rect rect, Vector2 pivot, float pixelsPerUnit, Vector4 border) {
    auto sprite = std::make_unique<Sprite>(std::move(name), texture, rect, pivot, pixelsPerUnit, border);
    auto& module = detail::RenderModule::Get();
    module.sprites.push_back(std::move(sprite));
    return module.sprites.back().get();
}

} // namespace engine
