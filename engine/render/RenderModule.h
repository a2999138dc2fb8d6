#pragma once

#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/Mesh.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshCombine.h"
#include "engine/render/RenderSettings.h"

#include <deque>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class Camera;
class Material;
class ParticleSystem;
class Sprite;
class Texture;

namespace detail {

// The render module's per-engine state: what was made at run time (kept for the engine's
// life, so pointers never dangle), the live cameras and particle systems, and the settings.
class RenderModule final : public EngineModule {
public:
    explicit RenderModule(Engine& engine);
    ~RenderModule() override;
    static RenderModule& Get();

    std::deque<std::unique_ptr<Material>> materials;
    std::deque<std::unique_ptr<Texture>> textures;
    std::deque<std::unique_ptr<Sprite>> sprites;
    std::deque<std::unique_ptr<Mesh>> meshes;
    std::unordered_set<const Mesh*> ownMeshes;
    std::unordered_set<const Mesh*> destroyedMeshes;
    // By root; a handle, so that a later object at a destroyed root's address sees none.
    std::vector<std::pair<Ref<Object>, std::vector<StaticBatch>>> batches;

    std::vector<Camera*> cameras;          // enabled, in creation order
    std::vector<ParticleSystem*> particles; // live, in creation order
    uint64_t particleRemovals = 0;          // grows whenever a system leaves the list
    uint64_t nextOrder = 0;                 // creation order of cameras and systems

    struct Fog {
        bool on = false;
        Color color{0.5f, 0.5f, 0.5f, 1.0f};
        FogMode mode = FogMode::ExponentialSquared;
        float start = 0;
        float end = 300;
        float density = 0.01f;
    } fog;
    Color ambient{0.2f, 0.2f, 0.2f, 1.0f};
    Material* skybox = nullptr;
    bool shadows = true;
    int qualityLevel = 0;

private:
    void AdvanceParticles();
    std::vector<ParticleSystem*> stepping_;
};

} // namespace detail
} // namespace engine
