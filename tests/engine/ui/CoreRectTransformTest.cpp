/*
 * Pins down where rectangles end up, in pixels or world units, by comparing engine results with
 * numbers worked out by hand. A test first builds an Engine, then a canvas, then children whose
 * anchors, pivot and size it sets before reading back size and position. The overlay numbers rest
 * on a starting screen of 1080 by 1920, so a different default size would shift them. Nested
 * canvases, canvas groups and the conversion from screen points to local points are checked on the
 * same kind of object tree.
 */
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/UiModule.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 64;

Object& OverlayCanvas() {
    Object& root = Object::Create("Canvas");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    return root;
}

// The new rectangle keeps its default anchors and pivot, both at the centre, so an anchored
// position counts from the parent's middle until a test changes them.
RectTransform& Child(Object& parent, const char* name) {
    return Object::Create(name, &parent).AddComponent<RectTransform>();
}

} // namespace

TEST(CoreRectTransform, OverlayCanvasIsTheScreenInPixels) {
    Engine engine;
    Object& canvas = OverlayCanvas();
    RectTransform& rect = *canvas.GetComponent<RectTransform>();
    EXPECT_EQ(rect.Size(), Vector2(1080, 1920));
    EXPECT_EQ(canvas.Position(), Vector3(540, 960, 0));
    // The local rectangle is measured from the pivot: half of 1080 by 1920 lies to the left of and
    // below it, hence the corner at (-540, -960).
    EXPECT_EQ(rect.LocalRect(), Rect(-540, -960, 1080, 1920));

    // Bottom-left anchors: the anchored position is the screen point.
    RectTransform& pin = Child(canvas, "Pin");
    pin.SetAnchors(Vector2::Zero(), Vector2::Zero());
    pin.SetAnchoredPosition(Vector2(100, 250));
    EXPECT_EQ(pin.Owner().Position(), Vector3(100, 250, 0));

    // A new screen size reaches the canvas at the rebuild; the pin keeps its anchored position.
    Screen::SetSize(800, 600);
    // The canvas takes its new size during this step. Its centre then lies at (400, 300), and the
    // pin's offset from it becomes (-300, -50), which is still screen point (100, 250).
    engine.Step(kFrame);
    EXPECT_EQ(rect.Size(), Vector2(800, 600));
    EXPECT_EQ(pin.AnchoredPosition(), Vector2(100, 250));
    EXPECT_EQ(pin.Owner().Position(), Vector3(100, 250, 0));
}

