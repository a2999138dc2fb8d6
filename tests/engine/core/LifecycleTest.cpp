/*
 * Runs a live Engine frame by frame with Step and checks which component callbacks run, in what
 * order, and when destroyed objects really disappear. Test components append entries such as
 * "root.Update" to the shared list Calls(), and the tests clear it between phases so that an
 * assertion sees just the calls made since. Objects are often deactivated before components are
 * added, because adding to an active object can run OnCreate at once, before labels, flags and
 * hooks are set. Ref handles are used to observe destruction, since they compare equal to nullptr
 * afterwards while plain references dangle.
 */
#include "EngineTestSupport.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using test::Calls;
using test::kFrame;
using ::testing::ElementsAre;

namespace {

class Lifecycle : public ::testing::Test {
protected:
    // The fixture's engine is constructed before SetUp runs, so this drops entries left by earlier
    // tests as well as any recorded during construction.
    void SetUp() override { Calls().clear(); }
    // GoogleTest builds a new fixture for each test, so each one starts with a fresh engine.
    // Constructing a second while this one lives throws StateError.
    Engine engine;
};

// A parent with two children, built inactive so labels are set before anything runs.
struct Tree {
    // Plain pointers that keep nothing alive: after the step that carries out a Destroy they must
    // not be followed.
    Object* root;
    Object* a;
    Object* b;
};

Tree MakeTree() {
    Object& root = Object::Create("Root");
    // Must come before the recorders are added. On an active root they would be created straight
    // away and the list would not be empty when the activation test starts.
    root.SetActive(false);
    Object& a = Object::Create("A", &root);
    Object& b = Object::Create("B", &root);
    test::AddRecorder(root, "root");
    test::AddRecorder(a, "a");
    test::AddRecorder(b, "b");
    return {&root, &a, &b};
}

} // namespace

TEST_F(Lifecycle, ActivationCreatesInPreOrderAndFrameOrderFollows) {
    Tree tree = MakeTree();
    EXPECT_TRUE(Calls().empty()) << "nothing runs while the tree is inactive";

    tree.root->SetActive(true);
    // Creation goes depth first, and each object gets OnCreate and OnEnable together before the
    // next object is touched.
    EXPECT_THAT(Calls(), ElementsAre("root.OnCreate", "root.OnEnable", "a.OnCreate", "a.OnEnable", "b.OnCreate",
                                     "b.OnEnable"));
    Calls().clear();

    engine.Step(kFrame);
    // Within a frame the grouping is by phase instead: every OnFirstFrame, then every Update, then
    // every AfterUpdate, each in tree order.
    EXPECT_THAT(Calls(), ElementsAre("root.OnFirstFrame", "a.OnFirstFrame", "b.OnFirstFrame", "root.Update", "a.Update",
                                     "b.Update", "root.AfterUpdate", "a.AfterUpdate", "b.AfterUpdate"));
    Calls().clear();

    tree.root->Destroy();
    EXPECT_EQ(tree.root->ChildCount(), 2u) << "a deferred destroy waits for the end of the frame";
    engine.Step(kFrame);
    // The doomed tree still gets a complete last frame. Teardown then disables the whole tree
    // before the first OnDestroy, so no OnDestroy here runs while another part of the tree is
    // still enabled.
    EXPECT_THAT(Calls(), ElementsAre("root.Update", "a.Update", "b.Update", "root.AfterUpdate", "a.AfterUpdate",
                                     "b.AfterUpdate", "root.OnDisable", "a.OnDisable", "b.OnDisable", "root.OnDestroy",
                                     "a.OnDestroy", "b.OnDestroy"));
}

