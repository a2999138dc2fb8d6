/*
 * Builds small levels of straight roads in code, lets PropController fill them, and checks where
 * the props end up and how materials follow the theme. PropRig owns the engine and wires the
 * controllers together. A typical case picks a theme, makes a level active, steps once, seeds the
 * random generator and then generates. Because generation is spread over frames, the cases step
 * the engine until it reports that it is done, or look at the state in between. The last case
 * leaves the rig aside and compares the bounds stored in the game scene with the templates
 * themselves.
 */
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Mesh.h"
#include "engine/render/Material.h"
#include "engine/text/JsonDocument.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/spline/Spline.h"
#include "foundation/utilities/BoundCalculator.h"
#include "game/level/FinishController.h"
#include "game/level/LevelController.h"
#include "game/level/LevelManager.h"
#include "game/level/PropController.h"
#include "game/level/WallTriggerEventSender.h"
#include "game/player/PlayerController.h"
#include "game/wallet/LevelSaveData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::Bounds;
using engine::Object;
using engine::Vector3;

// The path is resolved against the assets folder given to the running engine, so an engine must
// exist before the call. The same path is kept in the handle beside the loaded object.
template <typename T>
engine::Asset<T> Load(const std::string& path) {
    return engine::Asset<T>(engine::Resources::Load<T>(path), path);
}

// The materials differ in name and colour but share one shader, so a case can tell from the colour
// alone which source was last applied to an active material.
engine::Asset<engine::Material> NewMaterial(const std::string& name, engine::Color color) {
    engine::Material* material = engine::Material::Create(name, "Standard");
    material->SetColor(color);
    return engine::Asset<engine::Material>(material, name);
}

// The prop controller, the level controller holding it, the water and levels of straight
// roads along +z built in code; one unit box template per side.
class PropRig {
public:
    // The engine comes first because the objects created after it live in its scene. The water
    // stands at y = -2, which is the height the placement case later expects of each prop.
    PropRig() {
        engine::EngineSettings settings;
        settings.assets = FIXTURES_DIR "/game/props";
        engine = std::make_unique<engine::Engine>(settings);
        Save::LevelSaveData::SetLevel(1);
        levels = &Object::Create("Levels").AddComponent<LevelController>();
        props = &Object::Create("Props").AddComponent<PropController>();
        // Level() hands a level to the level controller and not to the prop controller, so the two
        // have to be linked here.
        levels->propController = props;
        water = &Object::Create("Water");
        water->SetPosition({0, -2, 0});
        props->water = *water;
        // One level per theme block: with the two themes of UseTheme, level 1 maps to theme 0,
        // level 2 to theme 1 and level 3 to theme 0 again.
        props->unlockLevelCount = 1;
    }

    // The upper end of `count` is exclusive: {12, 13} asks for exactly 12 props and {0, 1} for
    // none. `range` is the sideways distance from the road for the first attempts.
    PropData Theme(engine::Vector2Int count, engine::Vector2 range) const {
        PropData theme;
        theme.props = {Load<engine::Template>("Props/BoxRight")};
        theme.propsLeft = {Load<engine::Template>("Props/BoxLeft")};
        // Has to follow the filling of both lists, since the bounds are worked out from the
        // templates in them.
        theme.CalculateBound();
        theme.propCountRange = count;
        theme.propRange = range;
        return theme;
    }
    // Theme 0 plain, theme 1 the given one; with one level per theme, level 2 shows theme 1.
    void UseTheme(const PropData& theme) { props->propsOld = {PropData(), theme}; }

