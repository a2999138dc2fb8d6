/*
 * Reads the stage table at creation, then turns comma-separated stage lists into chains of spawned
 * stages. Normal and bonus levels share the same placing path: each list entry is parsed, looked
 * up in the table, loaded as a template and attached to the end of the chain. The last spline
 * placed is shared state that gives the next stage its heading, so both builders clear it before
 * placing anything. A normal level needs three steps in order: create the root, place the stages,
 * then close the track, with levelController carrying the root to the last step.
 */
#include "game/level/RuntimeLevelCreator.h"

#include "engine/content/RecordJson.h"
#include "engine/content/Spawn.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Registration.h"
#include "engine/spline/Spline.h"
#include "game/level/BonusLevelController.h"
#include "game/level/FinishController.h"
#include "game/level/GameInfo.h"
#include "game/level/LevelData.h"
#include "game/level/LevelManager.h"
#include "game/level/Stage.h"
#include "game/store/CollectibleItemData.h"
#include "game/store/StoreManager.h"

#include <charconv>
#include <fmt/format.h>
#include <string_view>
#include <vector>

ENGINE_RECORD(RuntimeLevelCreator::StageDictionary, "RuntimeLevelCreator.StageDictionary", FIELD(keyData),
              FIELD(valueData));
ENGINE_TYPE(RuntimeLevelCreator, "RuntimeLevelCreator", engine::Component, FIELD(finishTemplate), FIELD(sampleLevel));

namespace {

constexpr std::string_view kStageTable = "StagesInfo";
constexpr std::string_view kStageFolder = "Stages/";
// Where a bonus level is built, away from the track.
constexpr engine::Vector3 kBonusOffset{-500.0f, 0.0f, -600.0f};

// Returns a view into the caller's text, so that text must outlive the result. Text that is all
// whitespace gives an empty view.
std::string_view Trim(std::string_view text) {
    constexpr std::string_view space = " \t\r\n\f\v";
    const size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

// Keeps empty pieces: "1,,2" gives "1", "" and "2", and empty text gives one empty piece. The
// result therefore has at least one element, which ParseEntry relies on when it reads the first.
// The pieces are views into the given text.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        pieces.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return pieces;
}

// The pickup set selected in the store; none without a store or a selected set.
CollectibleItemData* SelectedPickupSet() {
    const StoreManager* store = StoreManager::instance;
    return store != nullptr ? store->GetSelectedItem<CollectibleItemData>() : nullptr;
}

} // namespace

void RuntimeLevelCreator::OnCreate() { InitializeStages(); }

void RuntimeLevelCreator::InitializeStages() {
    const engine::TextAsset* text = engine::Resources::Load<engine::TextAsset>(kStageTable);
    if (text == nullptr) {
        engine::Log::Error("Couldn't load {0}: no level can be built", kStageTable);
        return;
    }
    GameInfo info;
    // A value returned here is an error message; the table is then left as it was, and later
    // lookups fail one by one with their own log.
    if (auto error = engine::ReadRecord(text->Text(), info)) {
        engine::Log::Error("Couldn't read {0}: {1}", kStageTable, *error);
        return;
    }
    for (const GameInfo::StageInfo& stage : info.stageInfos) {
        if (stageIdTable_.ContainsKey(stage.id)) {
            engine::Log::Error("Duplicated stage id: " + stage.id);
            continue;
        }
        stageIdTable_.Add(stage.id, stage.name);
    }
    // Comes last because the loaded text is no longer needed: the table holds its own strings.
    engine::Resources::FreeUnusedAssets();
}

// Pieces after the second are ignored, so "7_1_2" reads like "7_1". An entry without an
// underscore, such as "7", keeps book order 0.
RuntimeLevelCreator::StageEntry RuntimeLevelCreator::ParseEntry(std::string_view entry) {
    const std::vector<std::string_view> pieces = Split(Trim(entry), '_');
    StageEntry parsed;
    parsed.id = std::string(pieces[0]);
    if (pieces.size() > 1) {
        const std::string_view number = Trim(pieces[1]);
        int32_t value = 0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
        // The whole piece must be a number: "1x" stops before the x, so the end check fails and
        // the order stays 0.
        if (error == std::errc() && end == number.data() + number.size() && !number.empty()) parsed.bookOrder = value;
    }
    return parsed;
}

