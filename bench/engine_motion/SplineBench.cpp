/*
 * Times queries on a 50-point spline and an edit of one of its points. Every benchmark builds its
 * own road, and an engine with it, outside the timed loop. The loop then moves its argument a
 * small step per pass and wraps to zero, so successive calls do not ask for the same place.
 */
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/spline/Spline.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace engine;

namespace {

// A winding 50-point road on a turned, moved object, as stages are placed.
struct Road {
    // A member, so it is built before the constructor body calls Object::Create.
    Engine engine;
    Spline* spline = nullptr;

    Road() {
        Object& object = Object::Create("Road");
        object.SetPosition({3, 0, 7});
        object.SetEulerAngles({0, 30, 0});
        std::vector<Vector3> points;
        // The last point, i = 49, has z = 245, while x swings within 8 to either side.
        for (int i = 0; i < 50; ++i)
            points.push_back({8.0f * std::sin(0.4f * static_cast<float>(i)), 0.0f, 5.0f * static_cast<float>(i)});
        spline = &object.AddComponent<Spline>();
        spline->SetPoints(points);
    }
};

void SplineProject(benchmark::State& state) {
    Road road;
    float z = 0;
    for (auto _ : state) {
        z = z > 240 ? 0 : z + 1.7f;
        benchmark::DoNotOptimize(road.spline->Project({2, 0.5f, z}));
    }
}
BENCHMARK(SplineProject);

void SplineTravel(benchmark::State& state) {
    Road road;
    double distance = 0;
    for (auto _ : state) {
        distance = distance > 300 ? 0 : distance + 0.37;
        benchmark::DoNotOptimize(road.spline->Travel(distance));
    }
}
BENCHMARK(SplineTravel);

void SplineEvaluate(benchmark::State& state) {
    Road road;
    double percent = 0;
    for (auto _ : state) {
        // The test comes before the addition, so a sweep's last value is about 1.001, just past
        // the end.
        percent = percent >= 1 ? 0 : percent + 0.0013;
        benchmark::DoNotOptimize(road.spline->Evaluate(percent));
    }
}
BENCHMARK(SplineEvaluate);

void SplineLengthBetween(benchmark::State& state) {
    Road road;
    double percent = 0;
    for (auto _ : state) {
        percent = percent >= 1 ? 0 : percent + 0.0013;
        benchmark::DoNotOptimize(road.spline->Length(percent, 1.0));
    }
}
BENCHMARK(SplineLengthBetween);

// An edit of one point and the rebuild it causes.
void SplineRebuild(benchmark::State& state) {
    Road road;
    float y = 0;
    for (auto _ : state) {
        // Differs from the height set the pass before, so each SetPoint changes the point.
        y = y > 1 ? 0 : y + 0.01f;
        road.spline->SetPoint(0, {0, y, 0});
    }
}
BENCHMARK(SplineRebuild);

} // namespace
