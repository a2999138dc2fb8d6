/*
 * Turns the character's trigger contacts into points, feedback and calls to other components.
 * OnTriggerEnter picks one branch by tag; items go through CollectCharityPoint, which splits them
 * into combo and non-combo scoring, and both ways end in the point counter and the goodness meter.
 * Bonus gates and pit-stop entrances show an advertisement first, so the rest of their work runs
 * later in callbacks, which hold a Ref to this component and go on only if it still resolves. The
 * state carried between those steps is bonus_ and pitstopAdvTrigger_, while multiplier_ is
 * refreshed from the active level for each scored item.
 */
#include "game/player/PlayerCollect.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Registration.h"
#include "engine/physics/Collider.h"
#include "engine/services/Haptics.h"
#include "engine/services/OrvanePlume.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/flow/AbTestController.h"
#include "game/flow/GameplayController.h"
#include "game/flow/PitstopTrigger.h"
#include "game/items/CollectibleObject.h"
#include "game/items/ContinuousCollectibleObject.h"
#include "game/items/ObstacleObject.h"
#include "game/level/BonusController.h"
#include "game/level/BonusLevelController.h"
#include "game/level/GameSettings.h"
#include "game/level/JunctionController.h"
#include "game/level/LevelController.h"
#include "game/level/LevelManager.h"
#include "game/level/ParticlePool.h"
#include "game/level/StairController.h"
#include "game/player/CharityPointController.h"
#include "game/player/GoodnessController.h"
#include "game/player/PlayerBonusController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerFeverController.h"
#include "game/player/PlayerOutfitController.h"
#include "game/player/PlayerStairClimber.h"

#include <cmath>
#include <limits>

ENGINE_TYPE(PlayerCollect, "PlayerCollect", engine::Component, FIELD(goodnessController),
            FIELD(charityPointController), FIELD(playerStairClimber), FIELD(playerController),
            FIELD(playerBonusController), FIELD(playerFeverController));

