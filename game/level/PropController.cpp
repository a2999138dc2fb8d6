/*
 * Dresses the surroundings of a level: props beside the track, road and water looks, and the
 * materials that follow the chosen side. ResetEnvironmentObjects starts a new level by stopping
 * the old generation, removing its props, picking a theme from the level number and launching
 * GeneratePropsSequence. That sequence places one prop at a time and spreads the work over frames,
 * testing each candidate box against those already taken. Side choices and bonus roads arrive as
 * static events and rewrite shared materials, independently of the generation.
 */
#include "game/level/PropController.h"

#include "engine/content/Spawn.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Registration.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/spline/Spline.h"
#include "foundation/utilities/BoundCalculator.h"
#include "game/level/FinishController.h"
#include "game/level/LevelController.h"
#include "game/level/LevelManager.h"
#include "game/level/WallTriggerEventSender.h"
#include "game/player/PlayerController.h"

#include <algorithm>

ENGINE_RECORD(PropData, "PropData", FIELD(environment), FIELD(props), FIELD(propsLeft), FIELD(propsBounds),
              FIELD(propsLeftBounds), FIELD(propCountRange), FIELD(propRange));
ENGINE_RECORD(RoadData, "RoadData", FIELD(texture), FIELD(fog), FIELD(fogStart), FIELD(fogEnd));
ENGINE_RECORD(WaterData, "WaterData", FIELD(texture), FIELD(height));
ENGINE_TYPE(PropController, "PropController", engine::Component, FIELD(unlockLevelCount), FIELD(water), FIELD(props),
            FIELD(propsOld), FIELD(angelMat), FIELD(demonMat), FIELD(neutralMat), FIELD(activeMat),
            FIELD(roadAttributes), FIELD(roadMaterial), FIELD(bonusGoodTexture), FIELD(bonusBadTexture),
            FIELD(defaultTexture), FIELD(waterAttributes), FIELD(waterMaterial), FIELD(waterMaterial2),
            FIELD(waterfallAngelMat), FIELD(waterfallDemonMat), FIELD(waterfallNeutralMat), FIELD(waterfallActiveMat),
            FIELD(bonusPropsGood), FIELD(bonusPropsBad), FIELD(isAB));

namespace {

constexpr const char* kMinFog = "_MinFogValue";
constexpr const char* kFogStart = "_FogStart";
constexpr const char* kFogEnd = "_FogEnd";
constexpr const char* kRoadLayer = "Road";
// Retries after the first attempt on a slot, so six collisions in a row give the slot up.
constexpr int32_t kTries = 5;

std::vector<engine::Bounds> BoundsOf(const std::vector<engine::Asset<engine::Template>>& templates) {
    std::vector<engine::Bounds> boxes;
    boxes.reserve(templates.size());
    for (const auto& each : templates)
        boxes.push_back(each != nullptr ? Pellarin::Utilities::BoundCalculator::GetBounds(each->Root()) : engine::Bounds());
    return boxes;
}

// The mask of a layer by name, without the lookup's error when the project lacks it.
int32_t MaskOf(const char* name) {
    for (int layer = 0; layer < 32; ++layer) {
        // The mask is one bit at the layer's index: layer 8 gives 256. An unknown name ends in 0,
        // a mask that matches no layer.
        if (engine::Layers::LayerToName(layer) == name) return int32_t{1} << layer;
    }
    return 0;
}

// Overwrites the target material in place instead of exchanging it, so what renders with it
// changes look without being touched.
void CopyLook(const engine::Asset<engine::Material>& target, const engine::Asset<engine::Material>& source,
              const char* what) {
    engine::Material* active = target.Get();
    if (active == nullptr) return; // nothing renders with it
    if (source == nullptr) {
        engine::Log::Warning("PropController: no {} material; the look is left as it is", what);
        return;
    }
    active->CopyPropertiesFrom(*source);
}

// A theme the generation can place from: both sides filled, one box per template.
bool Placeable(const PropData& data, int32_t theme) {
    const auto complete = [](const std::vector<engine::Asset<engine::Template>>& templates,
                             const std::vector<engine::Bounds>& boxes) {
        if (templates.empty() || templates.size() != boxes.size()) return false;
        return std::none_of(templates.begin(), templates.end(), [](const auto& each) { return each == nullptr; });
    };
    if (complete(data.props, data.propsBounds) && complete(data.propsLeft, data.propsLeftBounds)) return true;
    engine::Log::Error("PropController: theme {} needs templates on both sides, none empty, and one box for each "
                       "(right {} templates, {} boxes; left {} templates, {} boxes); no props are placed",
                       theme, data.props.size(), data.propsBounds.size(), data.propsLeft.size(),
                       data.propsLeftBounds.size());
    return false;
}

} // namespace

