/*
 * Builds holes, geysers, money gates and doors in code, drives them through an engine rig and
 * checks what a player would see or hear: materials, active children, playing particles, label
 * text, raised events and log messages. A helper per kind of object fills in the component's
 * fields; most tests then run one frame before acting, so field changes that must count from the
 * start come before that first Step. The action is a raised static event, a direct call to a
 * trigger handler or a public method, followed by whole frames of fixed length. Tests of delays
 * set the time scale to zero after the first frame, so a wait counted in game time would never
 * end.
 */
#include "../ContentRig.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "foundation/utilities/CurveAnimator.h"
#include "game/level/DoorOptions.h"
#include "game/level/DoorParent.h"
#include "game/level/Doors.h"
#include "game/level/DoubleDoor.h"
#include "game/level/FinishPoint.h"
#include "game/level/GayserController.h"
#include "game/level/HoleController.h"
#include "game/level/WallTriggerEventSender.h"
#include "game/localization/LocalizationManager.h"

#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Twenty frames make a second. Run divides by this and rounds to the nearest whole frame, because
// 0.3 / 0.05 comes out just under 6 in binary floating point and plain truncation would lose a
// frame.
constexpr double kFrame = 0.05;

class TrackObjects : public ::testing::Test {
protected:
    void Step(int frames = 1, double seconds = kFrame) {
        for (int i = 0; i < frames; ++i)
            rig.engine->Step(seconds);
    }
    // Frames of kFrame until `seconds` more of unscaled time have gone.
    void Run(double seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }

    // The character's collider: tagged "Player", as the gates test it.
    engine::Collider& Player() {
        // Each call creates another character, so a test that needs the same collider for several
        // passes must keep the returned reference.
        engine::Object& object = engine::Object::Create("Character");
        object.SetTag("Player");
        return object.AddComponent<engine::BoxCollider>();
    }
    // A collider without the "Player" tag: the money gates must ignore it, while the trigger door
    // must react to it.
    static engine::Collider& Other() {
        return engine::Object::Create("Book").AddComponent<engine::BoxCollider>();
    }

    // GoogleTest constructs a new fixture for each test, so each test gets its own rig.
    GameTests::ContentRig rig;
};

// --- holes -------------------------------------------------------------------------------------

struct Hole {
    // Plain pointers into engine objects, valid only until the hole's owner is destroyed.
    HoleController* controller;
    engine::Renderer* water;
};

// The renderer is given no material here, so a material seen on it later was put there by the
// controller. Both waters are loaded from content, which lets the test compare material pointers.
Hole MakeHole() {
    engine::Object& object = engine::Object::Create("Hole");
    auto& controller = object.AddComponent<HoleController>();
    engine::Object& water = engine::Object::Create("Water", &object);
    auto& renderer = water.AddComponent<engine::MeshRenderer>();
    controller.waterMesh = renderer;
    controller.angelWater = engine::Asset<engine::Material>(
        engine::Resources::Load<engine::Material>("Materials/HoleWaterAngel"), "Materials/HoleWaterAngel");
    controller.demonWater = engine::Asset<engine::Material>(
        engine::Resources::Load<engine::Material>("Materials/HoleWaterDemon"), "Materials/HoleWaterDemon");
    return {&controller, &renderer};
}

// The raised flag names the chosen side and the hole takes the opposite one: true must give
// demonWater, false angelWater.
TEST_F(TrackObjects, TheHoleShowsTheOtherSidesWaterOnceTheSideIsChosen) {
    for (const bool angel : {true, false}) {
        Hole hole = MakeHole();
        Step();
        // Without a choice the water has no material, which proves that the event, and not the
        // first frame, sets it.
        EXPECT_EQ(hole.water->SharedMaterial(), nullptr);
        WallTriggerEventSender::Triggered.Raise(angel);
        const engine::Material* expected =
            (angel ? hole.controller->demonWater : hole.controller->angelWater).Get();
        // If the material failed to load, null would equal the renderer's still empty material and
        // the next check would pass for nothing.
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(hole.water->SharedMaterial(), expected) << angel;
        // The hole of the first round is removed before the second is made, and the frame that
        // follows lets the removal take effect.
        hole.controller->Owner().Destroy();
        Step();
    }
    // Destroyed holes no longer listen.
    WallTriggerEventSender::Triggered.Raise(true);
}

