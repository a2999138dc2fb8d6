#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshCollider;
class SplineMeshGenerator;
}

// Freezes a stage's road mesh: once enabled, the spline mesh generator is switched off, so the
// mesh stays as built and is not regenerated at run time.
class TrackMeshController : public engine::Component {
public:
    engine::Ref<engine::SplineMeshGenerator> meshGenerator;
    // Not read.
    engine::Ref<engine::MeshCollider> meshCollider;

    void OnEnable() override;
};
