/*
 * Loads fixture scenes, at once or over frames, and checks the order of component callbacks, which
 * objects survive and how failures are reported. Each test gets its own Engine and starts with an
 * empty call log. Asynchronous operations make their progress in engine.Step, so those tests step
 * a frame and then look at the operation, the log and the loggers that can be found.
 */
#include "ContentTestTypes.h"

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// A power of two, exact in binary, so adding up frame times brings no rounding.
constexpr double kFrame = 1.0 / 64.0;

EngineSettings Fixtures() {
    EngineSettings settings;
    settings.assets = std::string(FIXTURES_DIR) + "/assets";
    return settings;
}

class Scenes_ : public ::testing::Test {
protected:
    // The log outlives each test, so it is emptied here. The engine member is already built by
    // then, so the log starts empty for the test body.
    void SetUp() override { test::Log().clear(); }
    Engine engine{Fixtures()};
};

// Lists the loggers in search order, so a test sees which ones can be found and in what sequence.
std::vector<std::string> Labels() {
    std::vector<std::string> labels;
    for (test::Logger* logger : FindAll<test::Logger>()) labels.push_back(logger->label);
    return labels;
}

} // namespace

TEST_F(Scenes_, DocumentOrderDrivesEveryCallback) {
    Scene& scene = Scenes::LoadImmediate(0);
    EXPECT_EQ(scene.Name(), "Order");
    EXPECT_EQ(scene.BuildIndex(), 0);
    // OnAfterLoad runs for the whole scene before the first OnCreate, while OnCreate and OnEnable
    // run as a pair for one component before the next one starts.
    EXPECT_THAT(test::Log(),
                ElementsAre("first.OnAfterLoad", "second.OnAfterLoad", "third.OnAfterLoad", "first.OnCreate",
                            "first.OnEnable", "second.OnCreate", "second.OnEnable", "third.OnCreate", "third.OnEnable"));
    test::Log().clear();
    // Within a frame each phase finishes for all loggers before the next phase begins.
    engine.Step(kFrame);
    EXPECT_THAT(test::Log(), ElementsAre("first.OnFirstFrame", "second.OnFirstFrame", "third.OnFirstFrame",
                                         "first.Update", "second.Update", "third.Update", "first.AfterUpdate",
                                         "second.AfterUpdate", "third.AfterUpdate"));

    Object& third = scene.Root(1);
    EXPECT_EQ(third.Tag(), "Player");
    EXPECT_EQ(third.Position(), Vector3(1, 2, 3));
    EXPECT_EQ(scene.Root(0).Child(0).Layer(), 5);

    test::Log().clear();
    // "first" and "second" share root 0, so both are disabled before either is destroyed; "third"
    // on root 1 follows only after that.
    Scenes::LoadImmediate(1);
    // The new scene is read first; then the old one goes, root by root, then the new one is created.
    EXPECT_THAT(test::Log(), ElementsAre("other.OnAfterLoad", "first.OnDisable", "second.OnDisable", "first.OnDestroy",
                                         "second.OnDestroy", "third.OnDisable", "third.OnDestroy", "other.OnCreate",
                                         "other.OnEnable"));
}

TEST_F(Scenes_, KeptObjectsSurviveSingleLoads) {
    Scene& scene = Scenes::LoadImmediate(0);
    scene.Root(0).Child(0).KeepAcrossLoads(); // keeps its whole root hierarchy
    Scenes::LoadImmediate(1);
    // "second" stays because it shares the kept root with "first"; "third" is under another root
    // and goes with the old scene.
    EXPECT_THAT(Labels(), ElementsAre("first", "second", "other"));
    // Kept objects do not count as a scene of their own.
    EXPECT_EQ(Scenes::Count(), 1u);
    EXPECT_EQ(Scenes::Active().Name(), "Second");
}