    // A straight road from z0 to z1 at x; `blockHalfWidth` > 0 gives it a tall road box that
    // wide either side.
    engine::Spline& Road(float z0, float z1, float x = 0, float blockHalfWidth = 0) {
        auto& spline = Object::Create("Road").AddComponent<engine::Spline>();
        spline.kind = engine::SplineKind::Linear;
        spline.points = {{x, 0, z0}, {x, 0, z1}};
        // Without a box the road has no renderer, so there is nothing on it for a prop to collide
        // with.
        if (blockHalfWidth > 0) {
            Object& box = Object::Create("RoadBox", &spline.Owner());
            // The box hangs under the spline's object, so the bounds of that object include it.
            // For Road(0, 60, 0, 1.5f) it is centred at z = 30 and scaled to 3 x 20 x 60. The
            // height of 20 makes it span y = -10 to 10, so it also blocks props standing at the
            // water height of -2.
            box.SetPosition({x, 0, (z0 + z1) / 2});
            box.SetLocalScale({2 * blockHalfWidth, 20, z1 - z0});
            box.AddComponent<engine::MeshFilter>().SetSharedMesh(engine::Resources::Load<engine::Mesh>("Meshes/Box"));
            box.AddComponent<engine::MeshRenderer>();
        }
        return spline;
    }
    // A single level takes its track from splineComputer and uses just the first entry, so
    // `splines` must not be empty; otherwise all the splines go into splineList. The counts depend
    // on which of the two is filled.
    LevelManager& Level(const std::vector<engine::Spline*>& splines, bool single) {
        auto& level = Object::Create("Level").AddComponent<LevelManager>();
        if (single) level.splineComputer = splines.front();
        else
            for (engine::Spline* spline : splines) level.splineList.emplace_back(spline);
        // Replaces the active level without destroying the earlier one, whose roads stay in the
        // scene.
        levels->activeLevel = level;
        return level;
    }

    void Step() { engine->Step(1.0 / 60); }
    // Steps until the generation ends; returns the number of frames.
    int Generate(int32_t level = 2) {
        props->ResetEnvironmentObjects(level);
        int frames = 0;
        // The limit keeps a generation that does not finish from hanging the run; 100 is then
        // returned.
        while (props->IsGenerating() && frames < 100) {
            Step();
            ++frames;
        }
        return frames;
    }
    // The controller's list can hold handles whose object is gone. Those answer null and are
    // skipped, so the result counts live props.
    std::vector<Object*> Props() const {
        std::vector<Object*> live;
        for (const auto& prop : props->CurrentProps())
            if (Object* object = prop.Get()) live.push_back(object);
        return live;
    }

    // Owns the scene. The raw pointers below refer to objects inside it and must not be used once
    // it is gone.
    std::unique_ptr<engine::Engine> engine;
    LevelController* levels = nullptr;
    PropController* props = nullptr;
    Object* water = nullptr;
};

} // namespace

// The expected values follow (level - 1) / 5 % 3 in whole numbers. Level 10 gives 9 / 5 = 1, level
// 11 gives 10 / 5 = 2, and level 16 gives 15 / 5 = 3, which wraps round to theme 0.
TEST(PropTheme, TheThemeAdvancesEveryBlockOfLevelsAndCycles) {
    PropRig rig;
    rig.props->unlockLevelCount = 5;
    rig.props->propsOld.resize(3);
    const std::pair<int32_t, int32_t> table[] = {{2, 0},  {5, 0},  {6, 1},  {10, 1}, {11, 2},
                                                 {15, 2}, {16, 0}, {20, 0}, {21, 1}};
    for (const auto& [level, theme] : table) EXPECT_EQ(rig.props->ThemeOf(level), theme) << "level " << level;
    rig.props->isAB = true; // the other list, empty: always the plain look
    // With propsOld this level gave theme 1. The empty list must give 0 rather than be used as a
    // divisor for the cycle.
    EXPECT_EQ(rig.props->ThemeOf(6), 0);
}

