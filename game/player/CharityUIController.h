#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "foundation/utilities/EditorSerializedDictionary.h"
#include "game/player/PlayerType.h"

#include <cstdint>
#include <string>

namespace engine {
class Animator;
class Image;
class Label;
} // namespace engine
class GameplayController;
class PlayerController;

// The goodness bar over the character: the shown tier's name and colour, filled with the
// percent into the tier. Hidden until the side is chosen (or the run starts on a level without
// a side-choice wall), on the finish road, during the fever ride and after the run.
class CharityUIController : public engine::Component {
public:
    class BarColorsDictionary : public Pellarin::Utilities::EditorSerializedDictionary<PlayerType, engine::Color> {};
    // The localization keys of the tier names, in tier order.
    enum class LocalizedPlayerType : int32_t {
        Generic_Devil = 0,
        Generic_Hateful = 1,
        Generic_Naughty = 2,
        Generic_Neutral = 3,
        Generic_Decent = 4,
        Generic_Good = 5,
        Generic_Angel = 6,
    };

    static constexpr const char* Angel = "Angel";
    static constexpr const char* Demon = "Demon";

    // The filled bar; its parent object is shown and hidden with the bar.
    engine::Ref<engine::Image> bar;
    BarColorsDictionary barColorsNew;
    // The tier's name.
    engine::Ref<engine::Label> text;
    engine::Ref<PlayerController> playerController;
    engine::Ref<engine::Animator> textAnimator;
    // Neutral's colour for a total below 0, and for 0 or above.
    engine::Color neutralNegative;
    engine::Color neutralPositive;

    void OnCreate() override;
    void OnFirstFrame() override;
    void Update() override;
    void OnDestroy() override;

    // A model switch: 0.1 s later the bar takes the tier's colour and name and refills toward
    // the target, from empty going up and from full going down.
    void ChangeBar(PlayerType type, float target, bool up);
    // Tweens the fill to |percent| over 0.1 s; in Neutral the colour follows the total's sign.
    void UpdateFill(float percent);
    void OpenUI();
    void TurnOffUI();
    // Opens the bar 2 s after the fever ride.
    void DelayedOpenUI();
    // A side-choice wall is ahead: the run's start does not open the bar.
    void WaitTarget();
    void WaitedOpen();

    // The name key of a tier ("Generic_Good").
    static std::string KeyOf(PlayerType type);

    bool IsShown() const;
    PlayerType ActivePlayerType() const { return activePlayerType_; }
    float CurrentFill() const { return currentFill_; }
    float TargetFill() const { return targetFill_; }
    bool IsWaitingForTarget() const { return waitTarget_; }

private:
    void ApplyBar(PlayerType type, float target, bool up);
    void SetShown(bool shown);
    int32_t Total() const;

    engine::Ref<PlayerController> subscribedPlayer_;
    engine::Ref<GameplayController> subscribedGameplay_;
    engine::Tween fillTween_;
    bool waitTarget_ = false;
    float currentFill_ = 0;
    float targetFill_ = 0;
    PlayerType activePlayerType_ = PlayerType::Neutral;
};
