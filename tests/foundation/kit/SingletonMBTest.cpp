/*
 * Checks a singleton base for components: how its static getter finds, caches and drops the one
 * instance of a type. Small controllers defined here are placed in a fresh engine for each test,
 * and a log capture shows when a search finds duplicates. The getter searches the scene while its
 * cache is empty or its object is gone, and otherwise returns the cached one without looking
 * again. Static state outlives a single test, so the destroy counter is compared with its earlier
 * value and the quit flag is checked against a type that is never placed.
 */
#include "foundation/kit/SingletonMB.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registration.h"

#include <gtest/gtest.h>

using engine::LogCapture;
using engine::LogLevel;
using engine::Object;

namespace kitcore_singleton {

// Shared by Radio and Chime and never reset, so tests note the value first and expect a difference
// of one.
int destroyedSpecific = 0;

class Radio : public Orvane::Kit::SingletonMB<Radio> {
protected:
    void OnDestroySpecific() override {
        ++destroyedSpecific;
        // The override extends the base clean-up, so it has to pass the call on.
        SingletonMB<Radio>::OnDestroySpecific();
    }
};

// Does not touch the counter, which lets a test tell its clean-up from Radio's.
class Lamp : public Orvane::Kit::SingletonMB<Lamp> {};

// Never placed, so no engine shutdown ever tells it the application quits.
class Bell : public Orvane::Kit::SingletonMB<Bell> {};

// A hook the rest of the code knows, and the one controller that implements it.
class ChimeHook : public engine::Component {
public:
    virtual int Ring() = 0;
};

// The second template argument puts ChimeHook between the singleton base and Component, so one
// class is both the hook and a singleton.
class Chime : public Orvane::Kit::SingletonMB<Chime, ChimeHook> {
public:
    // Increments before returning, so the first call gives 1.
    int Ring() override { return ++rings; }
    int rings = 0;

protected:
    void OnDestroySpecific() override {
        ++destroyedSpecific;
        SingletonMB::OnDestroySpecific();
    }
};

} // namespace kitcore_singleton

ENGINE_TYPE(kitcore_singleton::ChimeHook, "KitCoreTest.Singleton.ChimeHook", engine::Component);
// The registered base is the hook, not the SingletonMB template in between; finding a Chime by
// searching for ChimeHook relies on this.
ENGINE_TYPE(kitcore_singleton::Chime, "KitCoreTest.Singleton.Chime", kitcore_singleton::ChimeHook);
ENGINE_TYPE(kitcore_singleton::Radio, "KitCoreTest.Singleton.Radio", engine::Component);
ENGINE_TYPE(kitcore_singleton::Lamp, "KitCoreTest.Singleton.Lamp", engine::Component);
ENGINE_TYPE(kitcore_singleton::Bell, "KitCoreTest.Singleton.Bell", engine::Component);

using kitcore_singleton::Bell;
using kitcore_singleton::Chime;
using kitcore_singleton::ChimeHook;
using kitcore_singleton::Lamp;
using kitcore_singleton::Radio;

namespace {

constexpr double kFrame = 1.0 / 64.0;
// The message ends in the bare class name, not the longer registered one.
const char* const kDuplicate = "There is more than one manager of this type in this scene : Radio";

class SingletonTest : public ::testing::Test {
protected:
    // Declared before the log, so capturing begins with the engine already up and ends before it
    // shuts down.
    engine::Engine engine;
    LogCapture log;
};

TEST_F(SingletonTest, NothingInTheSceneIsNullQuietlyUntilOneIsAdded) {
    EXPECT_EQ(Radio::Instance(), nullptr);
    EXPECT_TRUE(log.Entries().empty());

    Radio& radio = Object::Create("Radio").AddComponent<Radio>();
    // The earlier null result must not stick, or a controller added later would stay unknown.
    EXPECT_EQ(Radio::Instance(), &radio) << "an empty result is not cached";
}

TEST_F(SingletonTest, InactiveObjectsAreNotFound) {
    Object& off = Object::Create("Off");
    off.SetActive(false);
    off.AddComponent<Radio>();
    EXPECT_EQ(Radio::Instance(), nullptr);
    off.SetActive(true);
    // Switching the object on is enough, because the failed search left nothing cached.
    EXPECT_EQ(Radio::Instance(), off.GetComponent<Radio>());
}

TEST_F(SingletonTest, DuplicatesWarnOnceOnTheSearchAndTheFirstFoundIsKept) {
    Radio& first = Object::Create("A").AddComponent<Radio>();
    Object::Create("B").AddComponent<Radio>();

    EXPECT_EQ(Radio::Instance(), &first);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, kDuplicate));

    // Both controllers still exist, but the cached instance is returned without a new search, so
    // the count stays at 1.
    EXPECT_EQ(Radio::Instance(), &first);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << "a cached instance skips the duplicate check";
}

