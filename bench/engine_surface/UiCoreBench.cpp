/*
 * Times the UI core: rebuilding a canvas, finding the graphics under a point, and turning a screen
 * point into a local one. The rebuild scene is laid out by a small controller defined here instead
 * of the engine's own grid. The helpers take no engine, yet create objects, so each benchmark
 * makes its Engine before calling them. One Step then runs before timing, so the timed calls meet
 * a scene that has already been through a frame.
 */
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/UiModule.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace uibench {

// A stand-in grid: five columns of 60 x 60 cells from the top-left, children in sibling order.
class StandInGrid : public engine::Component, public engine::ILayoutController {
public:
    // Inactive children and those without a RectTransform are skipped and leave no hole, because
    // index moves on only after a placement. Anchors, pivot, size and position are all
    // overwritten, so what a child was given at creation does not last.
    void SetLayout() override {
        const engine::Object& owner = Owner();
        int index = 0;
        for (size_t i = 0; i < owner.ChildCount(); ++i) {
            engine::Object& child = owner.Child(i);
            if (!child.IsActiveSelf()) continue;
            auto* rect = child.GetComponent<engine::RectTransform>();
            if (rect == nullptr) continue;
            // Anchors and pivot share the top-left corner, so the position set below is the offset
            // from the parent's corner to the child's.
            rect->SetAnchors(engine::Vector2(0, 1), engine::Vector2(0, 1));
            rect->SetPivot(engine::Vector2(0, 1));
            rect->SetSizeDelta(engine::Vector2(60, 60));
            // The step of 64 is a 60-unit cell plus a gap of 4, and rows go down as y falls: index
            // 7 is column 2, row 1, placed at (128, -64).
            rect->SetAnchoredPosition(engine::Vector2(static_cast<float>(index % 5) * 64, -static_cast<float>(index / 5) * 64));
            ++index;
        }
    }
};

} // namespace uibench

ENGINE_TYPE(uibench::StandInGrid, "UiBench.StandInGrid", engine::Component);

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 64;

Object& MakeCanvas() {
    Object& canvas = Object::Create("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    return canvas;
}

Image& MakeImage(Object& parent, Vector2 position, Vector2 size) {
    Object& object = Object::Create("Image", &parent);
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object.AddComponent<Image>();
}

// A canvas of 200 graphics: three grids of 25 image cells and 125 other images in panels.
struct RebuildScene {
    std::vector<Graphic*> graphics;
    std::vector<Object*> grids;
    explicit RebuildScene() {
        Object& canvas = MakeCanvas();
        for (int g = 0; g < 3; ++g) {
            Object& grid = Object::Create("Grid", &canvas);
            // Five cells span 4 * 64 + 60 = 316, so they fit in 320 both ways.
            grid.AddComponent<RectTransform>().SetSizeDelta(Vector2(320, 320));
            grid.AddComponent<uibench::StandInGrid>();
            grids.push_back(&grid);
            // The 10 x 10 size is only a start; SetLayout makes each cell 60 x 60.
            for (int c = 0; c < 25; ++c) graphics.push_back(&MakeImage(grid, Vector2(), Vector2(10, 10)));
        }
        for (int p = 0; p < 5; ++p) {
            Object& panel = Object::Create("Panel", &canvas);
            panel.AddComponent<RectTransform>().SetSizeDelta(Vector2(900, 300));
            for (int i = 0; i < 25; ++i)
                graphics.push_back(&MakeImage(panel, Vector2(static_cast<float>(i * 30 - 400), 0), Vector2(28, 28)));
        }
    }
};

void BM_UiRebuildAllDirty(benchmark::State& state) {
    Engine engine;
    RebuildScene scene;
    engine.Step(kFrame);
    UiModule& module = UiModule::Get();
    for (auto _ : state) {
        for (Graphic* graphic : scene.graphics) graphic->SetVerticesDirty();
        // StandInGrid has no marking method of its own, so the mark is made through the object
        // that carries it.
        for (Object* grid : scene.grids) RectTransform::MarkLayoutDirtyAt(*grid);
        module.Rebuild();
    }
}
BENCHMARK(BM_UiRebuildAllDirty);

void BM_UiRebuildNothingDirty(benchmark::State& state) {
    Engine engine;
    RebuildScene scene;
    engine.Step(kFrame);
    UiModule& module = UiModule::Get();
    // With no marks set in the loop, each call measures a rebuild that has nothing new to do.
    for (auto _ : state) module.Rebuild();
}
BENCHMARK(BM_UiRebuildNothingDirty);

// 500 graphics in a 25 x 20 grid of panels over the screen; the point hits three of them.
void BM_UiRaycast500(benchmark::State& state) {
    Engine engine;
    Object& canvas = MakeCanvas();
    for (int i = 0; i < 500; ++i) {
        Object& panel = Object::Create("Panel", &canvas);
        RectTransform& rect = panel.AddComponent<RectTransform>();
        rect.SetAnchors(Vector2::Zero(), Vector2::Zero());
        // Panels of 40 x 90 at steps of 43 and 95 leave gaps of 3 and 5, so they do not overlap
        // and a point can meet only one of the 500.
        rect.SetSizeDelta(Vector2(40, 90));
        rect.SetAnchoredPosition(Vector2(static_cast<float>(i % 25) * 43 + 20, static_cast<float>(i / 25) * 95 + 45));
        panel.AddComponent<Graphic>();
        if (i == 260) { // two nested graphics at the point
            Object& inner = Object::Create("Inner", &panel);
            inner.AddComponent<RectTransform>().SetSizeDelta(Vector2(20, 20));
            inner.AddComponent<Graphic>();
            Object& icon = Object::Create("Icon", &inner);
            icon.AddComponent<RectTransform>().SetSizeDelta(Vector2(10, 10));
            icon.AddComponent<Graphic>();
        }
    }
    engine.Step(kFrame);
    // Repeats the position formula for i = 260, which is column 10, row 10, and gives (450, 995).
    Vector2 point(static_cast<float>(260 % 25) * 43 + 20, static_cast<float>(260 / 25) * 95 + 45);
    std::vector<UiRaycastHit> hits;
    EventSystem::RaycastAll(point, hits);
    // The three are the panel, Inner and Icon. Checking before timing matters, because an error
    // set here keeps the loop from running and no figure is reported for the wrong scene.
    if (hits.size() != 3) state.SkipWithError("expected three hits");
    for (auto _ : state) {
        EventSystem::RaycastAll(point, hits);
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_UiRaycast500);

void BM_UiScreenPointToLocalPoint(benchmark::State& state) {
    Engine engine;
    Object& canvas = MakeCanvas();
    Object& panel = Object::Create("Panel", &canvas);
    // The widget sits two levels below the canvas, so the conversion has to account for both
    // offsets, (30, -50) here and (12, 7) on the widget itself.
    panel.AddComponent<RectTransform>().SetAnchoredPosition(Vector2(30, -50));
    Object& widget = Object::Create("Widget", &panel);
    RectTransform& rect = widget.AddComponent<RectTransform>();
    rect.SetAnchoredPosition(Vector2(12, 7));
    engine.Step(kFrame);
    Vector2 local;
    float x = 0;
    for (auto _ : state) {
        x += 1;
        bool ok = RectUtility::ScreenPointToLocalPointInRectangle(rect, Vector2(x, 400), nullptr, local);
        // ok is kept only so the call is not optimised away; a false result would not stop the
        // run.
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(local);
    }
}
BENCHMARK(BM_UiScreenPointToLocalPoint);

} // namespace
