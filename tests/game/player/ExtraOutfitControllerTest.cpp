/*
 * Steps an outfit through its stages from -9 to 9 and compares the changes made at each one.
 * InitialOutfit moves a goodness counter by the given amount and applies the stages passed on the
 * way; what a stage does depends on the direction it is reached from. OutfitRig builds a model
 * with all pieces, and its Changes method compares the scene with the last snapshot and returns
 * the differences as text. GetBetter and GetWorse move the same counter but play a reaction and
 * leave the clothes alone.
 */
#include "game/player/ExtraOutfitController.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kFrame = 1.0 / 60.0;
// Doubles as the parameter list of the test animator and as the list of triggers checked after a
// reaction, so an unexpected trigger is caught as well.
const char* const kTriggers[] = {"Max", "Min", "Zero", "Finish", "Turn", "Hit", "Happy",
                                 "Start", "HoverEnd", "Hover", "Cry", "Float"};

std::shared_ptr<engine::AnimatorController> OutfitAnimator() {
    std::string parameters;
    // Each entry ends with a comma, which is valid JSON only because WalkType follows as the last
    // parameter.
    for (const char* name : kTriggers) parameters += std::string(R"({"name": ")") + name + R"(", "type": "trigger"},)";
    return engine::AnimatorController::Parse(
        R"({"parameters": [)" + parameters + R"( {"name": "WalkType", "type": "int"}],
            "states": [{"name": "S", "loop": true}]})",
        "outfit.json");
}

// A model with every piece of the outfit, stepped by hand. Each step is read back as the list
// of changes it made, so a stage's change shows on its own.
struct OutfitRig {
    // The order of the names matters, because the outfit finds its pieces by their position in the
    // lists. Flower, Feet and the two wing feet are 0, 1 and 2 to 3; in the animator lists the
    // wing is 0 and Moire or Horn is 1.
    OutfitRig() {
        engine::Object& model = engine::Object::Create("Model");
        walk = &model.AddComponent<engine::Animator>();
        walk->SetController(controller.get());
        outfit = &model.AddComponent<ExtraOutfitController>();
        for (const char* name : {"Flower", "Feet", "WingFoot", "WingFoot2"}) outfit->angelObjects.push_back(&Part(name));
        for (const char* name : {"Tail", "GoatFeet"}) outfit->demonObjects.push_back(&Part(name));
        outfit->angelObjects[1]->SetActive(true); // plain feet to start with
        for (const char* name : {"AngelWing", "Moire"}) outfit->angelAnimators.push_back(&PartAnimator(name));
        for (const char* name : {"DemonWing", "Horn"}) outfit->demonAnimators.push_back(&PartAnimator(name));
        // Anchors for the pets, half a unit to each side and one unit back. The pets themselves
        // are created at the origin, which Changes treats as home.
        engine::Object& left = engine::Object::Create("LeftBehind");
        left.SetLocalPosition({-0.5f, 0, -1});
        engine::Object& right = engine::Object::Create("RightBehind");
        right.SetLocalPosition({0.5f, 0, -1});
        outfit->leftBehind = &left;
        outfit->rightBehind = &right;
        for (int i = 0; i < 2; ++i) {
            outfit->angelPets.push_back(&engine::Object::Create("AngelPet" + std::to_string(i)));
            outfit->demonPets.push_back(&engine::Object::Create("DemonPet" + std::to_string(i)));
        }
        outfit->angelMaterial = {engine::Material::Create("Angel", "Standard"), "Angel"};
        outfit->angelMaterial2 = {engine::Material::Create("Angel2", "Standard"), "Angel2"};
        outfit->demonMaterial = {engine::Material::Create("Demon", "Standard"), "Demon"};
        outfit->demonMaterial2 = {engine::Material::Create("Demon2", "Standard"), "Demon2"};
        outfit->neutralMaterial = {engine::Material::Create("Neutral", "Standard"), "Neutral"};
        outfit->smr = &engine::Object::Create("Body").AddComponent<engine::SkinnedMeshRenderer>();
        outfit->footSmr = &engine::Object::Create("Foot").AddComponent<engine::SkinnedMeshRenderer>();
        // Body and foot begin with the same material; Changes expects the two to stay equal.
        outfit->smr->SetSharedMaterial(outfit->neutralMaterial.Get());
        outfit->footSmr->SetSharedMaterial(outfit->neutralMaterial.Get());
        // Sets the baseline. Without it the first Changes would compare with empty maps and report
        // the plain feet as shown, and the neutral material as new.
        Snapshot();
    }