TEST(PropTheme, RoadAndWaterFollowTheThemeAndKeepItsLookThroughPlainLevels) {
    PropRig rig;
    rig.Step();
    rig.props->isAB = true;
    rig.props->unlockLevelCount = 5;
    // A count range of {0, 0} keeps props out of the picture, so that this case deals with the
    // road and water looks alone.
    rig.props->props = {PropData(), rig.Theme({0, 0}, {4, 6}), rig.Theme({0, 0}, {4, 6})};
    auto* road = engine::Material::Create("Road", "Road");
    rig.props->roadMaterial = engine::Asset<engine::Material>(road, "Road");
    std::vector<engine::Texture*> textures;
    for (int i = 0; i < 3; ++i) textures.push_back(engine::Texture::New("T" + std::to_string(i), 4, 4));
    for (int i = 0; i < 3; ++i) {
        // Entry i belongs to theme i. Entry 2 therefore means texture T2, minimum fog 0.2, fog
        // from 20 to 200 and, on the line below, water at -1 - 2 = -3.
        rig.props->roadAttributes.push_back({engine::Asset<engine::Texture>(textures[i], ""), 0.1f * i, 10.0f * i, 100.0f * i});
        rig.props->waterAttributes.push_back({engine::Asset<engine::Texture>(textures[i], ""), -1.0f - i});
    }
    engine::Object& surface = Object::Create("Surface");
    auto& renderer = surface.AddComponent<engine::MeshRenderer>();
    renderer.SetSharedMaterial(engine::Material::Create("WaterSurface", "Water"));
    rig.props->waterMaterial = renderer;
    rig.Level({&rig.Road(0, 100)}, true);

    rig.props->ResetEnvironmentObjects(11); // theme 2
    EXPECT_EQ(road->MainTexture(), textures[2]);
    EXPECT_FLOAT_EQ(road->GetFloat("_MinFogValue"), 0.2f);
    EXPECT_FLOAT_EQ(road->GetFloat("_FogStart"), 20);
    EXPECT_FLOAT_EQ(road->GetFloat("_FogEnd"), 200);
    EXPECT_EQ(renderer.SharedMaterial()->MainTexture(), textures[2]);
    EXPECT_FLOAT_EQ(rig.water->Position().y, -3);

    // Entry 0 of both attribute lists is filled as well (texture T0, water at -1), so the
    // unchanged values show that theme 0 does not apply its entry.
    rig.props->ResetEnvironmentObjects(16); // theme 0: what theme 2 left stays
    EXPECT_EQ(rig.props->CurrentTheme(), 0);
    EXPECT_EQ(road->MainTexture(), textures[2]);
    EXPECT_FLOAT_EQ(rig.water->Position().y, -3);
    rig.props->ResetEnvironmentObjects(6); // theme 1
    EXPECT_EQ(road->MainTexture(), textures[1]);
    EXPECT_FLOAT_EQ(rig.water->Position().y, -2);
}

TEST(PropGeneration, CountsFollowTheRangeHalvedOnSingleSplineLevels) {
    for (const bool single : {true, false}) {
        PropRig rig;
        rig.UseTheme(rig.Theme({10, 14}, {4, 8}));
        std::vector<engine::Spline*> splines = {&rig.Road(0, 400)};
        if (!single) splines = {&rig.Road(0, 200), &rig.Road(200, 400)};
        rig.Level(splines, single);
        rig.Step();
        std::set<size_t> counts;
        // The sets are compared for equality, so each possible count has to turn up at least once.
        // Many seeds are needed for that, since a single draw shows just one of them.
        for (int seed = 1; seed <= 24; ++seed) {
            engine::Random::Seed(seed);
            rig.Generate();
            counts.insert(rig.Props().size());
        }
        // The range {10, 14} draws 10 to 13. Halved in whole numbers this becomes 5, 5, 6 and 6,
        // hence two distinct counts on a single spline and four on several.
        const std::set<size_t> expected = single ? std::set<size_t>{5, 6} : std::set<size_t>{10, 11, 12, 13};
        EXPECT_EQ(counts, expected) << (single ? "single" : "multi");
    }
}