TEST_F(SingletonTest, ADestroyedInstanceIsSearchedForAgain) {
    Radio& first = Object::Create("A").AddComponent<Radio>();
    ASSERT_EQ(Radio::Instance(), &first);
    // Added while the first is cached, so no search sees both at once.
    Radio& second = Object::Create("B").AddComponent<Radio>();

    first.Owner().Destroy();
    // Destroy, unlike DestroyImmediate, needs a step to take effect; a getter call before it could
    // still meet the first object.
    engine.Step(kFrame);
    EXPECT_EQ(Radio::Instance(), &second);
    EXPECT_TRUE(log.IsQuiet()) << "one live controller after the destroy: no duplicate warning";

    second.Owner().DestroyImmediate();
    EXPECT_EQ(Radio::Instance(), nullptr);
}

TEST_F(SingletonTest, DestroyRunsTheSubclassCleanUp) {
    const int before = kitcore_singleton::destroyedSpecific;
    Object::Create("A").AddComponent<Radio>();
    Object::Create("B").AddComponent<Lamp>();
    ASSERT_NE(Radio::Instance(), nullptr);
    Radio::Instance()->Owner().DestroyImmediate();
    // Lamp is still alive at this point, and the count rises by exactly one for the Radio.
    EXPECT_EQ(kitcore_singleton::destroyedSpecific, before + 1);
}

TEST_F(SingletonTest, EachControllerTypeHasItsOwnCache) {
    Radio& radio = Object::Create("Radio").AddComponent<Radio>();
    // A cached Radio must not be handed out for another controller type.
    EXPECT_EQ(Lamp::Instance(), nullptr);
    Lamp& lamp = Object::Create("Lamp").AddComponent<Lamp>();
    EXPECT_EQ(Radio::Instance(), &radio);
    EXPECT_EQ(Lamp::Instance(), &lamp);

    radio.Owner().DestroyImmediate();
    EXPECT_EQ(Radio::Instance(), nullptr);
    EXPECT_EQ(Lamp::Instance(), &lamp);
}

TEST_F(SingletonTest, QuittingChangesNothingForTheGetter) {
    Radio& radio = Object::Create("Radio").AddComponent<Radio>();
    ASSERT_EQ(Radio::Instance(), &radio);
    // Called directly to raise the flag without shutting the engine down.
    radio.OnApplicationQuit();
    EXPECT_TRUE(Radio::IsQuitting());
    EXPECT_FALSE(Bell::IsQuitting()) << "each controller type has its own flag";
    // The getter does not consult the quit flag: it returns the live instance, and null once that
    // is destroyed.
    EXPECT_EQ(Radio::Instance(), &radio);
    radio.Owner().DestroyImmediate();
    EXPECT_EQ(Radio::Instance(), nullptr);
}

TEST_F(SingletonTest, SetActiveSwitchesTheInstancesObjectAndNeedsAnInstance) {
    // With no instance there is no object to switch, and the call throws instead of doing nothing.
    EXPECT_THROW(Lamp::SetActive(false), engine::ReferenceError);

    Lamp& lamp = Object::Create("Lamp").AddComponent<Lamp>();
    // A fresh search would miss the object from now on, since inactive ones are not found.
    Lamp::SetActive(false);
    EXPECT_FALSE(lamp.Owner().IsActiveSelf());
    // The cached handle still points at it, so it can be switched back on.
    Lamp::SetActive(true);
    EXPECT_TRUE(lamp.Owner().IsActiveSelf());
}

TEST_F(SingletonTest, AControllerOnAHookBaseIsFoundThroughTheHookAndItsOwnInstance) {
    static_assert(std::is_base_of_v<ChimeHook, Chime>);
    EXPECT_EQ(Chime::Instance(), nullptr);

    Chime& chime = Object::Create("Chime").AddComponent<Chime>();
    EXPECT_EQ(Chime::Instance(), &chime);
    ChimeHook* hook = engine::FindFirst<ChimeHook>();
    ASSERT_EQ(hook, &chime) << "registered with the hook as its base";
    EXPECT_EQ(hook->Ring(), 1);

    // The first Chime is cached and is destroyed before the next search, so two controllers are
    // never found together and the log stays quiet.
    Chime& second = Object::Create("Second").AddComponent<Chime>();
    chime.Owner().DestroyImmediate();
    EXPECT_EQ(Chime::Instance(), &second) << "the cache of the hook's controller is a weak handle too";
    EXPECT_TRUE(log.IsQuiet());
}

TEST_F(SingletonTest, AControllerOnAHookBaseWarnsOfDuplicatesAndCleansUp) {
    const int before = kitcore_singleton::destroyedSpecific;
    Chime& first = Object::Create("A").AddComponent<Chime>();
    Object::Create("B").AddComponent<Chime>();
    EXPECT_EQ(Chime::Instance(), &first);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "There is more than one manager of this type in this scene : Chime"));

    first.Owner().DestroyImmediate();
    // The override runs for a controller on a hook base just as for one directly on Component.
    EXPECT_EQ(kitcore_singleton::destroyedSpecific, before + 1);
}

} // namespace
