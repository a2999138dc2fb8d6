// The shipped track content against the rules the run relies on: what can be checked on the
// documents and on levels built by the level creator, without playing them.

#include "engine/content/RecordJson.h"
#include "engine/content/Resources.h"
#include "engine/content/Spawn.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/spline/Spline.h"
#include "engine/ui/Label.h"
#include "game/flow/PitstopTrigger.h"
#include "game/items/CollectableSwapper.h"
#include "game/items/CollectibleObject.h"
#include "game/items/ContinuousCollectibleObject.h"
#include "game/items/ObstacleObject.h"
#include "game/items/ObstacleParent.h"
#include "game/items/OnDestroyParticlesSpawner.h"
#include "game/level/BonusLevelController.h"
#include "game/level/DoorOptions.h"
#include "game/level/DoubleDoor.h"
#include "game/level/GameInfo.h"
#include "game/level/GameSettings.h"
#include "game/level/JunctionController.h"
#include "game/level/LevelData.h"
#include "game/level/LevelManager.h"
#include "game/level/RuntimeLevelCreator.h"
#include "game/level/Stage.h"
#include "game/level/StairController.h"
#include "game/level/StairTransperency.h"
#include "game/level/WallTriggerEventSender.h"
#include "game/store/StoreManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Levels are numbered 1 to 13 without a gap and the loops below build each of them, so 10 and 11
// have to stay loadable too, although the level order in the game scene leaves them out.
constexpr int kLevels = 13;
// Half the road's width: the player's sideways limit on the main road.
constexpr float kRoadHalfWidth = 2.5f;
// An unsteered character keeps at least this far from anything off the centre line.
constexpr float kCentreClearance = 0.5f;
// A rewarded video plays for 5 s while the character walks on: 6 s of road at 7.25 u/s.
constexpr float kRoadAfterBonusGate = 45.0f;
// Far enough that nothing of the track reaches a bonus level.
constexpr float kBonusLevelDistance = 100.0f;

// Strips spaces and tabs only; a line break inside the text would stay. Text that is empty or all
// blanks has to return early, because substr with npos as its start throws. For " 22 " the first
// kept index is 1 and the last is 2, so two characters are taken.
std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The stage ids of a level, in track order, without book-order numbers.
std::vector<std::string> StageIds(const Game::LevelData& level) {
    // Takes what stands before the underscore of each entry. For "22_3, J" the first comma is at
    // 4, so "22_3" gives "22"; the search from 5 finds no comma, " J" gives "J", and start becomes
    // 8, past the length of 7, which ends the loop.
    std::vector<std::string> ids;
    size_t start = 0;
    // The comparison includes the size itself, so a list that ends in a comma yields one last
    // empty id, and an empty list yields a single empty id. Neither is dropped silently: the
    // callers that look each id up in the stage table then report it.
    while (start <= level.stageIDs.size()) {
        size_t end = level.stageIDs.find(',', start);
        if (end == std::string::npos) end = level.stageIDs.size();
        const std::string entry = Trim(level.stageIDs.substr(start, end - start));
        // An entry without an underscore is kept whole, since find returns npos and substr then
        // runs to the end.
        ids.push_back(Trim(entry.substr(0, entry.find('_'))));
        start = end + 1;
    }
    return ids;
}

// Distance from a point to the centre line of a spline, and where along it that is.
struct Lateral {
    float offset = 0; // along the sample's right axis
    double percent = 0;
};

// Projects the point onto the spline and measures the rest along the sample's right axis, so the
// sign tells the side: negative is left of the direction of travel, positive is right. Height
// differences hardly matter on a level road, because right is horizontal there.
Lateral Across(const engine::Spline& spline, engine::Vector3 point) {
    const engine::SplineSample sample = spline.Project(point);
    return {engine::Vector3::Dot(sample.right, point - sample.position), sample.percent};
}

// Half the extent of a collider's world box along a horizontal direction.
float HalfExtentAlong(const engine::Collider& collider, engine::Vector3 direction) {
    // Uses the world-aligned box, so a turned collider counts with the larger box around it, which
    // makes clearance checks stricter. Extents of 1 in x and 0.5 in z give 1 along world right and
    // about 1.06 along the horizontal diagonal. The absolute values make the direction's sign
    // irrelevant, and y is left out.
    const engine::Vector3 extents = collider.GetBounds().extents;
    return std::abs(direction.x) * extents.x + std::abs(direction.z) * extents.z;
}

// The stage a track object belongs to: its nearest ancestor with a Stage.
const engine::Object* StageOf(const engine::Object& object) {
    // The search starts at the object itself, so a stage root is its own stage. An object outside
    // any stage gives null.
    for (const engine::Object* at = &object; at != nullptr; at = at->Parent())
        if (at->GetComponent<Stage>() != nullptr) return at;
    return nullptr;
}

// Every object below a root (inactive ones too) carrying a tag.
std::vector<engine::Object*> Tagged(const engine::Object& root, const std::string& tag) {
    // Objects are found through their colliders, so callers may use the collider of a result
    // without a null check. A tagged object that has no collider is not listed, and one with
    // several colliders is listed once for each. The results keep the order in which the
    // components are returned, which the hole test relies on.
    std::vector<engine::Object*> found;
    for (engine::Collider* collider : root.GetComponentsInChildren<engine::Collider>(engine::Include::Inactive))
        if (collider->Owner().CompareTag(tag)) found.push_back(&collider->Owner());
    return found;
}

// Gives each test its own engine with the store, a level creator and the stage table read from the
// shipped resources. Tests then work in one of two ways: SpawnStage puts a single stage at the
// origin, where world axes can be used for measuring, while Build assembles a whole level with its
// stages in track order. Whatever a test creates in a loop it destroys before the next round, so
// that objects of one stage or level never take part in the checks of another.
class TrackContent : public ::testing::Test {
protected:
    TrackContent() {
        engine::EngineSettings settings;
        settings.assets = ASSETS_DIR;
        engine_ = std::make_unique<engine::Engine>(settings);
        // Capturing starts before the first spawn, so anything logged while the store and the
        // creator are set up also counts in the tests that end on IsQuiet.
        log = std::make_unique<engine::LogCapture>();
        engine::Spawn(engine::Resources::Load<engine::Template>("Shell/StoreManager")->Root());
        creator = &engine::Object::Create("Creator").AddComponent<RuntimeLevelCreator>();
        // The creator is made in code rather than loaded from a scene, so its two template
        // references have to be filled in here, each with the resource path it was loaded from,
        // before the first CreateLevel.
        creator->sampleLevel = {engine::Resources::Load<engine::Template>("Levels/SampleLevel"), "Levels/SampleLevel"};
        creator->finishTemplate = {engine::Resources::Load<engine::Template>("Levels/Finish"), "Levels/Finish"};
        Step(); // the store applies its save

        // Failures in here are thrown, because the fatal gtest assertions cannot be used in a
        // constructor. The framework reports the exception as a failure of the test that was about
        // to run.
        const engine::TextAsset* text = engine::Resources::Load<engine::TextAsset>("StagesInfo");
        if (text == nullptr) throw engine::StateError("no stage table");
        GameInfo info;
        if (auto error = engine::ReadRecord(text->Text(), info)) throw engine::StateError(*error);
        for (const GameInfo::StageInfo& entry : info.stageInfos) {
            // Both directions are kept: the level lists name stages by id, while the documents are
            // loaded by name. Several ids may share one stage, hence a set of ids per name. An id
            // listed twice would keep the later name in the first map.
            table[entry.id] = entry.name;
            idsOf[entry.name].insert(entry.id);
        }
    }

