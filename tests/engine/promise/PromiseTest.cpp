/*
 * Pins down how promises and resolvers behave without an engine: when callbacks run, what a chain
 * settles to, which calls throw, and when rejections are logged or callbacks released. Callbacks
 * run synchronously, so a test can attach, settle and compare on consecutive lines. The inner
 * blocks matter: closing one drops the promises and resolvers in it, and that release is what
 * causes the logging or freeing checked right after. Tests that expect a quiet log must therefore
 * give every rejection they make a handler, or read it through Value().
 */
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/promise/Promise.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;
using ::testing::ElementsAre;

namespace {

// Rethrowing is the portable way to read the message behind an exception_ptr. The pointer must not
// be null, and the exception must derive from std::exception, since any other type would pass the
// catch and escape to the caller.
std::string What(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    }
}

// Counts its live copies, so a test sees when the callbacks that captured it are released.
struct Tracked {
    std::shared_ptr<int> live;
    explicit Tracked(std::shared_ptr<int> counter) : live(std::move(counter)) { ++*live; }
    // Declaring the copy constructor suppresses the implicit move, so moving a lambda that
    // captured a Tracked copies it. The count stays balanced, because each construction adds one
    // and each destruction takes one away.
    Tracked(const Tracked& other) : live(other.live) { ++*live; }
    Tracked& operator=(const Tracked&) = delete;
    ~Tracked() { --*live; }
};

} // namespace

TEST(Promise, CallbacksRunInsideTheAttachingCallOrInsideResolveInAttachOrder) {
    std::vector<std::string> calls;
    Promise<> settled = Promise<>::Resolved();
    settled.Then([&] { calls.push_back("settled"); });
    EXPECT_THAT(calls, ElementsAre("settled")) << "runs before Then returns";

    calls.clear();
    Resolver<int> resolver;
    Promise<int> pending = resolver.GetPromise();
    pending.Then([&](int value) { calls.push_back("first " + std::to_string(value)); });
    // Attached between the two Then calls to show that a reject handler is passed over on resolve
    // without disturbing the order of its neighbours.
    pending.Catch([&](std::exception_ptr) { calls.push_back("catch"); });
    pending.Then([&] { calls.push_back("second, ignoring the value"); });
    EXPECT_TRUE(calls.empty());
    resolver.Resolve(7);
    EXPECT_THAT(calls, ElementsAre("first 7", "second, ignoring the value"));
    EXPECT_TRUE(pending.IsResolved());
    EXPECT_EQ(pending.Value(), 7);

    calls.clear();
    // The value stays with the promise after settling, so a late callback still receives 7 and, as
    // with any settled promise, runs before Then returns.
    pending.Then([&](int value) { calls.push_back("late " + std::to_string(value)); });
    EXPECT_THAT(calls, ElementsAre("late 7"));
}

TEST(Promise, ChainsFollowValuesAndReturnedPromises) {
    Resolver<int> start;
    // A separate resolver, so that the test can hold the chain halfway and look at it there.
    Resolver<std::string> inner;
    std::vector<std::string> calls;
    Promise<std::string> chain = start.GetPromise()
                                     .Then([&](int value) {
                                         calls.push_back("doubled");
                                         return value * 2;
                                     })
                                     .Then([&](int value) {
                                         calls.push_back("waits on inner with " + std::to_string(value));
                                         return inner.GetPromise();
                                     })
                                     .Then([&](const std::string& text) {
                                         calls.push_back("got " + text);
                                         return text + "!";
                                     });
    static_assert(std::is_same_v<decltype(chain), Promise<std::string>>);

    // Runs the first two callbacks: 21 becomes 42, and the second returns a promise that is still
    // pending. The third has to wait for its text rather than being handed the promise.
    start.Resolve(21);
    EXPECT_THAT(calls, ElementsAre("doubled", "waits on inner with 42"));
    EXPECT_TRUE(chain.IsPending()) << "the chain follows the returned promise";
    inner.Resolve("done");
    EXPECT_THAT(calls, ElementsAre("doubled", "waits on inner with 42", "got done"));
    EXPECT_EQ(chain.Value(), "done!");

    // A returned promise that is already settled is followed at once; a rejected one rejects.
    Promise<> followed = Promise<>::Resolved().Then([] { return Promise<int>::Resolved(3); }).Then([](int) {});
    // The second callback takes an int: it gets the 3 out of the returned Promise<int>, not the
    // promise itself.
    EXPECT_TRUE(followed.IsResolved());
    LogCapture log;
    Promise<> rejected = Promise<>::Resolved().Then([] { return Promise<>::Rejected(ArgumentError("inner failed")); });
    EXPECT_TRUE(rejected.IsRejected());
    EXPECT_EQ(What(rejected.Reason()), "inner failed");
    rejected.Catch([](std::exception_ptr) {});
}