TEST(PropGeneration, OnePropAFrameAllAtWaterHeightAndNoneOverlapping) {
    PropRig rig;
    // Distances of 1 to 3 are tight on purpose: the road box reaches 1.5 and a unit prop another
    // 0.5, so a prop centred closer than 2 hits the road and has to be moved.
    rig.UseTheme(rig.Theme({12, 13}, {1, 3}));
    engine::Spline& a = rig.Road(0, 60, 0, 1.5f);
    engine::Spline& b = rig.Road(60, 120, 0, 1.5f);
    LevelManager& level = rig.Level({&a, &b}, false);
    // A finish whose big mesh sits beside the first road.
    Object& finishObject = Object::Create("Finish");
    auto& finish = finishObject.AddComponent<FinishController>();
    Object& mesh = Object::Create("FinishMesh");
    // The finish covers x = 2.5 to 5.5 and z = 9 to 15, right where props of the first road would
    // go. It is not part of the road's object, so it is avoided only if the generation takes
    // finishBiggestRenderer into account.
    mesh.SetPosition({4, 0, 12});
    mesh.SetLocalScale({3, 20, 6});
    mesh.AddComponent<engine::MeshFilter>().SetSharedMesh(engine::Resources::Load<engine::Mesh>("Meshes/Box"));
    finish.finishBiggestRenderer = mesh.AddComponent<engine::MeshRenderer>();
    level.SetFinishController(&finish);
    rig.Step();
    engine::Random::Seed(7);

    // Started directly instead of through Generate(), because the number of props has to be looked
    // at after each frame.
    rig.props->ResetEnvironmentObjects(2);
    size_t previous = rig.Props().size();
    EXPECT_LE(previous, 1u);
    while (rig.props->IsGenerating()) {
        rig.Step();
        EXPECT_LE(rig.Props().size(), previous + 1);
        previous = rig.Props().size();
    }
    const std::vector<Object*> placed = rig.Props();
    // Twelve props are asked for, but one that finds no free place is dropped, so the case insists
    // on no more than half of them.
    ASSERT_GE(placed.size(), 6u);
    // Starts with the obstacles. Each prop is checked against the whole list and then added to it,
    // which covers every pair of props once.
    std::vector<Bounds> kept = {Pellarin::Utilities::BoundCalculator::GetBounds(a.Owner()),
                                Pellarin::Utilities::BoundCalculator::GetBounds(b.Owner()),
                                finish.finishBiggestRenderer->WorldBounds()};
    for (Object* prop : placed) {
        EXPECT_FLOAT_EQ(prop->Position().y, -2);
        EXPECT_EQ(prop->Parent(), &rig.props->Owner());
        const Bounds box = Pellarin::Utilities::BoundCalculator::GetBounds(*prop);
        for (const Bounds& other : kept) EXPECT_FALSE(box.Intersects(other)) << box << " meets " << other;
        kept.push_back(box);
    }

    // The next build takes them all away.
    rig.UseTheme(rig.Theme({0, 1}, {1, 3}));
    // The new range draws zero props, so whatever was still standing after the step would be left
    // over from the previous build.
    rig.props->ResetEnvironmentObjects(2);
    rig.Step();
    EXPECT_TRUE(rig.Props().empty());
    EXPECT_EQ(rig.props->Owner().ChildCount(), 0u);
}

// A road box `block` units either side: attempts closer than that collide and go further out.
TEST(PropGeneration, RetriesPushThePropsFurtherOut) {
    struct Case {
        float block;
        float minDistance;
        float maxDistance;
        bool any;
    };
    // propRange (4, 6): first attempts 4..6, then 6, then up to 8, 10, 12 and 14.
    const Case table[] = {{0, 4, 6, true}, {6.6f, 7.1f, 14, true}, {13.6f, 0, 0, false}};
    // A unit prop needs its centre 0.5 beyond the road box. A box of 6.6 rules out the first
    // attempts at 4 to 6 and leaves 7.1 as the smallest distance, which later attempts reach. A
    // box of 13.6 would need 14.1, more than the last attempt's 14, so nothing is placed.
    for (const Case& each : table) {
        PropRig rig;
        rig.UseTheme(rig.Theme({8, 9}, {4, 6}));
        rig.Level({&rig.Road(0, 400, 0, each.block), &rig.Road(400, 800, 0, each.block)}, false);
        rig.Step();
        engine::Random::Seed(3);
        rig.Generate();
        const std::vector<Object*> placed = rig.Props();
        EXPECT_EQ(!placed.empty(), each.any) << "block " << each.block;
        for (Object* prop : placed) {
            // The roads run along x = 0, so the absolute x is the distance from the road for props
            // of either side.
            const float distance = std::abs(prop->Position().x);
            EXPECT_GE(distance, each.minDistance - 1e-4f) << "block " << each.block;
            EXPECT_LE(distance, each.maxDistance + 1e-4f) << "block " << each.block;
        }
    }
}

