/*
 * Dresses a character in stages on either side of neutral, driven by one signed counter,
 * goodness_. InitialOutfit moves the counter one unit at a time and passes the stage it arrives at
 * to StepUp or StepDown, which change materials, objects, animators or pets. GetBetter and
 * GetWorse move the same counter in one go and fire a reaction on the walk animator, without
 * running those steps. The pet functions share next_, the index of the next pet to step out.
 */
#include "game/player/ExtraOutfitController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"

#include <algorithm>

ENGINE_ENUM(ExtraOutfitController::AngelObjectIndex, "ExtraOutfitController.AngelObjectIndex", Flower, Feet, WingFoot,
            WingFoot2);
ENGINE_ENUM(ExtraOutfitController::DemonObjectIndex, "ExtraOutfitController.DemonObjectIndex", Tail, GoatFeet);
ENGINE_ENUM(ExtraOutfitController::AngelAnimatorIndex, "ExtraOutfitController.AngelAnimatorIndex", Wing, Moire);
ENGINE_ENUM(ExtraOutfitController::DemonAnimatorIndex, "ExtraOutfitController.DemonAnimatorIndex", Wing, Horn);
ENGINE_TYPE(ExtraOutfitController, "ExtraOutfitController", engine::Component, FIELD(angelObjects),
            FIELD(demonObjects), FIELD(angelAnimators), FIELD(demonAnimators), FIELD(angelPets), FIELD(demonPets),
            FIELD(leftBehind), FIELD(rightBehind), FIELD(goodParticle), FIELD(badParticle), FIELD(angelMaterial),
            FIELD(angelMaterial2), FIELD(demonMaterial), FIELD(demonMaterial2), FIELD(neutralMaterial), FIELD(smr),
            FIELD(footSmr));

namespace {

int Hash(const char* name) { return engine::Animator::StringToHash(name); }

// Hashed during static initialisation, so StringToHash has to work before the engine is running.
const int kMax = Hash("Max");
const int kMin = Hash("Min");
const int kZero = Hash("Zero");
const int kFinish = Hash("Finish");
const int kTurn = Hash("Turn");
const int kHit = Hash("Hit");
const int kHappy = Hash("Happy");
const int kStart = Hash("Start");
const int kHoverEnd = Hash("HoverEnd");
const int kHover = Hash("Hover");
const int kCry = Hash("Cry");
const int kFloating = Hash("Float");
const int kWalkType = Hash("WalkType");

// The enum values serve directly as positions in the content lists, so reordering an enum changes
// which list entry a stage touches.
constexpr int32_t kFlower = static_cast<int32_t>(ExtraOutfitController::AngelObjectIndex::Flower);
constexpr int32_t kFeet = static_cast<int32_t>(ExtraOutfitController::AngelObjectIndex::Feet);
constexpr int32_t kWingFoot = static_cast<int32_t>(ExtraOutfitController::AngelObjectIndex::WingFoot);
constexpr int32_t kWingFoot2 = static_cast<int32_t>(ExtraOutfitController::AngelObjectIndex::WingFoot2);
constexpr int32_t kTail = static_cast<int32_t>(ExtraOutfitController::DemonObjectIndex::Tail);
constexpr int32_t kGoatFeet = static_cast<int32_t>(ExtraOutfitController::DemonObjectIndex::GoatFeet);
constexpr int32_t kAngelWing = static_cast<int32_t>(ExtraOutfitController::AngelAnimatorIndex::Wing);
constexpr int32_t kMoire = static_cast<int32_t>(ExtraOutfitController::AngelAnimatorIndex::Moire);
constexpr int32_t kDemonWing = static_cast<int32_t>(ExtraOutfitController::DemonAnimatorIndex::Wing);
constexpr int32_t kHorn = static_cast<int32_t>(ExtraOutfitController::DemonAnimatorIndex::Horn);

constexpr float kPetSide = 0.35f;
constexpr float kPetBack = -0.4f;

} // namespace

