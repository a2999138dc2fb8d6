/*
 * Times the UI module's rebuild over one fixed scene with the engine's grid layouts: with its
 * graphics and grids marked dirty, with nothing marked, and the grids' layout alone. The scene
 * keeps pointers to its graphics and grids so the loops can reach them directly. Each benchmark
 * creates the engine first, then the scene, then steps one frame before timing, which keeps that
 * first frame out of the figures.
 */
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 64;

Image& MakeCell(Object& parent, Vector2 position, Vector2 size) {
    Object& object = Object::Create("Cell", &parent);
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object.AddComponent<Image>();
}

// A canvas of 200 images: three grid layouts of 25 cells (five fixed columns) and 125 images in
// five plain panels.
struct GridScene {
    std::vector<Graphic*> graphics;
    std::vector<GridLayout*> grids;
    GridScene() {
        Object& canvas = Object::Create("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        for (int g = 0; g < 3; ++g) {
            Object& object = Object::Create("Grid", &canvas);
            // Five 60-unit cells and four gaps of 4 take 316, so the five columns, and the five
            // rows that 25 cells fill, fit in 320.
            object.AddComponent<RectTransform>().SetSizeDelta(Vector2(320, 320));
            GridLayout& grid = object.AddComponent<GridLayout>();
            grid.SetCellSize(Vector2(60, 60));
            grid.SetSpacing(Vector2(4, 4));
            grid.SetConstraint(GridConstraint::FixedColumnCount);
            grid.SetConstraintCount(5);
            grids.push_back(&grid);
            for (int c = 0; c < 25; ++c) graphics.push_back(&MakeCell(object, Vector2(), Vector2(10, 10)));
        }
        for (int p = 0; p < 5; ++p) {
            Object& panel = Object::Create("Panel", &canvas);
            panel.AddComponent<RectTransform>().SetSizeDelta(Vector2(900, 300));
            // x runs from -400 to 320; a step of 30 against a width of 28 leaves gaps of 2, so
            // neighbours do not overlap.
            for (int i = 0; i < 25; ++i)
                graphics.push_back(&MakeCell(panel, Vector2(static_cast<float>(i * 30 - 400), 0), Vector2(28, 28)));
        }
    }
};

// Goal: <= 60 us with every graphic and every grid dirty.
void BM_UiControlsRebuildGridsAllDirty(benchmark::State& state) {
    Engine engine;
    GridScene scene;
    engine.Step(kFrame);
    UiModule& module = UiModule::Get();
    for (auto _ : state) {
        // The marks are set anew in each pass, so their cost is timed along with the rebuild.
        for (Graphic* graphic : scene.graphics) graphic->SetVerticesDirty();
        for (GridLayout* grid : scene.grids) grid->MarkDirty();
        module.Rebuild();
    }
}
BENCHMARK(BM_UiControlsRebuildGridsAllDirty);

// Goal: <= 2 us with nothing dirty.
void BM_UiControlsRebuildGridsNothingDirty(benchmark::State& state) {
    Engine engine;
    GridScene scene;
    engine.Step(kFrame);
    UiModule& module = UiModule::Get();
    // The loop sets no marks between passes, so this is the price of a rebuild that has no new
    // work.
    for (auto _ : state) module.Rebuild();
}
BENCHMARK(BM_UiControlsRebuildGridsNothingDirty);

// The layout share alone: three 25-cell grids laid out again, the cells already in place.
void BM_UiControlsGridLayoutOnly(benchmark::State& state) {
    Engine engine;
    GridScene scene;
    engine.Step(kFrame);
    for (auto _ : state) {
        // Called on each grid directly: the loop sets no marks and does not go through
        // module.Rebuild.
        for (GridLayout* grid : scene.grids) grid->LayoutNow();
    }
}
BENCHMARK(BM_UiControlsGridLayoutOnly);

} // namespace