LevelManager* RuntimeLevelCreator::CreateLevel(const Game::LevelData& levelData, const std::string& /*bonusStageId*/,
                                               const std::string& /*wheelStageId*/,
                                               const std::string& /*feverStageId*/) {
    // Without this, the first stage would be turned to follow the end of the level built before.
    lastSpline_ = nullptr;
    LevelManager* root = CreateEmptyRoad();
    root->Owner().SetName(fmt::format("Level {0}", levelData.levelID));
    root->levelID = levelData.levelID;
    PlaceEntries(levelData.stageIDs, root->Owner());
    return CreateLevel();
}

// List order is track order, since each stage attaches to the child placed before it. An empty
// list still yields one entry with an empty id, which goes through the lookup like the others.
void RuntimeLevelCreator::PlaceEntries(const std::string& stageIds, engine::Object& parent) {
    for (std::string_view entry : Split(Trim(stageIds), ',')) {
        const StageEntry parsed = ParseEntry(entry);
        // A stage the table or the resources lack is left out; the track closes over the gap.
        if (engine::Template* stage = FindPart(parsed.id)) SpawnRoad(*stage, parsed.bookOrder, parent);
    }
}

engine::Template* RuntimeLevelCreator::FindPart(const std::string& stageID) {
    std::string name;
    if (!stageIdTable_.TryGetValue(stageID, name)) {
        engine::Log::Error("Unknown stage id: \"{0}\" is not in {1}; the stage is left out", stageID, kStageTable);
        return nullptr;
    }
    const std::string path = std::string(kStageFolder) + name;
    engine::Template* stage = engine::Resources::Load<engine::Template>(path);
    if (stage == nullptr)
        engine::Log::Error("Missing stage resource: \"{0}\" (stage id \"{1}\"); the stage is left out", path, stageID);
    return stage;
}

engine::Vector3 RuntimeLevelCreator::GetStartPoint(const engine::Object& parent) const {
    if (parent.ChildCount() == 0) return engine::Vector3::Zero();
    const engine::Object& last = parent.Child(parent.ChildCount() - 1);
    // Inactive objects are searched too, so a stage that is switched off still passes on its end
    // point.
    if (const engine::Spline* spline = last.GetComponentInChildren<engine::Spline>(engine::Include::Inactive))
        return spline->EndPoint();
    return engine::Vector3::Zero();
}

engine::Object& RuntimeLevelCreator::SpawnRoad(engine::Template& stage, int32_t /*bookAngleOrderNumber*/,
                                               engine::Object& parent) {
    // The start is taken before the copy joins the parent: the end of the stage placed last.
    const engine::Vector3 start = GetStartPoint(parent);
    engine::Object& copy = engine::Spawn(stage.Root(), start, stage.Root().Rotation(), &parent);

    if (engine::Spline* spline = copy.GetComponent<engine::Spline>()) {
        if (const engine::Spline* previous = lastSpline_.Get()) {
            // The turn about the up axis that brings this stage's start heading onto the previous
            // end heading. A stage starting along (0, 0, 1) after one ending along (1, 0, 0) makes
            // a quarter turn.
            const float angle =
                engine::Vector3::SignedAngle(spline->StartDirection(), previous->EndDirection(), engine::Vector3::Up());
            copy.Rotate(engine::Vector3::Up(), angle, engine::Space::Self);
            // Must follow the turn, because the next stage reads its start point and heading from
            // this spline.
            spline->Rebuild();
        }
        // Set only when the root has a spline; otherwise the earlier spline goes on giving the
        // heading for the next stage.
        lastSpline_ = spline;
    } else {
        engine::Log::Warning("Stage {0} has no spline on its root; the next stage starts where it can", stage.Path());
    }

    Stage* stageComponent = copy.GetComponent<Stage>();
    // Both orders are drawn anew for each stage, bounded by the sizes of the set's two lists, and
    // stored before the set is handed over.
    if (CollectibleItemData* set = SelectedPickupSet(); set != nullptr && stageComponent != nullptr) {
        stageComponent->bookAngelOrder =
            static_cast<BookAngelOrder>(engine::Random::Range(0, static_cast<int32_t>(set->goodItems.size())));
        stageComponent->bookDemonOrder =
            static_cast<BookDemonOrder>(engine::Random::Range(0, static_cast<int32_t>(set->badItems.size())));
        stageComponent->SetAllBooks(*set);
    }
    return copy;
}