// Per axis, size is the anchor span times the parent size plus the size delta. Local position is
// the point between the anchors picked by the pivot, plus the anchored position. For the last case
// x gives 0.5 * 400 + 0 = 200 for the size and 0.25 * 400 + 5 = 105 for the position.
TEST(CoreRectTransform, TheAnchorRuleForSeveralSetUps) {
    Engine engine;
    Object& canvas = OverlayCanvas();
    RectTransform& parent = Child(canvas, "Parent");
    parent.SetSizeDelta(Vector2(400, 200));
    // With a centred pivot the expected local positions below would all be lower by (200, 100).
    parent.SetPivot(Vector2(0, 0)); // parent rect: (0, 0) .. (400, 200) in its space

    // The first row of vectors is what gets set, the second what must come out.
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        Vector2 size, local;
    };
    const Case cases[] = {
        {"centre point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 20}, {10, -5}, {50, 20}, {210, 95}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {30, 30}, {7, 8}, {30, 30}, {7, 8}},
        {"top-right corner, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {30, 30}, {-4, -6}, {30, 30}, {396, 194}},
        {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}, {380, 190}, {200, 100}},
        {"horizontal stretch at the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 40}, {0, -2}, {400, 40}, {200, 198}},
        {"stretch with an off-centre pivot", {0.25f, 0}, {0.75f, 1}, {0, 0}, {0, 0}, {5, 5}, {200, 200}, {105, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& rect = Child(parent.Owner(), c.name);
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetSizeDelta(c.sizeDelta);
        rect.SetAnchoredPosition(c.anchored);
        EXPECT_EQ(rect.Size(), c.size);
        Vector3 local = rect.Owner().LocalPosition();
        EXPECT_NEAR(local.x, c.local.x, 1e-4f);
        EXPECT_NEAR(local.y, c.local.y, 1e-4f);
        EXPECT_EQ(rect.AnchoredPosition(), c.anchored);
    }
}

TEST(CoreRectTransform, ResizingAParentKeepsChildrenAnchoredAndLocalMovesAreRead) {
    Engine engine;
    Object& canvas = OverlayCanvas();
    RectTransform& bar = Child(canvas, "Bar");
    bar.SetSizeDelta(Vector2(200, 50));
    RectTransform& fill = Child(bar.Owner(), "Fill");
    // Anchors on opposite corners with a zero size delta make the fill copy the bar's size, so the
    // resize has to pass through two levels to reach the knob.
    fill.SetAnchors(Vector2(0, 0), Vector2(1, 1));
    fill.SetSizeDelta(Vector2::Zero());
    RectTransform& knob = Child(fill.Owner(), "Knob");
    knob.SetAnchors(Vector2(1, 0.5f), Vector2(1, 0.5f));
    knob.SetAnchoredPosition(Vector2(-3, 0));

    bar.SetSizeKeepingAnchors(RectAxis::Horizontal, 300);
    EXPECT_EQ(bar.Size(), Vector2(300, 50));
    EXPECT_EQ(fill.Size(), Vector2(300, 50));
    EXPECT_EQ(knob.AnchoredPosition(), Vector2(-3, 0));
    // The knob hangs 3 left of the fill's right edge. That edge is at 300 / 2 = 150 from the
    // centre, so 147; before the resize it was 97.
    EXPECT_NEAR(knob.Owner().LocalPosition().x, 147, 1e-4f);

    // Code that moves the object directly moves its anchored position.
    knob.Owner().SetLocalPosition(Vector3(100, 1, 2));
    // The anchor point is at x = 150, so a local x of 100 reads back as -50. The depth passes
    // through unchanged.
    EXPECT_EQ(knob.AnchoredPosition3D(), Vector3(-50, 1, 2));

    // Offsets and size delta agree.
    RectTransform& panel = Child(canvas, "Panel");
    panel.SetAnchors(Vector2(0, 0), Vector2(1, 1));
    panel.SetOffsetMin(Vector2(10, 20));
    panel.SetOffsetMax(Vector2(-30, -40));
    // The minimum offset counts from the lower-left anchor and the maximum from the upper-right
    // one, so insets there are negative: 10 + 30 is lost in width, 20 + 40 in height.
    EXPECT_EQ(panel.Size(), Vector2(1080 - 40, 1920 - 60));
    EXPECT_EQ(panel.OffsetMin(), Vector2(10, 20));
    EXPECT_EQ(panel.OffsetMax(), Vector2(-30, -40));
}

TEST(CoreRectTransform, CanvasLookupsAndGroups) {
    Engine engine;
    Object& canvas = OverlayCanvas();
    RectTransform& panel = Child(canvas, "Panel");
    RectTransform& inner = Child(panel.Owner(), "Inner");
    inner.Owner().AddComponent<Canvas>();
    RectTransform& leaf = Child(inner.Owner(), "Leaf");
    // The nearest canvas upwards wins here, while the root lookup goes past it to the outermost
    // one.
    EXPECT_EQ(Canvas::Of(leaf.Owner()), inner.Owner().GetComponent<Canvas>());
    EXPECT_EQ(Canvas::RootOf(leaf.Owner()), canvas.GetComponent<Canvas>());
    EXPECT_EQ(canvas.GetComponent<Canvas>()->WorldCamera(), nullptr);

    CanvasGroup& outer = panel.Owner().AddComponent<CanvasGroup>();
    CanvasGroup& own = leaf.Owner().AddComponent<CanvasGroup>();
    outer.SetAlpha(0.5f);
    own.SetAlpha(0.5f);
    // Alphas multiply up the tree, 0.5 * 0.5, and the nested canvas between the two groups does
    // not cut the chain.
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(leaf.Owner()), 0.25f);
    outer.SetInteractable(false);
    EXPECT_FALSE(CanvasGroup::InteractableAt(leaf.Owner()));
    // The leaf's group now ends the walk upwards, so neither the outer flag nor the outer alpha
    // counts.
    own.SetIgnoreParentGroups(true);
    EXPECT_TRUE(CanvasGroup::InteractableAt(leaf.Owner()));
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(leaf.Owner()), 0.5f);
    // A disabled group drops out together with its ignore flag, which lets the outer group's
    // refusal through again.
    own.SetEnabled(false);
    EXPECT_FALSE(CanvasGroup::InteractableAt(leaf.Owner()));
    outer.SetAlpha(7);
    EXPECT_EQ(outer.Alpha(), 1.0f);
}

TEST(CoreRectTransform, ScreenToLocalSucceedsFacingAndFailsEdgeOnOrBehind) {
    Engine engine;
    Object& overlay = OverlayCanvas();
    RectTransform& hud = Child(overlay, "Hud");
    hud.SetAnchoredPosition(Vector2(-40, 60)); // pivot at screen (500, 1020)
    Vector2 local;
    // With a null camera the point is taken as overlay pixels: (510, 1000) minus the pivot gives
    // (10, -20).
    ASSERT_TRUE(RectUtility::ScreenPointToLocalPointInRectangle(hud, Vector2(510, 1000), nullptr, local));
    EXPECT_NEAR(local.x, 10, 1e-3f);
    EXPECT_NEAR(local.y, -20, 1e-3f);

    Object& eye = Object::Create("Eye");
    Camera& camera = eye.AddComponent<Camera>();
    Object& world = Object::Create("World");
    world.AddComponent<RectTransform>().SetSizeDelta(Vector2(4, 4));
    world.AddComponent<Canvas>().SetRenderMode(Canvas::RenderMode::World);
    world.SetPosition(Vector3(0, 0, 10));
    const RectTransform& board = *world.GetComponent<RectTransform>();
    // The ray through the screen centre runs along the camera's axis and meets the board at its
    // pivot, so a hit gives (0, 0) even when the board is tilted. Turned by 90 degrees, the
    // board's plane contains the ray and there is no single hit.
    Vector2 centre(Screen::Width() * 0.5f, Screen::Height() * 0.5f);

    struct Case {
        const char* name;
        Vector3 euler, position;
        bool ok;
    };
    const Case cases[] = {
        {"facing the camera", {0, 0, 0}, {0, 0, 10}, true},
        {"tilted", {0, 45, 0}, {0, 0, 10}, true},
        {"edge-on", {0, 90, 0}, {0, 0, 10}, false},
        {"behind the camera", {0, 0, 0}, {0, 0, -10}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.SetPosition(c.position);
        world.SetEulerAngles(c.euler);
        // A marker value no hit here produces. A failed call must leave the output as it was, and
        // resetting it per case keeps an earlier result from passing for a new one.
        local = Vector2(-99, -99);
        EXPECT_EQ(RectUtility::ScreenPointToLocalPointInRectangle(board, centre, &camera, local), c.ok);
        if (c.ok) {
            EXPECT_NEAR(local.x, 0, 1e-3f);
            EXPECT_NEAR(local.y, 0, 1e-3f);
        } else {
            EXPECT_EQ(local, Vector2(-99, -99));
        }
    }
}
