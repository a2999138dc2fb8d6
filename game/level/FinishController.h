#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Renderer;
class Spline;
}

// One finish road of the finish area: the walk road, the fly road and its chest.
class SingleFinish : public engine::Component {
public:
    engine::Ref<engine::Spline> walkRoad;
    engine::Ref<engine::Spline> flyRoad;
    engine::Ref<engine::Animator> chest;

    void PlayChest();
};

// The finish area placed after the last stage of every level. It switches on the variant of
// the side chosen at the first wall, opens its first door when the player asks and opens the
// chest when the glide lands far enough on the chart.
class FinishController : public engine::Component {
public:
    // Raised when the finish chest opens (true: the angel chest).
    static inline engine::Event<bool> chestOpened;

    engine::Ref<SingleFinish> finishAngel;
    engine::Ref<SingleFinish> finishDevil;
    // The side variants switched on at the side choice.
    engine::Ref<engine::Object> newFinishAngel;
    engine::Ref<engine::Object> newFinishDevil;
    // The first door pair; opened by OpenGate.
    engine::Ref<engine::Object> firstDoor;
    // The finish's largest mesh; its box keeps the props beside the track away from it.
    engine::Ref<engine::Renderer> finishBiggestRenderer;

    void OnFirstFrame() override;
    void OnDestroy() override;

    // Opens the first door pair.
    void OpenGate();
    bool IsGateOpened() const { return gateOpened_; }
    // Switches on the chosen side's variant, once per finish.
    void OpenNewFinish(bool isAngel);
    // The chest sound, chestOpened, then the angel or devil finish's chest.
    void PlayChest(bool isAngel);

private:
    bool gateOpened_ = false;
};