// Must run again whenever the template lists change, since Placeable rejects a theme whose box
// count differs from its template count.
void PropData::CalculateBound() {
    propsBounds = BoundsOf(props);
    propsLeftBounds = BoundsOf(propsLeft);
}

void PropController::OnCreate() {
    currentProps_.clear();
    WallTriggerEventSender::Triggered.Add(this, &PropController::ChangePropMaterial);
    if (engine::Material* road = roadMaterial.Get()) {
        // The material is a shared asset that may still carry the look of an earlier bonus road,
        // so the default texture and fog are written at creation.
        road->SetMainTexture(defaultTexture.Get());
        road->SetFloat(kMinFog, DefaultMinFog);
    }
    roadLayer_ = MaskOf(kRoadLayer);
}

void PropController::OnFirstFrame() {
    PlayerController::OnBonusStart.Add(this, &PropController::ChangeRoadBonus);
    PlayerController::OnBonusEnd.Add(this, &PropController::ReturnRoadBonus);
    for (PropData& data : propsOld) data.CalculateBound();
}

// These events are static and would otherwise keep handlers to a destroyed controller.
void PropController::OnDestroy() {
    WallTriggerEventSender::Triggered.RemoveAll(*this);
    PlayerController::OnBonusStart.RemoveAll(*this);
    PlayerController::OnBonusEnd.RemoveAll(*this);
}

// Theme 0 is the plain look without generated props, and it is also the answer when there are no
// themes or the block length is invalid.
int32_t PropController::ThemeOf(int32_t levelNo) const {
    const auto count = static_cast<int32_t>(ActiveThemes().size());
    if (count == 0) return 0;
    if (unlockLevelCount < 1) {
        engine::Log::Error("{}: unlockLevelCount must be at least 1, not {}; the plain look is kept", Describe(),
                           unlockLevelCount);
        return 0;
    }
    // Levels count from 1. With unlockLevelCount 5 and 3 themes, levels 1 to 5 give theme 0, 6 to
    // 10 theme 1, 11 to 15 theme 2, and level 16 is back at 0.
    const int32_t block = (levelNo - 1) / unlockLevelCount;
    // Adding count before the second remainder keeps the index non-negative: block -1 with 3
    // themes gives 2.
    return ((block % count) + count) % count;
}

// Divides [0, 1] evenly among k splines, whatever their lengths. With k = 4, t = 0.5 gives index
// 2, and t = 1 gives 4, which is clamped to 3. k must be at least 1.
int32_t PropController::SplineIndex(float t, int32_t k) {
    const float u = 1.0f / static_cast<float>(k);
    // t reaches 1 exactly at the last slot's end: that still belongs to the last spline.
    return std::clamp(static_cast<int32_t>(t / u), 0, k - 1);
}

void PropController::StopGeneration() {
    // A sequence left running would go on reading the destroyed level's splines.
    generation_.Stop();
    generation_ = {};
}

void PropController::ResetEnvironmentObjects(int32_t levelNo) {
    // Comes before each early return, so even level 1 or disabled generation ends a running
    // sequence. It also has to precede the clearing below, as the sequence appends to
    // currentProps_.
    StopGeneration();
    if (levelNo == 1) return;
    for (const engine::Ref<engine::Object>& prop : currentProps_) {
        // Props destroyed elsewhere in the meantime read as null and are passed over.
        if (engine::Object* object = prop.Get()) object->Destroy();
    }
    currentProps_.clear();
    if (!propGenerationEnabled) return;

    theme_ = ThemeOf(levelNo);
    if (theme_ != 0) {
        if (isAB) {
            ChangeRoad(theme_);
            ChangeWater(theme_);
        }
        generation_ = StartSequence(GeneratePropsSequence(theme_));
    }
    // Takes back the angel or devil look of the previous level; the next side choice sets it
    // again.
    ResetPropMaterial();
}