TEST(PropGeneration, SwitchedOffTheOldPropsStillGoButNothingIsThemedOrReset) {
    PropRig rig;
    rig.UseTheme(rig.Theme({4, 5}, {4, 6}));
    rig.Level({&rig.Road(0, 400)}, true);
    // Black is the colour of none of the source materials, so the white found after generating
    // must have been copied from the neutral one.
    rig.props->activeMat = NewMaterial("Active", {0, 0, 0, 1});
    rig.props->neutralMat = NewMaterial("Neutral", {1, 1, 1, 1});
    rig.props->demonMat = NewMaterial("Demon", {1, 0, 0, 1});
    rig.Step();
    rig.Generate();
    ASSERT_FALSE(rig.Props().empty());
    EXPECT_EQ(rig.props->activeMat->GetColor(), engine::Color(1, 1, 1, 1));

    WallTriggerEventSender::Triggered.Raise(false);
    EXPECT_EQ(rig.props->activeMat->GetColor(), engine::Color(1, 0, 0, 1));
    // From here a reset still clears the old props but must leave the looks alone. The red of the
    // demon side, raised just before, shows that the neutral colour was not applied again.
    rig.props->propGenerationEnabled = false;
    rig.props->ResetEnvironmentObjects(2);
    rig.Step();
    EXPECT_TRUE(rig.Props().empty());
    EXPECT_FALSE(rig.props->IsGenerating());
    EXPECT_EQ(rig.props->activeMat->GetColor(), engine::Color(1, 0, 0, 1));
}

TEST(PropGeneration, ATrackPositionOfOneStaysOnTheLastSpline) {
    EXPECT_EQ(PropController::SplineIndex(1.0f, 4), 3);
    EXPECT_EQ(PropController::SplineIndex(1.0f, 1), 0);
    EXPECT_EQ(PropController::SplineIndex(0.0f, 3), 0);
    EXPECT_EQ(PropController::SplineIndex(0.5f, 4), 2);
    EXPECT_EQ(PropController::SplineIndex(0.74f, 4), 2);
}

TEST(PropGeneration, ANewBuildStopsThePreviousLevelsGeneration) {
    PropRig rig;
    rig.UseTheme(rig.Theme({20, 21}, {4, 6}));
    LevelManager& first = rig.Level({&rig.Road(0, 400, 0), &rig.Road(400, 800, 0)}, false);
    rig.Step();
    rig.props->ResetEnvironmentObjects(2);
    rig.Step();
    // Twenty props at one a frame cannot be finished after a single step. The case relies on this,
    // because it needs a generation to interrupt.
    ASSERT_TRUE(rig.props->IsGenerating());

    // The next level lies far off at x = 1000 and has a short theme; the first one's roads
    // still stand, so a generation left running would go on placing beside them.
    (void)first;
    rig.UseTheme(rig.Theme({3, 4}, {4, 6}));
    rig.Level({&rig.Road(0, 400, 1000), &rig.Road(400, 800, 1000)}, false);
    rig.props->ResetEnvironmentObjects(2);
    // Forty frames are more than the first generation would have needed for its twenty props, so
    // it would show up here if it were still running.
    for (int frame = 0; frame < 40; ++frame) rig.Step();
    const std::vector<Object*> placed = rig.Props();
    EXPECT_EQ(placed.size(), 3u);
    // Props up to 6 beside a road at x = 1000 stand at 994 or more, while those of the first level
    // stand near x = 0.
    for (Object* prop : placed) EXPECT_GT(prop->Position().x, 990) << "a prop of the old level";

    // Level 1 returns early, but still stops a running generation.
    rig.UseTheme(rig.Theme({20, 21}, {4, 6}));
    rig.props->ResetEnvironmentObjects(2);
    // Taken while the generation is running. The call for level 1 must neither add to the props
    // placed so far nor remove them, so the number has to hold through ten further frames.
    const size_t started = rig.Props().size();
    rig.props->ResetEnvironmentObjects(1);
    EXPECT_FALSE(rig.props->IsGenerating());
    for (int frame = 0; frame < 10; ++frame) rig.Step();
    EXPECT_EQ(rig.Props().size(), started);
}

