/*
 * Draws an image with a private material copy that carries its band settings. RenderMaterial makes
 * the copy on demand, and both drawing and updating go through it. Each Rebuild runs the toolkit's
 * work first, then brings band and stencil values in the copy up to date. The copy belongs to this
 * object and is destroyed with it.
 */
#include "foundation/widgets/GradientColorImage.h"

#include "engine/core/Registration.h"
#include "engine/render/Material.h"

#include <array>
#include <string_view>

namespace Pellarin::UI::Widgets {

namespace {

// What a material needs to draw correctly under masks.
constexpr std::array<std::string_view, 7> kStencilProperties{
    "_StencilComp", "_Stencil", "_StencilOp", "_StencilWriteMask", "_StencilReadMask", "_ColorMask",
    "_UseUIAlphaClip"};

// Copies one property keeping its kind; a property the source lacks is left alone.
void CopyProperty(const engine::Material& from, engine::Material& to, std::string_view name) {
    engine::MaterialPropertyKind kind;
    if (!from.PropertyKind(name, kind)) return;
    switch (kind) {
    case engine::MaterialPropertyKind::Color: to.SetColor(name, from.GetColor(name)); break;
    case engine::MaterialPropertyKind::Float: to.SetFloat(name, from.GetFloat(name)); break;
    case engine::MaterialPropertyKind::Int: to.SetInt(name, from.GetInt(name)); break;
    case engine::MaterialPropertyKind::Vector: to.SetVector(name, from.GetVector(name)); break;
    case engine::MaterialPropertyKind::Texture: to.SetTexture(name, from.GetTexture(name)); break;
    }
}

} // namespace

engine::Material* GradientColorImage::RenderMaterial() {
    // Without a source material nothing is stored, so a later call tries again once one has been
    // set.
    if (renderMaterial_ == nullptr && GetMaterial() != nullptr) {
        renderMaterial_ = engine::Material::CreateCopy(*GetMaterial());
    }
    return renderMaterial_;
}

engine::Material* GradientColorImage::MaterialForRendering() {
    engine::Material* copy = RenderMaterial();
    return copy != nullptr ? copy : Image::MaterialForRendering();
}

void GradientColorImage::UpdateGradientMaterial() {
    engine::Material* copy = RenderMaterial();
    if (copy == nullptr) return;

    // Three floats travel in one colour property; with the defaults it holds (0.5, 0.25, 0, 0).
    const engine::Color properties{foreColorPosition, foreColorWidth, foreColorSolidifyFactor, 0.0f};
    // Rebuild comes through here every time, so comparing first keeps an unchanged band from
    // marking the material dirty again.
    if (backColor != copy->GetColor("_BackColor") || foreColor != copy->GetColor("_ForeColor") ||
        properties != copy->GetColor("_ForeColorProperties")) {
        copy->SetColor("_BackColor", backColor);
        copy->SetColor("_ForeColor", foreColor);
        copy->SetColor("_ForeColorProperties", properties);
        SetMaterialDirty();
    }

    // The toolkit is asked about the source material, not the copy, to learn which stencil values
    // the current masks call for. A differing "_Stencil" triggers the transfer of the whole group.
    const engine::Material* masked = GetModifiedMaterial(GetMaterial());
    if (masked != nullptr && masked != copy && masked->GetFloat("_Stencil") != copy->GetFloat("_Stencil")) {
        for (std::string_view name : kStencilProperties) CopyProperty(*masked, *copy, name);
    }
}

void GradientColorImage::Rebuild() {
    Image::Rebuild();
    UpdateGradientMaterial();
}

void GradientColorImage::OnDestroy() {
    engine::Material::Destroy(renderMaterial_);
    // Cleared before the base teardown, so nothing there can reach the destroyed copy.
    renderMaterial_ = nullptr;
    Image::OnDestroy();
}

} // namespace Pellarin::UI::Widgets

ENGINE_TYPE(Pellarin::UI::Widgets::GradientColorImage, "Pellarin.UI.Widgets.GradientColorImage", engine::Image,
            FIELD(backColor), FIELD(foreColor), FIELD(foreColorPosition), FIELD(foreColorWidth),
            FIELD(foreColorSolidifyFactor));
