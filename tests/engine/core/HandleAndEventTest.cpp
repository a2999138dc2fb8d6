/*
 * Checks the core's object handles, events, searches and hierarchy. Handles must turn null when
 * their target is destroyed, and events must cope with handlers that are removed, added or
 * orphaned. Most tests create an Engine first, build a few objects by hand and compare the calls
 * collected in a local vector, or the components found, with an exact sequence.
 */
#include "EngineTestSupport.h"

#include "engine/core/Event.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unordered_map>

using namespace engine;
using test::kFrame;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Writes "name:value" to the vector that log points to. A test must set log before raising an
// event, because OnValue uses the pointer without a check.
class Listener : public Component {
public:
    std::vector<std::string>* log = nullptr;
    std::string name;
    void OnValue(int value) { log->push_back(name + ":" + std::to_string(value)); }
};

// A plain function cannot capture a test's local vector, so the test sets this pointer before it
// raises the event.
std::vector<std::string>* freeLog = nullptr;
void FreeHandler(int value) { freeLog->push_back("free:" + std::to_string(value)); }

class Base : public Component {};
class Derived : public Base {};

} // namespace

#include "engine/core/Registration.h"
ENGINE_TYPE(Listener, "Test.Listener", engine::Component, FIELD(name), METHOD(OnValue));
ENGINE_TYPE(Base, "Test.Base", engine::Component);
// Names Base as its parent type, the relation that the lookups by Base below rely on.
ENGINE_TYPE(Derived, "Test.Derived", Base);

TEST(Handles, DestroyedEqualsNullAndUseThrowsNamingTheTarget) {
    Engine engine;
    Object& object = Object::Create("Door");
    Ref<Object> handle = object;
    Ref<test::Counter> counter = &object.AddComponent<test::Counter>();
    Ref<Component> asBase = counter;
    // Handles work as hash keys: a second handle made from the same object finds the entry.
    std::unordered_map<Ref<Object>, int> byObject{{handle, 1}};

    EXPECT_EQ(handle, Ref<Object>(object));
    EXPECT_EQ(byObject.at(Ref<Object>(object)), 1);
    EXPECT_EQ(RefCast<test::Counter>(asBase), counter);
    // A cast to a type the component does not have gives null instead of throwing.
    EXPECT_EQ(RefCast<test::Thrower>(asBase), nullptr);

    object.DestroyImmediate();
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(counter, nullptr);
    EXPECT_EQ(asBase, nullptr);
    EXPECT_FALSE(handle);
    // The handle compares equal to null but still knows its target's name for the error message.
    try {
        handle->Name();
        FAIL() << "a dead handle must throw";
    } catch (const ReferenceError& error) {
        EXPECT_THAT(error.what(), HasSubstr("Door"));
    }
    try {
        // The handle throws on access, so the write never reaches the destroyed component.
        counter->updates = 1;
        FAIL() << "a dead handle must throw";
    } catch (const ReferenceError& error) {
        EXPECT_THAT(error.what(), HasSubstr("Test.Counter on 'Door'"));
    }
    EXPECT_THROW(*Ref<Object>(), ReferenceError);
}

TEST(Handles, ExceptionFromADeadHandleEndsOnlyThatCallback) {
    Engine engine;
    Object& object = Object::Create("User");
    Object& target = Object::Create("Target");
    Ref<Object> gone = target;
    auto& hooked = object.AddComponent<test::Hooked>();
    int after = 0;
    hooked.onUpdate = [&](test::Hooked&) {
        // Throws on each update because the target is destroyed before the first frame, so the
        // increment below is never reached. The engine logs the exception and still calls Update
        // in the next frame, which gives two log entries for two steps.
        gone->SetActive(false);
        ++after;
    };
    target.DestroyImmediate();
    LogCapture log;
    engine.Step(kFrame);
    engine.Step(kFrame);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(log.Count(LogLevel::Exception), 2u);
}

TEST(Events, OrderDuplicatesRemovalAndSnapshot) {
    Engine engine;
    std::vector<std::string> calls;
    freeLog = &calls;
    Object& object = Object::Create("Listeners");
    auto& a = object.AddComponent<Listener>();
    a.log = &calls;
    a.name = "a";
    auto& b = object.AddComponent<Listener>();
    b.log = &calls;
    b.name = "b";

    Event<int> changed;
    changed.Raise(0); // nobody listens: nothing happens
    changed.Add(&a, &Listener::OnValue);
    changed.Add(&FreeHandler);
    changed.Add(&a, &Listener::OnValue); // twice on purpose
    changed.Add(&b, &Listener::OnValue);
    changed.Raise(1);
    EXPECT_THAT(calls, ElementsAre("a:1", "free:1", "a:1", "b:1"));

    calls.clear();
    // Of the handlers a, free, a, b this leaves a, free, b. Removing the first match instead would
    // leave free, a, b.
    changed.Remove(&a, &Listener::OnValue); // removes the last one added
    changed.Raise(2);
    EXPECT_THAT(calls, ElementsAre("a:2", "free:2", "b:2"));

    // A handler that removes itself and a later one, and adds a new one, during a raise.
    calls.clear();
    // Declared before the handler so that the lambda can capture it by reference; it gets its
    // value once Add has returned.
    EventToken self;
    self = changed.Add([&](int value) {
        calls.push_back("once:" + std::to_string(value));
        changed.Remove(self);
        changed.Remove(&b, &Listener::OnValue);
        changed.Add([&](int v) { calls.push_back("late:" + std::to_string(v)); });
    });
    // Moves b behind the new handler, giving a, free, once, b. Its turn is then still to come when
    // "once" removes it.
    changed.Remove(&b, &Listener::OnValue);
    changed.Add(&b, &Listener::OnValue);
    changed.Raise(3);
    EXPECT_THAT(calls, ElementsAre("a:3", "free:3", "once:3")) << "b was removed during the raise; late came after";
    calls.clear();
    // "once" and b are gone for good, and the handler added during the previous raise now takes
    // part.
    changed.Raise(4);
    EXPECT_THAT(calls, ElementsAre("a:4", "free:4", "late:4"));
}

