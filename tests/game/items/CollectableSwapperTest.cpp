/*
 * Checks that a swapper hides its item and puts one counterpart in its place, taken from a pickup
 * set, a hidden object or a template, and that it falls back when the set has no entry for it.
 * Each case builds a new rig and then a Level, whose constructor steps the engine once, so the
 * swapper has had its first frame before a test sets it up. The tests fill in the swapper's public
 * fields, call CreateOpposite directly and read the outcome from the item's active flag and the
 * stage's active children.
 */
#include "ItemsRig.h"

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "game/items/CollectableSwapper.h"
#include "game/items/CollectibleObject.h"
#include "game/level/LevelManager.h"
#include "game/store/CollectibleItemData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using ItemsTests::ItemsRig;

namespace {

constexpr double kFrame = 0.02;

template <typename T>
engine::Asset<T> Load(const std::string& path) {
    return engine::Asset<T>(engine::Resources::Load<T>(path), path);
}

// A level root with the default pickup set, a stage under it placed away from the origin, and
// an item on the stage.
struct Level {
    // The closing step gives the swapper its first frame, in which it announces itself, so a
    // listener that wants to hear it has to be added before the Level is built.
    explicit Level(ItemsRig& rig) {
        engine::Object& levelObject = engine::Object::Create("LevelRoot");
        level = &levelObject.AddComponent<LevelManager>();
        level->SetCurrentCollectibleSet(engine::Resources::Load<CollectibleItemData>("Store/Collectibles/Books"));
        stage = &engine::Object::Create("Stage", &levelObject);
        // With the stage moved to z 40 and turned by 90 degrees, the item's local pose differs
        // from its world pose, so a copy given the world pose as its local one fails the
        // comparisons.
        stage->SetPosition({0, 0, 40});
        stage->SetEulerAngles({0, 90, 0});
        engine::Object& object = engine::Object::Create("Item", stage);
        object.SetLocalPosition({1.5f, 0, 8});
        object.SetLocalEulerAngles({0, 30, 0});
        object.SetLocalScale({2, 2, 2});
        swapper = &object.AddComponent<Game::CollectableSwapper>();
        rig.engine.Step(kFrame);
    }
    engine::Object& Item() const { return swapper->Owner(); }
    // The stage's children other than the item, active ones only.
    std::vector<engine::Object*> Copies() const {
        std::vector<engine::Object*> copies;
        for (size_t i = 0; i < stage->ChildCount(); ++i) {
            // Inactive children are skipped, so a hidden opposite counts only once the swap has
            // shown it. The item is left out by address, whether or not it is still active.
            engine::Object& child = stage->Child(i);
            if (&child != &Item() && child.IsActiveSelf()) copies.push_back(&child);
        }
        return copies;
    }
    LevelManager* level = nullptr;
    engine::Object* stage = nullptr;
    Game::CollectableSwapper* swapper = nullptr;
};

} // namespace

