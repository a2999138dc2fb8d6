/*
 * Checks loading by address, where a call returns a handle at once and the result arrives during
 * the next engine step. Callbacks and awaiting sequences are resumed from that step, and the
 * blocking form finishes within the call. Handles are counted until released, also when their load
 * failed, and those left over are listed at shutdown. A broken address catalogue makes the call
 * itself throw.
 */
#include "engine/content/ConfigAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/services/AssetLoads.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace test_io {

struct StoryConfig : ConfigAsset {
    // Zero by default, so the 3 expected later must have been read from the file.
    int chapters = 0;
};

// Awaits a load in a timed sequence and records when it resumed.
class LoadWaiter : public Component {
public:
    Sprite* got = nullptr;
    // Stays at -1 until the sequence resumes. Frame counts never take that value.
    int64_t resumedFrame = -1;
    // The handle is taken by value, so the suspended coroutine keeps its own copy and does not
    // depend on the caller's variable.
    Sequence Await(AssetLoad<Sprite> load) {
        got = co_await load;
        resumedFrame = Time::FrameCount();
    }
};

} // namespace test_io

// Listing chapters as a field is what lets the asset file fill it in.
ENGINE_TYPE(test_io::StoryConfig, "Test.Io.StoryConfig", engine::ConfigAsset, FIELD(chapters));
ENGINE_TYPE(test_io::LoadWaiter, "Test.Io.LoadWaiter", engine::Component);

namespace {

constexpr double kFrame = 1.0 / 64.0;

// Chooses the asset folder, so one test can start with a faulty catalogue.
EngineSettings Fixture(const char* folder = "assets") {
    EngineSettings settings;
    settings.assets = std::filesystem::path(FIXTURES_DIR) / "services/io" / folder;
    return settings;
}

// Starts one good load of each kind and three that fail for different reasons, then checks that
// all are delivered together in a single step.
TEST(AssetLoadTest, CompletesAtTheNextDeliveryPointWithTheAssetOrAFailure) {
    LogCapture log;
    Engine engine(Fixture());
    std::vector<std::string> completions;
    auto sprite = AssetLoads::Load<Sprite>("cats_1");
    auto config = AssetLoads::Load<test_io::StoryConfig>("story");
    auto unknown = AssetLoads::Load<Sprite>("dogs_9");
    auto missing = AssetLoads::Load<Sprite>("gone");
    auto wrongKind = AssetLoads::Load<Sprite>("story");
    // The config handle has another type, so it cannot join this list and is checked separately.
    for (auto* load : {&sprite, &unknown, &missing, &wrongKind}) {
        load->OnCompleted([&](AssetLoad<Sprite>& done) {
            completions.push_back(done.Address() + (done.Succeeded() ? " ok@" : " failed@") +
                                  std::to_string(Time::FrameCount()));
        });
    }
    // Even a load that is already known to succeed or fail is not reported before the next step.
    EXPECT_FALSE(sprite.IsDone());
    EXPECT_TRUE(completions.empty()) << "never inside the call that started it";
    engine.Step(kFrame);

    // Callbacks run in the order in which the loads were started, all in frame 1.
    EXPECT_EQ(completions, (std::vector<std::string>{"cats_1 ok@1", "dogs_9 failed@1", "gone failed@1", "story failed@1"}));
    ASSERT_NE(sprite.Asset(), nullptr);
    EXPECT_EQ(sprite.Asset()->Name(), "Cat");
    ASSERT_TRUE(config.Succeeded());
    EXPECT_EQ(config.Asset()->chapters, 3);
    EXPECT_EQ(unknown.Asset(), nullptr);
    // An address that is not in the catalogue is logged as a warning, while a listed asset that
    // cannot be loaded is an error.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unknown asset address \"dogs_9\""));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u); // the missing resource and the wrong kind

    // A callback added once done runs at once.
    int late = 0;
    sprite.OnCompleted([&](AssetLoad<Sprite>&) { ++late; });
    EXPECT_EQ(late, 1);
    // Failed loads hold a handle too, so they must be released for the count to reach zero.
    for (auto* load : {&sprite, &unknown, &missing, &wrongKind}) load->Release();
    config.Release();
    EXPECT_EQ(AssetLoads::HeldCount(), 0u);
}

// The log capture is declared outside the engine's block so that it can still be read after
// shutdown.
TEST(AssetLoadTest, BlockingFormAndReleaseRules) {
    LogCapture log;
    {
        Engine engine(Fixture());
        // Completes inside the call, without a step.
        AssetLoad<Sprite> now = AssetLoads::LoadNow<Sprite>("cats_1");
        ASSERT_TRUE(now.IsDone());
        EXPECT_EQ(now.Asset()->Name(), "Cat");
        EXPECT_EQ(Resources::Load<Sprite>("Stickers/Cat"), now.Asset());

        // Copies refer to one handle, so releasing through either of them uses it up. The second
        // release is logged as an error.
        AssetLoad<Sprite> copy = now;
        now.Release();
        copy.Release(); // the same handle: a second release
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Asset handle \"cats_1\" was already released"));

        // Left held on purpose: listed at shutdown.
        AssetLoads::LoadNow<test_io::StoryConfig>("story");
        AssetLoads::Load<Sprite>("cats_1");
        engine.Shutdown();
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "2 asset handle(s) never released: story, cats_1"));
    // The engine is shut down explicitly and then destroyed, yet the warning appears once.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST(AssetLoadTest, TimedSequenceResumesInTheDeliveryStep) {
    Engine engine(Fixture());
    auto& waiter = Object::Create("Waiter").AddComponent<test_io::LoadWaiter>();
    // Moves to frame 1 first, so that resuming in frame 2 can be told apart from resuming at the
    // start.
    engine.Step(kFrame);
    auto load = AssetLoads::Load<Sprite>("cats_1");
    // The sequence begins to wait before the step that delivers the asset, and continues within
    // that same step.
    waiter.StartSequence(waiter.Await(load));
    engine.Step(kFrame);
    EXPECT_EQ(waiter.resumedFrame, 2);
    ASSERT_NE(waiter.got, nullptr);
    EXPECT_EQ(waiter.got->Name(), "Cat");
    // One release is enough, although the sequence was given a copy of the handle.
    load.Release();
}

// Unlike an unknown address, which gives a failed handle, an invalid catalogue throws from Load
// itself.
TEST(AssetLoadTest, InvalidCatalogueFailsTheCallWithFileAndField) {
    Engine engine(Fixture("badcatalogue"));
    try {
        AssetLoads::Load<Sprite>("a");
        FAIL() << "expected a ContentError";
    } catch (const ContentError& error) {
        const std::string what = error.what();
        EXPECT_NE(what.find("addresses.json"), std::string::npos) << what;
        EXPECT_NE(what.find("sound"), std::string::npos) << what;
    }
    // The failed call must not leave a handle behind that would be reported at shutdown.
    EXPECT_EQ(AssetLoads::HeldCount(), 0u);
}

} // namespace
