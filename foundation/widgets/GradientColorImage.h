#pragma once

#include "engine/core/Color.h"
#include "engine/ui/Image.h"

namespace engine {
class Material;
}

namespace Pellarin::UI::Widgets {

// An image whose material paints a coloured band over a back colour: the band shader reads
// "_BackColor", "_ForeColor" and "_ForeColorProperties" (position, width, solidify factor, 0),
// all along the image's width in 0..1. The image draws with a private copy of its material,
// so bands on different images do not share their settings.
class GradientColorImage : public engine::Image {
public:
    // The private copy, made from the image's material on first use and kept from then on;
    // null while the image has no material.
    engine::Material* RenderMaterial();
    // Draws with the private copy; without a material, with what a plain image would use.
    engine::Material* MaterialForRendering() override;

    // Writes the band settings into the copy when they changed (and marks the graphic dirty),
    // then takes over the stencil settings of the material the toolkit would use under masks,
    // so the band still works inside one. Nothing happens without a material.
    void UpdateGradientMaterial();

    // The toolkit's rebuild, then the band settings.
    void Rebuild() override;
    void OnDestroy() override;

    engine::Color backColor{0.96f, 0.65f, 0.13f, 1.0f};
    engine::Color foreColor{0.56f, 0.83f, 0.16f, 1.0f};
    float foreColorPosition = 0.5f;
    float foreColorWidth = 0.25f;
    float foreColorSolidifyFactor = 0.0f;

private:
    engine::Material* renderMaterial_ = nullptr;
};

} // namespace Pellarin::UI::Widgets
