/*
 * Subscribes listeners to a static signal bus, fires signals and checks who was called and in what
 * order. Callbacks write a line into one shared list, which the fixture empties before each test
 * and the tests compare with the expected calls. The bus keeps its subscriptions beyond a single
 * test, so tests remove plain listeners before these go out of scope, while the last test leaves
 * the removal of a destroyed component to the bus.
 */
#include "foundation/kit/SignalBus.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using Orvane::Kit::SignalBus;
using ::testing::ElementsAre;

namespace kitcore_signals {

// The function-local static is created on first use and shared by the callbacks and the tests; the
// returned reference lets a test clear it between two fires.
std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

// Each test fires its own signal types, so subscriptions left by one test never reach another.
struct Base {
    int value = 0;
};
struct Derived : Base {};
struct Ordered {
    int value = 0;
};
struct Twice {};
struct Throwing {};
struct Reentrant {};
struct Owned {};

// A plain object that the bus cannot know has died, so each one must be unsubscribed while it is
// still alive.
struct Listener {
    std::string name;
    void OnOrdered(const Ordered& signal) { Heard().push_back(name + ":" + std::to_string(signal.value)); }
    void OnTwice(const Twice&) { Heard().push_back(name + ":twice"); }
    void OnBase(const Base&) { Heard().push_back(name + ":base"); }
    void OnThrowing(const Throwing&) {
        Heard().push_back(name + ":throwing");
        // Thrown after the entry is written, so the list shows that the call was made.
        throw std::runtime_error("listener failed");
    }
    void OnReentrant(const Reentrant&) {
        Heard().push_back(name + ":reentrant");
        // Changes the list of the very type being fired, which the bus has to notice once this
        // callback returns.
        SignalBus::Subscribe<Reentrant>(this, &Listener::OnReentrant);
    }
};

void FreeOrdered(const Ordered& signal) { Heard().push_back("free:" + std::to_string(signal.value)); }

// A component subscriber, whose destruction the bus can detect, unlike that of a Listener.
class Receiver : public engine::Component {
public:
    void OnOwned(const Owned&) { Heard().push_back("component"); }
};

} // namespace kitcore_signals

ENGINE_TYPE(kitcore_signals::Receiver, "KitCoreTest.Signals.Receiver", engine::Component);

using namespace kitcore_signals;

