/*
 * Checks a level strip that shows progress in blocks of five levels: five numbers, a pin, a fill
 * bar and the icons of the current and the next environment. The rig builds the strip from plain
 * objects and runs it in fixed frames. A test stores a level, triggers a refresh directly or by
 * showing the menu, then steps time, because the labels change after a short delay and the fill
 * reaches its end later still. The expected values follow from the level's block and its place in
 * that block.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/EnvironmentUI.h"
#include "game/ui/MenuPanel.h"
#include "game/wallet/LevelSaveData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Object;

// Fine enough to look at the strip before and after its 0.1 s delay: one frame falls before it,
// three go past it.
constexpr double kFrame = 0.05;

// The strip built in code: five labels 100 units apart, two environments.
class StripRig {
public:
    StripRig() {
        engine = std::make_unique<engine::Engine>();
        stripController = engine::AnimatorController::Parse(
            R"({"name": "Strip", "states": [{"name": "Idle"}, {"name": "Start"}]})", "Strip.json");
        // Parsed before the Icon calls below, which hand this controller to their animators.
        iconController = engine::AnimatorController::Parse(
            R"({"name": "Icon", "states": [{"name": "Idle"}, {"name": "Scale"}]})", "Icon.json");
        Object& root = Object::Create("Strip");
        root.SetActive(false);
        root.AddComponent<engine::RectTransform>();
        stripAnimator = &root.AddComponent<engine::Animator>();
        stripAnimator->SetController(stripController.get());
        unlocked = &Icon(root, "Unlocked", unlockedAnimator);
        locked = &Icon(root, "Locked", lockedAnimator);
        Object& fillObject = Object::Create("Fill", &root);
        fillObject.AddComponent<engine::RectTransform>();
        fill = &fillObject.AddComponent<engine::Image>();
        Object& pinObject = Object::Create("Pin", &root);
        pin = &pinObject.AddComponent<engine::RectTransform>();
        strip = &root.AddComponent<EnvironmentUI>();
        for (int i = 0; i < 5; ++i) {
            Object& labelObject = Object::Create("Level" + std::to_string(i + 1), &root);
            labelObject.AddComponent<engine::RectTransform>();
            // Gives x values of -200, -100, 0, 100 and 200. Every label has its own position, so
            // comparing the pin's position identifies the label it sits on.
            labelObject.SetLocalPosition({-200.0f + 100.0f * i, 10, 0});
            labels.push_back(&labelObject.AddComponent<engine::Label>());
            strip->levelTexts.emplace_back(*labels.back());
        }
        engine::Texture* atlas = engine::Texture::New("Icons", 256, 256);
        for (int i = 0; i < 2; ++i) {
            // Coloured and grey sprites are separate objects, so the tests can tell by pointer
            // which icon is shown and in which version.
            icons.push_back(engine::Sprite::New("Icon" + std::to_string(i), atlas, {128.0f * i, 128, 128, 128}));
            greys.push_back(engine::Sprite::New("Grey" + std::to_string(i), atlas, {128.0f * i, 0, 128, 128}));
            strip->unlockItems.emplace_back(icons.back(), "");
            strip->unlockItemsGrey.emplace_back(greys.back(), "");
        }
        strip->unlockedEnvironment = *unlocked;
        strip->lockedEnvironment = *locked;
        strip->fillBar = *fill;
        strip->pin = *pin;
        root.SetActive(true); // created with its fields set, as from content
        // Gives the newly activated strip and its animators a first frame before a test calls
        // UpdateUI.
        Run(kFrame);
    }

    // Creates an icon with its own animator, which is handed back through the reference, while the
    // image is the return value. The unlocked and locked icons share a controller but keep
    // separate states.
    engine::Image& Icon(Object& root, const char* name, engine::Animator*& animator) {
        Object& object = Object::Create(name, &root);
        object.AddComponent<engine::RectTransform>();
        animator = &object.AddComponent<engine::Animator>();
        animator->SetController(iconController.get());
        return object.AddComponent<engine::Image>();
    }
    void Run(double seconds) {
        // Repeated addition of 0.05 can end a hair below the target. The small tolerance prevents
        // an extra frame, so Run(1.1) makes 22 steps and not 23.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) engine->Step(kFrame);
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const engine::Label* label : labels) texts.push_back(label->Text());
        return texts;
    }

    std::unique_ptr<engine::Engine> engine;
    // The animators receive plain pointers to the controllers, so the rig holds both for as long
    // as it steps frames.
    std::shared_ptr<engine::AnimatorController> stripController;
    std::shared_ptr<engine::AnimatorController> iconController;
    EnvironmentUI* strip = nullptr;
    engine::Animator* stripAnimator = nullptr;
    engine::Animator* unlockedAnimator = nullptr;
    engine::Animator* lockedAnimator = nullptr;
    engine::Image* unlocked = nullptr;
    engine::Image* locked = nullptr;
    engine::Image* fill = nullptr;
    engine::RectTransform* pin = nullptr;
    std::vector<engine::Label*> labels;
    std::vector<engine::Sprite*> icons;
    std::vector<engine::Sprite*> greys;
};

} // namespace

TEST(EnvironmentUI, TheStripFollowsTheStoredLevel) {
    struct Case {
        int32_t level;
        int first;          // the first label's number
        float fill;         // after the tween
        int pinned;         // the label the pin sits on
        int icon;           // the current icon; the next one is shown in grey
        bool unlockedScale; // the current icon pulses at a block's first level
        bool lockedScale;   // the next one pulses once the fill reaches the last level
    };
    // With place = (level - 1) % 5, the first number is level - place, the fill is 0.2 x place and
    // the pin sits on label number place. The icon changes with each block and repeats after two.
    // Level 10 has place 4 in the second block: first number 6, fill 0.8, icon 1. Level 11 starts
    // the third block and is back at icon 0.
    const Case table[] = {
        {1, 1, 0, 0, 0, true, false},  {3, 1, 0.4f, 2, 0, false, false}, {5, 1, 0.8f, 4, 0, false, true},
        {6, 6, 0, 0, 1, true, false},  {10, 6, 0.8f, 4, 1, false, true}, {11, 11, 0, 0, 0, true, false},
    };
    for (const Case& each : table) {
        StripRig rig;
        // Matches none of the expected fills, so the final check cannot pass on a value that was
        // left untouched.
        rig.fill->SetFillAmount(0.6f);
        Save::LevelSaveData::SetLevel(each.level);
        rig.strip->UpdateUI();
        EXPECT_EQ(rig.stripAnimator->CurrentStateName(), "Start") << each.level;
        rig.Run(kFrame);
        EXPECT_EQ(rig.labels[0]->Text(), "") << each.level << ": nothing before 0.1 s";

        // Brings the time since UpdateUI to 0.15 s, past the delay but well before the fill ends.
        rig.Run(0.1);
        std::vector<std::string> expected;
        for (int i = 0; i < 5; ++i) expected.push_back(std::to_string(each.first + i));
        EXPECT_EQ(rig.Texts(), expected) << each.level;
        EXPECT_EQ(rig.unlocked->GetSprite(), rig.icons[static_cast<size_t>(each.icon)]) << each.level;
        // With two environments the next index is 1 - icon, so the second one is followed by the
        // first again.
        EXPECT_EQ(rig.locked->GetSprite(), rig.greys[static_cast<size_t>(1 - each.icon)]) << each.level;
        EXPECT_EQ(rig.pin->Owner().LocalPosition(), rig.labels[static_cast<size_t>(each.pinned)]->Owner().LocalPosition())
            << each.level;
        EXPECT_EQ(rig.unlockedAnimator->CurrentStateName() == "Scale", each.unlockedScale) << each.level;
        EXPECT_NE(rig.lockedAnimator->CurrentStateName(), "Scale") << each.level << ": not before the fill ends";

        // 1.25 s after the refresh the fill has reached its end, which is what sets off the pulse
        // of the next icon at the last level of a block.
        rig.Run(1.1);
        EXPECT_FLOAT_EQ(rig.fill->FillAmount(), each.fill) << each.level;
        EXPECT_EQ(rig.lockedAnimator->CurrentStateName() == "Scale", each.lockedScale) << each.level;
    }
}

TEST(EnvironmentUI, MismatchedListsAreReportedAndIndexesStayInside) {
    StripRig rig;
    // Leaves one grey icon for two environments and four labels for five places. Level 5 then
    // needs the fifth place, which has no label.
    rig.strip->unlockItemsGrey.pop_back();
    rig.strip->levelTexts.pop_back();
    Save::LevelSaveData::SetLevel(5);
    engine::LogCapture log;
    rig.strip->UpdateUI();
    rig.Run(1.3);
    // One error for each shortened list. The rest of the strip still updates, and the fill keeps
    // counting five places: 4 x 0.2 is 0.8.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    EXPECT_EQ(rig.labels[3]->Text(), "4");
    EXPECT_FLOAT_EQ(rig.fill->FillAmount(), 0.8f);
}

TEST(EnvironmentUI, TheMenuRefreshesItAtEveryShow) {
    StripRig rig;
    Object& menuObject = Object::Create("Menu");
    menuObject.AddComponent<engine::CanvasGroup>();
    auto& menu = menuObject.AddComponent<MenuPanel>();
    menu.environmentUI = *rig.strip;
    Save::LevelSaveData::SetLevel(2);
    menu.ShowPanel();
    // Long enough for the label delay to pass, though not for the fill, which this test does not
    // check.
    rig.Run(0.2);
    EXPECT_EQ(rig.labels[0]->Text(), "1");
    EXPECT_EQ(rig.pin->Owner().LocalPosition(), rig.labels[1]->Owner().LocalPosition());
    // Level 7 lies in the second block, so the first label has to change from 1 to 6. The menu is
    // hidden and shown again because showing it is what refreshes the strip.
    Save::LevelSaveData::SetLevel(7);
    menu.HidePanel();
    menu.ShowPanel();
    rig.Run(0.2);
    EXPECT_EQ(rig.labels[0]->Text(), "6");
}