void ExtraOutfitController::OnCreate() {
    // No pet is out yet. The walk animator has no field of its own: it must sit on the same object
    // as this component, or the walk triggers do nothing.
    next_ = 0;
    walkAnimator_ = Owner().GetComponent<engine::Animator>();
}

// Limits only the stage used for the outfit; goodness_ keeps the excess, and that excess has to be
// worked off before the stage moves back.
int32_t ExtraOutfitController::Stage() const { return std::clamp(goodness_, -MaxStage, MaxStage); }

// The argument is a number of steps from the current counter, not a target. At most one of the
// loops runs, and 0 changes nothing. From 0, an argument of 3 calls StepUp with 1, 2 and 3, so the
// parts of the lower stages are put on as well.
void ExtraOutfitController::InitialOutfit(int32_t goodness) {
    // Counted in 64 bits: the counter is never clamped, a step past its range is not taken.
    for (int64_t i = 0; i < goodness; ++i) {
        if (goodness_ == INT32_MAX) break;
        ++goodness_;
        StepUp(Stage());
    }
    for (int64_t i = 0; i > goodness; --i) {
        if (goodness_ == INT32_MIN) break;
        --goodness_;
        StepDown(Stage());
    }
}

// The stage is the one just reached from below. A negative case takes off what StepDown put on one
// stage lower: -5 removes the tail that -6 added. A positive case adds its own part. Each case
// touches just the difference between neighbouring stages, so the full look builds up from steps
// taken in order.
void ExtraOutfitController::StepUp(int32_t stage) {
    switch (stage) {
    case -8: PetsHome(demonPets); break;
    case -7: Trigger(demonAnimators, kDemonWing, kMin, "demon"); break;
    case -6: Trigger(demonAnimators, kDemonWing, kZero, "demon"); break;
    case -5: SetObject(demonObjects, kTail, false, "demon"); break;
    case -4:
        SetObject(demonObjects, kGoatFeet, false, "demon");
        // Goat feet and angel feet are swapped together, so one pair is shown; StepDown does the
        // reverse at -5.
        SetObject(angelObjects, kFeet, true, "angel");
        break;
    case -3: Trigger(demonAnimators, kHorn, kMin, "demon"); break;
    case -2: Trigger(demonAnimators, kHorn, kZero, "demon"); break;
    // Undoes demonMaterial2 from stage -2. The walk type needs no change, as StepDown already set
    // it to -1 on reaching this stage.
    case -1: SetBodyMaterial(demonMaterial); break;
    case 0:
        SetBodyMaterial(neutralMaterial);
        SetWalkTypeLater(0);
        break;
    case 1:
        SetBodyMaterial(angelMaterial);
        SetWalkTypeLater(1);
        break;
    case 2: SetBodyMaterial(angelMaterial2); break;
    case 3: Trigger(angelAnimators, kMoire, kMin, "angel"); break;
    case 4: Trigger(angelAnimators, kMoire, kMax, "angel"); break;
    case 5:
        SetObject(angelObjects, kWingFoot, true, "angel");
        SetObject(angelObjects, kWingFoot2, true, "angel");
        break;
    case 6: SetObject(angelObjects, kFlower, true, "angel"); break;
    case 7: Trigger(angelAnimators, kAngelWing, kMin, "angel"); break;
    case 8: Trigger(angelAnimators, kAngelWing, kMax, "angel"); break;
    // While the clamp holds the stage at 9, further steps up land here again, and each sends out
    // the next pet until the list is used up.
    case 9: PetOut(angelPets); break;
    default: break; // -9: nothing to take off yet
    }
}

