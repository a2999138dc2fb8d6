#pragma once

#include "engine/core/Color.h"

namespace engine {

class Material;

enum class FogMode { Linear, Exponential, ExponentialSquared };

// The live engine's scene-wide rendering settings: fog and the skybox. Reset with each engine.
class RenderSettings {
public:
    static bool Fog();
    static void SetFog(bool on);
    static Color FogColor();
    static void SetFogColor(Color color);
    static FogMode GetFogMode();
    static void SetFogMode(FogMode mode);
    // Linear fog distances from the camera; must be finite (ArgumentError).
    static float FogStartDistance();
    static void SetFogStartDistance(float distance);
    static float FogEndDistance();
    static void SetFogEndDistance(float distance);
    static float FogDensity();
    static void SetFogDensity(float density);
    static Color AmbientLight();
    static void SetAmbientLight(Color color);
    // Null: none.
    static Material* Skybox();
    static void SetSkybox(Material* material);
};

} // namespace engine