    // Advances the engine in fixed steps of a sixtieth of a second, so results do not depend on
    // how fast the machine runs.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_->Step(1.0 / 60);
    }

    static const Game::LevelData& Level(int n) {
        const auto* data = engine::Resources::Load<Game::LevelData>("Levels/Level" + std::to_string(n));
        if (data == nullptr) throw engine::StateError("no level " + std::to_string(n));
        return *data;
    }

    // The level stays in the scene until the caller destroys its owner object. A failed build
    // throws, so callers can use the reference without checking it.
    LevelManager& Build(int n) {
        LevelManager* level = creator->CreateLevel(Level(n), "", "", "");
        if (level == nullptr) throw engine::StateError("level " + std::to_string(n) + " was not built");
        return *level;
    }

    // A copy of a stage resource at the world origin.
    static engine::Object& SpawnStage(const std::string& name) {
        // The copy belongs to the scene and has to be destroyed by the caller. No frame is stepped
        // here, so the stage is seen as its document describes it, before any update has moved or
        // removed something.
        engine::Template* stage = engine::Resources::Load<engine::Template>("Stages/" + name);
        if (stage == nullptr) throw engine::StateError("no stage " + name);
        return engine::Spawn(stage->Root());
    }

    std::set<std::string> StageNames() const {
        // The set removes duplicates, so a stage that several ids share is spawned and checked
        // once.
        std::set<std::string> names;
        for (const auto& [id, name] : table) names.insert(name);
        return names;
    }

    // The track length from a world point on a level's track to the end of its last stage.
    static float RoadLeftAfter(const LevelManager& level, const engine::Object& object) {
        // Adds the rest of the object's own spline to the full lengths of the later ones. An
        // object halfway along a 40 unit stage that is followed by stages of 22 and 35 gets 20 +
        // 22 + 35 = 77. If no spline in the list belongs to the object's stage the result is -1,
        // which fails any check for a minimum length.
        const engine::Object* stage = StageOf(object);
        float left = 0;
        bool after = false;
        // The list must be in track order. The full length is added before the test for the own
        // stage, so that stage contributes only the part ahead of the object and not its whole
        // length as well.
        for (const auto& spline : level.splineList) {
            if (after) left += static_cast<float>(spline->Length());
            if (&spline->Owner() == stage) {
                after = true;
                left += static_cast<float>(spline->Length(spline->Project(object.Position()).percent, 1.0));
            }
        }
        return after ? left : -1.0f;
    }

    // Declared first and therefore destroyed last, after the log capture that is created once the
    // engine exists.
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::LogCapture> log;
    // A plain pointer to a component that lives in the engine's scene; the fixture does not own
    // it, and it is valid only as long as the engine is.
    RuntimeLevelCreator* creator = nullptr;
    std::map<std::string, std::string> table;           // stage id -> stage name
    std::map<std::string, std::set<std::string>> idsOf; // stage name -> its ids
};

TEST_F(TrackContent, EveryStageCarriesItsIdAndStartsItsSplineAtItsOrigin) {
    // Guards against an almost empty table, with which the loop below would pass while checking
    // next to nothing.
    ASSERT_GE(table.size(), 20u);
    for (const std::string& name : StageNames()) {
        engine::Object& stage = SpawnStage(name);
        const Stage* component = stage.GetComponent<Stage>();
        const engine::Spline* spline = stage.GetComponent<engine::Spline>();
        ASSERT_NE(component, nullptr) << name;
        ASSERT_NE(spline, nullptr) << name << ": the stage's own spline is on its root";
        // The fever leaves "RR" and "RL" bare by the Stage's id, so each id's stage carries it.
        EXPECT_TRUE(idsOf[name].contains(component->ID)) << name << " carries " << component->ID;
        // Fatal, because the next lines read the first point and the length, which mean nothing
        // for a spline without two points.
        ASSERT_GE(spline->PointCount(), 2u) << name;
        EXPECT_EQ(spline->Point(0), engine::Vector3::Zero()) << name;
        EXPECT_GT(spline->Length(), 2.0) << name;
        // The sign of charityPoint decides the side in these tests, with anything not above zero
        // counted as devil, so a zero would be taken for a devil item that is worth nothing.
        for (const CollectibleObject* item : stage.GetComponentsInChildren<CollectibleObject>(engine::Include::Inactive))
            EXPECT_NE(item->charityPoint, 0) << item->Owner().Path();
        stage.DestroyImmediate();
    }
    // Compares the whole set, so these two stages may not be shared with a second id, unlike other
    // stages, where the component's id only has to be one of those in the table.
    EXPECT_EQ(idsOf["FeverTurnRight"], (std::set<std::string>{"RR"}));
    EXPECT_EQ(idsOf["FeverTurnLeft"], (std::set<std::string>{"RL"}));
    EXPECT_TRUE(log->IsQuiet()) << (log->Messages().empty() ? "" : log->Messages().front());
}

TEST_F(TrackContent, TheFixedPatternRoadsHaveTheirLengths) {
    // The length is rounded down, so the stage for "22" may measure from 22 to just under 23. The
    // id is not always the length: "1" stands for a road of 40.
    for (const auto& [id, length] : std::map<std::string, int>{{"22", 22}, {"35", 35}, {"1", 40}}) {
        ASSERT_TRUE(table.contains(id)) << id;
        engine::Object& stage = SpawnStage(table[id]);
        EXPECT_EQ(static_cast<int>(std::floor(stage.GetComponent<engine::Spline>()->Length())), length) << id;
        stage.DestroyImmediate();
    }
}

