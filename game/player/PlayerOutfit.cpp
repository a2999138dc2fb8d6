#include "game/player/PlayerOutfit.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "game/level/WallTriggerEventSender.h"
#include "game/player/OutfitChangeHandler.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerOutfitController.h"

#include <cmath>

ENGINE_TYPE(PlayerOutfit, "PlayerOutfit", engine::Component, FIELD(animator), FIELD(playerType), FIELD(defaultSpeed));

namespace {
int Hash(const char* name) { return engine::Animator::StringToHash(name); }
} // namespace

int PlayerOutfit::TurnId() { static const int id = Hash("Turn"); return id; }
int PlayerOutfit::StoreTurnId() { static const int id = Hash("StoreTurn"); return id; }
int PlayerOutfit::FinishId() { static const int id = Hash("Finish"); return id; }
int PlayerOutfit::CryId() { static const int id = Hash("Cry"); return id; }
int PlayerOutfit::FloatId() { static const int id = Hash("Float"); return id; }
int PlayerOutfit::HoverId() { static const int id = Hash("Hover"); return id; }
int PlayerOutfit::WalkId() { static const int id = Hash("Walk"); return id; }
int PlayerOutfit::SimpleFlyId() { static const int id = Hash("SimpleFly"); return id; }
int PlayerOutfit::IdleId() { static const int id = Hash("Idle"); return id; }
int PlayerOutfit::StartId() { static const int id = Hash("Start"); return id; }
int PlayerOutfit::BalanceId() { static const int id = Hash("Balance"); return id; }
int PlayerOutfit::ArmsUpId() { static const int id = Hash("ArmsUp"); return id; }
int PlayerOutfit::StoreId() { static const int id = Hash("Store"); return id; }
int PlayerOutfit::WalkTypeId() { static const int id = Hash("WalkType"); return id; }
int PlayerOutfit::BalanceAngleId() { static const int id = Hash("BalanceAngle"); return id; }
int PlayerOutfit::MoveSpeedId() { static const int id = Hash("MoveSpeed"); return id; }

void PlayerOutfit::OnCreate() {
    outfitChangeHandler_ = Owner().GetComponent<OutfitChangeHandler>();
    playerController_ = Owner().GetComponentInParent<PlayerController>();
    WallTriggerEventSender::Triggered.Add(this, &PlayerOutfit::TurnPlayer);
    Listen();
}

// Models hidden before their first frame would only listen once shown and a frame later, and
// miss the points of the frame they were switched to.
void PlayerOutfit::OnFirstFrame() { Listen(); }

void PlayerOutfit::Listen() {
    if (playerOutfitController_ != nullptr) return;
    playerOutfitController_ = Owner().GetComponentInParent<PlayerOutfitController>();
    if (PlayerOutfitController* controller = playerOutfitController_.Get()) {
        controller->CharityPointChanged.Add(this, &PlayerOutfit::AddCharityPoint);
        controller->CharityPointSet.Add(this, &PlayerOutfit::SetCharityPoint);
    }
}

void PlayerOutfit::OnEnable() {
    isActive_ = true;
    SetMoveSpeed();
}

// The walk plays at its natural rate at defaultSpeed.
void PlayerOutfit::SetMoveSpeed() {
    const PlayerController* player = playerController_.Get();
    engine::Animator* anim = Anim();
    if (player == nullptr || anim == nullptr) return;
    if (!(defaultSpeed > 0) || !std::isfinite(defaultSpeed)) {
        engine::Log::Error("{0}: defaultSpeed must be above 0, not {1}; \"MoveSpeed\" is left as it is", Describe(),
                           defaultSpeed);
        return;
    }
    anim->SetFloat(MoveSpeedId(), player->forwardSpeed / defaultSpeed);
}
void PlayerOutfit::OnDisable() { isActive_ = false; }

void PlayerOutfit::OnDestroy() {
    WallTriggerEventSender::Triggered.Remove(this, &PlayerOutfit::TurnPlayer);
    if (PlayerOutfitController* controller = playerOutfitController_.Get()) {
        controller->CharityPointChanged.Remove(this, &PlayerOutfit::AddCharityPoint);
        controller->CharityPointSet.Remove(this, &PlayerOutfit::SetCharityPoint);
    }
}

engine::Animator* PlayerOutfit::Anim() const { return animator.Get(); }

void PlayerOutfit::Walk() {
    if (engine::Animator* anim = Anim()) {
        anim->SetBool(StartId(), true);
        anim->SetFloat(WalkTypeId(), static_cast<float>(playerType));
    }
}

void PlayerOutfit::StartWalking() { OpenBool(StartId(), true); }

void PlayerOutfit::Activate(int32_t point, bool isStore) {
    if (engine::Animator* anim = Anim()) {
        anim->SetTrigger(isStore ? StoreTurnId() : TurnId());
        anim->SetFloat(WalkTypeId(), static_cast<float>(playerType));
    }
    charityPoint_ = point;
    SendPercent();
}

void PlayerOutfit::AddCharityPoint(int32_t delta) {
    if (!isActive_) return;
    charityPoint_ += delta;
    SendPercent();
}

void PlayerOutfit::SetCharityPoint(int32_t total) {
    if (!isActive_) return;
    charityPoint_ = total;
    SendPercent();
}

float PlayerOutfit::GetPercent() const {
    if (maxCharityPoint_ == 0) return 0;
    return static_cast<float>(charityPoint_) / static_cast<float>(maxCharityPoint_);
}

void PlayerOutfit::SendPercent() {
    const float percent = GetPercent();
    if (OutfitChangeHandler* handler = outfitChangeHandler_.Get()) handler->UpdatePercent(percent);
    PlayerCharityPercentChanged.Raise(percent);
}

void PlayerOutfit::TurnPlayer(bool /*isGood*/) { PlayAnimation(TurnId()); }
void PlayerOutfit::FinalAnimation(bool /*celebrate*/) { PlayAnimation(FinishId()); }
void PlayerOutfit::FailFinish(bool roadCompleted) { PlayAnimation(roadCompleted ? CryId() : FloatId()); }
void PlayerOutfit::IdleAnimation() { PlayAnimation(IdleId()); }
void PlayerOutfit::HoverAnimation() { PlayAnimation(HoverId()); }
void PlayerOutfit::LittleFly() { PlayAnimation(SimpleFlyId()); }
void PlayerOutfit::Walking() { PlayAnimation(WalkId()); }
void PlayerOutfit::BalanceAnimation(bool onBoard) { OpenBool(BalanceId(), onBoard); }
void PlayerOutfit::SetArmsUpAnimationEnabled(bool isEnabled) { OpenBool(ArmsUpId(), isEnabled); }
void PlayerOutfit::StoreStatus(bool isOpen) { OpenBool(StoreId(), isOpen); }

void PlayerOutfit::BalanceAnimationDegree(float angle) {
    if (engine::Animator* anim = Anim()) anim->SetFloat(BalanceAngleId(), angle);
}

void PlayerOutfit::ApplyRootMotion() {
    if (engine::Animator* anim = Anim()) anim->SetApplyRootMotion(true);
}

void PlayerOutfit::PlayAnimation(int id) {
    if (engine::Animator* anim = Anim()) anim->SetTrigger(id);
}

void PlayerOutfit::OpenBool(int id, bool value) {
    if (engine::Animator* anim = Anim()) anim->SetBool(id, value);
}
