#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/widgets/StageProgressWidgetFillBar.h"
#include "foundation/widgets/StageProgressWidgetKnob.h"

#include <functional>
#include <vector>

namespace engine {
class Sprite;
}

namespace Pellarin::UI::Widgets {

// A row of stage knobs joined by fill bars, centred on their parent. The scene holds one sample
// bar and one sample knob under a common parent; more are copied from them as needed, and
// surplus ones are hidden and kept for a later, longer row.
class StageProgressWidget : public engine::Component {
public:
    // Lays out `itemCount` knobs and the bars between them. Stages before `activeItemIndex` are
    // passed (checked, their bars full); an index of itemCount means all are. A count below 1 is
    // logged and ignored.
    void Initialize(int itemCount, int activeItemIndex);
    // As above, one knob per icon.
    void Initialize(const std::vector<engine::Sprite*>& itemIcons, int activeItemIndex);
    // ArgumentError for an index outside the knobs made so far.
    void SetItemIcon(int itemIndex, engine::Sprite* itemIcon);
    // Checks the active knob, fills the bar after it, then moves on to the next stage and calls
    // `finishCallback`. Logged and ignored while one runs; StateError when all stages are passed.
    void PlayStagePassAnimation(std::function<void()> finishCallback);

    int ActiveItemIndex() const { return activeItemIndex_; }
    int TotalItemCount() const { return totalItemCount_; }
    bool IsStagePassAnimationActive() const { return isStagePassAnimationActive_; }
    // The knob and bar at the active index, null when the index is beyond the list.
    StageProgressWidgetKnob* ActiveItemKnob() const;
    StageProgressWidgetFillBar* ActiveItemFillBar() const;
    // Every knob and bar made so far, the samples first.
    const std::vector<engine::Ref<StageProgressWidgetKnob>>& Knobs() const { return knobs_; }
    const std::vector<engine::Ref<StageProgressWidgetFillBar>>& FillBars() const { return fillBars_; }

    void OnCreate() override;

    // Content fields, set in the scenes.
    engine::Ref<StageProgressWidgetFillBar> fillBarSample;
    engine::Ref<StageProgressWidgetKnob> knobSample;
    float knobDistance = 100.0f;
    float fillBarSizeOffset = 10.0f;
    float knobAnimationDuration = 0.3f;
    float knobAnimationStartScale = 3.0f;
    float fillBarAnimationDuration = 0.5f;

private:
    void Advance();

    int activeItemIndex_ = 0;
    int totalItemCount_ = 0;
    bool isStagePassAnimationActive_ = false;
    std::vector<engine::Ref<StageProgressWidgetFillBar>> fillBars_;
    std::vector<engine::Ref<StageProgressWidgetKnob>> knobs_;
    std::function<void()> stagePassAnimationFinishCallback_;
};

} // namespace Pellarin::UI::Widgets
