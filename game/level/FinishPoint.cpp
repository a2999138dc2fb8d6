/*
 * Handles passing the finish's multiplier gates and landing on its chart slots. When the player's
 * collider enters a gate, the gate raises its multiplier through a static event, then shows its
 * effect and, for a jackpot, its fountains. A slot takes its multiplier from the linked collector
 * and uses it in the first frame to decide whether to rise. Landing counts the hit and plays the
 * burst, but raises no coin event itself.
 */
#include "game/level/FinishPoint.h"

#include "engine/content/Resources.h"
#include "engine/content/Spawn.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Registration.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Label.h"

#include <fmt/format.h>
#include <memory>

ENGINE_TYPE(GoldCollector, "GoldCollector", engine::Component, FIELD(multiplyText), FIELD(multiplier),
            FIELD(particleSystemEnabled), FIELD(particleSystemPrefab), FIELD(isJackpot), FIELD(badgeFountain),
            FIELD(badgeFountainRight));
ENGINE_TYPE(FinishPoint, "FinishPoint", engine::Component, FIELD(goldCollector), FIELD(particleSystem),
            FIELD(isUpEnabled), FIELD(upRange));

namespace {
constexpr int32_t kHighestFixedMultiplier = 20;
}

void GoldCollector::OnTriggerEnter(engine::Collider& other) {
    if (!other.Owner().CompareTag("Player")) return;
    // Raised first, so listeners get the multiplier even when the effect's template is missing. No
    // pass is remembered: each new entry raises it again.
    GoldMultiplied.Raise(multiplier);
    if (particleSystemEnabled) PlayParticle();
    if (!isJackpot) return;
    if (engine::Object* left = badgeFountain.Get()) left->SetActive(true);
    if (engine::Object* right = badgeFountainRight.Get()) right->SetActive(true);
    OnJackpot.Raise();
}

void GoldCollector::PlayParticle() {
    const engine::Template* prefab = particleSystemPrefab.Get();
    if (prefab == nullptr) {
        engine::Log::Error("{} has no particle template: the pass shows no effect", Describe());
        return;
    }
    engine::Object& copy = engine::Spawn(prefab->Root(), &Owner());
    copy.SetLocalPosition(engine::Vector3::Zero());
    engine::ParticleSystem* effect = copy.GetComponent<engine::ParticleSystem>();
    if (effect == nullptr) {
        engine::Log::Error("{}: the template {} has no particle system", Describe(),
                           particleSystemPrefab.Path());
        return;
    }
    // The effect covers the gate across the road, whichever way the road runs.
    if (const auto* box = Owner().GetComponent<engine::BoxCollider>()) {
        const float angle = engine::Vector3::SignedAngle(engine::Vector3::Forward(), Owner().Forward(),
                                                         engine::Vector3::Up());
        // The box size is turned by the gate's heading, then its z goes into the shape's y and its
        // height is dropped. At angle 0 a box of 4 by 3 by 1 gives a shape of 4 by 1.
        const engine::Vector3 size = engine::Quaternion::Euler({0, angle, 0}) * box->size;
        effect->shape.scale = {size.x, size.z, 0};
    }
    effect->Play();
}

int32_t GoldCollector::FinishPointMultiplier(int32_t value) {
    // Integer division drops the remainder before the rounding up: 37 gives 7 and then 8, 49 gives
    // 9 and then 10.
    int32_t n = value / 5;
    if (n % 2 != 0) ++n;
    return n;
}

void GoldCollector::SetFinishPoint() {
    // Overwrites the value that a pass raises and FinishPoint reads, so it must run once per
    // value: 25 becomes 6, and a second call would make that 2.
    multiplier = FinishPointMultiplier(multiplier);
    engine::Label* text = multiplyText.Get();
    if (text == nullptr) {
        engine::Log::Error("{} has no multiplier text: x{} is not shown", Describe(), multiplier);
        return;
    }
    text->SetText(fmt::format("x{}", multiplier));
}

void FinishPoint::OnEnable() {
    // The collider follows the mesh the slot shows now.
    auto* collider = Owner().GetComponent<engine::MeshCollider>();
    const auto* filter = Owner().GetComponent<engine::MeshFilter>();
    if (collider == nullptr || filter == nullptr) return;
    collider->SetMesh(nullptr);
    // The shared pointer has no owner behind it, so the collider neither keeps the mesh alive nor
    // deletes it; the mesh must outlast its use there.
    if (engine::Mesh* mesh = filter->SharedMesh())
        collider->SetMesh(std::shared_ptr<engine::Mesh>(std::shared_ptr<engine::Mesh>(), mesh));
}

void FinishPoint::OnFirstFrame() {
    const int32_t m = Multiplier();
    // Tests the multiplier as it stands in the first frame, so it matters whether SetFinishPoint
    // has run: 25 would rise, the 6 made from it stays put.
    if (!isUpEnabled || m <= kHighestFixedMultiplier) return;
    // m times a draw up to upRange / m: a uniform rise between 0 and upRange.
    rise_ = static_cast<float>(m) * engine::Random::Range(0.0f, upRange / static_cast<float>(m));
    Owner().SetPosition(Owner().Position() + engine::Vector3::Up() * rise_);
}

void FinishPoint::Land() {
    // Counted before the burst is looked up, so a slot without one still records the landing.
    ++landCount_;
    engine::ParticleSystem* burst = particleSystem.Get();
    if (burst == nullptr) return;
    engine::Object& object = burst->Owner();
    // The burst is moved at each landing, so it need not start as a child of this slot.
    object.SetParent(&Owner(), false);
    object.SetLocalPosition(engine::Vector3::Zero());
    // Slots built without a renderer keep the burst's own shape.
    if (const engine::Renderer* surface = Owner().GetComponent<engine::Renderer>()) {
        const engine::Vector3 extents = surface->WorldBounds().extents;
        burst->shape.scale = {extents.x, extents.z, 0};
    }
    burst->Play();
}

int32_t FinishPoint::Multiplier() const {
    const GoldCollector* collector = goldCollector.Get();
    return collector != nullptr ? collector->multiplier : 1;
}