TEST_F(TrackObjects, AHoleWithoutWaterRendererLogsAndKeepsGoing) {
    Hole hole = MakeHole();
    // Cleared before the first frame, so the controller never runs with a renderer assigned.
    hole.controller->waterMesh = nullptr;
    Step();
    // Capturing starts after the first frame, so the messages checked come from the event alone.
    // ElementsAre with one matcher also demands that there is exactly one message.
    engine::LogCapture log;
    WallTriggerEventSender::Triggered.Raise(true);
    EXPECT_THAT(log.Messages(), ElementsAre(HasSubstr("has no water renderer")));
}

// SplashWater takes x and z from the given point but leaves the height to the splash: asked for
// (2, -5, 7), a splash standing at 0.3 appears at (2, 0.3, 7).
TEST_F(TrackObjects, TheSplashWaitsOnTheUnscaledClockAndKeepsItsHeight) {
    Hole hole = MakeHole();
    engine::Object& splash = engine::Object::Create("Splash", &hole.controller->Owner());
    splash.SetLocalPosition({0, 0.3f, 0});
    splash.SetActive(false);
    hole.controller->splashParticle = splash;
    Step();
    // With game time stopped, the 0.5 second delay can end only if it is counted in unscaled time.
    // The two runs check it after 8 frames (0.4 s) and after 12 (0.6 s), on either side of the
    // delay.
    engine::Time::SetScale(0);
    hole.controller->SplashWater({2, -5, 7}, 0.5f);
    Run(0.4);
    EXPECT_FALSE(splash.IsActiveSelf());
    Run(0.2);
    EXPECT_TRUE(splash.IsActiveSelf());
    EXPECT_EQ(splash.Position(), engine::Vector3(2, 0.3f, 7));
}

// --- geysers -----------------------------------------------------------------------------------

struct Geyser {
    GayserController* controller;
    engine::ParticleSystem* spout;
    engine::BoxCollider* collider;
};

// The particle system neither plays on awake nor is left running, so a spout seen playing was
// started by the controller. The three times are in seconds and are set before the first frame.
Geyser MakeGeyser(float firstDelay, float playTime, float stopTime) {
    engine::Object& object = engine::Object::Create("Geyser");
    auto& collider = object.AddComponent<engine::BoxCollider>();
    collider.SetTrigger(true);
    auto& controller = object.AddComponent<GayserController>();
    controller.firstDelay = firstDelay;
    controller.playTime = playTime;
    controller.stopTime = stopTime;
    engine::Object& spout = engine::Object::Create("Spout", &object);
    auto& particle = spout.AddComponent<engine::ParticleSystem>();
    particle.main.playOnAwake = false;
    particle.Stop();
    return {&controller, &particle, &collider};
}

// With a first delay of 1, a play time of 2 and a stop time of 0.5, the spout runs from 1 to 3,
// rests until 3.5, runs until 5.5, rests until 6 and then runs again. The moments lie at least two
// frames from each switch, so a frame of drift does not change the answer.
TEST_F(TrackObjects, AGeyserSpoutsAndRestsOnTheUnscaledClockAndHurtsOnlyWhileItSpouts) {
    Geyser geyser = MakeGeyser(1, 2, 0.5f);
    Step();
    // Game time stands still; the cycle does not.
    engine::Time::SetScale(0);
    struct Moment {
        double at;
        bool spouting;
    };
    const std::vector<Moment> moments = {{0.9, false}, {1.1, true}, {2.9, true},  {3.2, false}, {3.4, false},
                                         {3.6, true},  {5.4, true}, {5.7, false}, {6.2, true}};
    double now = 0;
    for (const Moment& moment : moments) {
        // The moments are absolute times, so only the difference from the last one is run: 0.9
        // first, then 0.2 more to reach 1.1.
        Run(moment.at - now);
        now = moment.at;
        EXPECT_EQ(geyser.spout->IsPlaying(), moment.spouting) << moment.at;
        // The collider follows the spout once the cycle has begun, but is expected to be enabled
        // during the first delay as well, which is the case at 0.9.
        EXPECT_EQ(geyser.collider->IsEnabled(), moment.spouting || moment.at < 1) << moment.at;
    }
    EXPECT_EQ(geyser.controller->Particle(), geyser.spout);
    EXPECT_EQ(geyser.controller->Collider(), geyser.collider);
}