// The mirror of StepUp, with the stage just reached from above: positive cases take off what
// StepUp added one stage higher, and negative cases add a part. At 5 the flower from 6 goes, while
// the wing feet from 5 stay until 4.
void ExtraOutfitController::StepDown(int32_t stage) {
    switch (stage) {
    // Brings the pets home together. With the stage clamped at 9, a counter falling from 12 passes
    // 11, 10 and 9 without a change and recalls them at 8.
    case 8: PetsHome(angelPets); break;
    case 7: Trigger(angelAnimators, kAngelWing, kMin, "angel"); break;
    case 6: Trigger(angelAnimators, kAngelWing, kZero, "angel"); break;
    case 5: SetObject(angelObjects, kFlower, false, "angel"); break;
    case 4:
        SetObject(angelObjects, kWingFoot, false, "angel");
        SetObject(angelObjects, kWingFoot2, false, "angel");
        break;
    case 3: Trigger(angelAnimators, kMoire, kMin, "angel"); break;
    case 2: Trigger(angelAnimators, kMoire, kZero, "angel"); break;
    // Undoes angelMaterial2 from stage 2; the walk type is still 1 from the way up.
    case 1: SetBodyMaterial(angelMaterial); break;
    case 0:
        SetBodyMaterial(neutralMaterial);
        SetWalkTypeLater(0);
        break;
    case -1:
        SetBodyMaterial(demonMaterial);
        SetWalkTypeLater(-1);
        break;
    case -2: SetBodyMaterial(demonMaterial2); break;
    case -3: Trigger(demonAnimators, kHorn, kMin, "demon"); break;
    case -4: Trigger(demonAnimators, kHorn, kMax, "demon"); break;
    case -5:
        SetObject(demonObjects, kGoatFeet, true, "demon");
        SetObject(angelObjects, kFeet, false, "angel");
        break;
    case -6: SetObject(demonObjects, kTail, true, "demon"); break;
    case -7: Trigger(demonAnimators, kDemonWing, kMin, "demon"); break;
    case -8: Trigger(demonAnimators, kDemonWing, kMax, "demon"); break;
    case -9: PetOut(demonPets); break;
    default: break; // 9: nothing to take off yet
    }
}

void ExtraOutfitController::SetBodyMaterial(const engine::Asset<engine::Material>& material) {
    // Body and feet take the same material so they change together; an unset renderer is skipped.
    for (const engine::Ref<engine::SkinnedMeshRenderer>& renderer : {smr, footSmr}) {
        if (engine::SkinnedMeshRenderer* target = renderer.Get()) target->SetSharedMaterial(material.Get());
    }
}

void ExtraOutfitController::SetWalkTypeLater(int32_t walkType) {
    // Waits one fixed step on the unscaled clock, so the change also arrives while the game is
    // paused. Steps taken in one InitialOutfit call queue their own calls: going from -1 to 1
    // queues 0 and then 1.
    engine::Tweens::DelayedCall(*this, engine::Time::FixedStep(), [this, walkType] {
        if (engine::Animator* anim = walkAnimator_.Get()) anim->SetInteger(kWalkType, walkType);
    }).Unscaled();
}

void ExtraOutfitController::SetObject(const std::vector<engine::Ref<engine::Object>>& list, int32_t index, bool active,
                                      const char* kind) {
    // The sign is tested first because a negative index cast to size_t would become a huge number.
    // A position outside the list is logged, while an empty slot inside it is passed over
    // silently.
    if (index < 0 || static_cast<size_t>(index) >= list.size()) {
        engine::Log::Error("{0}: no {1} object at {2} (the list holds {3})", Describe(), kind, index, list.size());
        return;
    }
    if (engine::Object* object = list[static_cast<size_t>(index)].Get()) object->SetActive(active);
}

void ExtraOutfitController::Trigger(const std::vector<engine::Ref<engine::Animator>>& list, int32_t index, int id,
                                    const char* kind) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) {
        engine::Log::Error("{0}: no {1} animator at {2} (the list holds {3})", Describe(), kind, index, list.size());
        return;
    }
    if (engine::Animator* anim = list[static_cast<size_t>(index)].Get()) anim->SetTrigger(id);
}

void ExtraOutfitController::TriggerWalk(int id) {
    if (engine::Animator* anim = walkAnimator_.Get()) anim->SetTrigger(id);
}

