#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace engine {
class Image;
}

namespace Pellarin::UI::Widgets {

// One flying copy of a currency icon. A plain object owned by CurrencyHudWidget's pool: the
// widget steps it every frame and reuses it after it lands. A free particle is hidden by its
// image's alpha, never by disabling or destroying the image's object, so reuse allocates nothing.
class CurrencyHudParticle {
public:
    CurrencyHudParticle(engine::Image& image, float moveAcceleration, float maxSpeed);

    bool IsActive() const { return isActive_; }
    engine::Image& Image() const { return *image_; }
    int CarriedCurrency() const { return carriedCurrency_; }
    // Still in the burst that follows a launch (game time).
    bool IsBurstActive() const;
    engine::Vector2 Velocity() const { return velocity_; }
    engine::Vector2 Destination() const { return destination_; }
    engine::Vector2 FirstDestinationDirection() const { return firstDestinationDirection_; }

    // Opaque white in flight, transparent white when free.
    void SetActive(bool active);
    // Size relative to the image's size when the particle was made.
    void SetLocalScale(float localScale);
    // Launches from startPosition toward destination (the container's local space) with a burst
    // in a random direction of up to burstStartSpeed units per second.
    void StartAnimation(int carriedCurrency, engine::Vector2 startPosition, engine::Vector2 destination,
                        float burstStartSpeed, float burstBrake, float burstDuration);
    // One frame of flight; free particles do nothing.
    void Step(float deltaTime);

    // Raised on landing with the carried share.
    engine::Event<int> OnMovementFinished;

private:
    void BurstFinished();
    void MovementFinished();
    engine::Vector2 Position() const;
    void SetPosition(engine::Vector2 position);

    engine::Ref<engine::Image> image_;
    bool isActive_ = false;
    int carriedCurrency_ = 0;
    bool preIsBurstActive_ = false;
    float activateTime_ = 0.0f;
    float burstBrake_ = 0.0f;
    float burstDuration_ = 0.0f;
    float moveAcceleration_;
    float maxSpeed_;
    engine::Vector2 velocity_;
    engine::Vector2 destination_;
    // Taken when the burst ends and kept across launches: a reused particle tests its landing
    // against its previous flight's direction until its new burst ends.
    engine::Vector2 firstDestinationDirection_;
    engine::Vector2 sizeAtCreation_;
};

} // namespace Pellarin::UI::Widgets
