#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <string_view>

namespace engine {
class Collider;
}
namespace Game {
class BonusController;
class GameSettings;
class PlayerStairClimber;
}
class CharityPointController;
class CollectibleObject;
class GoodnessController;
class ObstacleObject;
class PlayerBonusController;
class PlayerController;
class PlayerFeverController;
class PlayerOutfitController;

// The character's contact dispatcher: scores items and obstacles into the combo counter and the
// goodness meter, with the side feedback, and hands stairs, junctions, gates and areas to the
// component in charge. It never removes items: they do that themselves.
class PlayerCollect : public engine::Component {
public:
    static constexpr std::string_view Collectable = "Collectable";
    static constexpr std::string_view Obstacle = "Obstacle";
    static constexpr std::string_view Stair = "Stair";
    static constexpr std::string_view Junction = "Junction";
    static constexpr std::string_view Bonus = "Bonus";
    static constexpr std::string_view Wheel = "Wheel";
    static constexpr std::string_view BonusEnd = "BonusEnd";
    static constexpr std::string_view FeverArea = "FeverArea";
    static constexpr std::string_view PitstopEntrance = "PitstopEntrance";
    // Animator id of "BatHit".
    static int BatHit();

    // Found at the first frame on this object or above it.
    engine::Ref<GoodnessController> goodnessController;
    engine::Ref<CharityPointController> charityPointController;
    // Written by the character generator.
    engine::Ref<Game::PlayerStairClimber> playerStairClimber;
    engine::Ref<PlayerController> playerController;
    engine::Ref<PlayerBonusController> playerBonusController;
    engine::Ref<PlayerFeverController> playerFeverController;

    void OnFirstFrame() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Scores one item (also the magnet's way in).
    void CollectCharityPoint(engine::Vector3 position, CollectibleObject* collectable);
    // A continuous road's pay-out.
    void CollectCountinous(int32_t point);
    void ObstaclePoint(ObstacleObject* obstacle);
    void CollectComboItems(engine::Vector3 position, CollectibleObject* collectable, int32_t sign);
    void CollectNonComboItems(CollectibleObject* collectable, int32_t point, int32_t sign);
    // The combo item is on the goal side (angel item, angel goal; devil item, devil goal).
    void CollectPositiveAngel(int32_t sign);
    void CollectPositiveDemon(int32_t sign);
    // The combo item is against the goal.
    void CollectNegative(int32_t sign);

    // The bonus gate's video ended.
    void BonusRewarded(bool isFinished);
    void PitstopTriggered(engine::Collider& other);
    void PitstopRewardedEnded(bool rewarded);
    void PitstopFSEnded();
    void DisablePitstopReward(engine::Object* other);

    float Multiplier() const { return multiplier_; }

private:
    void FindCollaborators();
    float ReadMultiplier();
    void BonusGate(engine::Object& gate);
    // Whether the character still walks the track (a flight may start).
    bool WalksTheTrack() const;
    void StartBonusFlight();
    void CountGoodness(int32_t points);
    void ShowPoint(int32_t points);
    void Positive(int32_t sign);
    bool IsGoalAngel() const;

    float multiplier_ = 1;
    engine::Ref<PlayerOutfitController> outfitController_;
    engine::Ref<Game::BonusController> bonus_;
    engine::Ref<engine::Object> pitstopAdvTrigger_;
    bool subscribed_ = false;
};