TEST_F(Lifecycle, PhysicsStepsComeFromAnAccumulatorOnGameTime) {
    Object& object = Object::Create("Physics");
    object.SetActive(false);
    test::AddRecorder(object, "p").recordPhysics = true;
    object.SetActive(true);
    // A power of two is exact in binary, so a 1/64 s frame holds exactly two steps and no rounding
    // remainder can shift the counts below.
    Time::SetFixedStep(1.0f / 128.0f);
    engine.Step(kFrame); // first frame: listed after this frame's fixed steps ran
    Calls().clear();

    engine.Step(kFrame); // two fixed steps
    EXPECT_THAT(Calls(), ElementsAre("p.PhysicsStep", "p.PhysicsStep", "p.Update", "p.AfterUpdate"));
    Calls().clear();

    Time::SetScale(0);
    // Scaled by 0, the frame adds no game time to the accumulator, while Update and AfterUpdate
    // still run once per frame.
    engine.Step(kFrame);
    EXPECT_THAT(Calls(), ElementsAre("p.Update", "p.AfterUpdate")) << "no fixed steps at time scale 0";
    Calls().clear();

    Time::SetScale(1);
    LogCapture log;
    engine.Step(1.0); // 128 steps due: 8 run, the rest dropped with a warning
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "p.PhysicsStep"), 8);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST_F(Lifecycle, ComponentEnabledDuringAStepWaitsForTheNextFrame) {
    Object& object = Object::Create("Host");
    auto& first = object.AddComponent<test::Hooked>();
    auto& second = object.AddComponent<test::Counter>();
    // The second component comes after the first, so its turn in the Update pass would still lie
    // ahead when the hook enables it. A count of 0 shows that the pass does not pick up newcomers.
    second.SetEnabled(false);
    first.onUpdate = [&](test::Hooked&) { second.SetEnabled(true); };
    engine.Step(kFrame);
    EXPECT_EQ(second.updates, 0) << "not called in the step that enabled it";
    engine.Step(kFrame);
    EXPECT_EQ(second.updates, 1) << "first frame at the start of the next frame, then its update";
}

TEST_F(Lifecycle, FirstFrameRunsBeforeTheFirstUpdateEvenWhenEnabledDuringFirstFrames) {
    Object& object = Object::Create("Late");
    object.SetActive(false);
    auto& late = test::AddRecorder(object, "late");
    late.SetEnabled(false);
    object.SetActive(true);
    Calls().clear();

    late.SetEnabled(true);
    // OnCreate belongs to the earlier activation, so enabling adds OnEnable alone. OnFirstFrame
    // waits for the next step.
    EXPECT_THAT(Calls(), ElementsAre("late.OnEnable"));
    Calls().clear();
    engine.Step(kFrame);
    EXPECT_THAT(Calls(), ElementsAre("late.OnFirstFrame", "late.Update", "late.AfterUpdate"));

    // Toggling records its own OnDisable and OnEnable, hence the clear before the step.
    late.SetEnabled(false);
    late.SetEnabled(true);
    Calls().clear();
    engine.Step(kFrame);
    EXPECT_THAT(Calls(), ElementsAre("late.Update", "late.AfterUpdate")) << "first frame only once";
}

TEST_F(Lifecycle, DeactivatingDisablesBelowAndReactivatingDoesNotCreateAgain) {
    Tree tree = MakeTree();
    tree.root->SetActive(true);
    engine.Step(kFrame);
    Calls().clear();

    tree.a->SetActive(false);
    EXPECT_THAT(Calls(), ElementsAre("a.OnDisable"));
    EXPECT_FALSE(tree.a->IsActiveInHierarchy());
    Calls().clear();

    tree.root->SetActive(false);
    // No second OnDisable for a: it was already inactive in the hierarchy when its root went down.
    EXPECT_THAT(Calls(), ElementsAre("root.OnDisable", "b.OnDisable"));
    Calls().clear();

    // This changes a's own flag without any callback. The flag is remembered, which is why a is
    // enabled along with the root below.
    tree.a->SetActive(true); // still below an inactive root
    EXPECT_TRUE(Calls().empty());
    tree.root->SetActive(true);
    EXPECT_THAT(Calls(), ElementsAre("root.OnEnable", "a.OnEnable", "b.OnEnable"));
}

TEST_F(Lifecycle, ComponentAddedToAnInactiveObjectIsCreatedOnActivation) {
    Object& object = Object::Create("Dormant");
    object.SetActive(false);
    Ref<test::Recorder> recorder = &test::AddRecorder(object, "dormant");
    EXPECT_TRUE(Calls().empty());
    // A step must not create components on an inactive object; activation is what triggers
    // OnCreate.
    engine.Step(kFrame);
    EXPECT_TRUE(Calls().empty());
    object.SetActive(true);
    EXPECT_THAT(Calls(), ElementsAre("dormant.OnCreate", "dormant.OnEnable"));
}

