#pragma once

#include "engine/content/Asset.h"
#include "engine/content/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "foundation/utilities/EditorSerializedDictionary.h"

#include <cstdint>
#include <string>

namespace engine {
class Spline;
}
namespace Game {
class LevelData;
}
class BonusLevelController;
class LevelManager;

// Builds levels at run time: turns a level's stage ids into stage names through the stage
// table "StagesInfo", spawns each stage from "Stages/" + name at the end of the previous one,
// turned to continue it, and closes the track with the finish 2 units past the last spline.
//
// A stage id the table lacks, or a name without a resource, is logged and left out; the rest
// of the level is still built. Without a selected pickup set the stages keep their
// placeholder items.
class RuntimeLevelCreator : public engine::Component {
public:
    // Stage id -> stage name.
    class StageDictionary : public Pellarin::Utilities::EditorSerializedDictionary<std::string, std::string> {};

    // The finish area placed at the end of every level (a FinishController at its root).
    engine::Asset<engine::Template> finishTemplate;
    // The empty level root copied for every level (a LevelManager at its root).
    engine::Asset<engine::Template> sampleLevel;
    // The root being built, or the last one built.
    engine::Ref<LevelManager> levelController;

    void OnCreate() override;

    // Fills the stage table from "StagesInfo"; a repeated id logs "Duplicated stage id: " + id
    // and keeps the first name.
    void InitializeStages();
    const StageDictionary& StageIdTable() const { return stageIdTable_; }

    // Builds the level and returns its root. The three stage ids are not used.
    LevelManager* CreateLevel(const Game::LevelData& levelData, const std::string& bonusStageId,
                              const std::string& wheelStageId, const std::string& feverStageId);
    // Builds a bonus level from comma-separated stage ids, moved by (-500, 0, -600).
    BonusLevelController* CreateBonusLevel(const std::string& stageIdsString);

    // The stage template of an id, or nullptr (logged) when the table or the resources lack it.
    engine::Template* FindPart(const std::string& stageID);
    // Places one stage under `parent` at the end of the previous one and returns the copy.
    engine::Object& SpawnRoad(engine::Template& stage, int32_t bookAngleOrderNumber, engine::Object& parent);
    engine::Object& AddRoad(engine::Template& stage, int32_t bookAngleOrderNumber, engine::Object& parent);
    // The end of the spline on the parent's last child (the first spline found on it or below),
    // or the world origin when the parent has no child, or that child no spline.
    engine::Vector3 GetStartPoint(const engine::Object& parent) const;
    // Spawns the level root from the sample level.
    LevelManager* CreateEmptyRoad();
    // Closes the build of levelController: spline list, finish, parent. Returns the root.
    LevelManager* CreateLevel();
    // Whether any of the comma-separated ids is a stage of the level.
    bool IsThereStagesInLevel(const Game::LevelData& levelData, const std::string& stageIds) const;

    // One entry of a level's stage list: "7_1" -> ("7", 1); a number that does not parse is 0.
    struct StageEntry {
        std::string id;
        int32_t bookOrder = 0;
    };
    static StageEntry ParseEntry(std::string_view entry);

private:
    void PlaceEntries(const std::string& stageIds, engine::Object& parent);

    StageDictionary stageIdTable_;
    engine::Ref<engine::Spline> lastSpline_;
    engine::Ref<BonusLevelController> bonusController_;
};