TEST(Promise, AThrowingCallbackRejectsItsChainAndSkipsTheResolveCallbacksAfterIt) {
    LogCapture log;
    Resolver<> start;
    std::vector<std::string> calls;
    // Ends up rejected with the reason from step two although its own callback, the third, never
    // ran. A skipped callback passes the reason on unchanged.
    Promise<int> failed = start.GetPromise()
                              .Then([&] { calls.push_back("first"); })
                              .Then([&]() -> int { throw std::runtime_error("step two failed"); })
                              .Then([&](int value) {
                                  calls.push_back("skipped");
                                  return value;
                              });
    // The reason skips one more Then before it reaches Catch. From there the chain counts as
    // resolved, so the last callback runs normally.
    Promise<> caught = failed.Then([&](int) { calls.push_back("skipped too"); })
                           .Catch([&](std::exception_ptr error) { calls.push_back("caught: " + What(error)); })
                           .Then([&] { calls.push_back("after catch"); });
    start.Resolve();
    EXPECT_THAT(calls, ElementsAre("first", "caught: step two failed", "after catch"));
    EXPECT_TRUE(failed.IsRejected());
    EXPECT_THROW(failed.Value(), std::runtime_error) << "Value() rethrows the reason";
    EXPECT_TRUE(caught.IsResolved()) << "Catch settles the chain as resolved";
    EXPECT_TRUE(log.IsQuiet());
}

TEST(Promise, ThenWithBothCallbacksAndCatchSettleFromWhicheverRan) {
    LogCapture log;
    // Both callbacks return int, so the result is a Promise<int> whichever one runs. The resolved
    // 1 gives 1 + 1 = 2, and the rejection gives the length of its message, 4 for "four".
    auto twoWay = [](Promise<int> source) {
        return source.Then([](int value) { return value + 1; },
                           [](std::exception_ptr error) { return static_cast<int>(What(error).size()); });
    };
    EXPECT_EQ(twoWay(Promise<int>::Resolved(1)).Value(), 2);
    EXPECT_EQ(twoWay(Promise<int>::Rejected(std::runtime_error("four"))).Value(), 4);

    int handlerRuns = 0;
    Promise<> fromResolved = Promise<int>::Resolved(5).Catch([&](std::exception_ptr) { ++handlerRuns; });
    EXPECT_TRUE(fromResolved.IsResolved());
    EXPECT_EQ(handlerRuns, 0) << "Catch lets a resolution through without its handler";

    // An exception thrown by the handler replaces the reason it was called with, so "first" is
    // gone from here on.
    Promise<> rethrown = Promise<>::Rejected(std::runtime_error("first"))
                             .Catch([](std::exception_ptr) { throw std::runtime_error("handler failed"); });
    EXPECT_TRUE(rethrown.IsRejected());
    EXPECT_EQ(What(rethrown.Reason()), "handler failed");
    // Handles the new rejection too. Otherwise it would be logged once the promise is released.
    rethrown.Catch([](std::exception_ptr) {});
    EXPECT_TRUE(log.IsQuiet());
}

