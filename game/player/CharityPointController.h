#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>

class PointParticle;

// The combo counter and the point text of the run. Combo items taken within `cooldown` seconds
// of the last one add up, so each further item is worth the running sum.
class CharityPointController : public engine::Component {
public:
    // Length of the combo window after each counted item, in seconds.
    float cooldown = 1;
    // The point text.
    engine::Ref<PointParticle> collectParticle;
    // Step of the argument-less count.
    int32_t comboMultiplier = 2;

    // Counts a combo item: restarts the window and adds the point to the running sum (a sum of
    // the other sign starts over at the point). Shows the sum and answers it.
    int32_t CollectCharityPoint(int32_t point);
    // Only shows the point (the flag is not used).
    void CollectCharityPoint(int32_t point, bool combo);
    // Adds comboMultiplier to the running sum, restarts the window and shows the sum.
    void CollectCharityPoint();
    // One step of the window countdown by the frame time.
    void UpdateTime();

    void Update() override;

    int32_t ComboSum() const { return comboSum_; }
    bool IsCombo() const { return combo_; }
    float TimeLeft() const { return time_; }
    // What the point text shows now: the last point or sum handed to it.
    int32_t ShownPoint() const { return shownPoint_; }

private:
    void Show(int32_t point);

    float time_ = 0;
    bool combo_ = false;
    int32_t comboSum_ = 0;
    int32_t shownPoint_ = 0;
};
