/*
 * Exercises the debug option registry and the console's visibility state. A fixture registers
 * seven options whose getters and setters work on a plain struct, and the tests drive them by name
 * through List, Read, Write and Invoke, comparing the text seen from outside with the struct
 * itself. A setter counter shared by the six value options lets a test prove that a refused text
 * never reached a setter. The fixture's engine is built before the registry is fetched, and SetUp
 * fills the registry before a test body runs.
 */
#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Registration.h"
#include "engine/services/DebugConsole.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace consoletest {
enum class Cohort { A, B, C };
}
// AddEnum<Cohort> below is given no list of names, so the A, B, C that the tests expect depend on
// this registration.
ENGINE_ENUM(consoletest::Cohort, "ConsoleTest.Cohort", A, B, C);

namespace {

using consoletest::Cohort;

// The live values the options read and write, as a game's options object would.
struct Values {
    bool audio = true;
    int gatePoint = 10;
    float speed = 8.5f;
    std::string name = "run";
    Cohort cohort = Cohort::A;
    Color fog = Color(0.5f, 0.25f, 1, 1);
    int restarts = 0;
    int sets = 0;
};

class ConsoleTest : public ::testing::Test {
protected:
    Engine engine;
    Values values;
    DebugOptions& options = DebugConsole::Options();

    void SetUp() override {
        // The lambdas reach values through the fixture's this pointer. List() must report the
        // options in the order of this chain, and a test indexes ABTestState as entry 4, so a new
        // option belongs at the end.
        options.AddBool("AudioEnabled", [&] { return values.audio; }, [&](bool on) { values.audio = on, ++values.sets; }, "Sound")
            .AddInt("GatePoint", [&] { return values.gatePoint; }, [&](int v) { values.gatePoint = v, ++values.sets; }, "Run")
            .AddFloat("ForwardSpeed", [&] { return values.speed; }, [&](float v) { values.speed = v, ++values.sets; }, "Run")
            .AddString("Label", [&] { return values.name; }, [&](std::string v) { values.name = std::move(v), ++values.sets; })
            .AddEnum<Cohort>("ABTestState", [&] { return values.cohort; }, [&](Cohort v) { values.cohort = v, ++values.sets; })
            .AddColor("FogColor", [&] { return values.fog; }, [&](Color c) { values.fog = c, ++values.sets; }, "Colours")
            .AddAction("RestartLevel", [&] { ++values.restarts; }, "Levels");
    }
};

} // namespace

TEST_F(ConsoleTest, ListsOptionsInOrderWithKindsAndCategories) {
    std::vector<std::string> listed;
    for (const DebugOptionInfo& info : options.List())
        listed.push_back(info.name + ":" + ToString(info.kind) + ":" + info.category);
    EXPECT_THAT(listed, ElementsAre("AudioEnabled:bool:Sound", "GatePoint:int:Run", "ForwardSpeed:float:Run",
                                    "Label:string:", "ABTestState:enum:", "FogColor:colour:Colours",
                                    "RestartLevel:action:Levels"));
    EXPECT_THAT(options.List()[4].enumNames, ElementsAre("A", "B", "C"));
}

