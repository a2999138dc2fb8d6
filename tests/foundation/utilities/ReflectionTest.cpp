/*
 * Checks how registered types are created from a name string. The small classes below are
 * registered under dotted names, and the tests ask for them through CreateInstanceFromTypeName,
 * whose template argument is the type the caller wants back. A call can end in an instance, in
 * null with a logged error, or in a thrown ArgumentError when the named type does not fit the
 * requested one. The log captured by each test separates a quiet success from a reported failure.
 */
#include "foundation/utilities/PellarHelpers.h"

#include "engine/content/ConfigAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Registration.h"

#include <gtest/gtest.h>

namespace kitcore_reflection {

// Score tells the classes apart: 1 here and 2 in Greedy, so a test can see which one really sits
// behind a Strategy pointer.
class Strategy : public engine::ConfigAsset {
public:
    virtual int Score() const { return 1; }
};
class Greedy : public Strategy {
public:
    int Score() const override { return 2; }
};
class Unrelated : public engine::ConfigAsset {};
// Registered like the others, but the pure virtual Score means no instance can exist, so its name
// is known and still gives null.
class AbstractStrategy : public engine::ConfigAsset {
public:
    virtual int Score() const = 0;
};
// Has no engine base class and is registered as a record, so its name cannot yield a ConfigAsset.
struct Plain {
    int value = 0;
};
class Widget : public engine::Component {
public:
    int size = 3;
};

} // namespace kitcore_reflection

ENGINE_TYPE(kitcore_reflection::Strategy, "KitCoreTest.Reflection.Strategy", engine::ConfigAsset);
ENGINE_TYPE(kitcore_reflection::Greedy, "KitCoreTest.Reflection.Greedy", kitcore_reflection::Strategy);
ENGINE_TYPE(kitcore_reflection::Unrelated, "KitCoreTest.Reflection.Unrelated", engine::ConfigAsset);
ENGINE_TYPE(kitcore_reflection::AbstractStrategy, "KitCoreTest.Reflection.AbstractStrategy", engine::ConfigAsset);
ENGINE_RECORD(kitcore_reflection::Plain, "KitCoreTest.Reflection.Plain", FIELD(value));
ENGINE_TYPE(kitcore_reflection::Widget, "KitCoreTest.Reflection.Widget", engine::Component, FIELD(size));

using engine::LogCapture;
using engine::LogLevel;
using Pellarin::Utilities::PellarHelpers;
using namespace kitcore_reflection;

namespace {

TEST(ReflectionTest, ARegisteredTypeIsCreatedByItsFullName) {
    LogCapture log;
    auto greedy = PellarHelpers::Reflection::CreateInstanceFromTypeName<Strategy>("KitCoreTest.Reflection.Greedy");
    ASSERT_NE(greedy, nullptr);
    EXPECT_EQ(greedy->Score(), 2);

    engine::Engine engine; // a detached component is still an engine component
    auto widget = PellarHelpers::Reflection::CreateInstanceFromTypeName<engine::Component>("KitCoreTest.Reflection.Widget");
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->Is<Widget>());
    EXPECT_TRUE(log.IsQuiet());
}

TEST(ReflectionTest, AnUnknownNameGivesNothingAndAnError) {
    LogCapture log;
    EXPECT_EQ(PellarHelpers::Reflection::CreateInstanceFromTypeName<Strategy>("System.IO.File"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "CreateInstanceFromTypeName: no registered type named 'System.IO.File'"));
    // The C++ name is not a registered name either.
    EXPECT_EQ(PellarHelpers::Reflection::CreateInstanceFromTypeName<Strategy>("kitcore_reflection::Greedy"), nullptr);
}

TEST(ReflectionTest, TheFallbackIsUsedOnlyForAnUnknownFirstName) {
    LogCapture log;
    auto fallback = PellarHelpers::Reflection::CreateInstanceFromTypeName<Strategy>(
        "Missing.Strategy", "KitCoreTest.Reflection.Greedy");
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->Score(), 2);
    // The missing first name goes unreported as long as the fallback resolves.
    EXPECT_TRUE(log.IsQuiet());

    // Both names are registered here, so a score of 1 rather than 2 shows that the first name
    // wins.
    auto first = PellarHelpers::Reflection::CreateInstanceFromTypeName<Strategy>("KitCoreTest.Reflection.Strategy",
                                                                               "KitCoreTest.Reflection.Greedy");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Score(), 1);

    // When both names fail, one message names the two of them, which differs from the text for a
    // single name.
    EXPECT_EQ(PellarHelpers::Reflection::CreateInstanceFromTypeName<Strategy>("Missing.A", "Missing.B"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "CreateInstanceFromTypeName: no registered type named 'Missing.A' nor 'Missing.B'"));
}

TEST(ReflectionTest, TypesThatCannotBeMadeGiveNothingAndOnesOfAnotherTypeAreACastError) {
    LogCapture log;
    EXPECT_EQ(PellarHelpers::Reflection::CreateInstanceFromTypeName<engine::ConfigAsset>(
                  "KitCoreTest.Reflection.AbstractStrategy"),
              nullptr);
    EXPECT_EQ(PellarHelpers::Reflection::CreateInstanceFromTypeName<engine::ConfigAsset>("KitCoreTest.Reflection.Plain"),
              nullptr);
    EXPECT_EQ(PellarHelpers::Reflection::CreateInstanceFromTypeName<engine::ConfigAsset>("KitCoreTest.Reflection.Widget"),
              nullptr);
    // One error for each refused call above: the abstract class, the record and the component.
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);

    // Unrelated can be created as a ConfigAsset but is not a Strategy, so the mismatch throws
    // instead of giving null.
    EXPECT_THROW(PellarHelpers::Reflection::CreateInstanceFromTypeName<Strategy>("KitCoreTest.Reflection.Unrelated"),
                 engine::ArgumentError);
}

} // namespace