TEST(Events, HandlersOfDestroyedOwnersAreSkippedAndDropped) {
    Engine engine;
    std::vector<std::string> calls;
    Object& object = Object::Create("Short-lived");
    auto& listener = object.AddComponent<Listener>();
    listener.log = &calls;
    listener.name = "gone";
    Object& other = Object::Create("Owner");

    Event<int> changed;
    changed.Add(&listener, &Listener::OnValue);
    // A lambda has no owner by itself, so the object passed first ties the handler to that
    // object's life.
    changed.Add(other, [&](int value) { calls.push_back("owned:" + std::to_string(value)); });
    EXPECT_EQ(changed.Count(), 2u);
    object.DestroyImmediate();
    other.DestroyImmediate();
    changed.Raise(5);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(changed.Count(), 0u);
}

TEST(Events, AnExceptionLeavesTheRaiseAtOnce) {
    Event<> fired;
    std::vector<int> calls;
    fired.Add([&] { calls.push_back(1); });
    fired.Add([&] { throw std::runtime_error("handler failed"); });
    fired.Add([&] { calls.push_back(3); });
    // The exception reaches the caller of Raise, and the third handler is not called.
    EXPECT_THROW(fired.Raise(), std::runtime_error);
    EXPECT_THAT(calls, ElementsAre(1));
}

TEST(Find, FirstAndAllFollowSceneAndHierarchyOrderAndSkipInactive) {
    Engine engine;
    Object& first = Object::Create("First");
    Object& second = Object::Create("Second");
    Object& nested = Object::Create("Nested", &first);
    // Components are added in the reverse of the expected search order, so a search by creation
    // order would fail the checks.
    auto& derivedOnSecond = second.AddComponent<Derived>();
    auto& baseOnNested = nested.AddComponent<Base>();
    auto& baseOnFirst = first.AddComponent<Base>();

    EXPECT_EQ(FindFirst<Base>(), &baseOnFirst) << "pre-order, not creation order";
    EXPECT_THAT(FindAll<Base>(), ElementsAre(&baseOnFirst, &baseOnNested, &derivedOnSecond)) << "subtypes count";
    EXPECT_EQ(FindFirst<Derived>(), &derivedOnSecond);

    // Nested sits below First and becomes inactive with it, so the first active match is on
    // Second.
    first.SetActive(false);
    EXPECT_EQ(FindFirst<Base>(), &derivedOnSecond);
    EXPECT_EQ(FindFirst<Base>(Include::Inactive), &baseOnFirst);

    Object& kept = Object::Create("Kept");
    auto& keptBase = kept.AddComponent<Base>();
    kept.KeepAcrossLoads();
    EXPECT_EQ(FindFirst<Base>(), &keptBase) << "kept objects are searched first";
    EXPECT_EQ(FindFirst<Listener>(), nullptr);
}

TEST(Objects, HierarchyLookupsAndSiblingOrder) {
    Engine engine;
    Object& root = Object::Create("Root");
    Object& a = Object::Create("A", &root);
    Object& b = Object::Create("B", &root);
    Object& c = Object::Create("C", &root);
    Object& leaf = Object::Create("Leaf", &b);
    auto& deep = leaf.AddComponent<Base>();
    auto& shallow = c.AddComponent<Derived>();

    // The walk finishes B's subtree before it reaches C, so the component on Leaf comes first
    // although C is nearer the root.
    EXPECT_EQ(root.GetComponentInChildren<Base>(), &deep) << "depth-first pre-order";
    EXPECT_THAT(root.GetComponentsInChildren<Base>(), ElementsAre(&deep, &shallow));
    // The search upwards begins with the object itself.
    EXPECT_EQ(leaf.GetComponentInParent<Base>(), &deep);
    EXPECT_EQ(leaf.Path(), "Root/B/Leaf");
    b.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Base>(), &shallow);
    EXPECT_EQ(root.GetComponentInChildren<Base>(Include::Inactive), &deep);

    // The children are now C, A, B; moving A to the end makes them C, B, A, with 2 as the last
    // valid index.
    c.SetAsFirstSibling();
    EXPECT_EQ(&root.Child(0), &c);
    EXPECT_EQ(a.SiblingIndex(), 1);
    a.SetAsLastSibling();
    EXPECT_EQ(&root.Child(2), &a);
    EXPECT_THROW(root.Child(3), ArgumentError);
    // Leaf is a descendant of root, so this would close a loop in the hierarchy and is refused.
    EXPECT_THROW(root.SetParent(&leaf), ArgumentError);
    EXPECT_TRUE(shallow.Is<Base>());
    EXPECT_FALSE(shallow.IsExactly<Base>());
    EXPECT_TRUE(shallow.IsExactly<Derived>());

    LogCapture log;
    // An unknown layer name gives -1 and one logged error, whereas a layer number out of range
    // throws.
    EXPECT_EQ(Layers::NameToLayer("NoSuchLayer"), -1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_THROW(a.SetLayer(32), ArgumentError);
}
