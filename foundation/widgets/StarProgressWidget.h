#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
} // namespace engine

namespace Pellarin::UI::Widgets {

// A row of stars that pop in one after another and then fill one after another, each step a
// tween. OnPlayFinished follows the last of them.
class StarProgressWidget : public engine::Component {
public:
    // One star, set in the scene; the canvas group is added at creation.
    struct StarItem {
        engine::Ref<engine::RectTransform> parentTransform;
        engine::Ref<engine::Image> fillImage;
        engine::Ref<engine::CanvasGroup> canvasGroup;
    };

    // Plays the row for `filledStarCount` (clamped to 0..the stars) filled stars. With the fill
    // animation and no star to fill, no OnPlayFinished follows.
    void Play(int filledStarCount);
    // Fill 1 for the first `filledStarCount` stars, 0 for the rest.
    void SetStarsFilledInstant(int filledStarCount);
    // Every star empty, and hidden when the stars appear with an animation.
    void Reset();
    int FilledStarCount() const { return filledStarCount_; }

    void OnCreate() override;

    // Content fields, set in the scenes.
    std::vector<StarItem> starItems;
    bool useStartAnimation = false;
    float startAnimItemDuration = 0.2f;
    bool useFillAnimation = false;
    float fillAnimItemDuration = 0.75f;

    engine::Event<> OnPlayFinished;

private:
    void ResetStar(StarItem& star);
    void PlayFillAnimation();
    void StartAnimationFinished();

    int filledStarCount_ = 0;
};

} // namespace Pellarin::UI::Widgets