TEST_F(Scenes_, AsynchronousLoadWithHeldActivation) {
    Scenes::LoadImmediate(0);
    auto operation = Scenes::LoadAsync(1);
    // With activation held, the load may do its work but must stop short of replacing the current
    // scene.
    operation->SetAllowActivation(false);
    operation->SetPriority(999);
    Scenes::SetBackgroundLoadingPriority(LoadPriority::High);
    int completed = 0;
    operation->Completed.Add([&](AsyncOperation&) { ++completed; });
    EXPECT_EQ(operation->Progress(), 0.0f);

    engine.Step(kFrame);
    EXPECT_FLOAT_EQ(operation->Progress(), 0.9f);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_THAT(Labels(), ElementsAre("first", "second", "third")) << "built but not activated: not found";
    // A second frame shows that the operation really waits at 0.9 and was not just caught on its
    // way to 1.
    engine.Step(kFrame);
    EXPECT_FLOAT_EQ(operation->Progress(), 0.9f);

    test::Log().clear();
    operation->SetAllowActivation(true);
    engine.Step(kFrame);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(operation->Progress(), 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_THAT(Labels(), ElementsAre("other"));
    EXPECT_EQ(operation->Priority(), 999);
    EXPECT_EQ(Scenes::BackgroundLoadingPriority(), LoadPriority::High);
}

TEST_F(Scenes_, AdditiveLoadCompletesAfterCreationAndUnloadDestroys) {
    Scenes::LoadImmediate(0);
    std::vector<std::string> seenAtCompletion;
    auto operation = Scenes::LoadAsync(2, LoadMode::Additive);
    // Copies the log at the moment of completion. That shows which callbacks had already run by
    // then, which a look at the log after Step could not tell.
    operation->Completed.Add([&](AsyncOperation&) { seenAtCompletion = test::Log(); });
    test::Log().clear();
    engine.Step(kFrame);
    ASSERT_TRUE(operation->IsDone());
    EXPECT_THAT(seenAtCompletion, ::testing::Contains("extra.OnCreate"));
    EXPECT_THAT(seenAtCompletion, ::testing::Not(::testing::Contains("extra.OnFirstFrame")));
    EXPECT_EQ(Scenes::Count(), 2u);
    EXPECT_EQ(Scenes::Active().Name(), "Order") << "an additive load leaves the active scene";

    test::Log().clear();
    auto unload = Scenes::UnloadAsync(2);
    engine.Step(kFrame);
    EXPECT_TRUE(unload->IsDone());
    EXPECT_FALSE(unload->Failed());
    EXPECT_THAT(test::Log(), ::testing::Contains("extra.OnDestroy"));
    EXPECT_EQ(Scenes::Count(), 1u);

    LogCapture log;
    // Scene 2 is already gone, so the operation comes back done and failed without a frame being
    // stepped, and one error is logged.
    auto missing = Scenes::UnloadAsync(2);
    EXPECT_TRUE(missing->IsDone());
    EXPECT_TRUE(missing->Failed());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

class Awaiter : public Component {
public:
    // Stays -1 until the sequence gets past its wait, then holds the number of that frame.
    int64_t resumedAt = -1;
    // The pointer is taken by value, so the coroutine keeps its own share of the operation while
    // it is suspended.
    Sequence Await(std::shared_ptr<AsyncOperation> operation) {
        co_await operation;
        resumedAt = Time::FrameCount();
    }
};
#include "engine/core/Registration.h"
ENGINE_TYPE(Awaiter, "Test.Awaiter", engine::Component);

TEST_F(Scenes_, ASequenceAwaitingALoadResumesTheFrameAfterItIsDone) {
    Object& holder = Object::Create("Holder");
    auto& awaiter = holder.AddComponent<Awaiter>();
    // The load replaces the current scene; without this the holder would be destroyed with it and
    // the sequence could not resume.
    holder.KeepAcrossLoads();
    auto operation = Scenes::LoadAsync(1);
    awaiter.StartSequence(awaiter.Await(operation));
    engine.Step(kFrame); // done at the end of frame 1
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(awaiter.resumedAt, -1);
    engine.Step(kFrame);
    EXPECT_EQ(awaiter.resumedAt, 2);
}

TEST_F(Scenes_, BadContentFailsWholeAndLoud) {
    try {
        Scenes::LoadImmediate(3);
        FAIL() << "broken content must throw";
    } catch (const ContentError& error) {
        // The message must lead from the file through the object and component down to the field.
        EXPECT_THAT(error.what(), HasSubstr("Broken.json"));
        EXPECT_THAT(error.what(), HasSubstr("object 'Bad'"));
        EXPECT_THAT(error.what(), HasSubstr("component Test.Door"));
        EXPECT_THAT(error.what(), HasSubstr("field speed"));
    }
    EXPECT_EQ(Scenes::Count(), 1u) << "the failed load changed nothing";
    try {
        Scenes::LoadImmediate("scenes/Malformed.json");
        FAIL() << "malformed JSON must throw";
    } catch (const ContentError& error) {
        EXPECT_THAT(error.what(), HasSubstr("Malformed.json:2:"));
    }
    // A build index with no scene is a wrong argument, not bad content, hence the other exception
    // type.
    EXPECT_THROW(Scenes::LoadImmediate(9), ArgumentError);

    // An asynchronous load that fails logs the error and ends failed.
    LogCapture log;
    auto operation = Scenes::LoadAsync(3);
    // Step itself does not throw; the failure shows only in the operation and in the one logged
    // exception.
    engine.Step(kFrame);
    EXPECT_TRUE(operation->Failed());
    EXPECT_EQ(log.Count(LogLevel::Exception), 1u);
}
