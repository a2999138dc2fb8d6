#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/flow/ABTestState.h"

namespace engine {
class Animator;
class Renderer;
class Spline;
} // namespace engine
class DoorParent;

// One finish road of the finish area: the walk road, the fly road and its chest.
class SingleFinish : public engine::Component {
public:
    engine::Ref<engine::Spline> walkRoad;
    engine::Ref<engine::Spline> flyRoad;
    // The chest's animation, off until played.
    engine::Ref<engine::Animator> chest;

    // Switches the chest's animation on.
    void PlayChest();
};

// The finish area placed after the last stage of every level. It switches on the variant of
// the side chosen at the first wall, opens its first door when the player asks and opens the
// chest when the glide lands far enough on the chart.
class FinishController : public engine::Component {
public:
    // Raised when the finish chest opens (true: the angel chest).
    static inline engine::Event<bool> chestOpened;

    // The first door pair; opened by OpenGate.
    engine::Ref<DoorParent> firstDoor;
    // The finish's largest mesh: props keep clear of its bounds.
    engine::Ref<engine::Renderer> finishBiggestRenderer;
    engine::Ref<engine::Animator> angelChest;
    engine::Ref<engine::Animator> demonChest;
    // The side variants switched on at the side choice.
    engine::Ref<engine::Object> newFinishDevil;
    engine::Ref<engine::Object> newFinishAngel;
    engine::Ref<engine::Object> newFinishDevilJackpot;
    engine::Ref<engine::Object> newFinishAngelJackpot;
    engine::Ref<SingleFinish> finishDevil;
    engine::Ref<SingleFinish> finishAngel;
    engine::Ref<SingleFinish> finishDevilJackpot;
    engine::Ref<SingleFinish> finishAngelJackpot;
    engine::Ref<SingleFinish> leftRightFinish;
    // When set, PlayChest leaves the chest animation out.
    bool newFinish = false;

    void OnFirstFrame() override;
    void OnDestroy() override;

    // Opens the first door pair.
    void OpenGate();
    bool IsGateOpened() const { return gateOpened_; }
    // Switches on the chosen side's variant, once per finish.
    void OpenNewFinish(bool isAngel);
    // The chest sound, chestOpened, then (unless newFinish) the angel or devil finish's chest.
    void PlayChest(bool isAngel);

    ABTestState AbState() const { return abState_; }

private:
    bool gateOpened_ = false;
    ABTestState abState_ = ABTestState::Control;
};