engine::Object& RuntimeLevelCreator::AddRoad(engine::Template& stage, int32_t bookAngleOrderNumber,
                                             engine::Object& parent) {
    return SpawnRoad(stage, bookAngleOrderNumber, parent);
}

LevelManager* RuntimeLevelCreator::CreateEmptyRoad() {
    LevelManager* root = nullptr;
    if (sampleLevel != nullptr) {
        root = engine::Spawn(sampleLevel->Root()).GetComponent<LevelManager>();
        if (root == nullptr) engine::Log::Error("The sample level {0} has no LevelManager at its root", sampleLevel.Path());
    } else {
        engine::Log::Error("{0}: no sample level is set; the level root starts empty", Describe());
    }
    // Covers both a missing sample level and a sample without the component, so callers get a
    // usable root either way.
    if (root == nullptr) root = &engine::Object::Create("Level").AddComponent<LevelManager>();
    levelController = root;
    return root;
}

// Works on the root that CreateEmptyRoad stored, so that call and the placing of stages must come
// first.
LevelManager* RuntimeLevelCreator::CreateLevel() {
    LevelManager* root = levelController.Get();
    if (root == nullptr) {
        engine::Log::Error("{0}: there is no level being built to close", Describe());
        return nullptr;
    }
    engine::Object& rootObject = root->Owner();

    // Children without a spline of their own (decoration of the sample level) are not walked.
    for (size_t i = 0; i < rootObject.ChildCount(); ++i) {
        // Looks at the child itself, not below it, so a spline deeper in a stage is not listed
        // although GetStartPoint would find it. The list follows child order, which makes its last
        // element the end of the track.
        if (engine::Spline* spline = rootObject.Child(i).GetComponent<engine::Spline>()) root->splineList.emplace_back(spline);
    }

    if (finishTemplate == nullptr) {
        engine::Log::Error("{0}: no finish template is set; the level has no finish", Describe());
    } else {
        // Fallback for a level without splines: the finish then stands ahead of the root, along
        // its forward direction.
        engine::Vector3 end = rootObject.Position();
        engine::Vector3 direction = rootObject.Forward();
        if (!root->splineList.empty()) {
            const engine::Spline& last = *root->splineList.back();
            end = last.EndPoint();
            direction = last.EndDirection();
        } else {
            engine::Log::Warning("{0}: the level has no spline; the finish stands at its root", rootObject.Name());
        }
        engine::Object& finish = engine::Spawn(finishTemplate->Root(), &rootObject);
        // With the last spline ending at (0, 0, 100) and heading (0, 0, 1), the finish stands at
        // (0, 0, 102). It is spawned after the spline walk, so it is not searched for a track
        // spline.
        finish.SetPosition(end + direction * 2.0f);
        const float angle = engine::Vector3::SignedAngle(finish.Forward(), direction, engine::Vector3::Up());
        finish.Rotate(engine::Vector3::Up(), angle, engine::Space::Self);
        root->SetFinishController(finish.GetComponent<FinishController>());
        if (root->FinishController() == nullptr)
            engine::Log::Error("The finish template {0} has no FinishController at its root", finishTemplate.Path());
    }

    rootObject.SetParent(&Owner(), true);
    engine::Resources::FreeUnusedAssets();
    return root;
}

BonusLevelController* RuntimeLevelCreator::CreateBonusLevel(const std::string& stageIdsString) {
    lastSpline_ = nullptr;
    engine::Object& bonus = engine::Object::Create("Bonus Level", &Owner());
    auto& controller = bonus.AddComponent<BonusLevelController>();
    PlaceEntries(stageIdsString, bonus);
    // Moved only after placing, because the first stage starts from the world origin; the finished
    // chain then shifts as one.
    bonus.Translate(kBonusOffset, engine::Space::Self);
    controller.UpdateChildSplines();
    bonusController_ = &controller;
    return &controller;
}

// Compares ids without the book order on the level's side only. A level list "7_1,12_0" matches
// the wanted list "3, 12", because "12_0" is reduced to "12" and the blank before the wanted 12 is
// trimmed.
bool RuntimeLevelCreator::IsThereStagesInLevel(const Game::LevelData& levelData, const std::string& stageIds) const {
    const std::vector<std::string_view> wanted = Split(stageIds, ',');
    for (std::string_view entry : Split(Trim(levelData.stageIDs), ',')) {
        const std::string id = ParseEntry(entry).id;
        for (std::string_view candidate : wanted) {
            if (Trim(candidate) == id) return true;
        }
    }
    return false;
}