// The three closing times fall in different phases of the cycle: 0.5 is in the first delay, 1.5 in
// the first spout and 3.3 in the rest between 3 and 3.5. In each phase a different switch is still
// to come.
TEST_F(TrackObjects, AClosedGeyserStaysOffWithItsCallsPendingAndClosingAgainDoesNoHarm) {
    for (const double closeAt : {0.5, 1.5, 3.3}) {
        Geyser geyser = MakeGeyser(1, 2, 0.5f);
        engine::Object& owner = geyser.controller->Owner();
        Step();
        // A ten second move outlasts all the closing times, so it is still running when
        // CloseGayser is called and the check below shows that closing ended it.
        engine::Tweens::MoveY(owner, 3, 10);
        Run(closeAt);
        geyser.controller->CloseGayser();
        EXPECT_TRUE(geyser.controller->stop);
        EXPECT_FALSE(engine::Tweens::IsTweening(owner));
        geyser.controller->CloseGayser();
        // Eight seconds cover more than three full cycles of 2.5 seconds, long enough for a
        // leftover switch to turn the spout or the collider back on.
        for (int second = 0; second < 8; ++second) {
            Run(1);
            EXPECT_FALSE(geyser.spout->IsPlaying()) << closeAt << " " << second;
            EXPECT_FALSE(geyser.collider->IsEnabled()) << closeAt << " " << second;
        }
        owner.Destroy();
        Step();
    }
}

// With all times at 0.2, the moment 0.3 lies inside the first spout (0.2 to 0.4), so the geyser
// goes while its switch to rest is pending. The two seconds afterwards would have held several
// more switches.
TEST_F(TrackObjects, AGeyserDestroyedWithItsCallsPendingIsSimplyGone) {
    Geyser geyser = MakeGeyser(0.2f, 0.2f, 0.2f);
    Step();
    Run(0.3);
    geyser.controller->Owner().Destroy();
    Run(2);
    EXPECT_EQ(engine::Tweens::PlayingCount(), 0);
}

// --- money gates --------------------------------------------------------------------------------

struct Gate {
    GoldCollector* collector;
    engine::Object* left;
    engine::Object* right;
};

// The box is wide in x and thin in z, with unequal sizes, so that the effect test can tell the
// axes apart. Both fountains start inactive; opening them is left to the collector.
Gate MakeGate(int32_t multiplier, bool jackpot) {
    engine::Object& object = engine::Object::Create("MoneyGate");
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.size = {4, 3, 0.5f};
    box.isTrigger = true;
    auto& collector = object.AddComponent<GoldCollector>();
    collector.multiplier = multiplier;
    collector.isJackpot = jackpot;
    // Braced initialisers are evaluated from left to right, so the left fountain is created before
    // the right one.
    Gate gate{&collector, &engine::Object::Create("FountainLeft", &object),
              &engine::Object::Create("FountainRight", &object)};
    gate.left->SetActive(false);
    gate.right->SetActive(false);
    collector.badgeFountain = gate.left;
    collector.badgeFountainRight = gate.right;
    return gate;
}

TEST_F(TrackObjects, AJackpotGateMultipliesThenOpensItsFountainsThenAnnouncesTheJackpotOnEveryPass) {
    Gate gate = MakeGate(5, true);
    Gate plain = MakeGate(3, false);
    Step();
    std::vector<std::string> heard;
    // The event is static and shared by all gates: this listener, tied to the jackpot gate, also
    // hears the plain gate's "x3".
    GoldCollector::GoldMultiplied.Add(*gate.collector,
                                      [&](int32_t m) { heard.push_back("x" + std::to_string(m)); });
    // The listener looks at the fountains while the event is being raised, so "open" proves that
    // they were activated before the announcement and not just by the end of the pass.
    GoldCollector::OnJackpot.Add(*gate.collector, [&] {
        heard.push_back(std::string("jackpot") +
                        (gate.left->IsActiveSelf() && gate.right->IsActiveSelf() ? " open" : " shut"));
    });
    engine::Collider& player = Player();
    gate.collector->OnTriggerEnter(Other());
    EXPECT_TRUE(heard.empty());
    plain.collector->OnTriggerEnter(player);
    gate.collector->OnTriggerEnter(player);
    // The same collider passes twice and must give the full sequence both times; the gate does not
    // close itself after one use.
    gate.collector->OnTriggerEnter(player);
    EXPECT_THAT(heard, ElementsAre("x3", "x5", "jackpot open", "x5", "jackpot open"));
    EXPECT_FALSE(plain.left->IsActiveSelf());
}