TEST_F(TrackContent, EveryItemPlaceholderIsWorthPoints) {
    struct Kind {
        std::string name;
        CollectableType type;
        int sign;
        bool combo;
        bool wings;
    };
    const std::vector<Kind> required = {
        {"AngelCombo", CollectableType::Ghost, 1, true, false},    {"DevilCombo", CollectableType::Ghost, -1, true, false},
        {"AngelBigBook", CollectableType::BookBig, 1, false, false}, {"DevilBigBook", CollectableType::BookBig, -1, false, false},
        {"AngelWings", CollectableType::Wings, 1, false, true},    {"DevilWings", CollectableType::Wings, -1, false, true},
    };
    for (const Kind& kind : required) {
        const engine::Template* item = engine::Resources::Load<engine::Template>("Items/" + kind.name);
        ASSERT_NE(item, nullptr) << kind.name;
        const CollectibleObject* object = item->Root().GetComponent<CollectibleObject>();
        ASSERT_NE(object, nullptr) << kind.name;
        EXPECT_EQ(object->collectableType, kind.type) << kind.name;
        // A value of zero would read as -1 here and so pass for a devil item; the loop over all
        // item documents below is what rules zero out.
        EXPECT_EQ(object->charityPoint > 0 ? 1 : -1, kind.sign) << kind.name;
        EXPECT_EQ(object->canCombo, kind.combo) << kind.name;
        EXPECT_EQ(object->enoughCharityForWings, kind.wings) << kind.name;
        EXPECT_TRUE(item->Root().CompareTag("Collectable")) << kind.name;
    }
    // Every item document, not only the ones above.
    int items = 0;
    // Walks the directory itself, so a newly added item document is covered without being named
    // here. The file name without its extension is also the resource name.
    for (const auto& file : std::filesystem::directory_iterator(std::filesystem::path(ASSETS_DIR) / "resources/Items")) {
        std::ifstream in(file.path());
        if (!nlohmann::json::parse(in).contains("components")) continue; // a config asset
        const engine::Template* item = engine::Resources::Load<engine::Template>("Items/" + file.path().stem().string());
        ASSERT_NE(item, nullptr) << file.path();
        if (const CollectibleObject* object = item->Root().GetComponent<CollectibleObject>()) {
            ++items;
            EXPECT_NE(object->charityPoint, 0) << file.path();
        }
    }
    // A lower bound, so that the loop cannot pass just because few documents held a
    // CollectibleObject. Adding items needs no change here; removing some may.
    EXPECT_GE(items, 14);
}

TEST_F(TrackContent, EveryLevelNamesKnownStagesAndBuildsWithoutALogLine) {
    for (int n = 1; n <= kLevels; ++n) {
        const Game::LevelData& data = Level(n);
        EXPECT_EQ(data.levelID, n);
        EXPECT_EQ(data.isTutorial, n <= 2) << n;
        const std::vector<std::string> ids = StageIds(data);
        for (const std::string& id : ids) EXPECT_TRUE(table.contains(id)) << "level " << n << ": " << id;
        LevelManager& level = Build(n);
        // One spline is expected for each listed id, repeated ids included, so a stage that was
        // skipped while building shows up as a difference in the counts.
        EXPECT_EQ(level.splineList.size(), ids.size()) << n;
        EXPECT_NE(level.FinishController(), nullptr) << n;
        // Building alone does not run the components' first updates. A few frames bring out
        // messages that are logged only then, which the quiet check at the end picks up.
        Step(3); // every stage component's first frame
        // The level is destroyed at once and one more frame is run before the next build, so two
        // levels never stand in the scene together and anything logged after the removal is
        // captured as well.
        level.Owner().DestroyImmediate();
        Step();
    }
    EXPECT_TRUE(log->IsQuiet()) << (log->Messages().empty() ? "" : log->Messages().front());
}

TEST_F(TrackContent, TheGameOrdersLevelsOneToNineThenTheNewOnes) {
    std::ifstream in(std::filesystem::path(ASSETS_DIR) / "scenes/Game.json");
    const nlohmann::json scene = nlohmann::json::parse(in);
    std::string order;
    // Objects without components count as having an empty list, so they are passed over. If no
    // LevelController exists the order stays empty and the comparison fails; with more than one,
    // the last would decide.
    for (const auto& object : scene["objects"])
        for (const auto& component : object.value("components", nlohmann::json::array()))
            if (component["type"] == "LevelController") order = component["fields"]["levelOrder"];
    EXPECT_EQ(order, "1,2,3,4,5,6,7,8,9,12,13");
}

// The ordered levels, as the game scene names them.
std::vector<int> OrderedLevels() {
    // Reads the order from the scene document instead of repeating it, so the test that uses it
    // follows a changed order by itself.
    std::ifstream in(std::filesystem::path(ASSETS_DIR) / "scenes/Game.json");
    const nlohmann::json scene = nlohmann::json::parse(in);
    std::string order;
    for (const auto& object : scene["objects"])
        for (const auto& component : object.value("components", nlohmann::json::array()))
            if (component["type"] == "LevelController") order = component["fields"]["levelOrder"];
    std::vector<int> ids;
    for (size_t at = 0; at < order.size();) {
        // With no further comma find returns npos, and the minimum turns that into the end of the
        // text. For "9,12" the first round reads 9 and moves on to index 2; the second takes the
        // comma as 4, reads 12 and moves to 5, which ends the loop. An empty entry between two
        // commas would make stoi throw.
        const size_t comma = std::min(order.find(',', at), order.size());
        ids.push_back(std::stoi(order.substr(at, comma - at)));
        at = comma + 1;
    }
    return ids;
}

