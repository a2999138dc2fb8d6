/*
 * Runs the wheel from trigger contact to prize. Contact steps fill the bar in OnTriggerStay,
 * BarCompleted asks for the video, and RewardedComplete hands a watched one to Turn. Turn draws a
 * slot, starts the spin and calls GiveReward straight away, so the prize delays run alongside the
 * spin. MapPercents has to run before ChooseSlot, because it fills the eligible_, percents and
 * anyWeight_ that the draw reads. Results leave through static events, and a given prize ends with
 * the animator being enabled.
 */
#include "game/level/WheelOfFortune.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/OrvanePlume.h"
#include "engine/tween/Tweens.h"
#include "game/level/WallTriggerEventSender.h"
#include "game/level/WheelItem.h"
#include "game/store/CharacterItemData.h"
#include "game/store/CollectibleItemData.h"
#include "game/store/PetItemData.h"
#include "game/store/StoreManager.h"
#include "game/store/TestItemData.h"

#include <cmath>

// percents, isPassed and isCompleted are not registered as fields; Init works them out again.
ENGINE_TYPE(WheelOfFortune, "WheelOfFortune", engine::Component, FIELD(sun), FIELD(rotationPivot),
            FIELD(unlockPosition), FIELD(bar), FIELD(barFillSpeed), FIELD(rewardedImage), FIELD(spriteRenderer),
            FIELD(wheelItems));

namespace {

// The slot index times this is the stop angle, so six slots fill a turn; index 6 would stop at
// 360, the same place as slot 0.
constexpr float kSlotDegrees = 60;
// Three whole turns: they lengthen the spin without changing where it ends.
constexpr float kBackTurns = 1080;
constexpr float kSpinSeconds = 3;
// Counted from the start of the spin, so it must match kSpinSeconds for the prize to appear as the
// wheel stops.
constexpr float kStorePrizeDelay = 3;
// Also counted from the start of the spin. The picture appears at 3 s, moves for 0.5 s and shakes
// for 1 s, so it is done at 4.5 s, before it is hidden at 5 s.
constexpr float kLeaveDelay = 5;
constexpr float kPictureMove = 0.5f;
constexpr float kPictureGrow = 0.45f;
constexpr float kPictureScale = 3;
constexpr float kPunchDegrees = 30;
constexpr float kPunchSeconds = 1;

const std::string& BadgeType() { return engine::TypeOf<TestItemData>().FullName(); }
const std::string& CharacterType() { return engine::TypeOf<Store::Scripts::CharacterItemData>().FullName(); }
const std::string& CollectibleType() { return engine::TypeOf<CollectibleItemData>().FullName(); }
const std::string& PetType() { return engine::TypeOf<PetItemData>().FullName(); }

} // namespace

// --- lifecycle -----------------------------------------------------------------------------------

void WheelOfFortune::OnFirstFrame() {
    WallTriggerEventSender::Triggered.Add(this, &WheelOfFortune::Reinit);
    subscribed_ = true;
    Init();
}

void WheelOfFortune::OnDestroy() {
    // A component destroyed before its first frame never subscribed, so it has nothing to remove.
    if (subscribed_) WallTriggerEventSender::Triggered.Remove(this, &WheelOfFortune::Reinit);
}

void WheelOfFortune::Init() {
    MapPercents();
    if (engine::Object* pivot = rotationPivot.Get()) pivot->SetLocalRotation(engine::Quaternion::Identity());
    isPassed = false;
    isCompleted = false;
    // Looked up again on each Init. Users of both handles check for null, so an owner without a
    // collider or animator just skips those steps.
    collider_ = Owner().GetComponent<engine::Collider>();
    animator_ = Owner().GetComponent<engine::Animator>();
}

void WheelOfFortune::Reinit(bool isGood) {
    if (isGood) Init();
}

// --- weights -------------------------------------------------------------------------------------

WheelOfFortune::Prize WheelOfFortune::KindOf(const WheelItem& item) {
    // Exact text comparison with the registered names: a different case or a missing namespace
    // makes the slot Unknown, which is never drawn.
    if (item.itemType == BadgeType()) return Prize::Badge;
    if (item.itemType == CharacterType()) return Prize::Character;
    if (item.itemType == CollectibleType()) return Prize::Collectible;
    if (item.itemType == PetType()) return Prize::Pet;
    return Prize::Unknown;
}

bool WheelOfFortune::IsEligible(const WheelItem& item) {
    switch (KindOf(item)) {
    case Prize::Badge: return true;
    case Prize::Unknown: return false;
    default: break;
    }
    // Without a store only badge slots stay eligible.
    const StoreManager* store = StoreManager::instance;
    return store != nullptr && store->CheckLockedItem(item.itemType);
}