// The size (4, 3, 0.5) is turned about the vertical axis and its x and z become the shape's x and
// y. At 90 degrees x turns into -4 along z and z into 0.5 along x, giving (0.5, -4, 0). Signs are
// kept, as (-4, -0.5, 0) at 180 degrees shows, and the height of 3 plays no part.
TEST_F(TrackObjects, APassedGateSpawnsItsEffectAcrossTheGate) {
    struct Case {
        float yaw;
        engine::Vector3 shape;
    };
    // The collider's size turned by the gate's heading: x and z of it, then 0.
    for (const Case& c : {Case{0, {4, 0.5f, 0}}, Case{90, {0.5f, -4, 0}}, Case{180, {-4, -0.5f, 0}}}) {
        Gate gate = MakeGate(2, false);
        engine::Object& owner = gate.collector->Owner();
        owner.SetEulerAngles({0, c.yaw, 0});
        // The flag and the template are separate settings; the test after this one switches the
        // flag on without a template.
        gate.collector->particleSystemEnabled = true;
        gate.collector->particleSystemPrefab = engine::Asset<engine::Template>(
            engine::Resources::Load<engine::Template>("Effects/MoneyGateBurst"), "Effects/MoneyGateBurst");
        Step();
        // The fountains are already children, so the effect is found as the one child added at the
        // end, at the index equal to the old count.
        const size_t before = owner.ChildCount();
        gate.collector->OnTriggerEnter(Player());
        ASSERT_EQ(owner.ChildCount(), before + 1);
        const engine::Object& effect = owner.Child(before);
        EXPECT_EQ(effect.LocalPosition(), engine::Vector3::Zero());
        const auto* particle = effect.GetComponent<engine::ParticleSystem>();
        ASSERT_NE(particle, nullptr);
        EXPECT_TRUE(particle->IsPlaying());
        // Sine and cosine leave small rounding errors, hence the tolerance for x and y, while the
        // third component must be exactly 0.
        EXPECT_NEAR(particle->shape.scale.x, c.shape.x, 1e-4f) << c.yaw;
        EXPECT_NEAR(particle->shape.scale.y, c.shape.y, 1e-4f) << c.yaw;
        EXPECT_EQ(particle->shape.scale.z, 0) << c.yaw;
        // The effect ends by itself.
        Run(2);
        EXPECT_EQ(owner.ChildCount(), before);
    }
}

// A missing template costs the effect only: the multiplier is still announced once and one message
// is logged.
TEST_F(TrackObjects, AGateWithoutItsEffectTemplateStillMultipliesAndLogs) {
    Gate gate = MakeGate(2, false);
    gate.collector->particleSystemEnabled = true;
    Step();
    int passes = 0;
    GoldCollector::GoldMultiplied.Add(*gate.collector, [&](int32_t) { ++passes; });
    engine::LogCapture log;
    gate.collector->OnTriggerEnter(Player());
    EXPECT_EQ(passes, 1);
    EXPECT_THAT(log.Messages(), ElementsAre(HasSubstr("has no particle template")));
}

// The fifth is a whole-number division, and an odd result then gains one: 25 gives 5 and so 6, 35
// gives 7 and so 8, while 20 gives 4 and stays. The remainder is dropped first, so 4 gives 0
// rather than 2.
TEST_F(TrackObjects, SetFinishPointShowsAFifthRoundedUpToEven) {
    struct Case {
        int32_t before;
        int32_t after;
    };
    for (const Case& c : {Case{25, 6}, Case{20, 4}, Case{5, 2}, Case{10, 2}, Case{15, 4}, Case{35, 8},
                          Case{4, 0}, Case{0, 0}, Case{100, 20}}) {
        // The result replaces multiplier, which is also the input, so each case needs a gate of
        // its own.
        Gate gate = MakeGate(c.before, false);
        engine::Object& text = engine::Object::Create("Text", &gate.collector->Owner());
        gate.collector->multiplyText = text.AddComponent<engine::Label>();
        gate.collector->SetFinishPoint();
        EXPECT_EQ(gate.collector->multiplier, c.after) << c.before;
        EXPECT_EQ(gate.collector->multiplyText->Text(), "x" + std::to_string(c.after)) << c.before;
    }
}

