#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class FinishController;
class PlayerController;
class PlayerOutfitController;
class WingController;

// Runs the finish walk, glide and landing. For now it keeps the finish area the level root
// hands over at the finish road and the side chosen for it; the walk itself comes with the
// finish work.
class PlayerFinishController : public engine::Component {
public:
    static inline engine::Event<> GlideStarted;
    engine::Ref<PlayerController> playerController;
    engine::Ref<PlayerOutfitController> outfitController;
    engine::Ref<WingController> wingController;

    // Skeleton until the finish work lands.
    void StartFinishWalking(float /*forwardSpeed*/) {}
    // Takes the level's finish area for the walk, unless the player has failed: the devil
    // variant for 0 points or less, else the angel one. A null finish clears it.
    void SetSpline(FinishController* finishController);

    FinishController* Finish() const;
    // The variant SetSpline chose: true for the angel finish.
    bool IsAngelFinish() const { return angelFinish_; }

private:
    engine::Ref<FinishController> finish_;
    bool angelFinish_ = false;
};