namespace {

class SignalBusTest : public ::testing::Test {
protected:
    // The list outlives the tests, so entries from an earlier one would otherwise be compared
    // here.
    SignalBusTest() { Heard().clear(); }
};

TEST_F(SignalBusTest, SubscribersRunInOrderAndUnsubscribeRemovesOnlyThatCallback) {
    Listener a{"a"};
    Listener b{"b"};
    SignalBus::Subscribe<Ordered>(&a, &Listener::OnOrdered);
    // Placed between the two member callbacks to show that free functions share the same ordered
    // list.
    SignalBus::Subscribe<Ordered>(&FreeOrdered);
    SignalBus::Subscribe<Ordered>(&b, &Listener::OnOrdered);
    SignalBus::Fire(Ordered{7});
    EXPECT_THAT(Heard(), ElementsAre("a:7", "free:7", "b:7"));

    Heard().clear();
    // Target and method together form the key: b is subscribed with the same method and must
    // survive this.
    SignalBus::Unsubscribe<Ordered>(&a, &Listener::OnOrdered);
    SignalBus::Unsubscribe<Ordered>(&FreeOrdered);
    SignalBus::Fire(Ordered{8});
    EXPECT_THAT(Heard(), ElementsAre("b:8")) << "same method on another target stays";
    SignalBus::Unsubscribe<Ordered>(&b, &Listener::OnOrdered);
    EXPECT_EQ(SignalBus::SubscriberCount<Ordered>(), 0u);
}

TEST_F(SignalBusTest, ACallbackSubscribedTwiceRunsTwiceAndOneUnsubscribeDropsBoth) {
    Listener a{"a"};
    SignalBus::Subscribe<Twice>(&a, &Listener::OnTwice);
    SignalBus::Subscribe<Twice>(&a, &Listener::OnTwice);
    SignalBus::Fire(Twice{});
    EXPECT_THAT(Heard(), ElementsAre("a:twice", "a:twice"));

    Heard().clear();
    // Removes each matching entry, not just one, so subscribing twice is not balanced by
    // unsubscribing twice.
    SignalBus::Unsubscribe<Twice>(&a, &Listener::OnTwice);
    SignalBus::Fire(Twice{});
    EXPECT_TRUE(Heard().empty());
}

TEST_F(SignalBusTest, OnlyTheExactTypeIsMatchedAndUnknownTypesAreIgnored) {
    // Local to this test, so nothing can have subscribed to it and both calls meet a type without
    // a list.
    struct Nobody {};
    SignalBus::Fire(Nobody{});
    // The unary plus turns the captureless lambda into a plain function pointer.
    SignalBus::Unsubscribe<Nobody>(+[](const Nobody&) {}); // no list: ignored

    Listener a{"a"};
    SignalBus::Subscribe<Base>(&a, &Listener::OnBase);
    // Derived converts to Base in C++, but subscribers are looked up by the fired type itself.
    SignalBus::Fire(Derived{});
    EXPECT_TRUE(Heard().empty()) << "a subscriber of the base type does not hear a derived signal";
    SignalBus::Fire(Base{});
    EXPECT_THAT(Heard(), ElementsAre("a:base"));
    SignalBus::Unsubscribe<Base>(&a, &Listener::OnBase);
}

TEST_F(SignalBusTest, AThrowingSubscriberStopsTheFire) {
    Listener a{"a"};
    Listener b{"b"};
    SignalBus::Subscribe<Throwing>(&a, &Listener::OnThrowing);
    SignalBus::Subscribe<Throwing>(&b, &Listener::OnThrowing);
    // The exception passes through Fire to the caller, and b, next in line, is not called.
    EXPECT_THROW(SignalBus::Fire(Throwing{}), std::runtime_error);
    EXPECT_THAT(Heard(), ElementsAre("a:throwing"));
    // A failed fire leaves the subscriptions in place, so they still have to be removed by hand.
    SignalBus::Unsubscribe<Throwing>(&a, &Listener::OnThrowing);
    SignalBus::Unsubscribe<Throwing>(&b, &Listener::OnThrowing);
}

TEST_F(SignalBusTest, ChangingTheFiredTypesListFromASubscriberFailsTheFire) {
    Listener a{"a"};
    Listener b{"b"};
    SignalBus::Subscribe<Reentrant>(&a, &Listener::OnReentrant);
    SignalBus::Subscribe<Reentrant>(&b, &Listener::OnReentrant);
    EXPECT_THROW(SignalBus::Fire(Reentrant{}), engine::StateError);
    EXPECT_THAT(Heard(), ElementsAre("a:reentrant")) << "b is not reached";
    // The entries are a, b and the a added during the fire.
    EXPECT_EQ(SignalBus::SubscriberCount<Reentrant>(), 3u) << "the change itself was made";
    // Drops both entries of a at once, leaving the one of b for the next line.
    SignalBus::Unsubscribe<Reentrant>(&a, &Listener::OnReentrant);
    SignalBus::Unsubscribe<Reentrant>(&b, &Listener::OnReentrant);
    EXPECT_EQ(SignalBus::SubscriberCount<Reentrant>(), 0u);
}

TEST_F(SignalBusTest, ADestroyedComponentIsSkippedAndDropped) {
    // Just this test needs an engine, because it creates a component.
    engine::Engine engine;
    Receiver& receiver = engine::Object::Create("Receiver").AddComponent<Receiver>();
    SignalBus::Subscribe<Owned>(&receiver, &Receiver::OnOwned);
    SignalBus::Fire(Owned{});
    EXPECT_THAT(Heard(), ElementsAre("component"));

    Heard().clear();
    // Nothing unsubscribes the receiver; the bus itself must avoid calling into the dead
    // component.
    receiver.Owner().DestroyImmediate();
    SignalBus::Fire(Owned{});
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(SignalBus::SubscriberCount<Owned>(), 0u);
}

} // namespace
