/*
 * Runs a finish-road money pickup from reveal to payout. It listens for the finish from its first
 * frame, switches on its collider and renderer when the total suits its side, and pays through
 * OnMoneyCollected when the player touches it or Collect is called directly.
 */
#include "game/items/CollectibleMoney.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Registration.h"
#include "game/audio/AudioManager.h"
#include "game/player/PlayerController.h"

ENGINE_TYPE(Game::CollectibleMoney, "Game.CollectibleMoney", engine::Component, FIELD(meshRenderer), FIELD(collider),
            FIELD(isGood), FIELD(multiplier));

namespace Game {

void CollectibleMoney::OnCreate() {
    engine::Vector3 euler = Owner().EulerAngles();
    // Only the yaw is random; the tilt set in the scene stays.
    euler.y = engine::Random::Range(0.0f, 360.0f);
    Owner().SetEulerAngles(euler);
}

void CollectibleMoney::OnFirstFrame() {
    PlayerController::OnFinishStarted.Add(this, &CollectibleMoney::FinishStarted);
    subscribed_ = true;
}

void CollectibleMoney::OnDestroy() {
    // A pickup destroyed before its first frame never subscribed.
    if (subscribed_) PlayerController::OnFinishStarted.Remove(this, &CollectibleMoney::FinishStarted);
    subscribed_ = false;
}

void CollectibleMoney::FinishStarted(int32_t points) {
    // With 5 points only good pickups appear, with -5 only the others, and with 0 none at all.
    if (!(isGood ? points > 0 : points < 0)) return;
    if (engine::Collider* trigger = collider.Get()) trigger->SetEnabled(true);
    if (engine::MeshRenderer* renderer = meshRenderer.Get()) renderer->SetEnabled(true);
}

void CollectibleMoney::OnTriggerEnter(engine::Collider& other) {
    if (other.Owner().CompareTag(Player)) Collect();
}

void CollectibleMoney::Collect() {
    // A touch and the magnet may both reach it before the destroy at the end of the frame.
    if (collected_) return;
    // Set before the event, so a listener that calls Collect again cannot be paid twice.
    collected_ = true;
    OnMoneyCollected.Raise(multiplier);
    Owner().Destroy();
    AudioManager::Play(AudioType::PointCollect, 0);
}

} // namespace Game