// The pet moves are owned by this outfit, so they end with it.
void ExtraOutfitController::PetsHome(const std::vector<engine::Ref<engine::Object>>& pets) {
    // Recalls the whole list, including pets that have not stepped out, and then restarts the
    // order at the first pet.
    for (const engine::Ref<engine::Object>& pet : pets) {
        if (engine::Object* object = pet.Get())
            engine::Tweens::LocalMove(*object, engine::Vector3(0, 0, 0), PetMoveTime).Owner(*this);
    }
    next_ = 0;
}

void ExtraOutfitController::PetOut(const std::vector<engine::Ref<engine::Object>>& pets) {
    // With all pets out, or an empty list, further calls do nothing.
    if (static_cast<size_t>(next_) >= pets.size()) return;
    const int32_t k = next_;
    const bool odd = (k % 2) != 0;
    const engine::Object* anchor = odd ? rightBehind.Get() : leftBehind.Get();
    const engine::Vector3 base = anchor != nullptr ? anchor->LocalPosition() : engine::Vector3(0, 0, 0);
    if (anchor == nullptr) engine::Log::Error("{0}: no {1} pet anchor; pet {2} steps out from the origin", Describe(),
                                              odd ? "right" : "left", k);
    const engine::Vector3 offset(odd ? kPetSide : -kPetSide, 0, kPetBack);
    // Pets alternate left and right, and each later pair stands one offset further out and back.
    // Pets 0 and 1 go to the anchors themselves, pet 2 to the left anchor plus (-0.35, 0, -0.4),
    // and pet 4 to the left anchor plus (-0.7, 0, -0.8).
    const float steps = static_cast<float>(k / 2);
    if (engine::Object* pet = pets[static_cast<size_t>(k)].Get())
        engine::Tweens::LocalMove(*pet, base + offset * steps, PetMoveTime).Owner(*this);
    // Advances even when the slot is empty, so a gap in the list leaves a gap in the formation.
    ++next_;
}

void ExtraOutfitController::GetBetter(int32_t betterCount, int32_t animType) {
    // The reaction is chosen from the counter before it changes: at -2 with a count of 5 it fires
    // Hit, and the counter then becomes 3.
    if (animType == 2) TriggerWalk(goodness_ < 0 ? kHit : kHappy);
    else if (animType == 1) TriggerWalk(kTurn);
    // Counts below 1 leave the counter alone, though the animation above still plays. The sum is
    // made in 64 bits and capped at INT32_MAX.
    if (betterCount >= 1) goodness_ = static_cast<int32_t>(std::min<int64_t>(int64_t{goodness_} + betterCount, INT32_MAX));
}

void ExtraOutfitController::GetWorse(int32_t worseCount, int32_t animType) {
    if (animType == 2) TriggerWalk(goodness_ > 0 ? kHit : kHappy);
    else if (animType == 1) TriggerWalk(kTurn);
    // The count is expected to be negative: 2 with -3 gives -1, and 0 or a positive count is
    // ignored. The sum stops at INT32_MIN.
    if (worseCount <= -1) goodness_ = static_cast<int32_t>(std::max<int64_t>(int64_t{goodness_} + worseCount, INT32_MIN));
}

void ExtraOutfitController::PlayParticle(bool isGood) {
    if (engine::ParticleSystem* particles = isGood ? goodParticle.Get() : badParticle.Get()) particles->Play();
}

void ExtraOutfitController::TurnPets(engine::Quaternion newRot) {
    // Turns the pets of both sides, whether or not they have stepped out.
    for (const auto& pets : {angelPets, demonPets}) {
        for (const engine::Ref<engine::Object>& pet : pets) {
            if (engine::Object* object = pet.Get()) object->SetLocalRotation(newRot);
        }
    }
}

void ExtraOutfitController::HoverAnimation() { TriggerWalk(kHover); }
void ExtraOutfitController::FinalAnimation(bool celebrate) { TriggerWalk(celebrate ? kHoverEnd : kFinish); }
void ExtraOutfitController::StartWalking() { TriggerWalk(kStart); }
void ExtraOutfitController::FailFinish(bool roadCompleted) { TriggerWalk(roadCompleted ? kCry : kFloating); }
