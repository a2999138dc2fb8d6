/*
 * Plays the row as tweens queued together, with a delay that makes each star wait its turn. Play
 * runs the appearing phase, the filling phase, both or neither, according to the two flags. When
 * both run, the end of the last appearing star starts the filling. With neither, OnPlayFinished is
 * raised inside Play, so listeners have to be added before the call.
 */
#include "foundation/widgets/StarProgressWidget.h"

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Pellarin::UI::Widgets {

void StarProgressWidget::OnCreate() {
    for (StarItem& star : starItems) {
        // The groups are made here, so ResetStar and Play can use them only after creation.
        star.canvasGroup = engine::Ref<engine::CanvasGroup>(&star.parentTransform->Owner().AddComponent<engine::CanvasGroup>());
        ResetStar(star);
    }
}

void StarProgressWidget::ResetStar(StarItem& star) {
    star.fillImage->SetFillAmount(0.0f);
    if (useStartAnimation) star.canvasGroup->SetAlpha(0.0f);
}

void StarProgressWidget::Reset() {
    for (StarItem& star : starItems) ResetStar(star);
}

void StarProgressWidget::SetStarsFilledInstant(int filledStarCount) {
    // No clamp is needed: a count above the row fills all stars, a negative one none.
    for (size_t i = 0; i < starItems.size(); ++i)
        starItems[i].fillImage->SetFillAmount(static_cast<int>(i) < filledStarCount ? 1.0f : 0.0f);
}

void StarProgressWidget::Play(int filledStarCount) {
    filledStarCount_ = engine::Clamp(filledStarCount, 0, static_cast<int>(starItems.size()));
    if (!useStartAnimation) {
        if (useFillAnimation) {
            PlayFillAnimation();
        } else {
            SetStarsFilledInstant(filledStarCount_);
            OnPlayFinished.Raise();
        }
        return;
    }
    // With a fill phase to come the stars appear empty; otherwise they appear already filled.
    SetStarsFilledInstant(useFillAnimation ? 0 : filledStarCount_);
    for (size_t i = 0; i < starItems.size(); ++i) {
        StarItem& star = starItems[i];
        engine::Object& object = star.parentTransform->Owner();
        // Star i starts when star i - 1 ends: at 0.2 s each, the third waits 0.4 s and is done at
        // 0.6 s.
        const float delay = startAnimItemDuration * static_cast<float>(i);
        star.canvasGroup->SetAlpha(0.0f);
        object.SetLocalScale(engine::Vector3(2.0f, 2.0f, 2.0f));
        object.SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, 60.0f));
        engine::Tweens::Fade(*star.canvasGroup, 1.0f, startAnimItemDuration).Delay(delay).Owner(*this);
        engine::Tweens::LocalRotate(object, engine::Vector3::Zero(), startAnimItemDuration).Delay(delay).Owner(*this);
        engine::Tween scale = engine::Tweens::Scale(object, 1.0f, startAnimItemDuration).Delay(delay).Owner(*this);
        // The last star ends last, so one completion stands for the whole row.
        if (i + 1 == starItems.size()) scale.OnComplete([this] { StartAnimationFinished(); });
    }
}

void StarProgressWidget::StartAnimationFinished() {
    if (useFillAnimation)
        PlayFillAnimation();
    else
        OnPlayFinished.Raise();
}

void StarProgressWidget::PlayFillAnimation() {
    // Stars beyond the count get no tween. With two stars at 0.75 s each, the second starts at
    // 0.75 s and raises the event at 1.5 s.
    for (int i = 0; i < filledStarCount_; ++i) {
        engine::Image& fill = *starItems[static_cast<size_t>(i)].fillImage;
        fill.SetFillAmount(0.0f);
        engine::Tween tween = engine::Tweens::Fill(fill, 1.0f, fillAnimItemDuration)
                                  .Delay(fillAnimItemDuration * static_cast<float>(i))
                                  .Owner(*this);
        if (i + 1 == filledStarCount_) tween.OnComplete([this] { OnPlayFinished.Raise(); });
    }
}

} // namespace Pellarin::UI::Widgets

ENGINE_RECORD(Pellarin::UI::Widgets::StarProgressWidget::StarItem, "Pellarin.UI.Widgets.StarProgressWidget.StarItem",
              FIELD(parentTransform), FIELD(fillImage), FIELD(canvasGroup));
ENGINE_TYPE(Pellarin::UI::Widgets::StarProgressWidget, "Pellarin.UI.Widgets.StarProgressWidget", engine::Component,
            FIELD(starItems), FIELD(useStartAnimation), FIELD(startAnimItemDuration), FIELD(useFillAnimation),
            FIELD(fillAnimItemDuration));
