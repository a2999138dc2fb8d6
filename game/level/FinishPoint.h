#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace engine {
class Collider;
class Label;
class ParticleSystem;
class Template;
} // namespace engine

// A money gate of the finish: a trigger on a walk road or a slot of the chart, with its coin
// multiplier. The character passing it multiplies the run's coins; a jackpot gate also opens
// its two fountains.
class GoldCollector : public engine::Component {
public:
    // Raised on every pass, with the multiplier; the in-run HUD multiplies the coins.
    static inline engine::Event<int32_t> GoldMultiplied;
    // Raised after GoldMultiplied when a jackpot gate is passed.
    static inline engine::Event<> OnJackpot;

    engine::Ref<engine::Label> multiplyText;
    int32_t multiplier = 1;
    bool particleSystemEnabled = false;
    // The effect spawned on the gate when it is passed.
    engine::Asset<engine::Template> particleSystemPrefab;
    bool isJackpot = false;
    engine::Ref<engine::Object> badgeFountain;
    engine::Ref<engine::Object> badgeFountainRight;

    void OnTriggerEnter(engine::Collider& other) override;

    // Recomputes the multiplier as the chart shows it (a fifth, rounded up to even) and shows
    // it: 25 gives x6, 20 gives x4.
    void SetFinishPoint();
    // The multiplier SetFinishPoint makes of `value`.
    static int32_t FinishPointMultiplier(int32_t value);

private:
    void PlayParticle();
};

// A landing slot of the chart; the glide's landing calls Land on the slot it came down on. Slots
// of big multipliers sit a random bit higher.
class FinishPoint : public engine::Component {
public:
    // The multiplier slot this point belongs to.
    engine::Ref<GoldCollector> goldCollector;
    // The burst played on landing.
    engine::Ref<engine::ParticleSystem> particleSystem;
    // Allows the random rise of multipliers above 20.
    bool isUpEnabled = true;
    // The largest rise, in world units.
    float upRange = 3;

    void OnEnable() override;
    void OnFirstFrame() override;

    // Moves the burst onto the point, shapes it to the point's surface and plays it.
    void Land();
    // The multiplier of the slot; 1 without a collector.
    int32_t Multiplier() const;
    int32_t LandCount() const { return landCount_; }
    // How far the first frame raised the point.
    float Rise() const { return rise_; }

private:
    int32_t landCount_ = 0;
    float rise_ = 0;
};