TEST(PropLooks, TheSideTintsPropsAndWaterfallAndTheBonusFlightSwapsTheRoad) {
    PropRig rig;
    rig.props->isAB = true;
    // The active materials start black, a colour that no source has, so each later comparison
    // shows which source was copied into them.
    rig.props->activeMat = NewMaterial("Active", {0, 0, 0, 1});
    rig.props->neutralMat = NewMaterial("Neutral", {1, 1, 1, 1});
    rig.props->angelMat = NewMaterial("Angel", {0, 0, 1, 1});
    rig.props->demonMat = NewMaterial("Demon", {1, 0, 0, 1});
    rig.props->waterfallActiveMat = NewMaterial("FallActive", {0, 0, 0, 1});
    rig.props->waterfallNeutralMat = NewMaterial("FallNeutral", {0.5f, 0.5f, 0.5f, 1});
    rig.props->waterfallAngelMat = NewMaterial("FallAngel", {0, 0.5f, 1, 1});
    rig.props->waterfallDemonMat = NewMaterial("FallDemon", {1, 0.5f, 0, 1});
    auto* road = engine::Material::Create("Road", "Road");
    // An unusual fog start set before OnCreate, so that its return after the bonus flight can be
    // told from a default.
    road->SetFloat("_FogStart", 33);
    rig.props->roadMaterial = engine::Asset<engine::Material>(road, "Road");
    auto* plain = engine::Texture::New("Plain", 4, 4);
    auto* good = engine::Texture::New("Good", 4, 4);
    auto* bad = engine::Texture::New("Bad", 4, 4);
    rig.props->defaultTexture = engine::Asset<engine::Texture>(plain, "");
    rig.props->bonusGoodTexture = engine::Asset<engine::Texture>(good, "");
    rig.props->bonusBadTexture = engine::Asset<engine::Texture>(bad, "");
    Object& goodProps = Object::Create("GoodProps");
    Object& badProps = Object::Create("BadProps");
    goodProps.SetActive(false);
    badProps.SetActive(false);
    rig.props->bonusPropsGood = goodProps;
    rig.props->bonusPropsBad = badProps;
    // The rig added the component before these fields were filled, so the setup is run again by
    // hand. It puts the default texture on the road.
    rig.props->OnCreate(); // as the scene would, with the fields set
    EXPECT_EQ(road->MainTexture(), plain);
    rig.Step();

    WallTriggerEventSender::Triggered.Raise(true);
    EXPECT_EQ(rig.props->activeMat->GetColor(), engine::Color(0, 0, 1, 1));
    EXPECT_EQ(rig.props->waterfallActiveMat->GetColor(), engine::Color(0, 0.5f, 1, 1));
    EXPECT_EQ(rig.props->angelMat->GetColor(), engine::Color(0, 0, 1, 1)); // the source is untouched

    // The argument picks the side: false shows the bad props and the bad texture. Ending the
    // flight must undo both and bring the fog values back.
    PlayerController::OnBonusStart.Raise(false);
    EXPECT_TRUE(badProps.IsActiveSelf());
    EXPECT_FALSE(goodProps.IsActiveSelf());
    EXPECT_EQ(road->MainTexture(), bad);
    EXPECT_FLOAT_EQ(road->GetFloat("_MinFogValue"), 0);
    PlayerController::OnBonusEnd.Raise(false);
    EXPECT_FALSE(badProps.IsActiveSelf());
    EXPECT_EQ(road->MainTexture(), plain);
    EXPECT_FLOAT_EQ(road->GetFloat("_MinFogValue"), PropController::DefaultMinFog);
    EXPECT_FLOAT_EQ(road->GetFloat("_FogStart"), 33);

    rig.Level({&rig.Road(0, 100)}, true);
    // Level 2 resolves to the plain theme 0 here, since isAB is on and its list is empty. The
    // tints still have to go back to neutral.
    rig.props->ResetEnvironmentObjects(2);
    EXPECT_EQ(rig.props->activeMat->GetColor(), engine::Color(1, 1, 1, 1));
    EXPECT_EQ(rig.props->waterfallActiveMat->GetColor(), engine::Color(0.5f, 0.5f, 0.5f, 1));
}