TEST_F(Lifecycle, DestroyKinds) {
    Object& parent = Object::Create("Parent");
    Object& c1 = Object::Create("C1", &parent);
    Object& c2 = Object::Create("C2", &parent);
    Object& c3 = Object::Create("C3", &parent);
    // These handles are what the test may still ask about after destruction; c1, c2 and c3
    // themselves are then dangling references.
    Ref<Object> r1 = c1, r2 = c2, r3 = c3;

    // Immediate: gone at once; the handle reads as null.
    c3.DestroyImmediate();
    EXPECT_EQ(r3, nullptr);
    EXPECT_EQ(parent.ChildCount(), 2u);

    // Deferred twice is harmless; still readable until the end of the frame.
    c1.Destroy();
    c1.Destroy();
    EXPECT_EQ(parent.ChildCount(), 2u);
    EXPECT_EQ(r1->Name(), "C1");
    engine.Step(kFrame);
    EXPECT_EQ(r1, nullptr);
    EXPECT_EQ(parent.ChildCount(), 1u);

    // Delayed by game time: stands still at time scale 0.
    c2.Destroy(0.05);
    Time::SetScale(0);
    // Ten frames are 10/64 s, about 0.156 s, well past the delay if real time were counted.
    for (int i = 0; i < 10; ++i) engine.Step(kFrame);
    EXPECT_NE(r2, nullptr);
    Time::SetScale(1);
    for (int i = 0; i < 3; ++i) engine.Step(kFrame);
    EXPECT_NE(r2, nullptr) << "3/64 s of game time is not yet 0.05 s";
    // The fourth frame at scale 1 brings game time to 4/64 = 0.0625 s, past the 0.05 s delay.
    engine.Step(kFrame);
    EXPECT_EQ(r2, nullptr);
}

TEST_F(Lifecycle, DestroyingOnlyAComponentKeepsItsObject) {
    Object& object = Object::Create("Keeper");
    object.SetActive(false);
    auto& recorder = test::AddRecorder(object, "solo");
    object.AddComponent<test::Counter>();
    object.SetActive(true);
    Ref<test::Recorder> handle = recorder;
    Calls().clear();

    // Requested twice to show that the removal, carried out at the end of the step, still produces
    // a single OnDestroy.
    recorder.Destroy();
    recorder.Destroy();
    engine.Step(kFrame);
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(object.ComponentCount(), 1u);
    EXPECT_NE(object.GetComponent<test::Counter>(), nullptr);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "solo.OnDestroy"), 1);
}

TEST_F(Lifecycle, ExceptionsEndOnlyTheirCallback) {
    Object& object = Object::Create("Faulty");
    object.SetActive(false);
    auto& thrower = object.AddComponent<test::Thrower>();
    // The flags are set while the object is inactive, because OnCreate runs during SetActive and
    // would otherwise miss them.
    thrower.throwOnCreate = true;
    thrower.throwOnUpdate = true;
    auto& after = test::AddRecorder(object, "after");
    (void)after;

    LogCapture log;
    object.SetActive(true); // OnCreate throws; the next component is still created
    EXPECT_NE(std::find(Calls().begin(), Calls().end(), "after.OnCreate"), Calls().end());
    // ASSERT rather than EXPECT, because the next line reads entry 0 and needs it to exist.
    ASSERT_EQ(log.Count(LogLevel::Exception), 1u);
    // The logged text is the exception's message followed by the registered type name, the
    // callback and the object's name.
    EXPECT_EQ(log.Entries()[0].message, "create failed (in Test.Thrower.OnCreate on 'Faulty')");

    Calls().clear();
    engine.Step(kFrame);
    engine.Step(kFrame);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "Thrower.Update"), 2) << "it keeps being called";
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "after.Update"), 2);
    // The same capture has been open throughout: one exception from OnCreate plus one from each of
    // the two updates.
    EXPECT_EQ(log.Count(LogLevel::Exception), 3u);
}