TEST_F(TrackContent, EveryItemAndObstacleKindAppearsInTheOrderedLevels) {
    std::set<CollectableType> kinds;
    std::set<ObstacleObject::ObstacleType> obstacles;
    // These flags and the two sets collect over all ordered levels, so a kind has to appear
    // somewhere in the sequence and not in each level. A kind found only in a level outside the
    // order does not count.
    bool moving = false, road = false, luckUnderParent = false, mathWithAssembly = false;
    for (int n : OrderedLevels()) {
        LevelManager& level = Build(n);
        for (const CollectibleObject* item : level.Owner().GetComponentsInChildren<CollectibleObject>(engine::Include::Inactive)) {
            kinds.insert(item->collectableType);
            moving = moving || item->isDynamic;
            // Looks for a luck gate whose direct parent is not the stage root, which means it is
            // grouped under an object of its own.
            if (item->collectableType == CollectableType::LuckGate && item->Owner().Parent() != nullptr &&
                item->Owner().Parent()->GetComponent<Stage>() == nullptr)
                luckUnderParent = true;
            // The math parent has to be another object than the gate itself, since a gate naming
            // itself would not show that a separate assembly is used.
            if (item->isMathGate && item->collectableType == CollectableType::MatGate && item->mathParent != nullptr &&
                item->mathParent.Get() != &item->Owner())
                mathWithAssembly = true;
        }
        for (const ObstacleObject* obstacle : level.Owner().GetComponentsInChildren<ObstacleObject>(engine::Include::Inactive))
            obstacles.insert(obstacle->obstacleType);
        // Unlike the searches above, this one leaves out inactive objects, so a continuous road
        // counts only if it is active as soon as the level is built.
        road = road || !level.Owner().GetComponentsInChildren<ContinuousCollectibleObject>().empty();
        level.Owner().DestroyImmediate();
        Step();
    }
    for (CollectableType kind : {CollectableType::Book, CollectableType::Ghost, CollectableType::Gate, CollectableType::MatGate,
                                 CollectableType::BookBig, CollectableType::LuckGate, CollectableType::BonusGate,
                                 CollectableType::Wings})
        EXPECT_TRUE(kinds.count(kind)) << "no item of kind " << static_cast<int>(kind) << " in the ordered levels";
    EXPECT_TRUE(obstacles.count(ObstacleObject::ObstacleType::Flying)) << "no flying obstacle";
    EXPECT_TRUE(obstacles.count(ObstacleObject::ObstacleType::Gayser)) << "no geyser";
    EXPECT_TRUE(moving) << "no moving obstacle";
    EXPECT_TRUE(road) << "no continuous road";
    EXPECT_TRUE(luckUnderParent) << "no luck gate under a parent of its own";
    EXPECT_TRUE(mathWithAssembly) << "no math gate naming its assembly";
}

// Every stage document's items: the placeholders are worth ±1 without combo (the pickup sets'
// flag), other scored items of the combo flag are labelled Ghost, and every swapper has a
// counterpart.
TEST_F(TrackContent, StageItemsFollowTheMirrorRuleAndEverySwapperHasACounterpart) {
    int swappers = 0;
    for (const std::string& name : StageNames()) {
        engine::Object& stage = SpawnStage(name);
        for (const CollectibleObject* item : stage.GetComponentsInChildren<CollectibleObject>(engine::Include::Inactive)) {
            const std::string where = "Stages/" + name + ": " + item->Owner().Path();
            // Books are checked first, so the Ghost rule applies only to the other kinds. An item
            // that is no book and cannot combo has no rule here.
            if (item->collectableType == CollectableType::Book) {
                EXPECT_EQ(std::abs(item->charityPoint), 1) << where << " charityPoint";
                EXPECT_FALSE(item->canCombo) << where << " canCombo";
            } else if (item->canCombo) {
                EXPECT_EQ(item->collectableType, CollectableType::Ghost) << where << " collectableType";
            }
        }
        for (const Game::CollectableSwapper* swapper :
             stage.GetComponentsInChildren<Game::CollectableSwapper>(engine::Include::Inactive)) {
            ++swappers;
            // Any one of the three ways to name a counterpart is enough: an object in the stage, a
            // template, or a list.
            EXPECT_TRUE(swapper->opposite != nullptr || swapper->oppositeTemplate.Get() != nullptr ||
                        swapper->swapperList.Get() != nullptr)
                << "Stages/" << name << ": " << swapper->Owner().Path() << " has no counterpart";
            // Such a swapper only switches its opposite on, so an opposite that is active from the
            // start would stand on the track together with the item it is meant to replace.
            if (swapper->justActivateTheOpposite && swapper->opposite != nullptr) {
                EXPECT_FALSE(swapper->opposite->IsActiveSelf()) << "Stages/" << name << ": " << swapper->Owner().Path()
                                                                << " opposite is shown already";
            }
        }
        stage.DestroyImmediate();
    }
    EXPECT_GE(swappers, 10);
}

// A taken gate removes the rest of its row, hidden opposites included: within a row every gate
// names every other.
TEST_F(TrackContent, EveryGatesMatesNameTheRestOfItsRow) {
    int rows = 0;
    for (const std::string& name : StageNames()) {
        engine::Object& stage = SpawnStage(name);
        for (const CollectibleObject* gate : stage.GetComponentsInChildren<CollectibleObject>(engine::Include::Inactive)) {
            if (!gate->isGate || gate->gateMate.empty()) continue;
            // The row is the gate itself plus its mates. Starting with the gate lets the size
            // check catch two mistakes at once: A naming B and C gives 3 = 2 + 1, while A naming B
            // twice, or naming B and itself, gives 2 and fails.
            std::set<const engine::Object*> row = {&gate->Owner()};
            for (const auto& mate : gate->gateMate) {
                ASSERT_NE(mate.Get(), nullptr) << "Stages/" << name << ": " << gate->Owner().Path() << " gateMate";
                row.insert(mate.Get());
            }
            EXPECT_EQ(row.size(), gate->gateMate.size() + 1) << "Stages/" << name << ": " << gate->Owner().Path()
                                                             << " names a mate twice or itself";
            // Builds the same set from each member's point of view and compares. If A names B and
            // C but B names only A, then B's set is {A, B} and the test fails on B. A mate left
            // empty on another member also makes its set differ.
            for (const engine::Object* member : row) {
                const CollectibleObject* other = member->GetComponent<CollectibleObject>();
                ASSERT_NE(other, nullptr) << "Stages/" << name << ": " << member->Path() << " is no item";
                std::set<const engine::Object*> theirs = {member};
                for (const auto& mate : other->gateMate) theirs.insert(mate.Get());
                EXPECT_EQ(theirs, row) << "Stages/" << name << ": " << member->Path() << " gateMate";
            }
            // Counts once per gate that names mates and not once per row, so a row of two adds 2
            // and the minimum of 8 is met by four pairs.
            ++rows;
        }
        stage.DestroyImmediate();
    }
    EXPECT_GE(rows, 8);
}

