#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <vector>

namespace engine {

class ParticleSystemRenderer;

// What a system does to its object once it has stopped and its last particle has died.
enum class ParticleStopAction { None, Disable, Destroy };
// Stop: let emitted particles live out their lifetime, or remove them at once.
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

// `count` particles at `time` seconds into each cycle; repeated `cycles` times `interval`
// seconds apart.
struct ParticleBurst {
    float time = 0;
    int32_t count = 1;
    int32_t cycles = 1;
    float interval = 0.01f;
};

struct ParticleMainModule {
    float duration = 5;        // seconds of one cycle, > 0
    bool loop = true;
    float startLifetime = 5;   // seconds each particle lives, >= 0
    int32_t maxParticles = 1000;
    bool playOnAwake = true;
    ParticleStopAction stopAction = ParticleStopAction::None;
};

struct ParticleEmissionModule {
    bool enabled = true;
    float rateOverTime = 10;   // particles per second, >= 0
    std::vector<ParticleBurst> bursts;
};

struct ParticleShapeModule {
    bool enabled = true;
    Vector3 scale = Vector3::One();
};

// A particle system as counts: no positions, only how many particles live. Emission
// accumulates on scaled time at FrameHook::TimedState (rate x time, bursts when their time in
// the cycle is reached), each particle lives the start lifetime it was emitted with, and the
// count never exceeds the maximum. A non-looping system emits for one duration; once it has
// stopped emitting and its last particle died it stops playing and applies its stop action
// (also after Stop). Deactivating its object clears it; with play-on-awake, each enabling plays
// it from the start.
//
// "With children" covers the systems on this object and every descendant, inactive ones
// included (a system on an inactive object keeps its state but does not advance).
class ParticleSystem : public Component {
public:
    ParticleMainModule main;
    ParticleEmissionModule emission;
    ParticleShapeModule shape;

    ParticleSystem();
    ~ParticleSystem() override;

    // Starts emitting from the start of a cycle; a playing system goes on unchanged.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Emits `count` particles now, up to the maximum, whether or not it is playing.
    void Emit(int count);
    // Advances by `seconds` of simulated time as a frame would (seconds >= 0, finite).
    void Simulate(float seconds, bool withChildren = true);

    // Playing: played and not stopped, and for a non-looping system until its cycle has ended
    // and every particle died.
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return emitting_; }
    bool IsStopped() const { return !playing_ && particleCount() == 0; }
    // Playing, or particles still alive.
    bool IsAlive(bool withChildren = true) const;
    int ParticleCount() const { return particleCount(); }
    // Seconds into the current cycle.
    float Time() const { return static_cast<float>(cycleTime_); }

    // The renderer on this object, or null.
    ParticleSystemRenderer* Renderer() const;

    // These systems and their descendants' (inactive included), this one first.
    std::vector<ParticleSystem*> WithChildren();

    void OnEnable() override;
    void OnDisable() override;

    // The work of one frame; the engine calls it for every live system in creation order.
    void Advance(double deltaTime);

private:
    int particleCount() const { return static_cast<int>(deaths_.size() - head_); }
    void EmitAt(double when, int count);
    void EmitOver(double from, double to);
    void Retire();
    void PlayOne();
    void StopOne(ParticleStopBehavior behavior);

    bool playing_ = false;
    bool emitting_ = false;
    bool stopActionDue_ = false;
    double clock_ = 0;       // simulated seconds since the system was made
    double cycleTime_ = 0;   // seconds into the current cycle
    double emitCarry_ = 0;   // fractional particles owed by the rate
    std::vector<double> deaths_; // sorted death times on clock_
    size_t head_ = 0;            // deaths_ before head_ are gone
    uint64_t order_ = 0;
};

} // namespace engine
