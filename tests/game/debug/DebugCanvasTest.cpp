// The debug canvas of a development run, tapped as a player would: through input and the event
// system's ray cast, in the bottom-left corner above the panels.

#include "DebugLaunchRig.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/debug/DebugController.h"
#include "game/debug/FPSPrinter.h"
#include "game/wallet/Coin.h"
#include "game/wallet/LevelSaveData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using DebugTests::DebugLaunch;

// The first object with the name is returned, so control names must be unique among the UI
// objects. A missing name throws with that name in the text, so a renamed control is reported at
// once and no null reference is passed on.
engine::Object& Named(const std::string& name) {
    for (engine::RectTransform* rect : engine::FindAll<engine::RectTransform>())
        if (rect->Owner().Name() == name) return rect->Owner();
    throw engine::StateError("no UI object " + name);
}

// Corners 0 and 2 lie diagonally opposite, so their mean is the middle of the rectangle wherever
// its pivot sits. The result is used directly as a touch position and as a ray-cast point.
engine::Vector2 Centre(engine::Object& object) {
    engine::Vector3 corners[4];
    object.GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

// A finger down at the object's centre, up there the next frame.
void Tap(DebugLaunch& game, engine::Object& object) {
    // Taken once, before the first frame, so press and release land on the same point even if the
    // control moves in between.
    const engine::Vector2 at = Centre(object);
    engine::Touch touch;
    touch.position = at;
    engine::InputState state;
    touch.phase = engine::TouchPhase::Began;
    state.touches = {touch};
    engine::Input::SetState(state);
    game.Step();
    touch.phase = engine::TouchPhase::Ended;
    state.touches = {touch};
    engine::Input::SetState(state);
    // The release needs a frame of its own, since press and release in one state would overwrite
    // each other. The frame after it gives the effects of the click time to show before the caller
    // checks them.
    game.Step();
    game.Step();
}

TEST(DebugCanvasTest, EachControlIsTheTopHitInTheCornerAndWorksWhenTapped) {
    DebugLaunch game(true);
    ASSERT_TRUE(game.ToMenu());
    game.Step(30);

    for (const char* name : {"SetLevelButton", "AngelCoinsButton", "DevilCoinsButton", "ALotOfCoinsButton", "Slowmo"}) {
        engine::Object& control = Named(name);
        const engine::Vector2 centre = Centre(control);
        // The bottom-left corner of the default screen, kept clear by the panels.
        EXPECT_LT(centre.x, 1080 / 3.0f) << name;
        // The limits are 360 across and 640 up.
        EXPECT_LT(centre.y, 1920 / 3.0f) << name;
        const auto hits = engine::EventSystem::RaycastAll(centre);
        ASSERT_FALSE(hits.empty()) << name;
        // Being hit is not enough: anything drawn over the control would take the tap, so the
        // control itself must come first.
        EXPECT_EQ(hits.front().object, &control) << name;
    }

    // The button passes no number of its own; it uses this field of the live controller.
    engine::FindFirst<Orvane::Optimisation::Debugging::DebugController>()->buttonLevel = 5;
    Tap(game, Named("SetLevelButton"));
    EXPECT_EQ(Save::LevelSaveData::GetLevel(), 5);
    Tap(game, Named("AngelCoinsButton"));
    Tap(game, Named("DevilCoinsButton"));
    // Each tap adds 1000, so one angel tap and two devil taps give 1000 and 2000. Different totals
    // also show that the two buttons are not swapped.
    Tap(game, Named("DevilCoinsButton"));
    EXPECT_EQ(Coin::GetAngelCoin(), 1000);
    EXPECT_EQ(Coin::GetDemonCoin(), 2000);
    Tap(game, Named("ALotOfCoinsButton"));
    // The sum is 1000000999, still below the int32 limit of 2147483647, so nothing is cut off
    // here.
    EXPECT_EQ(Coin::GetAngelCoin(), 1000 + 999999999);
    EXPECT_EQ(Coin::GetDemonCoin(), 2000 + 999999999);

    Tap(game, Named("Slowmo"));
    EXPECT_EQ(engine::Time::Scale(), 0.25f);
    Tap(game, Named("Slowmo"));
    EXPECT_EQ(engine::Time::Scale(), 1.0f);

    // "<average> FPS  <this frame's rate>"
    const FPSPrinter& printer = *engine::FindFirst<FPSPrinter>();
    const std::string fps = printer.Owner().GetComponent<engine::Label>()->Text();
    EXPECT_GT(printer.avgFrameRate, 0);
    // A search from position 0 tests for a prefix. The rate after it changes from frame to frame
    // and is left out.
    EXPECT_EQ(fps.rfind(std::to_string(printer.avgFrameRate) + " FPS  ", 0), 0u) << fps;
    // None of the taps reached the menu behind the canvas and started a run.
    EXPECT_EQ(game.State(), GameState::Menu);
}

} // namespace