TEST_F(Lifecycle, ApplicationQuitRunsBeforeScenesAreDestroyed) {
    Object& object = Object::Create("App");
    object.SetActive(false);
    test::AddRecorder(object, "app");
    object.SetActive(true);
    Calls().clear();
    engine.Shutdown();
    EXPECT_THAT(Calls(), ElementsAre("app.OnApplicationQuit", "app.OnDisable", "app.OnDestroy"));
    EXPECT_THROW(engine.Step(kFrame), StateError);
}

TEST_F(Lifecycle, BadFrameLengthsAndSecondEngineAreRefused) {
    EXPECT_THROW(engine.Step(0), ArgumentError);
    EXPECT_THROW(engine.Step(-1), ArgumentError);
    // Infinity passes a plain "greater than zero" test, and NaN compares false with everything, so
    // both need their own cases.
    EXPECT_THROW(engine.Step(std::numeric_limits<double>::infinity()), ArgumentError);
    EXPECT_THROW(engine.Step(std::numeric_limits<double>::quiet_NaN()), ArgumentError);
    EXPECT_THROW(Engine second, StateError);
    // A refused step must not count as a frame.
    EXPECT_EQ(Time::FrameCount(), 0);
}

TEST_F(Lifecycle, OnlyOverriddenCallbacksAreListed) {
    Object& object = Object::Create("Counted");
    auto& counter = object.AddComponent<test::Counter>();
    const TypeInfo& type = counter.Type();
    EXPECT_TRUE(type.Overrides(Callback::Update));
    EXPECT_FALSE(type.Overrides(Callback::AfterUpdate));
    EXPECT_FALSE(type.Overrides(Callback::PhysicsStep));
    EXPECT_TRUE(TypeOf<test::Hooked>().Overrides(Callback::AfterUpdate)) << "inherited overrides count";
    engine.Step(kFrame);
    engine.Step(kFrame);
    // Added to an active object outside a step, the component gets its first Update in the very
    // next frame, so two steps give two updates.
    EXPECT_EQ(counter.updates, 2);
}

namespace {
// Takes its parent, and so itself, down while it is being added.
class ParentRemover : public Component {
public:
    // Destroying the parent also destroys this component while its OnCreate is still running, so
    // nothing may touch the object after this call. The owner must have a parent.
    void OnCreate() override { Owner().Parent()->DestroyImmediate(); }
};
} // namespace
ENGINE_TYPE(ParentRemover, "Test.ParentRemover", engine::Component);

TEST_F(Lifecycle, CallbacksMayDestroyWhatIsBeingCreated) {
    // A duplicate that removes its own object while it is created, as singletons do.
    Object& duplicate = Object::Create("Duplicate");
    duplicate.SetActive(false);
    auto& self = duplicate.AddComponent<test::Hooked>();
    self.label = "dup";
    self.onCreate = [](test::Hooked& hooked) { hooked.Owner().DestroyImmediate(); };
    test::AddRecorder(duplicate, "sibling");
    Ref<Object> handle = duplicate;
    // From here on duplicate and self refer to destroyed objects, and the handle is what remains
    // usable.
    duplicate.SetActive(true);
    EXPECT_EQ(handle, nullptr);
    // The component whose OnCreate had begun gets OnDestroy but no OnEnable or OnDisable. The
    // sibling, whose turn had not come, gets no callback at all.
    EXPECT_THAT(Calls(), ElementsAre("dup.OnCreate", "dup.OnDestroy"));

    // One that removes only itself, and one that removes its parent while being added.
    Calls().clear();
    Object& host = Object::Create("Host");
    Object& child = Object::Create("Child", &host);
    Ref<Object> hostHandle = host;
    auto& remover = child.AddComponent<test::Hooked>();
    (void)remover;
    auto& other = Object::Create("Other").AddComponent<test::Hooked>();
    other.onUpdate = [&](test::Hooked&) {
        // Child is active, so OnCreate runs inside AddComponent and takes Host and Child down in
        // the middle of the Update pass. The handle check stops the next frame from using the
        // dangling child reference.
        if (hostHandle != nullptr) child.AddComponent<ParentRemover>();
    };
    engine.Step(kFrame);
    EXPECT_EQ(hostHandle, nullptr);
    // Another frame after the removal shows that the engine can go on stepping without Host and
    // Child.
    engine.Step(kFrame);
}