TEST_F(ConsoleTest, ReadsAndWritesEveryKindThroughText) {
    struct Case {
        const char* name;
        const char* before;
        const char* text;
        const char* after;
    };
    // Reading back gives the canonical form, not the text written: "1e1" returns as "10", and
    // "0,1,0.5" gains an alpha of 1. A string is kept exactly, spaces included.
    for (const Case& c : {Case{"AudioEnabled", "true", "false", "false"}, Case{"GatePoint", "10", "-25", "-25"},
                          Case{"ForwardSpeed", "8.5", "1e1", "10"}, Case{"Label", "run", " spaced ", " spaced "},
                          Case{"ABTestState", "A", "C", "C"}, Case{"FogColor", "0.5,0.25,1,1", "0,1,0.5", "0,1,0.5,1"}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(options.Read(c.name), c.before);
        options.Write(c.name, c.text);
        EXPECT_EQ(options.Read(c.name), c.after);
    }
    EXPECT_EQ(values.cohort, Cohort::C);
    EXPECT_EQ(values.fog, Color(0, 1, 0.5f, 1));
    options.Invoke("RestartLevel");
    EXPECT_EQ(values.restarts, 1);
}

TEST_F(ConsoleTest, BadTextsAndUnknownNamesAreErrorsThatChangeNothing) {
    struct Case {
        const char* name;
        const char* text;
        const char* problem;
    };
    // Parsing is strict: no trailing space, no other letter case, no number in place of an enum
    // name. 3000000000 is above the int maximum of 2147483647, and 1e39 is above the float maximum
    // of about 3.4e38, so both are refused rather than clamped.
    for (const Case& c : {Case{"AudioEnabled", "1", "true or false"}, Case{"AudioEnabled", "True", "true or false"},
                          Case{"GatePoint", "12 ", "integer"}, Case{"GatePoint", "3000000000", "integer"},
                          Case{"GatePoint", "1.5", "integer"}, Case{"ForwardSpeed", "NaN", "number"},
                          Case{"ForwardSpeed", "1e39", "number"}, Case{"ForwardSpeed", "", "number"},
                          Case{"ABTestState", "a", "one of A, B, C"}, Case{"ABTestState", "1", "one of"},
                          Case{"FogColor", "1,1", "colour"}, Case{"FogColor", "1, 1, 1", "colour"},
                          Case{"FogColor", "1,1,1,1,1", "colour"}, Case{"FogColor", "1,,1", "colour"},
                          Case{"Missing", "1", "Unknown debug option \"Missing\""},
                          Case{"RestartLevel", "1", "is an action"}}) {
        SCOPED_TRACE(std::string(c.name) + " <- '" + c.text + "'");
        try {
            options.Write(c.name, c.text);
            // This failure is non-fatal, so the remaining cases still run. An exception of another
            // type is not caught here and would end the test.
            ADD_FAILURE() << "accepted";
        } catch (const ArgumentError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.problem));
        }
    }
    EXPECT_EQ(values.sets, 0);
    EXPECT_THROW(options.Read("Missing"), ArgumentError);
    EXPECT_THROW(options.Read("RestartLevel"), ArgumentError);
    EXPECT_THROW(options.Invoke("GatePoint"), ArgumentError);
    EXPECT_THROW(options.Invoke("Missing"), ArgumentError);
    EXPECT_EQ(values.restarts, 0);
}

TEST_F(ConsoleTest, RegistrationRejectsDuplicatesAndMissingFunctions) {
    // SetUp has already taken this name. The refusals that follow must leave no half-added entry,
    // which the final count of 7 checks.
    EXPECT_THROW(options.AddAction("RestartLevel", [] {}), ArgumentError);
    EXPECT_THROW(options.AddAction("", [] {}), ArgumentError);
    EXPECT_THROW(options.AddInt("NoSetter", [] { return 1; }, nullptr), ArgumentError);
    EXPECT_THROW(options.AddEnum("Empty", {}, [] { return int64_t{0}; }, [](int64_t) {}), ArgumentError);
    EXPECT_EQ(options.List().size(), 7u);
}

TEST_F(ConsoleTest, VisibilityChangesOnlyWhenTheHostOpensOrClosesIt) {
    std::vector<bool> seen;
    DebugConsole::VisibilityChanged().Add([&](bool visible) { seen.push_back(visible); });
    for (int i = 0; i < 3; ++i) engine.Step(1.0 / 64);
    EXPECT_FALSE(DebugConsole::IsVisible());
    DebugConsole::Open();
    // Opening an open console is not a change, so the listener sees one true and one false from
    // three calls.
    DebugConsole::Open();
    EXPECT_TRUE(DebugConsole::IsVisible());
    DebugConsole::Close();
    EXPECT_THAT(seen, ElementsAre(true, false));
}