void PropController::ChangeRoad(int32_t mult) {
    if (!isAB) return;
    if (roadAttributes.empty()) {
        engine::Log::Error("{}: no road attributes; the road keeps its look", Describe());
        return;
    }
    engine::Material* road = roadMaterial.Get();
    if (road == nullptr) {
        engine::Log::Warning("{}: no road material to change", Describe());
        return;
    }
    // The remainder lets a short list serve more themes: with 3 entries, theme 4 uses entry 1. The
    // empty check above is what keeps this from dividing by zero.
    const RoadData& r = roadAttributes[static_cast<size_t>(mult) % roadAttributes.size()];
    road->SetMainTexture(r.texture.Get());
    road->SetFloat(kMinFog, r.fog);
    road->SetFloat(kFogStart, r.fogStart);
    road->SetFloat(kFogEnd, r.fogEnd);
}

void PropController::ChangeWater(int32_t mult) {
    if (!isAB) return;
    if (waterAttributes.empty()) {
        engine::Log::Error("{}: no water attributes; the water keeps its look", Describe());
        return;
    }
    const WaterData& w = waterAttributes[static_cast<size_t>(mult) % waterAttributes.size()];
    for (const engine::Ref<engine::Renderer>* surface : {&waterMaterial, &waterMaterial2}) {
        engine::Renderer* renderer = surface->Get();
        // Changes the shared material, so other renderers using the same one follow. A missing
        // surface is skipped without a message.
        engine::Material* shared = renderer != nullptr ? renderer->SharedMaterial() : nullptr;
        if (shared != nullptr) shared->SetMainTexture(w.texture.Get());
    }
    if (engine::Object* sheet = water.Get()) {
        const engine::Vector3 at = sheet->Position();
        // Only the height changes. Prop generation reads this height, which is why
        // ResetEnvironmentObjects changes the water before it starts the sequence.
        sheet->SetPosition({at.x, w.height, at.z});
    } else {
        engine::Log::Warning("{}: no water object to raise to {}", Describe(), w.height);
    }
}

// Handles the side choice by copying into the active materials, so props spawned before and after
// the choice look alike when they use them. The waterfall follows only with isAB set.
void PropController::ChangePropMaterial(bool isAngel) {
    CopyLook(activeMat, isAngel ? angelMat : demonMat, isAngel ? "angel prop" : "devil prop");
    if (isAB) CopyLook(waterfallActiveMat, isAngel ? waterfallAngelMat : waterfallDemonMat,
                       isAngel ? "angel waterfall" : "devil waterfall");
}

void PropController::ResetPropMaterial() {
    CopyLook(activeMat, neutralMat, "neutral prop");
    if (isAB) CopyLook(waterfallActiveMat, waterfallNeutralMat, "neutral waterfall");
}

void PropController::ChangeRoadBonus(bool isGood) {
    if (engine::Object* group = (isGood ? bonusPropsGood : bonusPropsBad).Get()) group->SetActive(true);
    if (engine::Material* road = roadMaterial.Get()) {
        road->SetMainTexture((isGood ? bonusGoodTexture : bonusBadTexture).Get());
        road->SetFloat(kMinFog, 0);
    }
}

// Ignores the side and hides both prop groups, so it needs no memory of which one the bonus road
// showed.
void PropController::ReturnRoadBonus(bool) {
    if (engine::Material* road = roadMaterial.Get()) {
        road->SetMainTexture(defaultTexture.Get());
        road->SetFloat(kMinFog, DefaultMinFog);
    }
    if (engine::Object* group = bonusPropsGood.Get()) group->SetActive(false);
    if (engine::Object* group = bonusPropsBad.Get()) group->SetActive(false);
}

void PropController::AbStateChange(int32_t) {
    for (PropData& data : propsOld) data.CalculateBound();
}

// Finds the level through the controller that points back at this object, so several level
// controllers can coexist. Null means that no controller does, or that its level is gone.
LevelManager* PropController::ActiveLevel() const {
    for (const LevelController* levels : engine::FindAll<LevelController>()) {
        if (levels->propController.Get() == this) return levels->activeLevel.Get();
    }
    return nullptr;
}