TEST(Promise, AllResolvesWhenEveryPromiseHasAndRejectsAtTheFirstRejection) {
    EXPECT_TRUE(Promise<>::All({}).IsResolved()) << "an empty list is resolved at once";
    EXPECT_TRUE(Promise<int>::All({}).Value().empty());

    Resolver<int> a;
    Resolver<int> b;
    // The three settle in the reverse of list order: the last is resolved from the start, then b,
    // then a. The result must still read 1, 2, 3, so each value has to be stored by its position.
    Promise<std::vector<int>> both = Promise<int>::All({a.GetPromise(), b.GetPromise(), Promise<int>::Resolved(3)});
    b.Resolve(2);
    EXPECT_TRUE(both.IsPending());
    a.Resolve(1);
    EXPECT_THAT(both.Value(), ElementsAre(1, 2, 3)) << "values in list order, not resolution order";

    LogCapture log;
    Resolver<> first;
    Resolver<> second;
    Resolver<> third;
    int rejections = 0;
    Promise<> all = Promise<>::All({first.GetPromise(), second.GetPromise(), third.GetPromise()});
    all.Catch([&](std::exception_ptr error) {
        ++rejections;
        EXPECT_EQ(What(error), "second failed");
    });
    first.Resolve();
    second.Reject(std::runtime_error("second failed"));
    EXPECT_TRUE(all.IsRejected()) << "without waiting for the third";
    // The combined promise has settled already. This rejection must neither run its handler again
    // nor end up in the log as unhandled.
    third.Reject(std::runtime_error("third failed"));
    EXPECT_EQ(rejections, 1);
    EXPECT_TRUE(log.IsQuiet()) << "a later rejection is taken over by All";
}

TEST(Promise, SettlingTwiceAndOtherMisuseThrow) {
    LogCapture log;
    struct Case {
        const char* name;
        void (*second)(const Resolver<int>&);
    };
    // Each entry is a second attempt to settle. The loop tries both on a resolved and on a
    // rejected resolver, which covers all four combinations.
    const Case cases[] = {
        {"resolve", [](const Resolver<int>& r) { r.Resolve(2); }},
        {"reject", [](const Resolver<int>& r) { r.Reject(std::runtime_error("late")); }},
    };
    for (const Case& c : cases) {
        Resolver<int> resolved;
        resolved.Resolve(1);
        EXPECT_THROW(c.second(resolved), StateError) << c.name << " after resolve";
        // The refused second call leaves the first outcome in place: still 1, not the 2 that the
        // resolve case tried to set.
        EXPECT_EQ(resolved.GetPromise().Value(), 1);
        Resolver<int> rejected;
        rejected.Reject(std::runtime_error("first"));
        EXPECT_THROW(c.second(rejected), StateError) << c.name << " after reject";
        // Handles the "first" rejection before its resolver goes out of scope, as the quiet log
        // expected at the end depends on it.
        rejected.GetPromise().Catch([](std::exception_ptr) {});
    }

    // Inside a callback the error ends that callback and rejects its chain.
    Resolver<> once;
    once.Resolve();
    Promise<> chain = Promise<>::Resolved().Then([&] { once.Resolve(); });
    EXPECT_THROW(std::rethrow_exception(chain.Reason()), StateError);
    chain.Catch([](std::exception_ptr) {});

    Resolver<int> pending;
    EXPECT_THROW(pending.GetPromise().Value(), StateError);
    // A null reason is refused before anything changes, so the promise is still pending afterwards
    // and could be settled properly.
    EXPECT_THROW(pending.Reject(std::exception_ptr()), ArgumentError);
    EXPECT_TRUE(pending.IsPending());
    // The move takes the promise state along and leaves the source with nothing to settle, hence
    // StateError rather than a silent no-op.
    Resolver<int> taken = std::move(pending);
    EXPECT_THROW(pending.Resolve(1), StateError); // moved from
    EXPECT_TRUE(log.IsQuiet());
}