// Two passes: the first finds the eligible slots and the sum of their weights, the second turns
// them into running shares. With weights 10, 30 and 60 and the middle slot ineligible, the sum is
// 70 and percents becomes 0.143, 0.143, 1; a draw of 0.5 then lands on slot 2.
void WheelOfFortune::MapPercents() {
    const size_t count = wheelItems.size();
    // Both lists are reset to the slot count first, so an empty slot, skipped below, stays
    // ineligible and indexes still match wheelItems.
    eligible_.assign(count, false);
    percents.assign(count, 0.0f);
    double sum = 0;
    for (size_t i = 0; i < count; ++i) {
        const WheelItem* item = wheelItems[i].Get();
        if (item == nullptr) {
            engine::Log::Error("{0}: wheel slot {1} is empty", Describe(), i);
            continue;
        }
        if (KindOf(*item) == Prize::Unknown)
            engine::Log::Error("{0}: wheel slot {1} has the unknown prize kind '{2}'", Describe(), i, item->itemType);
        if (!std::isfinite(item->percent) || item->percent < 0) {
            engine::Log::Error("{0}: wheel slot {1} has the weight {2}; it counts as 0", Describe(), i, item->percent);
        }
        eligible_[i] = IsEligible(*item);
        // The second pass must use this same test, or the shares would no longer add up to 1.
        if (eligible_[i] && std::isfinite(item->percent) && item->percent > 0) sum += item->percent;
    }
    anyWeight_ = sum > 0;
    double total = 0;
    for (size_t i = 0; i < count; ++i) {
        const WheelItem* item = wheelItems[i].Get();
        // eligible_ is false for an empty slot, so testing it first keeps a null item from being
        // read.
        if (anyWeight_ && eligible_[i] && std::isfinite(item->percent) && item->percent > 0) total += item->percent / sum;
        percents[i] = static_cast<float>(total);
    }
}

int32_t WheelOfFortune::ChooseSlot(float r) const {
    int32_t last = -1;
    for (size_t i = 0; i < eligible_.size() && i < percents.size(); ++i) {
        if (!eligible_[i]) continue;
        // With no weight at all nothing is "at least r": the last eligible slot takes it.
        if (anyWeight_ && percents[i] >= r) return static_cast<int32_t>(i);
        last = static_cast<int32_t>(i);
    }
    // Rounding can leave the final total just under 1, so a draw close to 1 may match no slot and
    // falls to the last eligible one.
    return last;
}

// --- the bar -------------------------------------------------------------------------------------

void WheelOfFortune::OnTriggerStay(engine::Collider& other) {
    // Once the bar is full, further contact steps are ignored, so the video is offered once per
    // Init.
    if (isCompleted || !other.Owner().CompareTag(Player)) return;
    engine::Object* fill = bar.Get();
    if (fill == nullptr) {
        engine::Log::Error("{0} has no bar: the video is offered at once", Describe());
        BarCompleted();
        return;
    }
    engine::Vector3 scale = fill->LocalScale();
    // The bar's own scale holds the progress between steps: from 0, a speed of 0.25 fills it on
    // the fourth step.
    scale.x += barFillSpeed;
    fill->SetLocalScale(scale);
    if (scale.x >= 1) BarCompleted();
}

void WheelOfFortune::OnTriggerExit(engine::Collider& other) {
    if (!other.Owner().CompareTag(Player)) return;
    // Left before the bar was full: no prize.
    isPassed = true;
    if (engine::Collider* own = collider_.Get()) own->SetEnabled(false);
    EnableAnimator();
}

void WheelOfFortune::BarCompleted() {
    // Set before the video is requested, so no later contact step can get here again while it
    // plays.
    isCompleted = true;
    if (engine::Collider* own = collider_.Get()) own->SetEnabled(false);
    if (engine::Object* hint = rewardedImage.Get()) hint->SetActive(false);
    if (!engine::OrvanePlume::IsRewardedVideoAvailable()) {
        EnableAnimator();
        NoReward();
        return;
    }
    // The video may end after this level is gone: the wheel is reached through a handle.
    engine::Ref<WheelOfFortune> self(this);
    engine::OrvanePlume::ShowRewardedVideo([self](bool watched) {
        if (WheelOfFortune* wheel = self.Get()) wheel->RewardedComplete(watched);
    });
}

void WheelOfFortune::RewardedComplete(bool isCompletedVideo) {
    if (!isCompletedVideo) {
        NoReward();
        return;
    }
    WheelRewardedDone.Raise(&Owner());
    Turn();
}

void WheelOfFortune::NoReward() { WheelNoReward.Raise(); }

// --- the spin ------------------------------------------------------------------------------------