// --- doors -------------------------------------------------------------------------------------

const Game::DoorOptions& Lines() {
    // The options are returned by reference, so a missing asset has to stop the test here with an
    // exception instead of being dereferenced as null.
    const auto* options = engine::Resources::Load<Game::DoorOptions>("Settings/DoorOptions");
    if (options == nullptr) throw engine::ContentError("Settings/DoorOptions is missing");
    return *options;
}

struct Choice {
    DoubleDoor* gate;
    // The order is relied on by index: MakeChoice fills it and the tests read doors[0] to
    // doors[3].
    std::vector<engine::Object*> doors; // good, bad, half good, half bad
};

// A choice gate with one child per line on each door.
Choice MakeChoice(bool random, int32_t lineIndex) {
    const Game::DoorOptions& lines = Lines();
    engine::Object& object = engine::Object::Create("DoubleDoor");
    auto& gate = object.AddComponent<DoubleDoor>();
    gate.isRandom = random;
    gate.lineIndex = lineIndex;
    // Asset is given a non-const pointer here, hence the cast; the tests themselves only read the
    // options.
    gate.options =
        engine::Asset<Game::DoorOptions>(const_cast<Game::DoorOptions*>(&lines), "Settings/DoorOptions");
    Choice choice{&gate, {}};
    // Each door gets as many children as its list has lines, so child i stands for line i. The
    // order of the rows must match the indices used in the assignments below.
    const std::vector<std::pair<const char*, size_t>> doors = {{"Good", lines.good.size()},
                                                               {"Bad", lines.bad.size()},
                                                               {"HalfGood", lines.halfGood.size()},
                                                               {"HalfBad", lines.halfBad.size()}};
    std::vector<engine::Label*> texts;
    for (const auto& [name, count] : doors) {
        engine::Object& door = engine::Object::Create(name, &object);
        for (size_t i = 0; i < count; ++i)
            engine::Object::Create("Line" + std::to_string(i), &door).SetActive(false);
        // The label hangs under the gate and not under the door, where it would count as one more
        // line and upset the child indices.
        texts.push_back(
            &engine::Object::Create(std::string(name) + "Text", &object).AddComponent<engine::Label>());
        choice.doors.push_back(&door);
    }
    gate.goodDoor = *choice.doors[0];
    gate.badDoor = *choice.doors[1];
    gate.halfGoodDoor = *choice.doors[2];
    gate.halfBadDoor = *choice.doors[3];
    gate.goodText = *texts[0];
    gate.badText = *texts[1];
    gate.halfGoodText = *texts[2];
    gate.halfBadText = *texts[3];
    return choice;
}

// Returns the indices of the children switched on in themselves, whatever the state of the door.
// Asking for activity in the hierarchy would always give an empty list for an inactive door and
// hide a line that was wrongly switched on.
std::vector<size_t> Shown(const engine::Object& door) {
    std::vector<size_t> shown;
    for (size_t i = 0; i < door.ChildCount(); ++i)
        if (door.Child(i).IsActiveSelf()) shown.push_back(i);
    return shown;
}