// The scene keeps a copy of each template's bounds beside the template list. Changing a prop's
// mesh or scale without updating the scene makes the two disagree, and this case then reports the
// path of the template.
TEST(PropContent, TheGameSceneStoresTheBoundsOfItsPropTemplates) {
    engine::EngineSettings settings;
    settings.assets = ASSETS_DIR;
    engine::Engine engine(settings);
    std::ifstream in(ASSETS_DIR "/scenes/Game.json");
    std::stringstream text;
    text << in.rdbuf();
    const engine::JsonDocument scene = engine::JsonDocument::Parse(text.str(), engine::JsonSyntax::Strict);
    ASSERT_TRUE(scene.IsValid());
    engine::JsonNode themes;
    // Walks all components of all objects; if several were PropControllers, the last one found
    // would be used. The count check below also catches a scene that has none.
    for (engine::JsonNode object : scene.Root()["objects"].Elements()) {
        for (engine::JsonNode component : object["components"].Elements())
            if (component["type"].Text() == "PropController") themes = component["fields"]["props"];
    }
    ASSERT_EQ(themes.Count(), 3u);
    EXPECT_TRUE(themes[0]["props"].IsAbsent()); // theme 0 is the plain look
    for (size_t theme = 1; theme < 3; ++theme) {
        // Pairs each template list with the list of its boxes. The two are matched by index, so
        // equal lengths are checked before any box is compared.
        for (const auto& [list, boxes] : {std::pair{"props", "propsBounds"}, std::pair{"propsLeft", "propsLeftBounds"}}) {
            const engine::JsonNode templates = themes[theme][list];
            ASSERT_GE(templates.Count(), 3u) << "theme " << theme << " " << list;
            ASSERT_EQ(themes[theme][boxes].Count(), templates.Count()) << "theme " << theme << " " << boxes;
            for (size_t i = 0; i < templates.Count(); ++i) {
                const std::string path(templates[i].Text());
                engine::Template* prop = engine::Resources::Load<engine::Template>(path);
                ASSERT_NE(prop, nullptr) << path;
                const Bounds actual = Pellarin::Utilities::BoundCalculator::GetBounds(prop->Root());
                const engine::JsonNode stored = themes[theme][boxes][i];
                const Vector3 center(static_cast<float>(stored["center"][0].Number()),
                                     static_cast<float>(stored["center"][1].Number()),
                                     static_cast<float>(stored["center"][2].Number()));
                // The scene stores the full size, not half extents, so it is compared with Size().
                const Vector3 size(static_cast<float>(stored["size"][0].Number()),
                                   static_cast<float>(stored["size"][1].Number()),
                                   static_cast<float>(stored["size"][2].Number()));
                EXPECT_TRUE(Vector3::Approximately(actual.center, center, 1e-4f)) << path;
                EXPECT_TRUE(Vector3::Approximately(actual.Size(), size, 1e-4f)) << path;
            }
        }
        // Since the upper end is exclusive, this means 10 to 13 props on a level of several
        // splines and 5 or 6 on a single one.
        EXPECT_EQ(themes[theme]["propCountRange"][0].Number(), 10);
        EXPECT_EQ(themes[theme]["propCountRange"][1].Number(), 14);
    }
}
