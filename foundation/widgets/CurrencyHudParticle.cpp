/*
 * Flies one currency icon in two phases: a random burst that brakes, then a pull toward the
 * destination until the icon passes it. StartAnimation sets up a flight, Step advances it once per
 * frame, and landing frees the particle and reports its share. The position is kept only in the
 * image's anchored position, so the image must exist while the particle flies.
 */
#include "foundation/widgets/CurrencyHudParticle.h"

#include "engine/core/Color.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Pellarin::UI::Widgets {

CurrencyHudParticle::CurrencyHudParticle(engine::Image& image, float moveAcceleration, float maxSpeed)
    : image_(&image), moveAcceleration_(moveAcceleration), maxSpeed_(maxSpeed) {
    // Kept as the base for SetLocalScale, so a reused particle is scaled from its first size and
    // not from its last flight's.
    sizeAtCreation_ = image.GetRectTransform().SizeDelta();
    SetActive(false);
}

bool CurrencyHudParticle::IsBurstActive() const {
    // A duration of 0 gives no burst, since 0 < 0 is false.
    return engine::Time::GameTime() - activateTime_ < burstDuration_;
}

void CurrencyHudParticle::SetActive(bool active) {
    isActive_ = active;
    // The image can already be gone when the widget is disabled during a scene teardown.
    if (engine::Image* image = image_.Get()) {
        image->SetColor(active ? engine::Color(1, 1, 1, 1) : engine::Color(1, 1, 1, 0));
    }
}

void CurrencyHudParticle::SetLocalScale(float localScale) {
    image_->GetRectTransform().SetSizeDelta(sizeAtCreation_ * localScale);
}

void CurrencyHudParticle::StartAnimation(int carriedCurrency, engine::Vector2 startPosition,
                                         engine::Vector2 destination, float burstStartSpeed, float burstBrake,
                                         float burstDuration) {
    carriedCurrency_ = carriedCurrency;
    burstBrake_ = burstBrake;
    burstDuration_ = burstDuration;
    destination_ = destination;
    // Dropping z from a unit vector varies the speed as well as the angle: (0.6, 0, 0.8) launches
    // at 60% of burstStartSpeed.
    const engine::Vector3 direction = engine::Random::OnUnitSphere();
    velocity_ = engine::Vector2(direction.x, direction.y) * burstStartSpeed;
    activateTime_ = engine::Time::GameTime();
    // Makes the first step after the burst call BurstFinished once for this flight.
    preIsBurstActive_ = true;
    SetPosition(startPosition);
    SetActive(true);
}

void CurrencyHudParticle::Step(float deltaTime) {
    if (!isActive_) return;
    if (IsBurstActive()) {
        // A brake of 5 over a 0.02 second frame removes 10% of the velocity.
        velocity_ = engine::Vector2::Lerp(velocity_, engine::Vector2::Zero(), burstBrake_ * deltaTime);
    } else {
        if (preIsBurstActive_) BurstFinished();
        velocity_ += (destination_ - Position()).Normalized() * moveAcceleration_;
        // The cap applies to the homing phase only; the burst may be faster.
        velocity_ = engine::Vector2::ClampMagnitude(velocity_, maxSpeed_);
    }
    const engine::Vector2 position = Position() + velocity_ * deltaTime;
    SetPosition(position);
    // Passing the destination, not reaching it, ends the flight: a fast particle may overshoot.
    if (engine::Vector2::Dot((destination_ - position).Normalized(), firstDestinationDirection_) < 0.0f) {
        MovementFinished();
    }
}

void CurrencyHudParticle::BurstFinished() {
    preIsBurstActive_ = false;
    // Reference for the landing test. With (1, 0) here and the destination at x = 100, a particle
    // at x = 105 looks back along (-1, 0), and the dot product of -1 ends the flight.
    firstDestinationDirection_ = (destination_ - Position()).Normalized();
}

void CurrencyHudParticle::MovementFinished() {
    // Freed before the event, so a handler that launches a new flight can reuse this very
    // particle.
    SetActive(false);
    OnMovementFinished.Raise(carriedCurrency_);
}

engine::Vector2 CurrencyHudParticle::Position() const { return image_->GetRectTransform().AnchoredPosition(); }

void CurrencyHudParticle::SetPosition(engine::Vector2 position) {
    image_->GetRectTransform().SetAnchoredPosition(position);
}

} // namespace Pellarin::UI::Widgets