void WheelOfFortune::Turn() {
    // The store may have changed since the weights were made (a devil choice keeps them).
    MapPercents();
    // The draw uses the weights mapped just above, so a prize kind the store has run out of cannot
    // come up.
    const int32_t index = ChooseSlot(engine::Random::Value());
    if (index < 0) {
        engine::Log::Error("{0}: no wheel slot can give a prize", Describe());
        EnableAnimator();
        NoReward();
        return;
    }
    // An eligible slot is never empty and the list has not changed since the mapping, so the index
    // can be used directly.
    WheelItem& slot = *wheelItems[static_cast<size_t>(index)];
    engine::Ref<WheelItem> slotRef(&slot);
    if (engine::Object* pivot = rotationPivot.Get()) {
        // Slot 2 gives 120 - 1080 = -960 degrees, which comes to rest at 120 after turning
        // backwards.
        const float angle = static_cast<float>(index) * kSlotDegrees - kBackTurns;
        engine::Tweens::LocalRotate(*pivot, {0, 0, angle}, kSpinSeconds, engine::RotateMode::FullTurns)
            .Ease(engine::EaseKind::OutQuart)
            .Unscaled()
            .Owner(*this)
            .OnComplete([this, slotRef] {
                // The slot is held by handle during the spin; if it is gone by the end, the sun
                // and the unlock events are skipped.
                if (WheelItem* item = slotRef.Get()) UnlockItem(*item);
            });
    } else {
        engine::Log::Error("{0} has no rotation pivot: the wheel stops at once", Describe());
        UnlockItem(slot);
    }
    // Called while the wheel is still turning; GiveReward does its own waiting.
    GiveReward(slot);
}

void WheelOfFortune::GiveReward(WheelItem& reward) {
    const Prize kind = KindOf(reward);
    switch (kind) {
    case Prize::Badge:
        // Raised as the spin starts, not when the wheel stops; only the animator waits.
        BadgeReward.Raise(reward.badgeAmount);
        engine::Tweens::DelayedCall(*this, kLeaveDelay, [this] { EnableAnimator(); }).Unscaled();
        return;
    // Turn never gets here, since unknown kinds are not eligible; this covers a direct call.
    case Prize::Unknown:
        engine::Log::Error("{0}: the prize kind '{1}' is unknown; nothing is given", Describe(), reward.itemType);
        EnableAnimator();
        NoReward();
        return;
    default: break;
    }
    // A copy of the name, so the delayed call does not need the slot to exist 3 s later.
    const std::string typeName = reward.itemType;
    // The prize is given first because that step puts the won item's sprite into the picture that
    // ShowPicture then animates.
    engine::Tweens::DelayedCall(*this, kStorePrizeDelay, [this, kind, typeName] {
        GiveStorePrize(kind, typeName);
        ShowPicture();
    }).Unscaled();
    engine::Tweens::DelayedCall(*this, kLeaveDelay, [this] {
        if (engine::SpriteRenderer* picture = spriteRenderer.Get()) picture->Owner().SetActive(false);
        EnableAnimator();
    }).Unscaled();
}

void WheelOfFortune::GiveStorePrize(Prize kind, std::string_view typeName) {
    StoreManager* store = StoreManager::instance;
    if (store == nullptr) {
        engine::Log::Error("{0}: there is no store to give the prize '{1}'", Describe(), typeName);
        NoReward();
        return;
    }
    // Has to come before the events and the picture: listeners and GetSelectedItem rely on the new
    // selection.
    store->GiveRandomForWheel(typeName);
    switch (kind) {
    case Prize::Character: WheelCharacter.Raise(); break;
    case Prize::Collectible: WheelCollectible.Raise(); break;
    case Prize::Pet: WheelPet.Raise(); break;
    default: break;
    }
    // The store has selected the won item by now.
    if (engine::SpriteRenderer* picture = spriteRenderer.Get()) {
        // If nothing is selected, the picture keeps the sprite it had.
        if (const CustomizableItemData* won = store->GetSelectedItem(typeName)) picture->sprite = won->storeVisual;
        else engine::Log::Warning("{0}: the store selected no '{1}' to show", Describe(), typeName);
    }
}

void WheelOfFortune::ShowPicture() {
    engine::SpriteRenderer* picture = spriteRenderer.Get();
    if (picture == nullptr) {
        engine::Log::Error("{0} has no picture for the won item", Describe());
        return;
    }
    engine::Object& object = picture->Owner();
    const engine::Object* target = unlockPosition.Get();
    // Without a target the picture moves to where it already is, so the move still completes and
    // starts the shake.
    const engine::Vector3 to = target != nullptr ? target->Position() : object.Position();
    // Relative to the current scale: an object at 0.5 grows to 1.5. It runs together with the move
    // and ends 0.05 s sooner.
    engine::Tweens::Scale(object, object.LocalScale() * kPictureScale, kPictureGrow).Unscaled().Owner(*this);
    engine::Ref<engine::Object> objectRef(&object);
    // The shake is chained to the end of the move, and the object is looked up again by handle as
    // it may be gone by then.
    engine::Tweens::Move(object, to, kPictureMove).Unscaled().Owner(*this).OnComplete([this, objectRef] {
        if (engine::Object* moved = objectRef.Get())
            engine::Tweens::PunchRotation(*moved, {0, 0, kPunchDegrees}, kPunchSeconds, {10, 1.0f})
                .Unscaled()
                .Owner(*this);
    });
}

// Reached from the end of the spin, or directly from Turn when there is no pivot to rotate.
void WheelOfFortune::UnlockItem(WheelItem& wheel) {
    if (engine::Object* light = sun.Get()) light->SetActive(true);
    wheel.unlockEvents.Raise();
}

void WheelOfFortune::EnableAnimator() {
    if (engine::Animator* animator = animator_.Get()) animator->SetEnabled(true);
}