    engine::Object& Part(const char* name) {
        engine::Object& part = engine::Object::Create(name);
        part.SetActive(false);
        return part;
    }
    // Also registers the animator for Changes, which reports in the order of creation: AngelWing,
    // Moire, DemonWing, Horn. The model's own animator is not in that list.
    engine::Animator& PartAnimator(const char* name) {
        engine::Animator& animator = engine::Object::Create(name).AddComponent<engine::Animator>();
        animator.SetController(controller.get());
        animators.push_back(&animator);
        return animator;
    }

    void Step(double seconds) {
        // The margin absorbs rounding in the summed t, so 0.25 s gives 15 frames and not 16.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) engine.Step(kFrame);
    }

    // Steps once (up or down), lets the pet moves finish, and names what changed.
    std::vector<std::string> StepOnce(int direction) {
        outfit->InitialOutfit(direction);
        // The wait also covers the fixed step after which WalkType follows; read at once, it would
        // show up in the next step's list.
        Step(0.25);
        return Changes();
    }

    // Reports in a fixed order: triggers, parts, material, WalkType, pets. Expected lists must use
    // that order too. The result is the net difference since the last call, so several stages
    // taken in one go show just the final material.
    std::vector<std::string> Changes() {
        std::vector<std::string> changes;
        for (engine::Animator* animator : animators) {
            for (const char* name : {"Max", "Min", "Zero"}) {
                if (!animator->GetTrigger(name)) continue;
                changes.push_back(animator->Owner().Name() + " " + name);
                // Reading uses the trigger up. A trigger left set would be reported again by the
                // following call, as no snapshot is kept for triggers.
                animator->ResetTrigger(name);
            }
        }
        for (const auto* list : {&outfit->angelObjects, &outfit->demonObjects}) {
            for (const engine::Ref<engine::Object>& part : *list) {
                const bool active = part->IsActiveSelf();
                if (active != shown_[part->Name()]) changes.push_back(part->Name() + (active ? " shown" : " hidden"));
            }
        }
        if (outfit->smr->SharedMaterial()->Name() != material_)
            changes.push_back("material " + outfit->smr->SharedMaterial()->Name());
        EXPECT_EQ(outfit->footSmr->SharedMaterial(), outfit->smr->SharedMaterial()) << "the feet follow the body";
        const int walkType = walk->GetInteger("WalkType");
        if (walkType != walkType_) changes.push_back("WalkType " + std::to_string(walkType));
        for (const auto* list : {&outfit->angelPets, &outfit->demonPets}) {
            for (const engine::Ref<engine::Object>& pet : *list) {
                const engine::Vector3 at = pet->LocalPosition();
                const engine::Vector3 before = petAt_[pet->Name()];
                // A pet that moved is home if it now stands at the origin and out anywhere else.
                // The threshold hides rounding left over from the movement.
                if (engine::Vector3::Distance(at, before) > 1e-4f)
                    changes.push_back(pet->Name() + (engine::Vector3::Distance(at, {}) < 1e-4f ? " home" : " out"));
            }
        }
        // Makes the present state the baseline, so the next call reports its own step alone.
        Snapshot();
        return changes;
    }

    void Snapshot() {
        for (const auto* list : {&outfit->angelObjects, &outfit->demonObjects})
            for (const engine::Ref<engine::Object>& part : *list) shown_[part->Name()] = part->IsActiveSelf();
        material_ = outfit->smr->SharedMaterial()->Name();
        walkType_ = walk->GetInteger("WalkType");
        for (const auto* list : {&outfit->angelPets, &outfit->demonPets})
            for (const engine::Ref<engine::Object>& pet : *list) petAt_[pet->Name()] = pet->LocalPosition();
    }

    // Declared first, because members are built in this order and the engine must exist before the
    // constructor body creates objects.
    engine::Engine engine;
    std::shared_ptr<engine::AnimatorController> controller = OutfitAnimator();
    engine::Animator* walk = nullptr;
    ExtraOutfitController* outfit = nullptr;
    std::vector<engine::Animator*> animators;
    std::map<std::string, bool> shown_;
    std::string material_;
    int walkType_ = 0;
    std::map<std::string, engine::Vector3> petAt_;
};

using Changes = std::vector<std::string>;

} // namespace