// The good and bad lists pair up, and each door holds a child per line of its list ahead of
// anything else, with a text to show it.
TEST_F(TrackContent, ChoiceGateDoorsHaveAChildForEveryLine) {
    int doors = 0;
    for (const std::string& name : StageNames()) {
        engine::Object& stage = SpawnStage(name);
        for (const DoubleDoor* gate : stage.GetComponentsInChildren<DoubleDoor>(engine::Include::Inactive)) {
            const std::string where = "Stages/" + name + ": " + gate->Owner().Path();
            const Game::DoorOptions* lines = gate->options.Get();
            ASSERT_NE(lines, nullptr) << where << " options";
            EXPECT_EQ(lines->good.size(), lines->bad.size()) << where << " options";
            // A random gate has no fixed line to check. For the others the index must fit the full
            // lists and both half lists. The cast to an unsigned type makes a negative index huge,
            // so it fails the same comparison.
            if (!gate->isRandom) {
                EXPECT_LT(static_cast<size_t>(gate->lineIndex), lines->good.size()) << where << " lineIndex";
                EXPECT_LT(static_cast<size_t>(gate->lineIndex), std::min(lines->halfGood.size(), lines->halfBad.size()))
                    << where << " lineIndex";
            }
            // Puts the four doors into one list, each with its text and the number of lines it has
            // to show, so that all go through the same checks and a failure names the field.
            const std::vector<std::tuple<const char*, const engine::Object*, const void*, size_t>> all = {
                {"goodDoor", gate->goodDoor.Get(), gate->goodText.Get(), lines->good.size()},
                {"badDoor", gate->badDoor.Get(), gate->badText.Get(), lines->bad.size()},
                {"halfGoodDoor", gate->halfGoodDoor.Get(), gate->halfGoodText.Get(), lines->halfGood.size()},
                {"halfBadDoor", gate->halfBadDoor.Get(), gate->halfBadText.Get(), lines->halfBad.size()}};
            for (const auto& [field, door, text, count] : all) {
                // A gate may lack some of its doors; those are neither checked nor counted.
                if (door == nullptr) continue;
                ++doors;
                EXPECT_NE(text, nullptr) << where << " " << field << " has no text";
                // Fatal, because the loop below reaches the children by index. A door may have
                // more children than lines, as long as the lines come first.
                ASSERT_GE(door->ChildCount(), count) << where << " " << field;
                // The children for the lines all start hidden; one that is active already would be
                // visible whichever line is chosen.
                for (size_t i = 0; i < count; ++i)
                    EXPECT_FALSE(door->Child(i).IsActiveSelf()) << where << " " << field << " line " << i << " is shown already";
            }
        }
        stage.DestroyImmediate();
    }
    EXPECT_GE(doors, 8);
}

// A flying obstacle's hit ends its wrapper, never the stage or the group; the group lists it.
TEST_F(TrackContent, EachFlyingObstacleSitsUnderItsOwnWrapperInAGroup) {
    int flyers = 0;
    for (const std::string& name : StageNames()) {
        engine::Object& stage = SpawnStage(name);
        // Filled from every group of the stage before any obstacle is looked at, so it does not
        // matter whether a group comes before or after its obstacles in the hierarchy.
        std::set<const ObstacleObject*> grouped;
        for (const ObstacleParent* group : stage.GetComponentsInChildren<ObstacleParent>(engine::Include::Inactive))
            for (const auto& child : group->childObstacle) grouped.insert(child.Get());
        for (const ObstacleObject* obstacle : stage.GetComponentsInChildren<ObstacleObject>(engine::Include::Inactive)) {
            const std::string where = "Stages/" + name + ": " + obstacle->Owner().Path();
            // Geysers need only the tag. Every other obstacle type is treated as a flyer and has
            // to meet the wrapper rules below, which also holds for a type added later.
            if (obstacle->obstacleType == ObstacleObject::ObstacleType::Gayser) {
                EXPECT_TRUE(obstacle->Owner().CompareTag("Obstacle")) << where << " tag";
                continue;
            }
            ++flyers;
            EXPECT_TRUE(obstacle->Owner().CompareTag("Obstacle")) << where << " tag";
            EXPECT_NE(obstacle->Owner().GetComponent<engine::SphereCollider>(), nullptr) << where << " has no sphere trigger";
            EXPECT_TRUE(grouped.count(obstacle)) << where << " is in no ObstacleParent";
            const engine::Object* wrapper = obstacle->Owner().Parent();
            ASSERT_NE(wrapper, nullptr) << where;
            EXPECT_EQ(wrapper->GetComponent<Stage>(), nullptr) << where << " sits on the stage itself";
            EXPECT_EQ(wrapper->GetComponent<ObstacleParent>(), nullptr) << where << " sits on its group itself";
            // Because the hit takes the wrapper with it, a second obstacle under the same wrapper
            // would vanish along with the one that was hit. The count covers inactive obstacles
            // too.
            EXPECT_EQ(wrapper->GetComponentsInChildren<ObstacleObject>(engine::Include::Inactive).size(), 1u)
                << where << " shares its wrapper";
            // The particle spawner is optional, but one that is present has to name its particles.
            if (const OnDestroyParticlesSpawner* spawner = obstacle->Owner().GetComponent<OnDestroyParticlesSpawner>()) {
                EXPECT_NE(spawner->particles.Get(), nullptr) << where << " _particles";
            }
        }
        stage.DestroyImmediate();
    }
    EXPECT_GE(flyers, 2);
}

TEST_F(TrackContent, TheNewLayersHaveTheirSlots) {
    // The slot numbers are pinned as well as the names, so inserting a layer ahead of these two
    // fails here. The junction test below finds its divider through "MidWall".
    EXPECT_EQ(engine::Layers::NameToLayer("MidWall"), 6);
    EXPECT_EQ(engine::Layers::NameToLayer("FinishGround"), 7);
}

TEST_F(TrackContent, AnUnsteeredCharacterPassesTheStartGateBetweenItsWalls) {
    engine::Object& stage = SpawnStage("StartGate");
    const engine::Spline& road = *stage.GetComponent<engine::Spline>();
    std::map<bool, int> walls;
    for (const WallTriggerEventSender* wall : stage.GetComponentsInChildren<WallTriggerEventSender>()) {
        const engine::Collider* collider = wall->Owner().GetComponent<engine::Collider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_TRUE(collider->isTrigger);
        const Lateral at = Across(road, collider->GetBounds().center);
        // The distance from the centre line to the wall's near edge. A wall centred 1.5 to the
        // left with a half width of 1 leaves 0.5, which just meets the clearance. Measuring along
        // world right fits a stage spawned at the origin whose road runs along z.
        const float inner = std::abs(at.offset) - HalfExtentAlong(*collider, engine::Vector3::Right());
        EXPECT_GE(inner, kCentreClearance) << wall->Owner().Path();
        // The angel wall on the left, the devil wall on the right, each within reach.
        EXPECT_EQ(at.offset < 0, wall->isGood);
        EXPECT_LT(inner, kRoadHalfWidth);
        ++walls[wall->isGood];
    }
    // Comparing the whole map demands exactly one wall per side; a missing side would have no
    // entry at all.
    EXPECT_EQ(walls, (std::map<bool, int>{{false, 1}, {true, 1}}));
}

