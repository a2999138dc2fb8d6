#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {
class Animator;
class Collider;
class SpriteRenderer;
} // namespace engine
class WheelItem;

// The wheel of fortune of a wheel stage (its object tagged "Wheel"). A bar fills while the
// character stands in the wheel's trigger; a full bar offers a rewarded video, and a watched one
// spins the wheel to a slot drawn by weight among the prizes the store can still give.
class WheelOfFortune : public engine::Component {
public:
    static constexpr std::string_view Player = "Player";

    // Set in the scene.
    engine::Ref<engine::Object> sun;
    engine::Ref<engine::Object> rotationPivot;
    engine::Ref<engine::Object> unlockPosition;
    // Its local x scale is the fill, 0 .. 1.
    engine::Ref<engine::Object> bar;
    // Fill added per physics step in contact.
    float barFillSpeed = 0;
    engine::Ref<engine::Object> rewardedImage;
    // The picture of a won store item.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    // Slot 0 first.
    std::vector<engine::Ref<WheelItem>> wheelItems;

    // Cumulative normalised weights, one per slot; an ineligible slot repeats the previous total.
    std::vector<float> percents;
    bool isPassed = false;
    bool isCompleted = false;

    // The wheel's rewarded video was watched to the end, just before the wheel turns (the
    // wheel's object); an unwatched video raises nothing.
    static inline engine::Event<engine::Object*> WheelRewardedDone;
    // The wheel landed on a badge reward of that amount.
    static inline engine::Event<int32_t> BadgeReward;
    // It landed on a store character or a pickup set, raised after the store unlocked and
    // selected one.
    static inline engine::Event<> WheelCharacter;
    static inline engine::Event<> WheelCollectible;
    // It landed on a pet, raised after the store unlocked and selected one.
    static inline engine::Event<> WheelPet;
    // The wheel ends without a prize (no video, or the video was not watched to the end): the
    // character may walk on at once, since the wheel's trigger is already off.
    static inline engine::Event<> WheelNoReward;

    void OnFirstFrame() override;
    void OnDestroy() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Weights again, the wheel turned back, ready to fill (the bar and the collider are left).
    void Init();
    // The side choice: the angel side re-initialises the wheel, the devil side leaves it.
    void Reinit(bool isGood);
    void MapPercents();
    // The bar is full: offers the rewarded video, or ends without a prize when none is available.
    void BarCompleted();
    void RewardedComplete(bool isCompleted);
    // Draws the slot among the eligible ones, spins to it and gives its prize.
    void Turn();
    // The slot a draw r in [0, 1] lands on: the first eligible slot whose cumulative weight is
    // at least r, else the last eligible one; -1 when no slot is eligible. Uses the weights of
    // the last MapPercents().
    int32_t ChooseSlot(float r) const;
    void GiveReward(WheelItem& reward);
    // End of the spin: the sun shows and the slot's unlock events run.
    void UnlockItem(WheelItem& wheel);

    // Whether the store can still give the kind (badges always can).
    static bool IsEligible(const WheelItem& item);

private:
    enum class Prize { Badge, Character, Collectible, Pet, Unknown };
    static Prize KindOf(const WheelItem& item);
    void GiveStorePrize(Prize kind, std::string_view typeName);
    void ShowPicture();
    void EnableAnimator();
    void NoReward();

    std::vector<bool> eligible_;
    bool anyWeight_ = false;
    bool subscribed_ = false;
    engine::Ref<engine::Collider> collider_;
    engine::Ref<engine::Animator> animator_;
};