TEST(CollectableSwapperTest, EachFormPutsItsCounterpartInTheItemsPlace) {
    enum class Form { SetEntryOfAGoodItem, SetEntryOfABadItem, HiddenObject, Template };
    struct Case {
        const char* name;
        Form form;
        const char* copyName; // null: nothing is copied
    };
    const Case cases[] = {
        {"a good item takes the bad pickup of its index", Form::SetEntryOfAGoodItem, "BookBad2"},
        {"a bad item takes the good pickup of its index", Form::SetEntryOfABadItem, "BookGood2"},
        {"a hidden object is shown", Form::HiddenObject, nullptr},
        {"a template is copied", Form::Template, "DevilBigBook"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig and level for each case, so that nothing one swap shows or creates is counted
        // in the next.
        ItemsRig rig;
        Level level(rig);
        Game::CollectableSwapper& swapper = *level.swapper;
        engine::Object* hidden = nullptr;
        switch (c.form) {
        case Form::SetEntryOfAGoodItem:
        case Form::SetEntryOfABadItem:
            // isGood describes the item and not the copy: with the same swapID of 1, true is
            // expected to give BookBad2 and false BookGood2.
            swapper.isGood = c.form == Form::SetEntryOfAGoodItem;
            swapper.swapperList = Load<Game::CollectableSwapperOptions>("Items/PickupSwapOptions");
            swapper.swapID = 1;
            break;
        case Form::HiddenObject:
            hidden = &engine::Object::Create("Opposite", level.stage);
            hidden->SetActive(false);
            swapper.opposite = *hidden;
            // With this flag the object itself is shown instead of a copy, which is why the check
            // below compares addresses and not names.
            swapper.justActivateTheOpposite = true;
            break;
        case Form::Template:
            swapper.oppositeTemplate = Load<engine::Template>("Items/DevilBigBook");
            break;
        }
        // The capture starts after the setup, so it holds only what the swap itself logs.
        engine::LogCapture log;
        swapper.CreateOpposite();
        EXPECT_TRUE(log.IsQuiet());
        EXPECT_FALSE(level.Item().IsActiveSelf());
        const auto copies = level.Copies();
        // This has to be an assert, since copies[0] is read next and an empty list must end the
        // test here.
        ASSERT_EQ(copies.size(), 1u);
        if (c.copyName == nullptr) {
            EXPECT_EQ(copies[0], hidden);
            // The hidden object was never given the item's pose, so the pose checks below apply to
            // copies only.
            continue;
        }
        engine::Object& copy = *copies[0];
        EXPECT_EQ(copy.Name(), c.copyName);
        // The copy's pose is the item's, under the same parent.
        EXPECT_EQ(copy.Parent(), level.stage);
        EXPECT_EQ(copy.LocalPosition(), level.Item().LocalPosition());
        EXPECT_EQ(copy.LocalRotation(), level.Item().LocalRotation());
        EXPECT_EQ(copy.LocalScale(), level.Item().LocalScale());
        EXPECT_TRUE(copy.IsActiveInHierarchy());
        EXPECT_NE(copy.GetComponent<CollectibleObject>(), nullptr);
    }
}

TEST(CollectableSwapperTest, ADestroyedSwapperDoesNothing) {
    ItemsRig rig;
    Level level(rig);
    // The template gives the swap something to copy, so an item left in place is owed to the flag
    // and not to a lack of counterparts.
    level.swapper->oppositeTemplate = Load<engine::Template>("Items/DevilBigBook");
    // The flag as the swapper's destruction sets it, while the swapper is still reachable (a
    // swap reached through a handle never sees it afterwards).
    engine::Ref<Game::CollectableSwapper> handle(level.swapper);
    level.swapper->isDestroyed = true;
    level.swapper->CreateOpposite();
    EXPECT_TRUE(level.Item().IsActiveSelf());
    EXPECT_TRUE(level.Copies().empty());
    // The item is fetched before Destroy because Item() goes through the swapper, which is gone
    // after the step. Only the component is destroyed, so the item must outlive it and stay
    // active.
    engine::Object& item = level.Item();
    level.swapper->Destroy();
    rig.engine.Step(kFrame);
    EXPECT_EQ(handle, nullptr) << "gone at the end of the frame";
    EXPECT_TRUE(item.IsActiveSelf());
}

// A pickup set without the swapper's entry must not leave a gap in the track: the swapper
// warns and falls back on what else it has.
TEST(CollectableSwapperTest, WithoutItsSetEntryASwapperFallsBackOrKeepsTheItem) {
    enum class Fallback { HiddenObject, Template, None, NoSet };
    struct Case {
        const char* name;
        Fallback fallback;
        bool itemShown;
        const char* copyName;
    };
    const Case cases[] = {
        {"a fixed opposite is shown", Fallback::HiddenObject, false, "Opposite"},
        {"its template is copied", Fallback::Template, false, "DevilBigBook"},
        {"with neither, the item stays", Fallback::None, true, nullptr},
        {"no pickup set, neither: the item stays", Fallback::NoSet, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemsRig rig;
        Level level(rig);
        Game::CollectableSwapper& swapper = *level.swapper;
        swapper.isGood = true;
        swapper.swapperList = Load<Game::CollectableSwapperOptions>("Items/PickupSwapOptions");
        swapper.swapID = 5; // the set holds two
        // This takes away the whole set that the Level's constructor put in, so the swapper meets
        // a null set here and a missing entry in the other cases.
        if (c.fallback == Fallback::NoSet) level.level->SetCurrentCollectibleSet(nullptr);
        if (c.fallback == Fallback::HiddenObject) {
            engine::Object& hidden = engine::Object::Create("Opposite", level.stage);
            hidden.SetActive(false);
            swapper.opposite = hidden;
            swapper.justActivateTheOpposite = true;
        }
        if (c.fallback == Fallback::Template) swapper.oppositeTemplate = Load<engine::Template>("Items/DevilBigBook");
        engine::LogCapture log;
        swapper.CreateOpposite();
        EXPECT_GE(log.Count(engine::LogLevel::Warning), 1u);
        // In the table the item stays shown exactly where copyName is null, so in each case either
        // the item or one counterpart is left on the track.
        EXPECT_EQ(level.Item().IsActiveSelf(), c.itemShown);
        const auto copies = level.Copies();
        if (c.copyName == nullptr) {
            EXPECT_TRUE(copies.empty());
        } else {
            ASSERT_EQ(copies.size(), 1u);
            EXPECT_EQ(copies[0]->Name(), c.copyName);
        }
    }
}

TEST(CollectableSwapperTest, ASwapperAnnouncesItselfAtItsFirstFrame) {
    ItemsRig rig;
    std::vector<Game::CollectableSwapper*> heard;
    // The listener goes in before the Level, whose constructor already runs the swapper's first
    // frame.
    auto token = Game::CollectableSwapper::CollectableCreated.Add([&heard](Game::CollectableSwapper* s) { heard.push_back(s); });
    Level level(rig);
    EXPECT_EQ(heard, std::vector<Game::CollectableSwapper*>{level.swapper});
    // The event is static and outlives the test, while the lambda refers to the local vector; left
    // in place, it would write to a dead vector when a later swapper announces itself.
    Game::CollectableSwapper::CollectableCreated.Remove(token);
}
