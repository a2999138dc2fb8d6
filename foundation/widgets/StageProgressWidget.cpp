/*
 * Builds the row by copying the samples, then runs a stage pass as a chain of callbacks.
 * Initialize only adds to the two lists, and shows as many knobs as there are items and one bar
 * fewer. A pass goes from the knob's animation to the bar's and ends in Advance, which moves the
 * index and reports back. OnCreate has to run before Initialize, because it puts the samples at
 * index 0 of the lists.
 */
#include "foundation/widgets/StageProgressWidget.h"

#include "engine/content/Spawn.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <fmt/format.h>

namespace Pellarin::UI::Widgets {

namespace {

// Turns a missing rect transform into an error that names the component, rather than a null
// dereference in the layout.
engine::RectTransform& RectOf(engine::Component& component) {
    engine::RectTransform* rect = component.Owner().GetComponent<engine::RectTransform>();
    if (rect == nullptr) throw engine::ReferenceError(fmt::format("{} has no rect transform", component.Describe()));
    return *rect;
}

// Places the copy under the sample's own parent, so that sibling order and anchored positions
// apply to the whole row alike.
template <typename T>
T& CopyOf(T& sample) {
    engine::Object& copy = engine::Spawn(sample.Owner(), sample.Owner().Parent());
    return *copy.GetComponent<T>();
}

} // namespace

void StageProgressWidget::OnCreate() {
    fillBars_ = {fillBarSample};
    knobs_ = {knobSample};
}

void StageProgressWidget::Initialize(int itemCount, int activeItemIndex) {
    if (itemCount <= 0) {
        engine::Log::Error("Item count must be at least 1! Canceling Stage Progress Widget initialization.");
        return;
    }
    activeItemIndex_ = engine::Clamp(activeItemIndex, 0, itemCount);
    totalItemCount_ = itemCount;

    // Bars go first among the siblings so they lie behind the knobs.
    while (static_cast<int>(fillBars_.size()) < itemCount - 1) {
        StageProgressWidgetFillBar& bar = CopyOf(*fillBarSample);
        bar.Owner().SetAsFirstSibling();
        fillBars_.emplace_back(&bar);
    }
    while (static_cast<int>(knobs_.size()) < itemCount) {
        StageProgressWidgetKnob& knob = CopyOf(*knobSample);
        knob.Owner().SetAsLastSibling();
        knobs_.emplace_back(&knob);
    }

    // Distance between knob centres: a knob 60 wide with a knobDistance of 100 gives 160.
    const float spacing = RectOf(*knobSample).Size().x + knobDistance;
    const float count = static_cast<float>(itemCount);
    for (size_t i = 0; i < fillBars_.size(); ++i) {
        StageProgressWidgetFillBar& bar = *fillBars_[i];
        const bool shown = static_cast<int>(i) < itemCount - 1;
        bar.Owner().SetActive(shown);
        if (shown) {
            engine::RectTransform& rect = RectOf(bar);
            // Bar i sits midway between knobs i and i + 1. For three knobs at spacing 160 the bars
            // are at -80 and 80, the knobs at -160, 0 and 160.
            rect.SetAnchoredPosition(engine::Vector2((static_cast<float>(i) - (count - 2.0f) / 2.0f) * spacing, 0.0f));
            // Wider than the gap by the offset, so the ends run under the knobs: 100 + 10 gives
            // 110 by default.
            rect.SetSizeKeepingAnchors(engine::RectTransform::Axis::Horizontal, knobDistance + fillBarSizeOffset);
        }
        // Bar i leads to knob i + 1, so with active index 2 bars 0 and 1 are full and bar 2 waits
        // for the pass.
        bar.SetFill(static_cast<int>(i) < activeItemIndex ? 1.0f : 0.0f);
        bar.SetStagePassAnimationDuration(fillBarAnimationDuration);
    }
    for (size_t j = 0; j < knobs_.size(); ++j) {
        StageProgressWidgetKnob& knob = *knobs_[j];
        const int index = static_cast<int>(j);
        const bool shown = index < itemCount;
        knob.Owner().SetActive(shown);
        if (!shown) continue;
        // Drops an icon left from an earlier row; the icon overload sets its own after this call.
        knob.SetIcon(nullptr);
        RectOf(knob).SetAnchoredPosition(
            engine::Vector2((static_cast<float>(j) - (count - 1.0f) / 2.0f) * spacing, 0.0f));
        // The unclamped index: one beyond the row leaves every knob standard and checked.
        knob.SetActiveBackground(index == activeItemIndex);
        knob.SetChecked(index < activeItemIndex);
        knob.SetStagePassAnimation(knobAnimationDuration, knobAnimationStartScale);
    }
}

void StageProgressWidget::Initialize(const std::vector<engine::Sprite*>& itemIcons, int activeItemIndex) {
    if (itemIcons.empty()) {
        engine::Log::Error("Item count must be at least 1! Canceling Stage Progress Widget initialization.");
        return;
    }
    // Runs first because it makes the knobs indexed below and clears their icons.
    Initialize(static_cast<int>(itemIcons.size()), activeItemIndex);
    for (size_t i = 0; i < itemIcons.size(); ++i) knobs_[i]->SetIcon(itemIcons[i]);
}

void StageProgressWidget::SetItemIcon(int itemIndex, engine::Sprite* itemIcon) {
    if (itemIndex < 0 || itemIndex >= static_cast<int>(knobs_.size()))
        throw engine::ArgumentError(
            fmt::format("{}: item index {} outside 0..{}", Describe(), itemIndex, knobs_.size() - 1));
    knobs_[static_cast<size_t>(itemIndex)]->SetIcon(itemIcon);
}

StageProgressWidgetKnob* StageProgressWidget::ActiveItemKnob() const {
    return activeItemIndex_ < static_cast<int>(knobs_.size()) ? knobs_[static_cast<size_t>(activeItemIndex_)].Get()
                                                              : nullptr;
}

StageProgressWidgetFillBar* StageProgressWidget::ActiveItemFillBar() const {
    return activeItemIndex_ < static_cast<int>(fillBars_.size())
               ? fillBars_[static_cast<size_t>(activeItemIndex_)].Get()
               : nullptr;
}

void StageProgressWidget::PlayStagePassAnimation(std::function<void()> finishCallback) {
    if (isStagePassAnimationActive_) {
        engine::Log::Error("Stage pass animation is working already. Can't start new one without finishing previous.");
        return;
    }
    StageProgressWidgetKnob* knob = ActiveItemKnob();
    // The list can be longer than the row. With five knobs made and three in use, index 3 still
    // finds a hidden knob, so the total is checked as well.
    if (knob == nullptr || activeItemIndex_ >= totalItemCount_)
        throw engine::StateError(fmt::format("{}: every stage is passed already", Describe()));
    stagePassAnimationFinishCallback_ = std::move(finishCallback);
    isStagePassAnimationActive_ = true;
    knob->PlayStagePassAnimation([this] {
        // A hidden surplus bar would never run its frames, so only a shown one plays.
        StageProgressWidgetFillBar* bar = ActiveItemFillBar();
        if (bar != nullptr && bar->IsActiveAndEnabled())
            bar->PlayStagePassAnimation([this] { Advance(); });
        else
            Advance();
    });
}

void StageProgressWidget::Advance() {
    if (activeItemIndex_ < totalItemCount_ - 1) {
        ++activeItemIndex_;
        StageProgressWidgetKnob& next = *knobs_[static_cast<size_t>(activeItemIndex_)];
        next.SetChecked(false);
        next.SetActiveBackground(true);
    }
    // Cleared before the callback, so that the callback can start the next pass at once.
    isStagePassAnimationActive_ = false;
    // Moved to a local first, so a new callback stored during the call does not replace the
    // function being run.
    if (auto callback = std::move(stagePassAnimationFinishCallback_)) callback();
}

} // namespace Pellarin::UI::Widgets

ENGINE_TYPE(Pellarin::UI::Widgets::StageProgressWidget, "Pellarin.UI.Widgets.StageProgressWidget", engine::Component,
            FIELD(fillBarSample), FIELD(knobSample), FIELD(knobDistance), FIELD(fillBarSizeOffset),
            FIELD(knobAnimationDuration), FIELD(knobAnimationStartScale), FIELD(fillBarAnimationDuration));