namespace {

constexpr float kBonusDelay = 0.1f;
constexpr const char* kBonusPlacement = "Bonus";
constexpr const char* kPitstopRVPlacement = "PitstopRV";
constexpr const char* kPitstopFSPlacement = "PitstopFS";

// The float product truncated toward zero, held inside the 32-bit range.
int32_t Truncate(float value) {
    // NaN and infinity become 0. The two bounds below come before the cast because converting a
    // float outside the integer's range is undefined in C++. Inside the range 2.7 gives 2 and -2.7
    // gives -2.
    if (!std::isfinite(value)) return 0;
    if (value >= static_cast<float>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<float>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// Zero counts as the negative side, the same split CollectComboItems uses to choose its particle
// pool.
int32_t SignOf(int32_t charityPoint) { return charityPoint <= 0 ? -1 : 1; }

} // namespace

int PlayerCollect::BatHit() {
    // The hash is computed at the first call and reused afterwards.
    static const int id = engine::Animator::StringToHash("BatHit");
    return id;
}

void PlayerCollect::OnFirstFrame() {
    FindCollaborators();
    multiplier_ = ReadMultiplier();
    ContinuousCollectibleObject::OnObjectCollected.Add(this, &PlayerCollect::CollectCountinous);
    subscribed_ = true;
}

void PlayerCollect::OnDestroy() {
    // subscribed_ is set in OnFirstFrame, so a component destroyed before its first frame has
    // nothing to remove.
    if (subscribed_) ContinuousCollectibleObject::OnObjectCollected.Remove(this, &PlayerCollect::CollectCountinous);
}

void PlayerCollect::FindCollaborators() {
    // References already set are kept, so the repeated calls before scoring search only for what
    // is still unset. The first two are looked up from this object upward, the outfit on this
    // object alone.
    if (goodnessController == nullptr) goodnessController = Owner().GetComponentInParent<GoodnessController>();
    if (charityPointController == nullptr)
        charityPointController = Owner().GetComponentInParent<CharityPointController>();
    if (outfitController_ == nullptr) outfitController_ = Owner().GetComponent<PlayerOutfitController>();
}

// When no level is active the previous value stays, which is 1 until a level has been read.
float PlayerCollect::ReadMultiplier() {
    const GameplayController* gameplay = GameplayController::Active();
    const LevelController* levels = gameplay != nullptr ? gameplay->levelController.Get() : nullptr;
    const LevelManager* level = levels != nullptr ? levels->activeLevel.Get() : nullptr;
    if (level != nullptr) multiplier_ = level->levelCollectableMultiplier;
    return multiplier_;
}

bool PlayerCollect::IsGoalAngel() const {
    const GoodnessController* meter = goodnessController.Get();
    // Without a meter the goal counts as not angel, so an item with negative sign is then scored
    // as the right choice.
    return meter != nullptr && meter->isGoalAngel;
}

void PlayerCollect::OnTriggerEnter(engine::Collider& other) {
    FindCollaborators();
    engine::Object& object = other.Owner();
    // The tags are tested in this order and the first match ends the search, so an object is
    // handled in one role per contact.
    if (object.CompareTag(Collectable)) {
        CollectibleObject* item = object.GetComponent<CollectibleObject>();
        if (item == nullptr) {
            engine::Log::Warning("'{0}' is tagged {1} but has no CollectibleObject", object.Path(), Collectable);
            return;
        }
        // A live feature's pickup hands itself to its feature.
        if (item->isClawMachineTicket || item->isMatch3Move || item->isChestroomKey || item->isStickersPack) return;
        CollectCharityPoint(object.Position(), item);
    } else if (object.CompareTag(Obstacle)) {
        // ObstaclePoint returns on null, so a tagged object without an ObstacleObject is passed
        // over silently.
        ObstaclePoint(object.GetComponent<ObstacleObject>());
    } else if (object.CompareTag(Stair)) {
        StairController* stair = object.GetComponent<StairController>();
        if (stair != nullptr && playerStairClimber != nullptr) playerStairClimber->StartStairClimb(stair);
    } else if (object.CompareTag(Junction)) {
        JunctionController* junction = object.GetComponent<JunctionController>();
        if (junction != nullptr && playerController != nullptr) playerController->GetJunction(junction);
    } else if (object.CompareTag(Bonus)) {
        BonusGate(object);
    } else if (object.CompareTag(Wheel)) {
        if (playerController != nullptr) playerController->FortuneAreaEnter();
    } else if (object.CompareTag(BonusEnd)) {
        // This contact may come after the flight has already asked for its end; FinishBonus
        // ignores the second request.
        if (playerBonusController != nullptr) playerBonusController->FinishBonus();
    } else if (object.CompareTag(FeverArea)) {
        if (playerFeverController != nullptr) playerFeverController->CheckFever(true);
    } else if (object.CompareTag(PitstopEntrance)) {
        PitstopTriggered(other);
    }
}

void PlayerCollect::OnTriggerExit(engine::Collider& other) {
    const engine::Object& object = other.Owner();
    // Only the areas the character stays inside need an exit: the wheel releases the stop and the
    // fever area reports false. Other tags are finished with their entry.
    if (object.CompareTag(Wheel)) {
        if (playerController != nullptr) playerController->FortuneAreaExit();
    } else if (object.CompareTag(FeverArea)) {
        if (playerFeverController != nullptr) playerFeverController->CheckFever(false);
    }
}

// --- scoring ---------------------------------------------------------------------------------

void PlayerCollect::CollectCharityPoint(engine::Vector3 position, CollectibleObject* collectable) {
    if (collectable == nullptr) return;
    FindCollaborators();
    // The level may have changed since the first frame, so its multiplier is read again before it
    // is used below.
    ReadMultiplier();
    int32_t points = 0;
    // Such an item is worth whatever the meter reports as missing, without the multiplier. The
    // amount reaches only the non-combo path; combo items take theirs from the settings.
    if (collectable->enoughCharityForWings) {
        const GoodnessController* meter = goodnessController.Get();
        points = meter != nullptr ? meter->MissingPointForWings() : 0;
    } else {
        // With multiplier 1.5, an item of 3 gives 4.5 and scores 4; an item of -3 scores -4.
        points = Truncate(multiplier_ * static_cast<float>(collectable->charityPoint));
    }
    // The sign comes from the item's own value rather than from points, which can be truncated to
    // 0 and would then lose the item's side.
    const int32_t sign = SignOf(collectable->charityPoint);
    if (collectable->canCombo) CollectComboItems(position, collectable, sign);
    else CollectNonComboItems(collectable, points, sign);
}

// Only the item's sign matters here; its size is not used. Sign 1 with an angel goal, or -1 with a
// demon goal, is the right side, and the other two pairings go to CollectNegative.
void PlayerCollect::CollectComboItems(engine::Vector3 position, CollectibleObject* collectable, int32_t sign) {
    const bool goalAngel = IsGoalAngel();
    if (sign == 1 && goalAngel) CollectPositiveAngel(sign);
    else if (sign == -1 && !goalAngel) CollectPositiveDemon(sign);
    else CollectNegative(sign);

    GameplayController* gameplay = GameplayController::Active();
    if (gameplay == nullptr) return;
    // The pool follows the item's side and not whether it suited the goal, so a demon item shows
    // the same particles on every run.
    ParticlePool* pool = collectable->charityPoint <= 0 ? gameplay->collectParticlePoolDemon.Get()
                                                        : gameplay->collectParticlePoolAngel.Get();
    if (pool != nullptr) pool->PlayParticle(position);
}

void PlayerCollect::CollectPositiveAngel(int32_t sign) { Positive(sign); }
void PlayerCollect::CollectPositiveDemon(int32_t sign) { Positive(sign); }

// The amount keeps the item's sign, so a demon run builds up negative points. If p is -2 and the
// counter returns -6, the meter gets -6 and the sound gets 3, the number of steps in the combo
// sum. A p truncated to 0 gives 0 instead of a division by zero.
void PlayerCollect::Positive(int32_t sign) {
    const float comboPoint = static_cast<float>(GameplayController::ActiveSettings().comboPoint);
    const int32_t p = Truncate(multiplier_ * static_cast<float>(sign) * comboPoint);
    int32_t sum = p;
    if (CharityPointController* combo = charityPointController.Get()) sum = combo->CollectCharityPoint(p);
    engine::Haptics::LightImpact();
    CountGoodness(sum);
    AudioManager::Play(AudioType::ItemCollectSuccess, p != 0 ? sum / p : 0);
}

// The sign is still the item's own, so the meter moves away from the goal: with multiplier 2 and
// negativePoint 3, a demon item costs an angel run 6 points, and an angel item adds 6 to a demon
// run.
void PlayerCollect::CollectNegative(int32_t sign) {
    const float negativePoint = static_cast<float>(GameplayController::ActiveSettings().negativePoint);
    const int32_t p = Truncate(multiplier_ * static_cast<float>(sign) * negativePoint);
    ShowPoint(p);
    CountGoodness(p);
    engine::Haptics::WarningNotification();
    AudioManager::Play(AudioType::ItemCollectFailure);
}

void PlayerCollect::CollectNonComboItems(CollectibleObject* collectable, int32_t point, int32_t sign) {
    const Game::GameSettings& settings = GameplayController::ActiveSettings();
    // These types replace the caller's amount with one from the settings; the remaining types keep
    // the value worked out from the item.
    switch (collectable->collectableType) {
    case CollectableType::Gate:
        point = Truncate(multiplier_ * static_cast<float>(sign) * static_cast<float>(settings.gatePoint));
        break;
    case CollectableType::BookBig:
        point = Truncate(multiplier_ * static_cast<float>(sign) * static_cast<float>(settings.bigBook));
        break;
    case CollectableType::LuckGate:
        // The drawn sign replaces the item's own. The switch has to run before the goal test
        // below, so that sound and vibration match the side that was drawn.
        sign = engine::Random::Value() > 0.5f ? 1 : -1;
        point = Truncate(multiplier_ * static_cast<float>(sign) * static_cast<float>(settings.gatePoint));
        break;
    default:
        break;
    }
    const bool goalAngel = IsGoalAngel();
    if ((sign == 1 && goalAngel) || (sign == -1 && !goalAngel)) {
        engine::Haptics::MediumImpact();
        AudioManager::Play(AudioType::GateSuccess);
    } else {
        engine::Haptics::WarningNotification();
        AudioManager::Play(AudioType::GateFailure);
    }
    ShowPoint(point);
    CountGoodness(point);
}

void PlayerCollect::ObstaclePoint(ObstacleObject* obstacle) {
    if (obstacle == nullptr) return;
    FindCollaborators();
    const int32_t sign = SignOf(obstacle->charityPoint);
    const float obstaclePoint = static_cast<float>(GameplayController::ActiveSettings().obstaclePoint);
    // multiplier_ is the value from the last item or the first frame, as it is not read again
    // here. With 1.5, obstaclePoint 5 and sign -1 the product is -7.5, which scores -7.
    const int32_t points = Truncate(multiplier_ * obstaclePoint * static_cast<float>(sign));
    ShowPoint(points);
    CountGoodness(points);
    if (PlayerOutfitController* outfit = outfitController_.Get()) outfit->PlayAnimation(BatHit());
    // This stops the walk for a second, after which the player controller restores the speed it
    // had saved.
    if (PlayerController* player = playerController.Get()) player->DynamicObstacleHit();
    if (obstacle->obstacleType == ObstacleType::Flying) AudioManager::Play(AudioType::FlyingObstacle);
    else if (obstacle->obstacleType == ObstacleType::Gayser) AudioManager::Play(AudioType::Gayser);
}

void PlayerCollect::CollectCountinous(int32_t point) {
    FindCollaborators();
    // The pay-out is taken as it comes, without the multiplier, and the meter gets this amount
    // rather than the counter's returned sum, unlike in Positive.
    if (CharityPointController* combo = charityPointController.Get()) combo->CollectCharityPoint(point);
    CountGoodness(point);
}

void PlayerCollect::CountGoodness(int32_t points) {
    if (GoodnessController* meter = goodnessController.Get()) meter->CountGoodness(points);
}

void PlayerCollect::ShowPoint(int32_t points) {
    // The returned sum is dropped: callers pass the bare amount to the meter themselves.
    if (CharityPointController* combo = charityPointController.Get()) combo->CollectCharityPoint(points, false);
}

// --- bonus gate --------------------------------------------------------------------------------

void PlayerCollect::BonusGate(engine::Object& gate) {
    Game::BonusController* bonus = gate.GetComponent<Game::BonusController>();
    // A gate without a bonus level to fly is skipped like one without a video: the flight would
    // stop the walk with nowhere to go.
    const BonusLevelController* level = bonus != nullptr ? bonus->bonusLevel.Get() : nullptr;
    bool hasSpline = false;
    if (level != nullptr) {
        for (const auto& spline : level->splineComputers) hasSpline = hasSpline || spline != nullptr;
    }
    if (!hasSpline) return;
    if (!engine::OrvanePlume::IsRewardedVideoAvailable()) return;
    // Stored only after all checks have passed, so a gate that cannot play does not replace the
    // one whose video is still running.
    bonus_ = bonus;
    engine::Ref<PlayerCollect> self(this);
    engine::OrvanePlume::ShowRewardedVideo(
        [self](bool watched) {
            if (PlayerCollect* collect = self.Get()) collect->BonusRewarded(watched);
        },
        kBonusPlacement);
}

void PlayerCollect::BonusRewarded(bool isFinished) {
    // An unfinished video leaves the gate untouched, since Touched is called only when the flight
    // starts.
    if (!isFinished) return;
    engine::Tweens::DelayedCall(*this, kBonusDelay, [this] { StartBonusFlight(); }).Unscaled();
}

bool PlayerCollect::WalksTheTrack() const {
    // A missing player counts as not walking. StartBonusFlight relies on this when it uses
    // playerController without a check of its own.
    const PlayerController* player = playerController.Get();
    return player != nullptr && !player->failed && !player->IsCompletelyFinished() &&
           !player->IsFinishRoadStarted();
}

void PlayerCollect::StartBonusFlight() {
    // The video plays while the character walks on; one that ends after a fail, a fall or the
    // start of the finish road must not carry the character off.
    if (!WalksTheTrack()) return;
    // Looked up again because the gate may have gone away while the video played.
    Game::BonusController* bonus = bonus_.Get();
    if (bonus == nullptr) return;
    bonus->Touched();
    // The hand-over must come before PlayBonus: it saves the sideways offset that ReturnBonus
    // restores, and PlayBonus calls ReturnBonus at once if it refuses the flight.
    playerController->BonusStart();
    if (PlayerBonusController* flight = playerBonusController.Get()) flight->PlayBonus(bonus, outfitController_.Get());
}

// --- pit-stop entrance ---------------------------------------------------------------------------

void PlayerCollect::PitstopTriggered(engine::Collider& other) {
    // Both end handlers take the trigger from this field, so it is stored before either
    // advertisement is asked for.
    pitstopAdvTrigger_ = &other.Owner();
    const AbTesting::AbTestController* hub = AbTesting::AbTestController::Instance();
    if (hub == nullptr || !hub->PitstopConfig().pitstopActive) return;
    engine::Ref<PlayerCollect> self(this);
    // The configuration chooses one kind of advertisement. If that kind is not available, nothing
    // is shown and the trigger stays active.
    if (hub->PitstopConfig().isRV) {
        if (!engine::OrvanePlume::IsRewardedVideoAvailable()) return;
        engine::OrvanePlume::ShowRewardedVideo(
            [self](bool rewarded) {
                if (PlayerCollect* collect = self.Get()) collect->PitstopRewardedEnded(rewarded);
            },
            kPitstopRVPlacement);
    } else {
        if (!engine::OrvanePlume::IsInterstitialAvailable()) return;
        engine::OrvanePlume::ShowInterstitial(
            [self](bool /*shown*/) {
                if (PlayerCollect* collect = self.Get()) collect->PitstopFSEnded();
            },
            true, kPitstopFSPlacement);
    }
}

void PlayerCollect::PitstopRewardedEnded(bool /*rewarded*/) {
    // The entrance is switched off whether or not the reward was earned, so one showing uses it
    // up.
    if (engine::Object* trigger = pitstopAdvTrigger_.Get()) trigger->SetActive(false);
}

void PlayerCollect::PitstopFSEnded() {
    if (engine::Object* trigger = pitstopAdvTrigger_.Get()) trigger->SetActive(false);
}

// Hides the reward that belongs to a trigger and leaves the trigger itself active; an object
// without a PitstopTrigger is ignored.
void PlayerCollect::DisablePitstopReward(engine::Object* other) {
    if (other == nullptr) return;
    const auto* trigger = other->GetComponent<Orvane::Optimisation::Pitstop::PitstopTrigger>();
    if (trigger == nullptr) return;
    if (engine::Object* reward = trigger->reward.Get()) reward->SetActive(false);
}