// Levels 1 and 7 score nothing for a character that is never steered.
TEST_F(TrackContent, TheCentreLineOfLevelsOneAndSevenIsClear) {
    for (int n : {1, 7}) {
        LevelManager& level = Build(n);
        int items = 0;
        for (const CollectibleObject* item : level.Owner().GetComponentsInChildren<CollectibleObject>()) {
            // An item may already be marked as destroyed while it is still found in the hierarchy;
            // it cannot be picked up, so it does not count.
            if (item->IsDestroyed()) continue;
            const engine::Collider* collider = item->Owner().GetComponent<engine::Collider>();
            ASSERT_NE(collider, nullptr) << item->Owner().Path();
            // In a built level the stages follow the turns of the track, so each item is measured
            // against the spline of its own stage and along that spline's right axis, not along
            // world axes.
            const engine::Spline& road = *StageOf(item->Owner())->GetComponent<engine::Spline>();
            const engine::Vector3 centre = collider->GetBounds().center;
            const engine::SplineSample sample = road.Project(centre);
            const float across = std::abs(engine::Vector3::Dot(sample.right, centre - sample.position));
            EXPECT_GE(across - HalfExtentAlong(*collider, sample.right), kCentreClearance) << item->Owner().Path();
            ++items;
        }
        // Without a minimum the test would also pass on a level whose items had all gone missing.
        EXPECT_GT(items, 10) << n;
        level.Owner().DestroyImmediate();
    }
}

// What the levels table asks of the points on offer, at the default settings: level 1 reaches
// the Good tier (wings) and not the Angel tier; level 2 offers fewer than the wings need on the
// angel side and enough on the devil side to fail an angel run.
TEST_F(TrackContent, TheTutorialsOfferThePointsTheirEndingsNeed) {
    const Game::GameSettings settings;
    // Adds up the absolute value of all live items per side, which is what a player would get by
    // taking everything on that side. The kind decides the value: combos, gates and big books take
    // theirs from the settings, and other items count their own charityPoint.
    auto points = [&](int n) {
        LevelManager& level = Build(n);
        int angel = 0, devil = 0, combos = 0;
        std::vector<const CollectibleObject*> live;
        for (const CollectibleObject* item : level.Owner().GetComponentsInChildren<CollectibleObject>())
            if (!item->IsDestroyed()) live.push_back(item);
        // The angel combos are counted in a pass of their own, because the value given to each
        // combo below depends on the final count.
        for (const CollectibleObject* item : live) combos += item->canCombo && item->charityPoint > 0;
        for (const CollectibleObject* item : live) {
            int value = std::abs(item->charityPoint);
            // With three angel combos each counts as 3 times comboPoint, so together they add 9
            // times comboPoint. Such a total is deliberately on the high side, which keeps the
            // upper limits checked below strict.
            if (item->canCombo) value = settings.comboPoint * combos; // at most the whole row's sum
            else if (item->collectableType == CollectableType::Gate) value = settings.gatePoint;
            else if (item->collectableType == CollectableType::BookBig) value = settings.bigBook;
            (item->charityPoint > 0 ? angel : devil) += value;
        }
        level.Owner().DestroyImmediate();
        return std::pair{angel, devil};
    };
    const auto [angel1, devil1] = points(1);
    // The 5 points on top leave a little room, so a run does not have to collect everything to
    // pass the tier's edge.
    EXPECT_GT(angel1, static_cast<int>(settings.DecentHigh) + 5);
    EXPECT_LE(angel1, static_cast<int>(settings.GoodHigh));
    const auto [angel2, devil2] = points(2);
    EXPECT_LT(angel2, static_cast<int>(settings.DecentHigh));
    EXPECT_GE(devil2, static_cast<int>(settings.AngelHigh) + 10);
}

TEST_F(TrackContent, EachBonusGateLeavesTheVideoItsRoadAndFliesFarFromTheTrack) {
    std::map<int, int> gates;
    std::set<std::string> endings;
    for (int n = 1; n <= kLevels; ++n) {
        LevelManager& level = Build(n);
        for (engine::Object* gate : Tagged(level.Owner(), "Bonus")) {
            ++gates[n];
            EXPECT_TRUE(gate->GetComponent<engine::Collider>()->isTrigger);
            // The distance is counted to the end of the last stage. A gate whose stage has no
            // spline in the level's list yields -1 and fails here as well.
            EXPECT_GE(RoadLeftAfter(level, *gate), kRoadAfterBonusGate) << "level " << n;
            const engine::Object* stage = StageOf(*gate);
            const BonusLevelController* bonus = stage->GetComponentInChildren<BonusLevelController>(engine::Include::Inactive);
            ASSERT_NE(bonus, nullptr) << stage->Path();
            ASSERT_GE(bonus->splineComputers.size(), 2u) << stage->Path();
            for (const auto& flight : bonus->splineComputers) {
                ASSERT_NE(flight.Get(), nullptr);
                // Start, middle and end of each flight spline are compared with the nearest point
                // of every road spline in the level, and not only with the stage that holds the
                // gate, since a track that turns could come back towards the flight.
                for (double p : {0.0, 0.5, 1.0}) {
                    const engine::Vector3 point = flight->EvaluatePosition(p);
                    for (const auto& road : level.splineList)
                        EXPECT_GE(engine::Vector3::Distance(point, road->Project(point).position), kBonusLevelDistance);
                }
            }
            // A "BonusEnd" lies on the last spline of the flight, or the flight runs out.
            const engine::Spline& last = *bonus->splineComputers.back();
            // The search is limited to the bonus controller's own hierarchy, so an end marker that
            // belongs to something else is not counted.
            const std::vector<engine::Object*> ends = Tagged(bonus->Owner(), "BonusEnd");
            for (const engine::Object* end : ends) {
                const Lateral at = Across(last, end->Position());
                EXPECT_LT(std::abs(at.offset), 0.01f);
                // The end marker has to lie inside the spline and not at its tips, so that it is
                // reached before the flight runs out by itself.
                EXPECT_GT(at.percent, 0.05);
                EXPECT_LT(at.percent, 0.95);
            }
            // Collects how each gate's flight ends. The comparison after the loop wants both ways
            // to occur, so the two bonus gates have to differ in this.
            endings.insert(ends.empty() ? "runs out" : "BonusEnd");
        }
        level.Owner().DestroyImmediate();
    }
    // One gate per level: the end of a flight closes every gate in the scene.
    EXPECT_EQ(gates, (std::map<int, int>{{6, 1}, {8, 1}}));
    EXPECT_EQ(endings, (std::set<std::string>{"runs out", "BonusEnd"}));
}