TEST(Promise, AnUnhandledRejectionIsLoggedOnceWhenReleased) {
    LogCapture log;
    {
        Resolver<> resolver;
        // The rejection passes through three promises here. The first two hand it on to a
        // successor, so only the last one is left holding it unhandled.
        Promise<> end = resolver.GetPromise().Then([] {}).Then([] {});
        resolver.Reject(std::runtime_error("lost"));
        EXPECT_EQ(log.Count(LogLevel::Exception), 0u) << "nothing yet: a handler may still come";
    }
    EXPECT_THAT(log.Messages(), ElementsAre("lost (unhandled promise rejection)"))
        << "once, for the end of the chain, not for every promise it passed";

    log.Clear();
    { Promise<>::Rejected(std::runtime_error("factory")); }
    // The temporary dies at the end of its own statement, so a promise made already rejected is
    // reported just like one rejected through a resolver.
    EXPECT_EQ(log.Count(LogLevel::Exception), 1u);

    log.Clear();
    {
        Promise<int> caught = Promise<int>::Rejected(std::runtime_error("caught"));
        // The Then has no reject callback but passes the reason on to the Catch behind it, which
        // is enough for the source promise to count as handled.
        caught.Then([](int) {}).Catch([](std::exception_ptr) {});
        Promise<int> read = Promise<int>::Rejected(std::runtime_error("read"));
        EXPECT_THROW(read.Value(), std::runtime_error);
        Promise<> rejectHandler = Promise<>::Rejected(std::runtime_error("two-way"));
        rejectHandler.Then([] {}, [](std::exception_ptr) {});
    }
    EXPECT_TRUE(log.IsQuiet()) << "caught, read through Value(), or given to a reject callback";
}

TEST(Promise, PromisesThatCanNeverSettleReleaseTheirCallbacks) {
    // The test keeps its own reference to the counter, so the count can still be read when the
    // last Tracked is gone.
    auto live = std::make_shared<int>(0);
    Promise<> keptEnd;
    {
        Resolver<> start;
        Promise<> first = start.GetPromise();
        // A callback holding its own promise, and a chain through a promise nobody resolves.
        first.Then([first, tracked = Tracked(live)] {});
        // This callback never runs, as start is never resolved. What matters is that the chain
        // behind it is waiting and has an end, keptEnd, that outlives the block.
        keptEnd = first.Then([tracked = Tracked(live)] { return Resolver<>().GetPromise(); })
                      .Then([tracked = Tracked(live)] {});
        Promise<> all = Promise<>::All({first, keptEnd});
        all.Then([all, tracked = Tracked(live)] {});
        // One for each of the four callbacks attached above. Two of them capture the very promise
        // they are attached to, a cycle that reference counting alone would never free.
        EXPECT_EQ(*live, 4);
    }
    EXPECT_EQ(*live, 0) << "the last resolver gone, nothing can run the callbacks";
    EXPECT_TRUE(keptEnd.IsPending());

    // Attaching to a promise nobody can settle keeps nothing either.
    Promise<> never;
    never.Then([tracked = Tracked(live)] {});
    EXPECT_EQ(*live, 0);

    // Followed inside a callback that ran: the returned promise's resolver is dropped later.
    Resolver<> outer;
    Promise<> following;
    {
        Resolver<> inner;
        // The callback holds a copy of the inner resolver. Once outer resolves and the callback
        // has run and been released, the block's own variable is the last resolver that could
        // still settle the promise being followed.
        following = outer.GetPromise().Then([inner] { return inner.GetPromise(); });
        following.Then([tracked = Tracked(live)] {});
        outer.Resolve();
        // Still held, because inner could yet resolve. Closing the block drops it, and the count
        // falls to 0.
        EXPECT_EQ(*live, 1);
    }
    EXPECT_EQ(*live, 0);
    EXPECT_TRUE(following.IsPending());
}