// Splits the track into n equal slots and tries to put one prop in each. Everything needed after a
// wait is held by value or as a reference that can turn null, because the level may be destroyed
// between frames. The raw level pointer is used only before the first wait.
engine::Sequence PropController::GeneratePropsSequence(int32_t p) {
    if (p == 0) co_return;
    const std::vector<PropData>& themes = ActiveThemes();
    if (p < 0 || static_cast<size_t>(p) >= themes.size()) co_return;
    const PropData d = themes[static_cast<size_t>(p)]; // a copy: the sequence outlives this frame

    const LevelManager* level = ActiveLevel();
    if (level == nullptr) {
        engine::Log::Warning("{}: no active level to place props beside", Describe());
        co_return;
    }
    const engine::Ref<engine::Spline> mainSpline = level->splineComputer;
    const std::vector<engine::Ref<engine::Spline>> splines = level->splineList;
    const bool single = splines.empty();
    if (single && mainSpline == nullptr) {
        engine::Log::Warning("{}: the level has no spline to place props beside", Describe());
        co_return;
    }

    // Boxes no prop may touch: first the stages' splines and the largest finish renderer, later
    // each placed prop as well.
    std::vector<engine::Bounds> taken;
    for (const engine::Ref<engine::Spline>& spline : splines) {
        if (const engine::Spline* each = spline.Get())
            taken.push_back(Pellarin::Utilities::BoundCalculator::GetBounds(each->Owner()));
    }
    if (const FinishController* finish = level->FinishController()) {
        if (const engine::Renderer* biggest = finish->finishBiggestRenderer.Get()) taken.push_back(biggest->WorldBounds());
    }

    int32_t x = d.propCountRange.x;
    int32_t y = d.propCountRange.y;
    if (single) {
        // A one-spline level gets half the range: 10 to 21 becomes 5 to 10 and, with the upper end
        // exclusive, 5 to 9 props.
        x /= 2;
        y /= 2;
    }
    const int32_t n = engine::Random::Range(x, y);
    // A count of zero skips the check, so a theme meant to have no props logs no error.
    if (n > 0 && !Placeable(d, p)) co_return;
    const float w = n > 0 ? 1.0f / static_cast<float>(n) : 0.0f;
    int32_t tries = kTries;
    int32_t i = 0;
    while (i < n) {
        // Each slot draws from its own stretch, which spreads the props along the track. With n =
        // 4 the slot i = 2 draws t between 0.5 and 0.75.
        const float t = engine::Random::Range(w * static_cast<float>(i), w * static_cast<float>(i + 1));
        const engine::Spline* spline = nullptr;
        double local = t;
        if (single) {
            spline = mainSpline.Get();
        } else {
            const auto k = static_cast<int32_t>(splines.size());
            const float u = 1.0f / static_cast<float>(k);
            const int32_t j = SplineIndex(t, k);
            spline = splines[static_cast<size_t>(j)].Get();
            local = std::clamp(static_cast<double>(t - u * static_cast<float>(j)), 0.1, 0.9);
        }
        if (spline == nullptr) co_return; // the level went away
        const engine::SplineSample sample = spline->Evaluate(local);

        // The upper bound is exclusive, so this is an even draw between 0 and 1.
        const bool right = engine::Random::Range(0, 2) == 1;
        const auto& templates = right ? d.props : d.propsLeft;
        const auto& boxes = right ? d.propsBounds : d.propsLeftBounds;
        const auto c = static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(templates.size())));
        const float direction = right ? 1.0f : -1.0f;
        const float min = d.propRange.x;
        const float max = d.propRange.y;
        const float r = engine::Random::Range(min + (max - min) * static_cast<float>(kTries - tries), max);
        // The side vector of the sample points right; a negative direction puts the prop at the
        // same distance on the left.
        const engine::Vector3 point = sample.position + sample.right * (r * direction);

        const engine::Object* waterObject = water.Get();
        const float height = waterObject != nullptr ? waterObject->Position().y : 0.0f;
        engine::Template* source = templates[c].Get();
        const engine::Bounds& box = boxes[c];
        // The way from the box centre back to the template's pivot. If the pivot is at x = 0 and
        // the centre at x = 2, the offset is -2; for a point at x = 10 the copy goes to 8 and its
        // box is centred on 10.
        const engine::Vector3 offset = source->Root().Position() - box.center;
        const engine::Bounds candidate({point.x, height, point.z}, box.Size());
        const bool collides = std::any_of(taken.begin(), taken.end(),
                                          [&](const engine::Bounds& other) { return candidate.Intersects(other); });
        if (!collides) {
            engine::Object& copy = engine::Spawn(source->Root(), &Owner());
            // Records the tested box, not the copy's own, so later candidates compare against the
            // same measure.
            taken.push_back(candidate);
            copy.SetPosition({point.x + offset.x, height, point.z + offset.z});
            currentProps_.emplace_back(copy);
            tries = kTries;
            // Waits only after a placement, giving at most one new prop per frame; collisions are
            // retried within the same frame.
            co_await engine::WaitEndOfFrame();
            ++i;
        } else if (--tries < 0) {
            tries = kTries;
            ++i;
        }
    }
}