TEST_F(TrackContent, JunctionMarkersPairUpAndTheirBranchesRejoinTheRoad) {
    engine::Object& stage = SpawnStage(table.at("J"));
    const engine::Spline& road = *stage.GetComponent<engine::Spline>();
    const std::vector<JunctionController*> markers = stage.GetComponentsInChildren<JunctionController>();
    ASSERT_EQ(markers.size(), 2u);
    for (const JunctionController* marker : markers) {
        ASSERT_NE(marker->other.Get(), nullptr);
        EXPECT_NE(marker->other.Get(), marker);
        // The pairing must hold both ways: each marker names the other one, and neither names
        // itself.
        EXPECT_EQ(marker->other->other.Get(), marker);
        EXPECT_TRUE(marker->Owner().CompareTag("Junction"));
        EXPECT_TRUE(marker->Owner().GetComponent<engine::Collider>()->isTrigger);
        EXPECT_GT(marker->roadWidth, 0.5f);
        const engine::Spline* branch = marker->splineComputer.Get();
        ASSERT_NE(branch, nullptr);
        // Taken well before the switch at 0.99, and walked on from where it is touched.
        const double taken = road.Project(marker->Owner().Position()).percent;
        EXPECT_LT(taken, 0.5);
        // The branch has to start level with its marker, within one percent of the road's length,
        // and the next check has it end where the road ends. Otherwise the character would jump
        // along the track when entering or leaving it.
        EXPECT_NEAR(road.Project(branch->StartPoint()).percent, taken, 0.01);
        EXPECT_LT(engine::Vector3::Distance(branch->EndPoint(), road.EndPoint()), 1e-3f);
        // The branch starts more than half its own width off the centre line, so its lane does not
        // reach across the middle.
        EXPECT_GT(std::abs(Across(road, branch->StartPoint()).offset), marker->roadWidth * 0.5f);
    }
    // The markers meet at the centre, so any character touches one of them.
    const engine::Bounds left = markers[0]->Owner().GetComponent<engine::Collider>()->GetBounds();
    const engine::Bounds right = markers[1]->Owner().GetComponent<engine::Collider>()->GetBounds();
    // Together the two boxes must span from -2.5 to 2.5. The third check makes them overlap or at
    // least touch: boxes from -3 to 0.1 and from -0.1 to 3 compare 0.1 with -0.1 and pass, while a
    // gap in the middle would fail.
    EXPECT_LE(std::min(left.Min().x, right.Min().x), -kRoadHalfWidth);
    EXPECT_GE(std::max(left.Max().x, right.Max().x), kRoadHalfWidth);
    EXPECT_GE(std::min(left.Max().x, right.Max().x), std::max(left.Min().x, right.Min().x));

    // The divider is a solid collider that the sideways wall rays of a branch meet.
    engine::Physics::SyncTransforms();
    const engine::Spline& branch = *markers[0]->splineComputer;
    // A point 30 percent along the branch, well past its start and before it rejoins the road.
    const engine::SplineSample beside = branch.Evaluate(0.3);
    // A negative offset means the branch runs on the left, so the centre lies along its right
    // axis; on the other side the direction is reversed.
    const float towardsCentre = Across(road, beside.position).offset < 0 ? 1.0f : -1.0f;
    engine::RaycastHit hit;
    // The ray starts half a unit above the path so that it does not run along the ground. It looks
    // at the "MidWall" layer only and skips triggers, so nothing but a solid divider can be hit.
    ASSERT_TRUE(engine::Physics::Raycast(beside.position + engine::Vector3::Up() * 0.5f, beside.right * towardsCentre, hit,
                                         kRoadHalfWidth, engine::LayerMask::FromNames({"MidWall"}),
                                         engine::QueryTriggers::Ignore));
    EXPECT_FALSE(hit.collider->isTrigger);
    EXPECT_LE(hit.distance, markers[0]->roadWidth + 0.2f) << "reached within the branch's width";
    stage.DestroyImmediate();
}

TEST_F(TrackContent, StairsClimbBesideTheRoadAndComeBackDown) {
    // The same checks run for the plain stair and for the pit stop, which differ in the isPitstop
    // flag and in having an entrance.
    for (const auto& [id, pitstop] : std::map<std::string, bool>{{"S", false}, {"P", true}}) {
        engine::Object& stage = SpawnStage(table.at(id));
        const engine::Spline& road = *stage.GetComponent<engine::Spline>();
        const std::vector<StairController*> stairs = stage.GetComponentsInChildren<StairController>();
        ASSERT_EQ(stairs.size(), 1u) << id;
        const StairController& stair = *stairs.front();
        EXPECT_TRUE(stair.Owner().CompareTag("Stair"));
        const engine::Collider& foot = *stair.Owner().GetComponent<engine::Collider>();
        EXPECT_TRUE(foot.isTrigger);
        EXPECT_GE(HalfExtentAlong(foot, engine::Vector3::Right()), kRoadHalfWidth) << "across the road";
        EXPECT_EQ(stair.isPitstop, pitstop) << id;
        EXPECT_GT(stair.stairWidth, 0.5f);
        EXPECT_GT(stair.offsetReset, 0.0f);
        // Together with the lines around it this keeps the order 0 < offsetReset < fallPercent <
        // 0.99.
        EXPECT_LT(stair.offsetReset, stair.fallPercent);
        EXPECT_LT(stair.fallPercent, 0.99f);
        const engine::Spline* steps = stair.splineComputer.Get();
        ASSERT_NE(steps, nullptr) << id;
        // The stair needs a spline of its own; naming the road's spline would leave nothing to
        // climb.
        EXPECT_NE(steps, &road);
        const engine::Vector3 start = steps->StartPoint(), end = steps->EndPoint();
        EXPECT_NEAR(start.y, 0.0f, 1e-4f);
        EXPECT_NEAR(end.y, 0.0f, 1e-4f) << "back at road height";
        // Both ends lie at road height, so only the middle of the spline can show that it really
        // goes up.
        EXPECT_GT(steps->EvaluatePosition(0.5).y, 1.0f) << "it climbs";
        EXPECT_GT(std::abs(Across(road, start).offset), 0.5f) << "beside the centre line";
        EXPECT_NEAR(road.Project(start).percent, road.Project(stair.Owner().Position()).percent, 0.01) << "at its foot";
        // The stair has to come down before the last percent of the stage, while there is still
        // road of the same stage beneath it.
        EXPECT_LT(road.Project(end).percent, 0.99);
        const std::vector<StairTransperency*> looks = stage.GetComponentsInChildren<StairTransperency>();
        ASSERT_EQ(looks.size(), 1u);
        EXPECT_NE(looks.front()->renderer.Get(), nullptr);
        EXPECT_NE(looks.front()->stairAnimator.Get(), nullptr);
        const std::vector<engine::Object*> entrances = Tagged(stage, "PitstopEntrance");
        EXPECT_EQ(entrances.size(), pitstop ? 1u : 0u) << id;
        // The list is empty for the plain stair, so this runs for the pit stop only. Its entrance
        // must come before the foot of the stair along the road, so it is crossed first.
        for (const engine::Object* entrance : entrances) {
            const auto* trigger = entrance->GetComponent<Orvane::Optimisation::Pitstop::PitstopTrigger>();
            ASSERT_NE(trigger, nullptr);
            EXPECT_NE(trigger->reward.Get(), nullptr);
            EXPECT_LT(road.Project(entrance->Position()).percent, road.Project(stair.Owner().Position()).percent);
        }
        stage.DestroyImmediate();
    }
}

