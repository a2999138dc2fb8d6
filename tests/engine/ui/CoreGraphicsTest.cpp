/*
 * Checks the triangles that labels and images produce, mostly by counting vertices at six per
 * quad. Setters only change state, and a step of the engine rebuilds the mesh, so tests step
 * before reading Vertices(). Mesh effects run during that rebuild and can replace the triangles.
 * Values such as alpha, materials and the filled rectangle are read without a step.
 */
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEffects.h"
#include "engine/ui/UiModule.h"

#include <gtest/gtest.h>

namespace coretest {

// Doubles every triangle through the stream, as an outline effect does.
class Doubler : public engine::MeshEffect {
public:
    // Keeps the original vertices in front and appends copies shifted 2 to the right, so copy i
    // sits at count + i.
    void ModifyMesh(engine::VertexHelper& helper) override {
        std::vector<engine::UiVertex> stream;
        helper.GetTriangleStream(stream);
        // The size is taken before the loop because the stream grows inside it; testing the live
        // size would never end.
        size_t count = stream.size();
        for (size_t i = 0; i < count; ++i) {
            engine::UiVertex copy = stream[i];
            copy.position.x += 2;
            stream.push_back(copy);
        }
        // Without the clear, the helper would keep its own triangles and the doubled stream would
        // be added on top of them.
        helper.Clear();
        helper.AddTriangleStream(stream);
        ++calls;
    }
    // Counts rebuilds, which lets a test prove that an idle frame does no work.
    int calls = 0;
};

} // namespace coretest

ENGINE_TYPE(coretest::Doubler, "CoreTest.Doubler", engine::MeshEffect);

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 64;

// The object is created in the running engine, so callers construct their Engine first.
Object& Canvas2D() {
    Object& root = Object::Create("Canvas");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    return root;
}

} // namespace

TEST(CoreGraphics, TenGlyphsThroughAMeshEffectMakeSixtyStreamVerticesEach) {
    Engine engine;
    Object& canvas = Canvas2D();
    Object& text = Object::Create("Text", &canvas);
    Label& label = text.AddComponent<Label>();
    label.SetText("Hello\nWorld <b>"); // 10 letters and 3 tag characters, kept as text
    engine.Step(kFrame);
    // The line break and the space yield no quad: 5 + 5 letters and 3 tag characters give 13
    // quads, or 78 vertices.
    EXPECT_EQ(label.VisibleCharacterCount(), 13);
    EXPECT_EQ(label.Vertices().size(), 13u * 6);

    label.SetText("0123456789");
    engine.Step(kFrame);
    EXPECT_EQ(label.Vertices().size(), 60u);

    coretest::Doubler& effect = text.AddComponent<coretest::Doubler>();
    engine.Step(kFrame);
    EXPECT_EQ(effect.calls, 1);
    EXPECT_EQ(label.Vertices().size(), 120u);
    EXPECT_EQ(label.Vertices()[60].position.x, label.Vertices()[0].position.x + 2);

    // Nothing dirty: nothing rebuilt.
    engine.Step(kFrame);
    EXPECT_EQ(effect.calls, 1);
    // Switching the effect off must itself trigger a rebuild, or the 120 doubled vertices would
    // remain.
    effect.SetEnabled(false);
    engine.Step(kFrame);
    EXPECT_EQ(label.Vertices().size(), 60u);

    VertexHelper helper;
    // An empty helper has no vertices 0, 1 and 2 to refer to, and a stream of 4 does not divide
    // into triangles.
    EXPECT_THROW(helper.AddTriangle(0, 1, 2), ArgumentError);
    EXPECT_THROW(helper.AddTriangleStream(std::vector<UiVertex>(4)), ArgumentError);
}

TEST(CoreGraphics, ImageQuadsForSimpleSlicedAndFilled) {
    Engine engine;
    Object& canvas = Canvas2D();
    Texture* texture = Texture::New("Atlas", 256, 256);
    Sprite* sprite = Sprite::New("Frame", texture, Rect(0, 0, 64, 32), {0.5f, 0.5f}, 100, Vector4(8, 8, 8, 8));
    Object& object = Object::Create("Image", &canvas);
    Image& image = object.AddComponent<Image>();
    image.SetSprite(sprite);
    image.SetNativeSize();
    EXPECT_EQ(image.GetRectTransform().Size(), Vector2(64, 32));
    engine.Step(kFrame);
    ASSERT_EQ(image.Vertices().size(), 6u);
    // 64 / 256 = 0.25 across and 32 / 256 = 0.125 up.
    EXPECT_EQ(image.Vertices()[2].uv, Vector2(0.25f, 0.125f)); // the sprite's corner in the atlas

    image.SetType(Image::Type::Sliced);
    engine.Step(kFrame);
    // The borders cut the image into a 3 by 3 grid, each cell one quad.
    EXPECT_EQ(image.Vertices().size(), 9u * 6);

    image.SetType(Image::Type::Filled);
    image.SetFillAmount(0.25f);
    image.SetFillOrigin(1);
    engine.Step(kFrame);
    ASSERT_EQ(image.Vertices().size(), 6u);
    // A quarter of the 64 px width is 16, and filling from the right edge at 32 starts it at 32 -
    // 16 = 16.
    EXPECT_FLOAT_EQ(image.Vertices()[0].position.x, 16); // the right quarter of [-32, 32]
    image.SetFillAmount(-3);
    engine.Step(kFrame);
    EXPECT_TRUE(image.Vertices().empty());
    EXPECT_THROW(image.SetFillOrigin(4), ArgumentError);

    // Colour, group alpha and the material's private copy.
    CanvasGroup& group = canvas.AddComponent<CanvasGroup>();
    group.SetAlpha(0.5f);
    image.SetAlpha(0.5f);
    // The group's alpha multiplies the image's: 0.5 * 0.5.
    EXPECT_FLOAT_EQ(image.EffectiveAlpha(), 0.25f);
    Material* shared = Material::Create("Fill", "UI/Fill");
    image.SetMaterial(shared);
    Material* own = image.PrivateMaterial();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    // Asking again returns the same copy, not a new one, and rendering uses it in place of the
    // shared material.
    EXPECT_EQ(image.PrivateMaterial(), own);
    EXPECT_EQ(image.MaterialForRendering(), own);
}

TEST(CoreGraphics, EffectsClampAndSlicedFillCoversTheFilledPart) {
    Engine engine;
    Object& canvas = Canvas2D();
    Object& shine = Object::Create("Shine", &canvas);
    ShineEffect& effect = shine.AddComponent<ShineEffect>();
    effect.SetLocation(-1);
    EXPECT_EQ(effect.Location(), 0.0f);
    effect.SetLocation(3);
    EXPECT_EQ(effect.Location(), 1.0f);

    Object& bar = Object::Create("Bar", &canvas);
    SlicedFillImage& fill = bar.AddComponent<SlicedFillImage>();
    fill.GetRectTransform().SetSizeDelta(Vector2(200, 20));
    fill.SetDirection(SlicedFillImage::Direction::RightToLeft);
    fill.SetFillAmount(0.5f);
    // The bar is 200 wide around its centre, from -100 to 100. Half of it filled from the right
    // covers 0 to 100, and the height runs from -10 to 10.
    EXPECT_EQ(fill.FilledRect(), Rect(0, -10, 100, 20));
    engine.Step(kFrame);
    EXPECT_EQ(fill.Vertices().size(), 6u); // no sprite border: one quad
}
