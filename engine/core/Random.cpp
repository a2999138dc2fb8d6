/*
 * Forwards static calls to the one generator held by the current World, so callers share a single
 * sequence and a draw by one shifts what the next receives.
 */
#include "engine/core/Random.h"

#include "engine/core/World.h"

namespace engine {
namespace {
// Fetched on each call and not cached, so the generator used is that of the World that Get()
// returns then.
RandomGenerator& Shared() { return detail::World::Get().random; }
} // namespace

float Random::Value() { return Shared().Value(); }
int32_t Random::Range(int32_t min, int32_t max) { return Shared().Range(min, max); }
float Random::Range(float a, float b) { return Shared().Range(a, b); }
Vector2 Random::InsideUnitCircle() { return Shared().InsideUnitCircle(); }
Vector3 Random::InsideUnitSphere() { return Shared().InsideUnitSphere(); }
Vector3 Random::OnUnitSphere() { return Shared().OnUnitSphere(); }
Quaternion Random::RotationUniform() { return Shared().RotationUniform(); }
void Random::Seed(int32_t seed) { Shared().Seed(seed); }
RandomGenerator::State Random::GetState() { return Shared().GetState(); }
void Random::SetState(const RandomGenerator::State& state) { Shared().SetState(state); }

} // namespace engine
