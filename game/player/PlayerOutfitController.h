#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "foundation/utilities/EditorSerializedDictionary.h"
#include "game/player/PlayerType.h"

#include <cstdint>
#include <unordered_map>

class GoodnessController;

// Switches the character between its tier models as the goodness total moves. This is the
// part the run controllers need today: the tier bands, their spans, and the finish and fail
// animation entry points; the models and their animations come with the outfit work.
class PlayerOutfitController : public engine::Component {
public:
    // The band of each tier: x = lower bound, y = upper bound. The Devil lower bound and the
    // Angel upper bound are also the run's fail bounds.
    class ThresholdDictionary : public Pellarin::Utilities::EditorSerializedDictionary<PlayerType, engine::Vector2> {};

    // A tier model was switched during the run.
    engine::Event<> PlayerModelChange;

    engine::Ref<GoodnessController> goodnessController;
    ThresholdDictionary thresholdNew;
    // Beams shown when a fail happens before the finish road was completed.
    engine::Ref<engine::Object> angelBeam;
    engine::Ref<engine::Object> demonBeam;
    bool isFlying = false;

    // Recomputes each tier's point span from thresholdNew: |upper - lower| truncated, halved
    // for Neutral (its band straddles zero). Tiers missing from the table get no span.
    void UpdateRange();
    // The span UpdateRange last computed for a tier; 0 when it has none.
    int32_t TierSpan(PlayerType type) const;

    // The shown model's finish animation (the flag is not used by the animation).
    void FinalAnimation(bool celebrate);
    // The fail animation; before the finish road was completed, also the beam of the side the
    // points are on (devil for 0 or less).
    void FailFinish(bool roadCompleted);
    // Raises or lowers the shown model's arms (the magnet).
    void SetArmsUpAnimationEnabled(bool isEnabled);

    // Forwarders to the shown tier model's animator (skeleton: filled in with the outfit work).
    void PlayAnimation(int /*id*/) {}
    void OpenBool(int /*id*/, bool /*value*/) {}
    void IdleAnimation() {}
    void WalkAnimation() {}
    void HoverAnimation() {}
    void BalanceAnimation(bool /*isOn*/) {}
    void BalanceAnimationDegree(float /*degree*/) {}
    void FallAnimation(int /*id*/) {}
    // Only content sets it (AllowFever); a fever area starts the ride only then.
    void CanFever(bool value) { canFever_ = value; }
    void AllowFever() { CanFever(true); }
    bool CanFeverNow() const { return canFever_; }
    // The run's points as the outfit last heard them.
    int32_t CharityPoint() const { return 0; }

    // What the entry points above were last asked, until the models exist to show it.
    int32_t FinalAnimationCount() const { return finalAnimationCount_; }
    int32_t FailFinishCount() const { return failFinishCount_; }
    bool ArmsUp() const { return armsUp_; }

private:
    std::unordered_map<PlayerType, int32_t> spans_;
    int32_t finalAnimationCount_ = 0;
    int32_t failFinishCount_ = 0;
    bool armsUp_ = false;
    bool canFever_ = false;
};