TEST_F(TrackObjects, ARandomChoiceGateShowsOnePairOfLinesOnTheGoodAndBadDoorsAndHalfLinesAsWritten) {
    // In French the looked-up text differs from the key in the options, so a door that showed the
    // raw key would be noticed.
    LocalizationManager::SetCurrentLanguage(Language::FR);
    const Game::DoorOptions& lines = Lines();
    // One index serves both lists, so an index that fits the good list must fit the bad one too.
    ASSERT_LE(lines.good.size(), lines.bad.size());
    std::set<int32_t> pairs;
    // Each seed gives a repeatable draw. Twelve of them must produce at least two different pairs,
    // which a gate stuck on its lineIndex of 0 could not do.
    for (int32_t seed = 1; seed <= 12; ++seed) {
        engine::Random::Seed(seed);
        Choice choice = MakeChoice(true, 0);
        Step();
        const int32_t index = choice.gate->PairIndex();
        // A negative index turned into size_t would become a huge number and read far outside the
        // lists, so the test stops before the conversion.
        ASSERT_GE(index, 0);
        pairs.insert(index);
        const auto at = static_cast<size_t>(index);
        EXPECT_THAT(Shown(*choice.doors[0]), ElementsAre(at));
        EXPECT_THAT(Shown(*choice.doors[1]), ElementsAre(at));
        EXPECT_EQ(choice.gate->goodText->Text(), LocalizationManager::GetText(lines.good[at]));
        EXPECT_EQ(choice.gate->badText->Text(), LocalizationManager::GetText(lines.bad[at]));
        EXPECT_NE(choice.gate->goodText->Text(), lines.good[at]); // looked up: French
        const auto halfGood = static_cast<size_t>(choice.gate->HalfGoodIndex());
        const auto halfBad = static_cast<size_t>(choice.gate->HalfBadIndex());
        EXPECT_THAT(Shown(*choice.doors[2]), ElementsAre(halfGood));
        EXPECT_THAT(Shown(*choice.doors[3]), ElementsAre(halfBad));
        // The half doors show the text straight from the options without a lookup, and each has an
        // index of its own. Here at() throws if that index is out of range.
        EXPECT_EQ(choice.gate->halfGoodText->Text(), lines.halfGood.at(halfGood));
        EXPECT_EQ(choice.gate->halfBadText->Text(), lines.halfBad.at(halfBad));
        choice.gate->Owner().Destroy();
    }
    EXPECT_GE(pairs.size(), 2u);
}

TEST_F(TrackObjects, AFixedChoiceGateUsesItsLineOnEveryDoorAndLogsADoorWithoutIt) {
    // Line 2: the good and bad lists have it, the half lists (two lines each) do not.
    Choice choice = MakeChoice(false, 2);
    choice.doors[1]->SetActive(false); // a gate without its bad door
    // Capturing starts before the first frame because that is when the gate sets up its doors and
    // logs.
    engine::LogCapture log;
    Step();
    EXPECT_EQ(choice.gate->PairIndex(), 2);
    EXPECT_THAT(Shown(*choice.doors[0]), ElementsAre(2u));
    EXPECT_TRUE(Shown(*choice.doors[1]).empty());
    EXPECT_TRUE(choice.gate->badText->Text().empty());
    EXPECT_TRUE(Shown(*choice.doors[2]).empty());
    EXPECT_TRUE(Shown(*choice.doors[3]).empty());
    EXPECT_THAT(log.Messages(), ElementsAre(HasSubstr("the half good door has no line 2"),
                                            HasSubstr("the half bad door has no line 2")));
    EXPECT_TRUE(choice.gate->IsNotRandom());
}

TEST_F(TrackObjects, AChoiceDoorWithTooFewChildrenLogsInsteadOfReachingPastThem) {
    Choice choice = MakeChoice(false, 3);
    choice.doors[1]->Child(3).DestroyImmediate();
    engine::LogCapture log;
    Step();
    EXPECT_THAT(log.Messages(), ElementsAre(HasSubstr("the bad door Bad has no child for line 3"),
                                            HasSubstr("the half good door has no line 3"),
                                            HasSubstr("the half bad door has no line 3")));
    // One door's failure does not stop the others: the good door still shows its line, while the
    // bad door's text stays empty along with its missing child.
    EXPECT_THAT(Shown(*choice.doors[0]), ElementsAre(3u));
    EXPECT_TRUE(choice.gate->badText->Text().empty());
}

TEST_F(TrackObjects, ATriggerDoorIsOpenWhileSomethingStandsInIt) {
    // The animator receives a raw pointer, which shares no ownership, so this shared_ptr has to
    // stay in scope while the animator is used. The controller has one state and no transitions,
    // since only the bool parameter is read.
    const std::shared_ptr<engine::AnimatorController> controller = engine::AnimatorController::Parse(
        R"({"name": "Door", "parameters": [{"name": "itsopen", "type": "bool"}], "states": [{"name": "Closed"}]})",
        "door.json");
    engine::Object& object = engine::Object::Create("Door");
    auto& animator = object.AddComponent<engine::Animator>();
    animator.SetController(controller.get());
    auto& door = object.AddComponent<Doors>();
    Step();
    // Neither collider is tagged, and the one leaving is not the one that entered: the door reacts
    // to the enter and exit calls without checking who made them.
    door.OnTriggerEnter(Other());
    EXPECT_TRUE(animator.GetBool("itsopen"));
    door.OnTriggerExit(Other());
    EXPECT_FALSE(animator.GetBool("itsopen"));
}

