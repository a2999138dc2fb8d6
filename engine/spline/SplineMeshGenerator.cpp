/*
 * Keeps a ribbon mesh in step with the Spline on the same object. OnEnable and Update both go
 * through Refresh, which compares the spline's address and version and the two settings with those
 * of the last build, and calls Build only on a difference. Build refills the one shared mesh in
 * place, then raises its version.
 */
#include "engine/spline/SplineMeshGenerator.h"

#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/spline/Spline.h"

#include <cmath>
#include <fmt/format.h>

ENGINE_TYPE(engine::SplineMeshGenerator, "Engine.SplineMeshGenerator", engine::Component, FIELD(width), FIELD(uvScale));

namespace engine {

SplineMeshGenerator::SplineMeshGenerator() : mesh_(std::make_shared<Mesh>()) {}

void SplineMeshGenerator::OnEnable() { Refresh(); }

void SplineMeshGenerator::Update() { Refresh(); }

bool SplineMeshGenerator::Refresh() {
    // Non-finite settings are refused before the comparison below; a NaN never equals its
    // remembered value and would force a rebuild every frame.
    if (!std::isfinite(width) || width < 0.0f || !std::isfinite(uvScale))
        throw ArgumentError(fmt::format("spline mesh on '{}': width {} and uv scale {} must be finite, the width not negative",
                                        Owner().Path(), width, uvScale));
    const Spline* spline = Owner().GetComponent<Spline>();
    if (spline == nullptr) {
        // The mesh is cleared once when the spline disappears; later calls find built_ false and
        // report no change.
        if (built_) {
            mesh_->Clear();
            built_ = false;
            spline_ = nullptr;
            return true;
        }
        return false;
    }
    // The pointer only tells one spline from another; it is never read through.
    const uint64_t version = spline->Version();
    if (built_ && spline == spline_ && version == splineVersion_ && width == builtWidth_ && uvScale == builtUvScale_)
        return false;
    // The remembered values are written after Build returns, so if it throws, the next Refresh
    // tries again.
    Build(*spline);
    built_ = true;
    spline_ = spline;
    splineVersion_ = version;
    builtWidth_ = width;
    builtUvScale_ = uvScale;
    return true;
}

void SplineMeshGenerator::Build(const Spline& spline) {
    Mesh& mesh = *mesh_;
    mesh.name = Owner().Name();
    mesh.vertices.clear();
    mesh.normals.clear();
    mesh.uvs.clear();
    mesh.triangles.clear();

    // A single point has one sample but no direction to spread along, so it yields an empty mesh.
    const size_t samples = spline.PointCount() >= 2 ? spline.SampleCount() : 0;
    const double length = spline.LocalLength();
    const float half = width * 0.5f;
    mesh.vertices.reserve(samples * 2);
    mesh.normals.reserve(samples * 2);
    mesh.uvs.reserve(samples * 2);
    for (size_t i = 0; i < samples; ++i) {
        const SplineSample sample = spline.LocalSample(i);
        // Percent times local length is the local distance: 0.5 of length 10 at uvScale 0.2 gives
        // v = 1.
        const float v = static_cast<float>(sample.percent * length) * uvScale;
        mesh.vertices.push_back(sample.position - sample.right * half);
        mesh.vertices.push_back(sample.position + sample.right * half);
        mesh.normals.push_back(sample.up);
        mesh.normals.push_back(sample.up);
        mesh.uvs.push_back({0.0f, v});
        mesh.uvs.push_back({1.0f, v});
    }
    // Clockwise seen from above (the normals' side): left, next left, right; next left, next right, right.
    if (samples >= 2) {
        mesh.triangles.reserve((samples - 1) * 6);
        for (size_t i = 0; i + 1 < samples; ++i) {
            // The first quad uses vertices 0 to 3 and gives triangles (0, 2, 1) and (2, 3, 1).
            const auto left = static_cast<int32_t>(2 * i);
            const int32_t right = left + 1, nextLeft = left + 2, nextRight = left + 3;
            mesh.triangles.insert(mesh.triangles.end(), {left, nextLeft, right, nextLeft, nextRight, right});
        }
    }
    mesh.RecalculateBounds();
    ++mesh.version;
}

} // namespace engine
