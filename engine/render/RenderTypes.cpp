// The render module's registered component types, records and enums.

#include "engine/core/Registration.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

// Enumerators are listed by hand, so one added to an enum has to be added here as well.
// ParticleStopBehavior has no entry: it is only an argument of ParticleSystem::Stop, not a field
// of a module.
ENGINE_ENUM(engine::ShadowCasting, "Engine.ShadowCasting", Off, On, TwoSided, ShadowsOnly);
ENGINE_ENUM(engine::LightType, "Engine.LightType", Directional, Point, Spot, Area);
ENGINE_ENUM(engine::LightShadows, "Engine.LightShadows", None, Hard, Soft);
ENGINE_ENUM(engine::ParticleStopAction, "Engine.ParticleStopAction", None, Disable, Destroy);

// The plain structs that make up a particle system's settings. Emission holds a list of bursts and
// main holds a stop action, so the types of those fields are registered here too.
ENGINE_RECORD(engine::ParticleBurst, "Engine.ParticleBurst", FIELD(time), FIELD(count), FIELD(cycles), FIELD(interval));
ENGINE_RECORD(engine::ParticleMainModule, "Engine.ParticleMainModule", FIELD(duration), FIELD(loop),
              FIELD(startLifetime), FIELD(maxParticles), FIELD(playOnAwake), FIELD(stopAction));
ENGINE_RECORD(engine::ParticleEmissionModule, "Engine.ParticleEmissionModule", FIELD(enabled), FIELD(rateOverTime),
              FIELD(bursts));
ENGINE_RECORD(engine::ParticleShapeModule, "Engine.ParticleShapeModule", FIELD(enabled), FIELD(scale));

// The third argument is the base type. Fields common to all renderers are listed once here, and
// the renderer types below name only what they add; MeshRenderer and ParticleSystemRenderer add
// nothing.
ENGINE_TYPE(engine::Renderer, "Engine.Renderer", engine::Component, FIELD(materials), FIELD(shadowCasting),
            FIELD(receiveShadows), FIELD(sortingOrder));
ENGINE_TYPE(engine::MeshRenderer, "Engine.MeshRenderer", engine::Renderer);
ENGINE_TYPE(engine::SkinnedMeshRenderer, "Engine.SkinnedMeshRenderer", engine::Renderer, FIELD(mesh),
            FIELD(useLocalBounds), FIELD(localBounds));
ENGINE_TYPE(engine::ParticleSystemRenderer, "Engine.ParticleSystemRenderer", engine::Renderer);
ENGINE_TYPE(engine::TrailRenderer, "Engine.TrailRenderer", engine::Renderer, FIELD(time), FIELD(emitting),
            FIELD(startWidth), FIELD(endWidth));
ENGINE_TYPE(engine::SpriteRenderer, "Engine.SpriteRenderer", engine::Renderer, FIELD(sprite), FIELD(color),
            FIELD(flipX), FIELD(flipY));
// MeshRenderer lists no mesh of its own, unlike SkinnedMeshRenderer; this component has the field
// instead.
ENGINE_TYPE(engine::MeshFilter, "Engine.MeshFilter", engine::Component, FIELD(mesh));
ENGINE_TYPE(engine::Camera, "Engine.Camera", engine::Component, FIELD(fieldOfView), FIELD(nearClipPlane),
            FIELD(farClipPlane), FIELD(orthographic), FIELD(orthographicSize), FIELD(depth), FIELD(cullingMask),
            FIELD(backgroundColor));
ENGINE_TYPE(engine::Light, "Engine.Light", engine::Component, FIELD(type), FIELD(color), FIELD(intensity), FIELD(range),
            FIELD(spotAngle), FIELD(shadows));
// Only the three settings modules are listed. Playback state such as the clock, the emission carry
// and the death times is private to the class and stays out of the registration.
ENGINE_TYPE(engine::ParticleSystem, "Engine.ParticleSystem", engine::Component, FIELD(main), FIELD(emission),
            FIELD(shape));
