/*
 * Checks the vertex stream that an outline effect builds from a label: four shifted copies first,
 * then the original glyphs. Changes to the text or the outline mark the label dirty, and the next
 * engine step rebuilds its stream, so tests step before they read vertices. The working list for a
 * rebuild comes from a pool shared by the process, whose counts the last test watches.
 */
#include "foundation/widgets/ListPool.h"
#include "foundation/widgets/UIOutline.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

using namespace engine;
using Pellarin::UI::Widgets::ListPool;
using Pellarin::UI::Widgets::UIOutline;

namespace {

constexpr double kFrame = 1.0 / 64;

// A label with an outline on a canvas, already built once when the constructor returns. The engine
// is the first member because the initialisers after it create objects.
struct OutlinedText {
    Engine engine;
    Object& canvas = Canvas2D();
    Object& object = Object::Create("Title", &canvas);
    Label& label = object.AddComponent<Label>();
    UIOutline* outline = nullptr;

    OutlinedText() {
        label.SetText("0123456789"); // 10 glyphs: 20 triangles, 60 stream vertices
        outline = &object.AddComponent<UIOutline>();
        engine.Step(kFrame);
    }
    static Object& Canvas2D() {
        Object& root = Object::Create("Canvas");
        root.AddComponent<RectTransform>();
        root.AddComponent<Canvas>();
        return root;
    }
    // The label's stream without the outline.
    std::vector<UiVertex> Source() {
        // Switches the outline off for one frame to get the plain stream and copies it, since the
        // rebuild with the outline on replaces the label's vertices.
        outline->SetEnabled(false);
        engine.Step(kFrame);
        std::vector<UiVertex> source = label.Vertices();
        outline->SetEnabled(true);
        engine.Step(kFrame);
        return source;
    }
};

} // namespace

TEST(Outline, FourBlackLayersThenTheSourceOnTop) {
    OutlinedText t;
    t.outline->SetEffectDistance({2.0f, -3.0f});
    const std::vector<UiVertex> source = t.Source();
    ASSERT_EQ(source.size(), 60u);
    const std::vector<UiVertex>& out = t.label.Vertices();
    // Five layers of 60 vertices: the copies fill 0 to 239 and the source starts at 240.
    ASSERT_EQ(out.size(), 300u);

    // The layers pair the distance (x, y) with its mirrored signs in the order (x, y), (x, -y),
    // (-x, y), (-x, -y). Later layers draw over earlier ones, so the order is part of the result.
    const float offsets[4][2] = {{2, -3}, {2, 3}, {-2, -3}, {-2, 3}};
    for (size_t layer = 0; layer < 4; ++layer) {
        for (size_t i = 0; i < 60; ++i) {
            const UiVertex& v = out[layer * 60 + i];
            EXPECT_EQ(v.position.x, source[i].position.x + offsets[layer][0]) << layer << " " << i;
            EXPECT_EQ(v.position.y, source[i].position.y + offsets[layer][1]) << layer << " " << i;
            EXPECT_EQ(v.position.z, source[i].position.z);
            EXPECT_EQ(v.uv, source[i].uv);
            EXPECT_EQ(v.color, (Color32{0, 0, 0, 255}));
        }
    }
    for (size_t i = 0; i < 60; ++i) EXPECT_EQ(out[240 + i], source[i]) << i;
}

TEST(Outline, CopiesTakeTheGraphicAlphaOnlyWhenAsked) {
    OutlinedText t;
    t.label.SetColor(Color(1.0f, 1.0f, 1.0f, 128.0f / 255.0f));
    t.engine.Step(kFrame);
    // The first source vertex shows that the label's own alpha is 128, the number the copies are
    // then compared with.
    ASSERT_EQ(t.label.Vertices()[240].color.a, 128);
    EXPECT_EQ(t.label.Vertices()[0].color, (Color32{0, 0, 0, 128}));
    EXPECT_EQ(t.label.Vertices()[239].color, (Color32{0, 0, 0, 128}));

    t.outline->SetUseGraphicAlpha(false);
    // The setter only marks the label; the stream changes in the step that follows.
    EXPECT_TRUE(t.label.VerticesDirty());
    t.engine.Step(kFrame);
    EXPECT_EQ(t.label.Vertices()[0].color, (Color32{0, 0, 0, 255}));
    EXPECT_EQ(t.label.Vertices()[240].color.a, 128);
}

TEST(Outline, DistanceIsClampedAndAnUnchangedValueDoesNotRebuild) {
    OutlinedText t;
    EXPECT_EQ(t.outline->effectDistance(), Vector2(1.0f, -1.0f));
    EXPECT_TRUE(t.outline->useGraphicAlpha());

    struct Row { Vector2 set; Vector2 stored; };
    // The axes are clamped separately to the range -600 to 600, so -600.5 becomes -600 while 12
    // stays. Zero is allowed. A row differs from the value stored before it, so setting it must
    // cause a rebuild.
    const Row rows[] = {
        {{1000.0f, -1000.0f}, {600.0f, -600.0f}},
        {{-600.5f, 12.0f}, {-600.0f, 12.0f}},
        {{0.0f, 0.0f}, {0.0f, 0.0f}},
    };
    for (const Row& row : rows) {
        t.outline->SetEffectDistance(row.set);
        EXPECT_EQ(t.outline->effectDistance(), row.stored);
        EXPECT_TRUE(t.label.VerticesDirty());
        t.engine.Step(kFrame);
        // The step has cleared the dirty mark, so setting the stored value again must leave it
        // clear.
        t.outline->SetEffectDistance(row.stored);
        EXPECT_FALSE(t.label.VerticesDirty()) << row.stored.x;
    }
}

TEST(Outline, RebuildsReuseOnePooledList) {
    OutlinedText t;
    auto& pool = ListPool<UiVertex>::s_ListPool();
    // Taken after the first rebuild in the constructor, because other tests in the same process
    // may have filled the pool as well.
    const int made = pool.countAll();
    EXPECT_EQ(pool.countActive(), 0);
    for (int i = 0; i < 3; ++i) {
        t.label.SetText(i % 2 == 0 ? "ab" : "abcdefgh");
        t.engine.Step(kFrame);
    }
    EXPECT_EQ(pool.countAll(), made);
    EXPECT_EQ(pool.countActive(), 0);
    std::vector<UiVertex>* list = ListPool<UiVertex>::Get();
    EXPECT_TRUE(list->empty());
    // The longer text needs 8 glyphs times 6 vertices times 5 layers, which is 240.
    EXPECT_GE(list->capacity(), 8u * 6 * 5); // grown once, kept
    ListPool<UiVertex>::Release(list);
}
