#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vector2.h"

#include <cstdint>
#include <string_view>
#include <vector>

class PlayerController;
class PlayerOutfitController;

// The run's goodness meter on the player object: the points, the level's goal side and the
// static side the finish panels read. It fails the run when the points reach the bound on the
// other side of the goal, gives the finish walk its fraction, applies the menu boost at the side
// choice and steps the character through the tiers while the store is open.
class GoodnessController : public engine::Component {
public:
    static constexpr std::string_view AngelCollectFail = "AngelCollectFail";
    static constexpr std::string_view DevilCollectFail = "DevilCollectFail";

    // The side of the current (or last) level's goal; true for angel.
    static inline bool isAngel = false;

    // Set on the player template.
    engine::Ref<PlayerOutfitController> playerOutfitController;
    int32_t goodnessUpLimit = 0;
    int32_t goodnessDownLimit = 0;
    int32_t startingPoint = 0;
    int32_t petCount = 0;
    int32_t goodnessUp = 5;
    int32_t goodnessDown = -5;
    // Entry 3 is the menu boost and wings amount.
    std::vector<int32_t> storePoints{0, 70, 115, 140, -140, -115, -70};

    // Run state.
    int32_t charityPoint = 0;
    // x: the Devil tier's lower end, y: the Angel tier's upper end; the fail bounds.
    engine::Vector2 charityRange;
    bool haveGoal = false;
    bool isGoalAngel = false;
    int32_t storePointCounter = -1;
    // The start window's centre: startingPoint, with goodnessUp/goodnessDown moved around it.
    int32_t totalPoint = 0;
    engine::Ref<PlayerController> playerController;

    engine::Event<int32_t> GoodnessChanged;
    engine::Event<int32_t> GoodnessSet;
    engine::Event<int32_t> InitializeOutfit;
    engine::Event<bool> FailFinish;

    void OnFirstFrame() override;
    void OnDestroy() override;

    // Moves the start window in steps of 5 until it holds startingPoint; the steps taken go to
    // InitializeOutfit.
    void PlayerInitialGoodness();
    // The fail bounds from the outfit's tier table.
    void SetMinMax();
    // Adds collected points; with a goal, reaching the bound opposite to it fails the run.
    void CountGoodness(int32_t newPoint, int32_t animType = 0);
    // 0..1 toward the bound of the points' own side.
    float FinishMove() const;
    // The points a wings pickup still needs to reach the wing bonus on the side.
    int32_t MissingPointForWings() const;
    // The store preview: the tier points rebuilt from the bands, shown in turn every 2 s while
    // the store is open. Started on the player.
    engine::Sequence DoStoreChanges();
    // The side was chosen: the menu boost, when watched, counts toward that side.
    void RewardApply(bool isAngelSelected);

    // The points set directly (store preview, revive); raises GoodnessSet.
    void SetGoodness(int32_t newPoint);
    void ResetGoodness();
    int32_t GetTotalPoint() const { return charityPoint; }
    // Marks the goal of this level and the static side.
    void SetGoal(bool angelSet);
    // After a revive the run restarts just inside the goal's Decent band: (the Decent lower
    // bound, truncated, + 5) on the goal's side. Without a Decent band nothing changes (logged).
    void ReviveSetGoodness();

private:
    // The latest store preview started; an older one ends at its next step.
    int32_t storePreview_ = 0;
};
