/*
 * Runs three time-driven widgets frame by frame: a typewriter label, a sprite flipbook and a
 * popping sun with turning rays. The helpers build each widget on an inactive object, fill in its
 * fields and then activate it, because enabling is what reads them. From there a test steps the
 * engine in frames of 1/64 s and compares text, sprite, scale or angle with the value worked out
 * for that frame. An Engine has to exist before any helper creates objects.
 */
#include "foundation/widgets/AnimatedTextWidget.h"
#include "foundation/widgets/ImageSequenceWidget.h"
#include "foundation/widgets/JapaneseSunPop.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
using namespace Pellarin::UI::Widgets;

namespace {

constexpr double kFrame = 1.0 / 64;

void Steps(Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) engine.Step(kFrame);
}

// Makes a new canvas root on each call and returns a reference to it, so callers keep it or hang
// their object under it at once.
Object& Canvas2D() {
    Object& root = Object::Create("Canvas");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    return root;
}

// A label holding `text` before the widget is added, as a scene places them.
AnimatedTextWidget& Typewriter(const std::string& text, bool loop, bool startOnEnable = true) {
    Object& object = Object::Create("Typed", &Canvas2D());
    // Enabling stores the label's text and clears it, so the text and both flags must be in place
    // first.
    object.SetActive(false);
    object.AddComponent<Label>().SetText(text);
    AnimatedTextWidget& widget = object.AddComponent<AnimatedTextWidget>();
    widget.loop = loop;
    widget.startOnEnable = startOnEnable;
    object.SetActive(true);
    return widget;
}

} // namespace

// A character takes 0.1 s, so the letters of "abc" appear at 0.1, 0.2 and 0.3 s. The full text
// then holds for one more step and the finish event comes at 0.4 s.
TEST(AnimatedText, TypesOneCharacterPerStepThenLoops) {
    Engine engine;
    AnimatedTextWidget& widget = Typewriter("abc", true);
    int finished = 0;
    // Adding the handler after enabling is early enough, since the event cannot fire before frames
    // are stepped.
    widget.OnAnimationFinished.Add([&] { ++finished; });
    EXPECT_EQ(widget.fullText, "abc");
    EXPECT_EQ(widget.textMesh->Text(), "");

    // Frame n is at n/64 s. Expected text after each frame count.
    struct Row { int frames; const char* text; int finished; };
    const Row rows[] = {
        {6, "", 0},     // 0.094 s
        {7, "a", 0},    // 0.109 s
        {12, "a", 0},   // 0.188 s
        {13, "ab", 0},  // 0.203 s
        {20, "abc", 0}, // 0.313 s
        {25, "abc", 0}, // 0.391 s: the full text stays until 0.4 s
        {26, "", 1},    // 0.406 s: finished, started over
        {33, "a", 1},   // 0.109 s into the second round
    };
    int done = 0;
    for (const Row& row : rows) {
        Steps(engine, row.frames - done);
        done = row.frames;
        EXPECT_EQ(widget.textMesh->Text(), row.text) << row.frames;
        EXPECT_EQ(finished, row.finished) << row.frames;
    }
}

TEST(AnimatedText, WithoutLoopTheFullTextStays) {
    Engine engine;
    // The "!" also ends the hex escape; a letter from a to f there would be read as part of it.
    AnimatedTextWidget& widget = Typewriter("h\xC3\xA9!", false); // a two-byte character in the middle
    // The widget is already enabled, yet the delay still counts, because it is read while frames
    // run.
    widget.startDelay = 0.25f;
    int finished = 0;
    widget.OnAnimationFinished.Add([&] { ++finished; });
    Steps(engine, 16 + 13); // 0.25 s delay, then 0.203 s
    // Two steps of 0.1 s have passed and three bytes are shown, so the widget counts characters
    // and never cuts one in half.
    EXPECT_EQ(widget.textMesh->Text(), "h\xC3\xA9");
    Steps(engine, 64);
    EXPECT_EQ(widget.textMesh->Text(), "h\xC3\xA9!");
    EXPECT_EQ(finished, 1);
    // A negative start time and an index of -1 together mark the widget as idle.
    EXPECT_LT(widget.animationStartTime, 0.0f);
    EXPECT_EQ(widget.currentCharacterIndex, -1);

    // Restarting by hand clears the label again; 64 frames cover the 0.25 s delay and the 0.4 s of
    // typing.
    widget.StartAnimation();
    EXPECT_EQ(widget.textMesh->Text(), "");
    Steps(engine, 64);
    EXPECT_EQ(finished, 2);
}

