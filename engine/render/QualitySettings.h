#pragma once

namespace engine {

// The live engine's quality settings.
class QualitySettings {
public:
    // Shadows drawn at all (on by default).
    static bool Shadows();
    static void SetShadows(bool on);
    // Stored for the host (0 when unset).
    static int Level();
    static void SetLevel(int level);
};

} // namespace engine