TEST(ExtraOutfitControllerTest, EachStepUpAppliesOnlyTheChangeOfTheStageItReaches) {
    OutfitRig rig;
    // Goes from 0 through nine stages in one call. The changes are then read and dropped, so the
    // first case sees the step to -8 alone.
    rig.outfit->InitialOutfit(-9);
    rig.Step(0.25);
    rig.Changes();
    ASSERT_EQ(rig.outfit->Stage(), -9);
    ASSERT_EQ(rig.outfit->PetsOut(), 1) << "stage -9 going down called the first demon pet out";
    struct Case {
        int stage;
        Changes changes;
    };
    // The same stage does different things by direction. Reached from below, 8 opens the angel
    // wing fully; reached from above, it sends the pets home. Going up, a negative stage takes off
    // what the stage below it had put on: Tail is shown at -6 on the way down and hidden at -5 on
    // the way up.
    const Case cases[] = {
        {-8, {"DemonPet0 home"}},
        {-7, {"DemonWing Min"}},
        {-6, {"DemonWing Zero"}},
        {-5, {"Tail hidden"}},
        {-4, {"Feet shown", "GoatFeet hidden"}},
        {-3, {"Horn Min"}},
        {-2, {"Horn Zero"}},
        {-1, {"material Demon"}},
        {0, {"material Neutral", "WalkType 0"}},
        {1, {"material Angel", "WalkType 1"}},
        {2, {"material Angel2"}},
        {3, {"Moire Min"}},
        {4, {"Moire Max"}},
        {5, {"WingFoot shown", "WingFoot2 shown"}},
        {6, {"Flower shown"}},
        {7, {"AngelWing Min"}},
        {8, {"AngelWing Max"}},
        {9, {"AngelPet0 out"}},
    };
    for (const Case& c : cases) {
        Changes changes = rig.StepOnce(+1);
        EXPECT_EQ(rig.outfit->Stage(), c.stage);
        EXPECT_EQ(changes, c.changes) << "stage " << c.stage;
    }
}

TEST(ExtraOutfitControllerTest, EachStepDownAppliesOnlyTheChangeOfTheStageItReaches) {
    OutfitRig rig;
    // The counter goes to 10 while the stage stops at 9; the extra step calls the second pet.
    rig.outfit->InitialOutfit(10); // two steps at the top: both angel pets out
    rig.Step(0.25);
    rig.Changes();
    ASSERT_EQ(rig.outfit->PetsOut(), 2);
    struct Case {
        int goodness;
        Changes changes;
    };
    // The cases compare the counter and not the stage, since the first step goes from 10 to 9 and
    // leaves the stage where it was. WalkType changes at 0 and -1 only, as it follows the sign and
    // not the distance.
    const Case cases[] = {
        {9, {}}, // stage 9 going down: nothing
        {8, {"AngelPet0 home", "AngelPet1 home"}},
        {7, {"AngelWing Min"}},
        {6, {"AngelWing Zero"}},
        {5, {"Flower hidden"}},
        {4, {"WingFoot hidden", "WingFoot2 hidden"}},
        {3, {"Moire Min"}},
        {2, {"Moire Zero"}},
        {1, {"material Angel"}},
        {0, {"material Neutral", "WalkType 0"}},
        {-1, {"material Demon", "WalkType -1"}},
        {-2, {"material Demon2"}},
        {-3, {"Horn Min"}},
        {-4, {"Horn Max"}},
        {-5, {"Feet hidden", "GoatFeet shown"}},
        {-6, {"Tail shown"}},
        {-7, {"DemonWing Min"}},
        {-8, {"DemonWing Max"}},
        {-9, {"DemonPet0 out"}},
    };
    // One rig is carried through all cases, so a wrong change early on can make later cases fail
    // as well.
    for (const Case& c : cases) {
        Changes changes = rig.StepOnce(-1);
        EXPECT_EQ(rig.outfit->Goodness(), c.goodness);
        EXPECT_EQ(changes, c.changes) << "goodness " << c.goodness;
    }
}

TEST(ExtraOutfitControllerTest, StepsPastTheExtremeCallThePetsOutUntilAllStand) {
    OutfitRig rig;
    // Ends one stage below the top, so no pet has been called yet.
    rig.outfit->InitialOutfit(8);
    rig.Step(0.25);
    rig.Changes();
    EXPECT_EQ(rig.StepOnce(+1), Changes{"AngelPet0 out"});
    EXPECT_EQ(rig.outfit->angelPets[0]->LocalPosition(), engine::Vector3(-0.5f, 0, -1)) << "pet 0 at the left anchor";
    EXPECT_EQ(rig.StepOnce(+1), Changes{"AngelPet1 out"});
    EXPECT_EQ(rig.outfit->angelPets[1]->LocalPosition(), engine::Vector3(0.5f, 0, -1)) << "pet 1 at the right anchor";
    EXPECT_EQ(rig.StepOnce(+1), Changes{}) << "no pet left";
    EXPECT_EQ(rig.StepOnce(+1), Changes{});
    // Stage and counter part ways here. Because the counter runs on to 12, it takes four steps
    // down, not one, before stage 8 is reached and the pets leave.
    EXPECT_EQ(rig.outfit->Goodness(), 12) << "the counter is never clamped";
    EXPECT_EQ(rig.outfit->Stage(), 9);

    // Down again: 11, 10, 9 change nothing, then 8 sends both pets home.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rig.StepOnce(-1), Changes{});
    EXPECT_EQ(rig.StepOnce(-1), (Changes{"AngelPet0 home", "AngelPet1 home"}));
    EXPECT_EQ(rig.outfit->PetsOut(), 0);
}

