#pragma once

#include "engine/content/Asset.h"
#include "engine/content/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {
class Spline;
}
class GoodnessController;
class PlayerController;
class PlayerOutfitController;

// The fever ride's area check, badge patterns and mounts, on the player's root. The player
// controller owns the ride itself (heights, speed, its end); this starts it from a fever area,
// lays badge patterns on the stages ahead and shows the mount of the goal side.
class PlayerFeverController : public engine::Component {
public:
    // Badge arrangements by index (PatternIndex); 0 to 12 and 14 to 16 are used.
    std::vector<engine::Asset<engine::Template>> badgePatterns;
    engine::Ref<PlayerOutfitController> playerOutfitController;
    engine::Ref<engine::Object> angelUnicorn;
    engine::Ref<engine::Object> demonUnicorn;
    engine::Ref<engine::Object> goodMergeParticle;
    engine::Ref<engine::Object> badMergeParticle;
    engine::Ref<engine::Object> angelTrail;
    engine::Ref<engine::Object> demonTrail;

    // The height of the ride, where the patterns are laid in their stage's space.
    static constexpr float FeverHeight = 21.0f;
    // The patterns reach this many seconds of walking ahead.
    static constexpr float PatternReachSeconds = 6.0f;
    static constexpr float StartDelay = 1.0f;
    static constexpr float MountDelay = 2.0f;
    static const int Walk;
    static const int Fly;
    static const int Ride;

    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;

    // The character is inside a fever area (the contact dispatcher sets and clears it).
    void CheckFever(bool check) { check_ = check; }
    bool IsInFeverArea() const { return check_; }
    // Places the badge patterns on the stages ahead of the player.
    void SetFever();
    // The placement on the splines after `splineNo`, with `remainingRoad` left on that one.
    void PlacePatterns(const std::vector<engine::Ref<engine::Spline>>& splines, int32_t splineNo, float remainingRoad);
    // The pattern for a stage of `length` whole units (2 or more); short and ordinary lengths
    // draw from the engine's shared random.
    static int32_t PatternIndex(int32_t length);

    // Listeners of the player's fever start and end.
    void OpenHorse(bool isAngel);
    void CloseHorse(bool isAngel);

    float Speed() const { return speed_; }

private:
    bool GoalIsAngel() const;

    engine::Ref<GoodnessController> goodnessController_;
    engine::Ref<PlayerController> playerController_;
    std::vector<engine::Ref<engine::Spline>> splineList_;
    int32_t splineNo_ = 0;
    float speed_ = 7.25f;
    bool check_ = false;
};