TEST_F(TrackContent, TheHoleStageCatchesAnUnsteeredCharacterAndLeavesALaneEachSide) {
    engine::Object& stage = SpawnStage(table.at("H"));
    const engine::Spline& road = *stage.GetComponent<engine::Spline>();
    // Filled in the order in which the holes stand in the stage document. The checks below treat
    // the first as the centre hole and the second as the edge hole, so swapping the two in the
    // document breaks the test.
    std::vector<std::pair<float, float>> holes; // inner and outer lateral edge
    for (const engine::Object* hole : Tagged(stage, "Hole")) {
        const engine::Collider& collider = *hole->GetComponent<engine::Collider>();
        EXPECT_TRUE(collider.isTrigger);
        const float centre = Across(road, collider.GetBounds().center).offset;
        const float half = HalfExtentAlong(collider, engine::Vector3::Right());
        holes.emplace_back(centre - half, centre + half);
    }
    ASSERT_EQ(holes.size(), 2u);
    // The first covers the centre, within the centre third; the second lies at an edge.
    EXPECT_LT(holes[0].first, -kCentreClearance);
    EXPECT_GT(holes[0].second, kCentreClearance);
    // The centre third of a road 5 units wide is about 1.67, which is the widest the first hole
    // may be. The small tolerance absorbs rounding.
    EXPECT_LE(holes[0].second - holes[0].first, 2 * kRoadHalfWidth / 3 + 1e-4f);
    // Takes whichever edge lies nearer to the centre, so the hole may be on either side. With a
    // half width of 2.5 that edge must be at least 2 from the centre line.
    EXPECT_GE(std::min(std::abs(holes[1].first), std::abs(holes[1].second)), kRoadHalfWidth - 0.5f);
    // Items of both sides beside them.
    std::set<int> sides;
    for (const CollectibleObject* item : stage.GetComponentsInChildren<CollectibleObject>()) sides.insert(item->charityPoint > 0);
    EXPECT_EQ(sides.size(), 2u);
    stage.DestroyImmediate();
}

TEST_F(TrackContent, TheBalanceBoardCatchesEveryCharacterOnTheRoad) {
    engine::Object& stage = SpawnStage(table.at("B"));
    const engine::Spline& road = *stage.GetComponent<engine::Spline>();
    const std::vector<engine::Object*> boards = Tagged(stage, "Balance");
    ASSERT_EQ(boards.size(), 1u);
    const engine::Collider& board = *boards.front()->GetComponent<engine::Collider>();
    EXPECT_TRUE(board.isTrigger);
    EXPECT_LT(std::abs(Across(road, board.GetBounds().center).offset), 1e-4f) << "on the centre line";
    EXPECT_GE(HalfExtentAlong(board, engine::Vector3::Right()), kRoadHalfWidth);
    // About 3 to 4 s on the board at the boarded speed (7.25 / 1.5).
    const float seconds = board.GetBounds().Size().z / (Game::GameSettings().forwardSpeed / 1.5f);
    EXPECT_GT(seconds, 3.0f);
    EXPECT_LT(seconds, 4.5f);
    // The far corner of the board must still project short of the last percent of the road, so the
    // board ends before the stage does.
    EXPECT_LT(road.Project(board.GetBounds().Max()).percent, 0.99);
    stage.DestroyImmediate();
}

TEST_F(TrackContent, TheFeverAreaAndTheWingsRoadAreWhereLevelFiveNeedsThem) {
    const std::vector<std::string> ids = StageIds(Level(5));
    // Gives the first position of an id in the level's list. An id that is not there gets the size
    // of the list, so a missing "W" fails the next comparison.
    const auto at = [&](const std::string& id) { return std::find(ids.begin(), ids.end(), id) - ids.begin(); };
    EXPECT_LT(at("W"), at("F")) << "wings first, so the ride starts deep in the top tier";
    for (const char* id : {"22", "35", "1", "RR"}) EXPECT_GT(at(id), at("F")) << id;
    engine::Object& fever = SpawnStage(table.at("F"));
    const std::vector<engine::Object*> areas = Tagged(fever, "FeverArea");
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_TRUE(areas.front()->GetComponent<engine::Collider>()->isTrigger);
    // The trigger has to reach both edges of the road, so that no sideways position lets a
    // character walk past the fever area.
    EXPECT_GE(HalfExtentAlong(*areas.front()->GetComponent<engine::Collider>(), engine::Vector3::Right()), kRoadHalfWidth);
    fever.DestroyImmediate();
    engine::Object& wings = SpawnStage(table.at("W"));
    // Holds true and false as 1 and 0, so a size of 2 means that there is at least one wings
    // pickup for each side, however many there are.
    std::set<int> sides;
    for (const CollectibleObject* item : wings.GetComponentsInChildren<CollectibleObject>())
        if (item->collectableType == CollectableType::Wings) sides.insert(item->charityPoint > 0);
    EXPECT_EQ(sides.size(), 2u) << "a wings pickup per side";
    wings.DestroyImmediate();
}

} // namespace
