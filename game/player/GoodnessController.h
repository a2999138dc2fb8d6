#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

#include <cstdint>
#include <vector>

class PlayerController;
class PlayerOutfitController;

// The run's goodness meter on the player object: the points, the level's goal side and the
// static side the finish panels read. This holds what the level root, the revive and the
// panels use today; collecting and the fail check come with the goodness work.
class GoodnessController : public engine::Component {
public:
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
    engine::Vector2 charityRange;
    bool haveGoal = false;
    bool isGoalAngel = false;
    int32_t storePointCounter = -1;

    engine::Event<int32_t> GoodnessChanged;
    engine::Event<int32_t> GoodnessSet;
    engine::Event<int32_t> InitializeOutfit;
    engine::Event<bool> FailFinish;

    // Skeleton until the meter work lands.
    void CountGoodness(int32_t /*newPoint*/, int32_t /*animType*/ = 0) {}
    float FinishMove() const { return 0; }
    int32_t MissingPointForWings() const { return 0; }

    // The points set directly (store preview, revive); raises GoodnessSet.
    void SetGoodness(int32_t newPoint);
    void ResetGoodness();
    int32_t GetTotalPoint() const { return charityPoint; }
    // Marks the goal of this level and the static side.
    void SetGoal(bool angelSet);
    // After a revive the run restarts just inside the goal's Decent band: (the Decent lower
    // bound, truncated, + 5) on the goal's side. Without a Decent band nothing changes (logged).
    void ReviveSetGoodness();
};
