/*
 * Turns the stored level into a block and a slot within it, and draws the strip from those two
 * numbers. UpdateUI restarts the strip's own animation and works them out; ShowBlock runs a moment
 * later and sets the icons, fill bar, pin and level numbers. The animators are looked up once, at
 * creation. Unset scene references are skipped, while wrong list lengths are logged.
 */
#include "game/ui/EnvironmentUI.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/wallet/LevelSaveData.h"

#include <algorithm>
#include <string>

ENGINE_TYPE(EnvironmentUI, "EnvironmentUI", engine::Component, FIELD(unlockedEnvironment), FIELD(lockedEnvironment),
            FIELD(fillBar), FIELD(pin), FIELD(levelTexts), FIELD(unlockItems), FIELD(unlockItemsGrey),
            FIELD(unlockLevelCount));

namespace {

constexpr float kShowDelay = 0.1f;
constexpr float kFillTime = 1;
constexpr float kLastSlotFill = 0.8f;

engine::Animator* AnimatorOf(const engine::Ref<engine::Image>& image) {
    const engine::Image* shown = image.Get();
    return shown != nullptr ? shown->Owner().GetComponent<engine::Animator>() : nullptr;
}

void Play(const engine::Ref<engine::Animator>& animator, std::string_view state) {
    if (engine::Animator* playing = animator.Get()) playing->Play(state, 0, 0);
}

} // namespace

void EnvironmentUI::OnCreate() { SetInitialUI(); }

void EnvironmentUI::SetInitialUI() {
    environmentAnimator_ = Owner().GetComponent<engine::Animator>();
    unlockedEnvironmentAnimator_ = AnimatorOf(unlockedEnvironment);
    lockedEnvironmentAnimator_ = AnimatorOf(lockedEnvironment);
}

void EnvironmentUI::UpdateUI() {
    Play(environmentAnimator_, Start);
    // Has to come before the division and the modulo below, which a length of zero would break.
    // The strip then keeps its earlier contents.
    if (unlockLevelCount < 1) {
        engine::Log::Error("{}: unlockLevelCount must be at least 1, not {}", Describe(), unlockLevelCount);
        return;
    }
    // Levels count from 1. Level 8 in blocks of 5 gives index 7, so block 1 and slot 2; a stored
    // level below 1 is treated as level 1.
    const int32_t levelIndex = std::max(Save::LevelSaveData::GetLevel() - 1, 0);
    const int32_t block = levelIndex / unlockLevelCount;
    const int32_t slot = levelIndex % unlockLevelCount;
    engine::Tweens::DelayedCall(*this, kShowDelay, [this, block, slot] { ShowBlock(block, slot); }).Unscaled();
}

void EnvironmentUI::ShowBlock(int32_t block, int32_t slot) {
    const size_t n = unlockItems.size();
    if (n == 0 || unlockItemsGrey.size() != n) {
        engine::Log::Error("{}: {} icons and {} grey icons; both lists need the same, non-zero length", Describe(), n,
                           unlockItemsGrey.size());
    } else {
        // The icons repeat: with 3 of them, block 5 shows icon 2 and the grey list wraps round to
        // icon 0.
        const auto current = static_cast<size_t>(block) % n;
        if (engine::Image* icon = unlockedEnvironment.Get()) icon->SetSprite(unlockItems[current].Get());
        if (engine::Image* icon = lockedEnvironment.Get()) icon->SetSprite(unlockItemsGrey[(current + 1) % n].Get());
    }

    engine::Image* fill = fillBar.Get();
    // Tested before the last slot because with blocks of one level slot 0 is both; the bar is then
    // empty and the next icon does not pulse.
    if (slot == 0) {
        if (fill != nullptr) fill->SetFillAmount(0);
        Play(unlockedEnvironmentAnimator_, Scale);
    } else if (slot + 1 == unlockLevelCount) {
        if (fill != nullptr) {
            // Stops at the fixed fill whatever the block length. The pulse hangs on the end of
            // this tween, so without a fill bar it does not play.
            engine::Tweens::Fill(*fill, kLastSlotFill, kFillTime).Owner(*this).OnComplete([this] {
                // The next environment is about to open.
                Play(lockedEnvironmentAnimator_, Scale);
            });
        }
    } else if (fill != nullptr) {
        // The casts keep the fraction: slot 2 of 5 fills to 0.4, where integer division would give
        // 0.
        engine::Tweens::Fill(*fill, static_cast<float>(slot) / static_cast<float>(unlockLevelCount), kFillTime)
            .Owner(*this);
    }

    if (levelTexts.size() != static_cast<size_t>(unlockLevelCount))
        engine::Log::Error("{}: {} level labels for blocks of {} levels", Describe(), levelTexts.size(),
                           unlockLevelCount);
    if (static_cast<size_t>(slot) < levelTexts.size()) {
        const engine::Label* current = levelTexts[static_cast<size_t>(slot)].Get();
        // Copies a local position, so the pin and the labels need parents with the same local
        // space.
        if (engine::RectTransform* marker = pin.Get(); marker != nullptr && current != nullptr)
            marker->Owner().SetLocalPosition(current->Owner().LocalPosition());
    }
    // Block 1 with five labels reads 6 to 10.
    for (size_t i = 0; i < levelTexts.size(); ++i) {
        if (engine::Label* label = levelTexts[i].Get())
            label->SetText(std::to_string(block * unlockLevelCount + static_cast<int32_t>(i) + 1));
    }
}
