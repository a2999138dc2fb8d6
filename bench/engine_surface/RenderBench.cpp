#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace engine;

namespace {

Material* TypicalMaterial() {
    Material* material = Material::Create("Body", "Toon");
    material->SetColor("_Color", Color::White());
    material->SetColor("_HColor", Color::Gray());
    material->SetColor("_SColor", Color::Black());
    material->SetColor("_RimColor", Color::Yellow());
    material->SetFloat("_Glossiness", 0.5f);
    material->SetFloat("_RampThreshold", 0.5f);
    material->SetInt("_Stencil", 0);
    material->SetVector("_SpriteRect", {0, 0, 1, 1});
    return material;
}

// Goal: <= 30 ns for one set and one read of a named property.
void BM_MaterialSetAndGetNamedProperty(benchmark::State& state) {
    Engine engine;
    Material* material = TypicalMaterial();
    float value = 0;
    for (auto _ : state) {
        material->SetFloat("_RampThreshold", value);
        value = material->GetFloat("_RampThreshold") + 1.0f;
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_MaterialSetAndGetNamedProperty);

// Goal: <= 2 us for a renderer's first access to its material (the copy is made there).
void BM_RendererFirstMaterialCopy(benchmark::State& state) {
    Engine engine;
    Material* shared = TypicalMaterial();
    auto& renderer = Object::Create("Body").AddComponent<MeshRenderer>();
    for (auto _ : state) {
        renderer.SetSharedMaterial(shared); // gives the previous copy up
        benchmark::DoNotOptimize(renderer.GetMaterial());
    }
}
// Copies live as long as the engine: bound the run so memory stays small.
BENCHMARK(BM_RendererFirstMaterialCopy)->Iterations(50000);

std::vector<ParticleSystem*> SteadySystems(Engine& engine, int count) {
    std::vector<ParticleSystem*> systems;
    for (int i = 0; i < count; ++i) {
        auto& system = Object::Create("Particles").AddComponent<ParticleSystem>();
        system.main.startLifetime = 1;
        system.emission.rateOverTime = 20;
        system.emission.bursts = {{0.5f, 5, 1, 0}};
        systems.push_back(&system);
    }
    for (int i = 0; i < 120; ++i) engine.Step(1.0 / 60); // past the first lifetime
    return systems;
}

// Goal: <= 20 us for 200 systems advanced one frame (about 20 particles each).
void BM_ParticleSystems200Advance(benchmark::State& state) {
    Engine engine;
    const std::vector<ParticleSystem*> systems = SteadySystems(engine, 200);
    for (auto _ : state) {
        for (ParticleSystem* system : systems) system->Advance(1.0 / 60);
    }
    benchmark::DoNotOptimize(systems.front()->ParticleCount());
}
BENCHMARK(BM_ParticleSystems200Advance);

// The same through a whole engine frame (includes the frame's own fixed cost).
void BM_ParticleSystems200Frame(benchmark::State& state) {
    Engine engine;
    SteadySystems(engine, 200);
    for (auto _ : state) engine.Step(1.0 / 60);
}
BENCHMARK(BM_ParticleSystems200Frame);

} // namespace
