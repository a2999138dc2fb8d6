#pragma once

#include "engine/content/Asset.h"
#include "engine/content/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

// Leaves an effect behind when its object is destroyed, for whatever reason. The effect is
// expected to end and destroy itself.
class OnDestroyParticlesSpawner : public engine::Component {
public:
    // The effect's template (content key "_particles").
    engine::Asset<engine::Template> particles;
    // Where the effect appears (content key "_spawnPosition"); the spawner's own object when unset.
    engine::Ref<engine::Object> spawnPosition;

    void OnDestroy() override;
};
