/*
 * Steps a real engine by hand and checks in which frame, and in which order, a sequence goes on
 * after the promise it awaits has settled. The component writes a text mark with the frame number
 * at each update and each resumption, so one list comparison covers order and timing together.
 * Promises are settled either from the hook that Update runs or by the test itself between steps.
 * The tests that capture the log look at who reports a rejection: the sequence it was thrown into,
 * or the promise when nobody received it.
 */
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "engine/promise/Promise.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;
using ::testing::ElementsAre;

namespace {

constexpr double kFrame = 1.0 / 64.0;

// Records "<mark>@<frame>" as its sequences and its Update go, and can settle a promise in Update.
class Awaiter : public Component {
public:
    std::vector<std::string> marks;
    // Good for one call: Update swaps it for null before running it. Without the swap, a later
    // Step would resolve the same resolver again, which throws.
    std::function<void()> onUpdate;

    void Mark(const std::string& what) { marks.push_back(what + "@" + std::to_string(Time::FrameCount())); }
    void Update() override {
        Mark("update");
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }

    // Has no catch, so a rejection leaves the sequence as an exception at co_await and the mark is
    // never written.
    Sequence AwaitValue(Promise<int> promise) {
        int value = co_await promise;
        Mark("value " + std::to_string(value));
    }
    Sequence AwaitCatching(Promise<> promise) {
        try {
            co_await promise;
            Mark("resolved");
        } catch (const std::exception& error) {
            Mark(std::string("caught ") + error.what());
        }
    }
};

} // namespace

#include "engine/core/Registration.h"
ENGINE_TYPE(Awaiter, "Test.Awaiter", engine::Component);

class PromiseSequences : public ::testing::Test {
protected:
    Awaiter& Make() { return Object::Create("Awaiter").AddComponent<Awaiter>(); }
    Engine engine;
};

TEST_F(PromiseSequences, ASequenceResumesAtStepFiveOfTheFrameItsPromiseSettlesIn) {
    Awaiter& awaiter = Make();
    Resolver<int> resolver;
    awaiter.StartSequence(awaiter.AwaitValue(resolver.GetPromise()));
    engine.Step(kFrame);
    engine.Step(kFrame);
    awaiter.onUpdate = [&] { resolver.Resolve(5); }; // step 4 of frame 3
    engine.Step(kFrame);
    EXPECT_THAT(awaiter.marks, ElementsAre("update@1", "update@2", "update@3", "value 5@3"));

    // Settled after step 5 (here between frames), or already settled when awaited: the next step 5.
    awaiter.marks.clear();
    Resolver<int> later;
    awaiter.StartSequence(awaiter.AwaitValue(later.GetPromise()));
    awaiter.StartSequence(awaiter.AwaitValue(Promise<int>::Resolved(8)));
    later.Resolve(6);
    EXPECT_TRUE(awaiter.marks.empty()) << "resuming is the scheduler's, never inside Resolve";
    engine.Step(kFrame);
    // The sequences resume in the order they were started, although the promise holding 8 had
    // settled before the one holding 6.
    EXPECT_THAT(awaiter.marks, ElementsAre("update@4", "value 6@4", "value 8@4"));
}

TEST_F(PromiseSequences, ARejectionIsThrownAtTheAwaitPoint) {
    Awaiter& awaiter = Make();
    LogCapture log;
    Resolver<> caught;
    Resolver<> uncaught;
    awaiter.StartSequence(awaiter.AwaitCatching(caught.GetPromise()));
    // Then turns the Promise<> into the Promise<int> that AwaitValue takes. On rejection its
    // callback is skipped and "gone" travels on to the co_await.
    SequenceHandle ends = awaiter.StartSequence(awaiter.AwaitValue(uncaught.GetPromise().Then([] { return 1; })));
    engine.Step(kFrame);
    awaiter.onUpdate = [&] {
        caught.Reject(std::runtime_error("refused"));
        uncaught.Reject(std::runtime_error("gone"));
    };
    engine.Step(kFrame);
    EXPECT_THAT(awaiter.marks, ElementsAre("update@1", "update@2", "caught refused@2"));
    EXPECT_FALSE(ends.IsRunning());
    EXPECT_THAT(log.Messages(), ElementsAre("gone (in Test.Awaiter.sequence on 'Awaiter')"))
        << "logged once, by the sequence; the promise counts as handled";
}

TEST_F(PromiseSequences, AStoppedSequenceLeavesAnUnseenRejectionToBeLogged) {
    Awaiter& awaiter = Make();
    LogCapture log;
    {
        Resolver<> resolver;
        awaiter.StartSequence(awaiter.AwaitCatching(resolver.GetPromise()));
        // No Step follows, so the sequence never gets to see this rejection. It still holds its
        // own copy of the promise after the block has dropped the resolver, and stopping it lets
        // that copy go.
        resolver.Reject(std::runtime_error("nobody looked"));
    }
    awaiter.StopAllSequences();
    EXPECT_THAT(log.Messages(), ElementsAre("nobody looked (unhandled promise rejection)"));
}