// The holder is the pair's parent, kept here because the confetti is expected to end up under it.
struct Pair {
    DoorParent* door;
    ToolsPellar::CurveAnimator* left;
    ToolsPellar::CurveAnimator* right;
    engine::Object* confetti;
    engine::Object* holder;
};

// Both halves get the same curve mirrored by side, from 0 to -3 on the left and from 0 to 3 on the
// right within one second. They start disabled, so they stay put until OpenDoor enables them.
Pair MakePair() {
    engine::Object& holder = engine::Object::Create("Finish");
    engine::Object& object = engine::Object::Create("DoorPair", &holder);
    auto& door = object.AddComponent<DoorParent>();
    Pair pair{&door, nullptr, nullptr, nullptr, &holder};
    for (const float side : {-1.0f, 1.0f}) {
        engine::Object& half = engine::Object::Create(side < 0 ? "Left" : "Right", &object);
        auto& animator = half.AddComponent<ToolsPellar::CurveAnimator>();
        animator.applyRootMotion = true;
        animator.isEnabled = false;
        animator.position.xenabled = true;
        animator.position.x = engine::Curve({{0, 0, 0, 0}, {1, 3 * side, 0, 0}});
        (side < 0 ? pair.left : pair.right) = &animator;
    }
    door.left = *pair.left;
    door.right = *pair.right;
    pair.confetti = &engine::Object::Create("Confetti", &object);
    pair.confetti->SetActive(false);
    door.confetti.push_back(engine::Ref<engine::Object>(pair.confetti));
    return pair;
}

TEST_F(TrackObjects, ADoorPairStandsClosedUntilOpened) {
    Pair pair = MakePair();
    // As long as the whole curve, so an animator that ran without being enabled would have moved
    // the half by now.
    Run(1);
    EXPECT_EQ(pair.left->Owner().Position().x, 0);
    pair.door->OpenDoor();
    EXPECT_TRUE(pair.left->isEnabled);
    EXPECT_TRUE(pair.right->isEnabled);
    // Half a second past the last key, which also shows that the halves hold their end positions.
    Run(1.5);
    EXPECT_NEAR(pair.left->Owner().Position().x, -3, 1e-4f);
    EXPECT_NEAR(pair.right->Owner().Position().x, 3, 1e-4f);
}

TEST_F(TrackObjects, WaitDestroyLiftsTheConfettiOutThenRemovesThePairAFrameLater) {
    Pair pair = MakePair();
    // The reference compares equal to null once the object is destroyed, which a raw pointer could
    // not tell.
    engine::Ref<engine::Object> door(&pair.door->Owner());
    Step();
    // Game time stands still: the wait is on the unscaled clock.
    engine::Time::SetScale(0);
    pair.door->WaitDestroy();
    // Nine frames, after which nothing may have happened. The loop below then allows up to three
    // more, so the test does not depend on the exact frame in which the wait ends.
    Run(0.45);
    EXPECT_FALSE(pair.confetti->IsActiveSelf());
    EXPECT_EQ(pair.confetti->Parent(), &pair.door->Owner());
    for (int frame = 0; frame < 3 && !pair.confetti->IsActiveSelf(); ++frame)
        Step();
    EXPECT_TRUE(pair.confetti->IsActiveInHierarchy());
    // Under the holder the confetti no longer belongs to the pair, so the pair's removal cannot
    // take it along or switch it off.
    EXPECT_EQ(pair.confetti->Parent(), pair.holder);
    // The pair must outlive the frame in which the confetti is lifted out and be gone after the
    // next; from then on pair.door, left and right may not be used.
    EXPECT_NE(door, nullptr);
    Step();
    EXPECT_EQ(door, nullptr);
    EXPECT_TRUE(pair.confetti->IsActiveInHierarchy());
}

} // namespace