TEST(ExtraOutfitControllerTest, FurtherPetsStandOneStepOutAndBackAlternatingSides) {
    OutfitRig rig;
    rig.outfit->angelPets.push_back(&engine::Object::Create("AngelPet2"));
    rig.outfit->angelPets.push_back(&engine::Object::Create("AngelPet3"));
    // The steps to 9, 10, 11 and 12 call one pet each, which makes four.
    rig.outfit->InitialOutfit(12);
    rig.Step(0.25);
    EXPECT_EQ(rig.outfit->PetsOut(), 4);
    // Pet 2 stands at the left anchor moved out by 0.35 and back by 0.4: -0.5 - 0.35 = -0.85 and
    // -1 - 0.4 = -1.4. Pet 3 mirrors it on the right.
    EXPECT_EQ(rig.outfit->angelPets[2]->LocalPosition(), engine::Vector3(-0.85f, 0, -1.4f));
    EXPECT_EQ(rig.outfit->angelPets[3]->LocalPosition(), engine::Vector3(0.85f, 0, -1.4f));
}

TEST(ExtraOutfitControllerTest, TheWalkTypeFollowsOneFixedStepLater) {
    OutfitRig rig;
    rig.outfit->InitialOutfit(1);
    EXPECT_EQ(rig.walk->GetInteger("WalkType"), 0) << "not at once";
    // Slightly longer than the fixed step, so that rounding cannot keep the fixed update from
    // running in this frame.
    rig.engine.Step(engine::Time::FixedStep() + 1e-4);
    EXPECT_EQ(rig.walk->GetInteger("WalkType"), 1);
}

TEST(ExtraOutfitControllerTest, ReactionsMoveTheCounterWithoutDressing) {
    struct Case {
        bool better;
        int32_t start;
        int32_t count;
        int32_t animType;
        const char* trigger; // null: none
        int32_t goodness;
    };
    // Type 1 plays Turn. Type 2 depends on where the counter stood: a move back towards 0, as from
    // -3 up or from 3 down, plays Hit, and one that leaves 0 plays Happy. A count with the wrong
    // sign for the call is ignored: GetBetter with -2 leaves 4 at 4, and GetWorse with 2 leaves 5
    // at 5.
    const Case cases[] = {
        {true, -3, 2, 2, "Hit", -1},  {true, 0, 2, 2, "Happy", 2},  {true, 1, 1, 1, "Turn", 2},
        {true, 4, 0, 0, nullptr, 4},  {true, 4, -2, 0, nullptr, 4}, {false, 3, -2, 2, "Hit", 1},
        {false, 0, -1, 2, "Happy", -1}, {false, -2, -1, 1, "Turn", -3}, {false, 5, 2, 0, nullptr, 5},
    };
    for (const Case& c : cases) {
        OutfitRig rig;
        // For a negative start this call does nothing, because GetBetter ignores counts below 0,
        // and the GetWorse after it sets the counter. Type 0 plays no reaction, so no trigger is
        // left over to disturb the check.
        rig.outfit->GetBetter(c.start, 0); // the start counter, without a reaction
        if (c.start < 0) rig.outfit->GetWorse(c.start, 0);
        ASSERT_EQ(rig.outfit->Goodness(), c.start);
        if (c.better) rig.outfit->GetBetter(c.count, c.animType);
        else rig.outfit->GetWorse(c.count, c.animType);
        EXPECT_EQ(rig.outfit->Goodness(), c.goodness) << c.better << " " << c.start << " " << c.count;
        for (const char* name : kTriggers) {
            const bool expected = c.trigger != nullptr && std::string(name) == c.trigger;
            EXPECT_EQ(rig.walk->GetTrigger(name), expected) << name << " for " << c.better << " " << c.start;
        }
        // Gives a late change, such as the delayed WalkType, time to appear before the outfit is
        // compared.
        rig.Step(0.1);
        EXPECT_EQ(rig.Changes(), Changes{}) << "the outfit stays";
    }
}

TEST(ExtraOutfitControllerTest, AShortListIsReportedAndTheStepGoesOn) {
    OutfitRig rig;
    // Leaves just AngelWing at index 0, so stages 3 and 4, which both use index 1, find no
    // animator.
    rig.outfit->angelAnimators.resize(1); // no Moire
    engine::LogCapture log;
    rig.outfit->InitialOutfit(4);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u) << "stages 3 and 4";
    rig.Step(0.25);
    EXPECT_EQ(rig.outfit->Stage(), 4);
    // The stages around the gap still count: stage 1 sets WalkType and stage 2 the second angel
    // material. No Moire entry appears, since its animator was not reached.
    EXPECT_EQ(rig.Changes(), (Changes{"material Angel2", "WalkType 1"}));
}
