#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "foundation/utilities/EditorSerializedDictionary.h"
#include "game/player/PlayerType.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine {
class ParticleSystem;
}
class GameplayController;
class GoodnessController;
class PetMovementController;
class PlayerOutfit;

// Switches the character between its seven tier models as the goodness total moves: maps the
// total to a tier through the bands, shows that tier's model and tells it how far into the
// tier the total is. Also the character's animation entry points, forwarded to the shown model.
class PlayerOutfitController : public engine::Component {
public:
    // The band of each tier: x = lower bound, y = upper bound. The Devil lower bound and the
    // Angel upper bound are also the run's fail bounds.
    class ThresholdDictionary : public Pellarin::Utilities::EditorSerializedDictionary<PlayerType, engine::Vector2> {};
    // The model of each tier.
    class PlayerOutFitDictionary
        : public Pellarin::Utilities::EditorSerializedDictionary<PlayerType, engine::Ref<PlayerOutfit>> {};

    // Every model switch: the new tier, the fraction into it, and whether it was a step up.
    static inline engine::Event<PlayerType, float, bool> PlayerChanged;
    // A tier model was switched during the run.
    engine::Event<> PlayerModelChange;

    engine::Ref<GoodnessController> goodnessController;
    ThresholdDictionary thresholdNew;
    PlayerOutFitDictionary playersNew;
    // Beams shown when a fail happens before the finish road was completed.
    engine::Ref<engine::Object> angelBeam;
    engine::Ref<engine::Object> demonBeam;
    engine::Ref<engine::ParticleSystem> demonParticleSystem;
    engine::Ref<engine::ParticleSystem> angelParticleSystem;
    // The label over the character's head.
    engine::Ref<engine::Object> headUI;
    engine::Ref<PetMovementController> leftPets;
    engine::Ref<PetMovementController> rightPets;
    bool isFlying = false;

    // Forwarded from the meter before the tier check; the shown model follows them.
    engine::Event<int32_t> CharityPointChanged;
    engine::Event<int32_t> CharityPointSet;

    void OnFirstFrame() override;
    void OnDestroy() override;

    // Rebuilds every band from the active settings, then the spans.
    void UpdateOutfit();
    // Bands from factors on the settings' tier widths, written "m0_m1_m2_m3" (missing factors
    // are 1): Neutral ends at NeutralHigh x m0, each next tier is its width x its factor wide.
    // Then the meter's fail bounds follow. An empty text, or one that does not read as numbers,
    // gives the default bands.
    void UpdateOutfit(const std::string& multiplier);
    // Recomputes each tier's point span from thresholdNew: |upper - lower| truncated, halved
    // for Neutral (its band straddles zero), and hands it to the tier's model. Tiers missing
    // from the table get no span.
    void UpdateRange();
    // The span UpdateRange last computed for a tier; 0 when it has none.
    int32_t TierSpan(PlayerType type) const;
    void CheckAbState();

    // The meter's listeners: a change of the total, and a total set from outside.
    void AddCharityPoint(int32_t delta);
    void SetCharityPoint(int32_t total);
    // The tier of a total; outside every band, the end tier beyond it, or the shown one.
    PlayerType GetPlayerType(int32_t total) const;
    // The run's points as the outfit last heard them.
    int32_t GetCharityPoint() const { return charityPoint_; }
    float GetActiveOutfitPercent() const;
    PlayerType ActivePlayerType() const { return activePlayerType_; }
    PlayerOutfit* ActivePlayer() const;
    bool IsTargetAngel() const { return isTargetAngel_; }

    // The side chosen at the wall.
    void SetTarget(bool isAngel);
    // The run started: the shown model walks.
    void StartPlayer();
    // The finish road began: reports the tier shown ("FinishedWith:Angel").
    void SendEvent(int32_t points);

    // The shown model's finish animation (the flag is not used by the animation).
    void FinalAnimation(bool celebrate);
    // The fail animation; before the finish road was completed, also the beam of the side the
    // points are on (devil for 0 or less).
    void FailFinish(bool roadCompleted);
    // Raises or lowers the shown model's arms (the magnet).
    void SetArmsUpAnimationEnabled(bool isEnabled);
    // Forwarders to the shown tier model.
    void PlayAnimation(int id);
    void OpenBool(int id, bool value);
    void IdleAnimation();
    void WalkAnimation();
    void HoverAnimation();
    void BalanceAnimation(bool isOn);
    void BalanceAnimationDegree(float degree);
    void FallAnimation(int id);
    void ApplyRootMotion();

    // Whether a fever area may start the ride. Only content allows it (AllowFever).
    bool CheckFever() const { return canFever_; }
    void CanFever(bool value) { canFever_ = value; }
    // Bindable from an outfit step: CanFever(true).
    void AllowFever() { CanFever(true); }

    void AngelPetIncrease(bool isLeft);
    void AngelPetDecrease(bool isLeft);
    void DemonPetIncrease(bool isLeft);
    void DemonPetDecrease(bool isLeft);

private:
    PlayerOutfit* ModelOf(PlayerType type) const;
    PetMovementController* PetsOf(bool isLeft) const;
    void WriteBands(float neutralHigh, float decentHigh, float goodHigh, float angelHigh);
    void UpdateModels(bool isAngelCollected, bool storeUpdate);
    void SwitchModels(PlayerType oldType, PlayerType newType, bool isStoreChange);

    std::unordered_map<PlayerType, int32_t> spans_;
    engine::Ref<GoodnessController> subscribedMeter_;
    engine::Ref<GameplayController> subscribedGameplay_;
    bool canFever_ = false;
    int32_t charityPoint_ = 0;
    PlayerType activePlayerType_ = PlayerType::Neutral;
    engine::Ref<PlayerOutfit> activePlayer_;
    bool isTargetAngel_ = false;
};