// Kept as the game has it: with startOnEnable off the first frame acts as if started at time 0.
TEST(AnimatedText, StartOnEnableOffStillRunsFromTimeZero) {
    Engine engine;
    // Puts the clock at 1 s, past the 0.4 s that "abc" needs, so that one frame is enough to
    // finish.
    Steps(engine, 64);
    AnimatedTextWidget& widget = Typewriter("abc", false, false);
    int finished = 0;
    widget.OnAnimationFinished.Add([&] { ++finished; });
    Steps(engine, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_LT(widget.animationStartTime, 0.0f);
}

TEST(AnimatedText, MissingLabelIsAnError) {
    Engine engine;
    Object& object = Object::Create("Bare");
    LogCapture capture;
    // The object is active, so the widget is set up inside this call and the capture must already
    // be open.
    object.AddComponent<AnimatedTextWidget>();
    EXPECT_FALSE(capture.Entries().empty());
}

namespace {

// The sprites are owned here and the image and widget hold plain pointers to them. The engine is
// declared first, so it is built before the sprites and destroyed after them.
struct Flipbook {
    Engine engine;
    std::vector<std::unique_ptr<Sprite>> sprites;
    Image* image = nullptr;
    ImageSequenceWidget* widget = nullptr;

    explicit Flipbook(int count, int fps) {
        Texture* sheet = Texture::New("Sheet", 64, 16);
        Object& object = Object::Create("Flip", &Canvas2D());
        object.SetActive(false);
        image = &object.AddComponent<Image>();
        widget = &object.AddComponent<ImageSequenceWidget>();
        for (int i = 0; i < count; ++i) {
            // Cuts cells 16 wide from a sheet of 64, so sprite 3 covers x = 48 to 64 and a count
            // above 4 would run off the sheet.
            sprites.push_back(std::make_unique<Sprite>("Frame" + std::to_string(i), sheet,
                                                       Rect(16.0f * static_cast<float>(i), 0, 16, 16)));
            widget->spriteSet.emplace_back(sprites.back().get(), sprites.back()->Name());
        }
        widget->framesPerSecond = fps;
        object.SetActive(true);
    }
    // Gives the index of the sprite on the image, or -1 when it shows none of them.
    int Shown() const {
        for (size_t i = 0; i < sprites.size(); ++i)
            if (image->GetSprite() == sprites[i].get()) return static_cast<int>(i);
        return -1;
    }
};

} // namespace

TEST(ImageSequence, LoopsOnRealTimeWhilePaused) {
    Flipbook book(4, 8); // loops every 0.5 s: 32 frames of 1/64 s
    // Stops scaled time, so any change of sprite has to come from unscaled time.
    Time::SetScale(0.0f);
    std::vector<int> shown;
    for (int i = 0; i < 40; ++i) {
        book.engine.Step(kFrame);
        shown.push_back(book.Shown());
    }
    Time::SetScale(1.0f);
    // At 8 sprites per second one lasts 8 frames. The first step counts as time zero: steps 0 to 7
    // show sprite 0, step 8 shows sprite 1 and step 32 is back at 0.
    for (int i = 0; i < 40; ++i) EXPECT_EQ(shown[static_cast<size_t>(i)], (i % 32) / 8) << i;

    book.widget->Stop();
    EXPECT_FALSE(book.widget->IsPlaying());
    // Enough frames for two changes of sprite if the widget were still playing.
    Steps(book.engine, 16);
    EXPECT_EQ(book.Shown(), 0); // frame 39 showed sprite 0 and it stays
    book.widget->Play();
    EXPECT_TRUE(book.widget->IsPlaying());
}

TEST(ImageSequence, BadSettingsAreErrors) {
    // First case: an empty sprite set. The capture blocks keep the errors of the two cases apart.
    Flipbook book(0, 8);
    {
        LogCapture capture;
        book.engine.Step(kFrame);
        EXPECT_FALSE(capture.Entries().empty());
    }
    Texture* sheet = Texture::New("One", 16, 16);
    book.sprites.push_back(std::make_unique<Sprite>("Only", sheet, Rect(0, 0, 16, 16)));
    book.widget->spriteSet.emplace_back(book.sprites.back().get(), "Only");
    book.widget->framesPerSecond = 0;
    {
        LogCapture capture;
        book.engine.Step(kFrame);
        EXPECT_FALSE(capture.Entries().empty());
        // A rate of 0 gives no valid sprite index, so the image is left without one.
        EXPECT_EQ(book.Shown(), -1);
    }
}

TEST(SunPop, PopsByScaleAndTurnsRaysBothWays) {
    Engine engine;
    Object& root = Canvas2D();
    CanvasGroup& group = root.AddComponent<CanvasGroup>();
    Object& sun = Object::Create("Sun", &root);
    sun.SetActive(false);
    std::vector<Image*> rays;
    for (int i = 0; i < 2; ++i) rays.push_back(&Object::Create("Ray" + std::to_string(i), &sun).AddComponent<Image>());
    JapaneseSunPop& pop = sun.AddComponent<JapaneseSunPop>();
    pop.parentCanvasGroup = &group;
    for (Image* ray : rays) pop.sunImages.emplace_back(ray);
    pop.popDuration = 0.25f;
    pop.turnSpeed = 64.0f; // one degree per frame
    sun.SetActive(true);
    // Enabling hides the sun until it is popped: scale 0.01 and a transparent group.
    EXPECT_FLOAT_EQ(sun.LocalScale().x, 0.01f);
    EXPECT_EQ(group.Alpha(), 0.0f);

    pop.PlayPop();
    EXPECT_EQ(group.Alpha(), 1.0f);
    Steps(engine, 8); // half the duration
    // The scale grows linearly from 0.01 to 1, so 0.125 s of 0.25 s gives 0.505.
    EXPECT_FLOAT_EQ(sun.LocalScale().y, 0.01f + 0.99f * 0.5f);
    EXPECT_TRUE(pop.isPopAnimationActive);
    Steps(engine, 8);
    EXPECT_FLOAT_EQ(sun.LocalScale().z, 1.0f);
    EXPECT_FALSE(pop.isPopAnimationActive);

    EXPECT_NEAR(rays[0]->Owner().LocalEulerAngles().z, 16.0f, 1e-3f);
    // Sixteen frames have passed since enabling, one degree each. The second ray turns the other
    // way, and its -16 degrees read back as 344.
    EXPECT_NEAR(rays[1]->Owner().LocalEulerAngles().z, 360.0f - 16.0f, 1e-3f);
}
