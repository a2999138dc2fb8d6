/*
 * Checks the shipped item templates rather than objects built in code. SpawnItem turns a resource
 * path into a live object, and the tests then read its components, either as spawned or after some
 * frames. The first test walks the item folder, so a newly added template is checked without being
 * listed here. The others pick single templates and check how they swap, hide or end.
 */
#include "ItemsRig.h"

#include "engine/content/Resources.h"
#include "engine/content/Spawn.h"
#include "engine/core/Find.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/items/CollectableSwapper.h"
#include "game/items/CollectibleMoney.h"
#include "game/items/CollectibleObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using ItemsTests::ItemsRig;

namespace {

constexpr double kFrame = 0.02;

// Needs a living engine, so callers build their rig first. A path that does not load throws, which
// fails the test with the path in the message instead of dereferencing null.
engine::Object& SpawnItem(const std::string& path) {
    const engine::Template* resource = engine::Resources::Load<engine::Template>(path);
    if (resource == nullptr) throw std::runtime_error("no resource " + path);
    return engine::Spawn(resource->Root());
}

} // namespace

// Book placeholders and plain pickups carry one point of their side and no combo; items of the
// other combo flag are Ghost-labelled and swap through their own swappers.
TEST(ItemContentTest, ItemTemplatesFollowTheMirrorRule) {
    ItemsRig rig;
    const std::filesystem::path folder = std::filesystem::path(ASSETS_DIR) / "resources" / "Items";
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string stem = entry.path().stem().string();
        // The folder also holds files that are not item templates; these are skipped by extension
        // or name before anything is spawned.
        if (entry.path().extension() != ".json" || stem.ends_with("Material")) continue;
        // Resource paths have no extension and use forward slashes: AngelBigBook.json becomes
        // AngelBigBook and is loaded as Items/AngelBigBook.
        const std::string relative = std::filesystem::relative(entry.path(), folder).replace_extension().generic_string();
        if (relative == "PickupSwapOptions") continue;
        const std::string path = "Items/" + relative;
        SCOPED_TRACE(path);
        engine::Object& object = SpawnItem(path);
        const CollectibleObject* item = object.GetComponent<CollectibleObject>();
        // Templates without the component on their root object are passed over and do not count as
        // checked.
        if (item == nullptr) continue;
        const auto* swapper = object.GetComponent<Game::CollectableSwapper>();
        const bool opposite = relative.ends_with("Opposite");
        if (item->collectableType == CollectableType::Book) {
            EXPECT_TRUE(item->charityPoint == 1 || item->charityPoint == -1) << item->charityPoint;
            EXPECT_FALSE(item->canCombo) << "a Book item of the other combo flag must be labelled Ghost";
        }
        if (item->canCombo) {
            EXPECT_EQ(item->collectableType, CollectableType::Ghost);
            // A combo item whose name ends in Opposite may lack a swapper; if it has one, the
            // checks below still apply.
            if (!opposite) {
                EXPECT_NE(swapper, nullptr) << "a Ghost item swaps through its own swapper";
            }
        }
        if (swapper != nullptr) {
            // The flag has to agree with the sign of the points; zero points count as not good.
            EXPECT_EQ(swapper->isGood, item->charityPoint > 0);
            // The single counterpart is examined only when no swapper list is set. A failed ASSERT
            // here leaves the whole test, so later templates go unchecked in that run.
            if (swapper->swapperList == nullptr) {
                ASSERT_NE(swapper->oppositeTemplate, nullptr);
                const auto* counterpart = swapper->oppositeTemplate->Root().GetComponent<CollectibleObject>();
                ASSERT_NE(counterpart, nullptr);
                // An item worth 1 must name a counterpart worth -1, with the same type and combo
                // flag.
                EXPECT_EQ(counterpart->charityPoint, -item->charityPoint) << "swaps to the other side";
                EXPECT_EQ(counterpart->collectableType, item->collectableType);
                EXPECT_EQ(counterpart->canCombo, item->canCombo);
            }
        }
        if (item->isDynamic) {
            EXPECT_NE(item->collectableType, CollectableType::Book) << "a stage would replace it";
            EXPECT_NE(item->meshRenderer, nullptr);
            EXPECT_NE(item->weaponRenderer, nullptr);
            EXPECT_NE(item->accessoryRenderer, nullptr);
            EXPECT_GT(item->patrolTime, 0);
            EXPECT_GT(item->flyTime, 0);
        }
        ++checked;
    }
    // Keeps the test from passing on an empty or wrong folder, where the loop would check nothing.
    EXPECT_GT(checked, 10);
}

TEST(ItemContentTest, TheBigBooksSwapToEachOther) {
    for (const char* path : {"Items/AngelBigBook", "Items/DevilBigBook"}) {
        SCOPED_TRACE(path);
        // Built inside the loop so that each book starts with a fresh engine and no objects from
        // the previous pass.
        ItemsRig rig;
        engine::Object& stage = engine::Object::Create("Stage");
        engine::Object& book = SpawnItem(path);
        // The copy is looked up as the stage's second child, so the book needs a parent of its
        // own. The original stays as the first child, switched off rather than destroyed.
        book.SetParent(&stage);
        const int32_t points = book.GetComponent<CollectibleObject>()->charityPoint;
        rig.engine.Step(kFrame);
        book.GetComponent<Game::CollectableSwapper>()->CreateOpposite();
        ASSERT_EQ(stage.ChildCount(), 2u);
        const auto* copy = stage.Child(1).GetComponent<CollectibleObject>();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->collectableType, CollectableType::BookBig);
        EXPECT_EQ(copy->charityPoint, -points);
        EXPECT_FALSE(book.IsActiveSelf());
    }
}

TEST(ItemContentTest, TheMoneyPickupIsHiddenUntilTheFinish) {
    ItemsRig rig;
    // No frame is stepped after spawning, so the checks see the state the pickup has before any
    // update.
    engine::Object& object = SpawnItem("Items/Money");
    auto* money = object.GetComponent<Game::CollectibleMoney>();
    ASSERT_NE(money, nullptr);
    ASSERT_NE(money->collider, nullptr);
    ASSERT_NE(money->meshRenderer, nullptr);
    EXPECT_FALSE(money->collider->IsEnabled());
    EXPECT_FALSE(money->meshRenderer->IsEnabled());
    EXPECT_TRUE(money->collider->isTrigger);
}

TEST(ItemContentTest, ObstacleEffectsEndByThemselves) {
    for (const char* path : {"Items/ObstacleHitEffect", "Items/ObstacleDestroyEffect"}) {
        SCOPED_TRACE(path);
        ItemsRig rig;
        engine::Object& effect = SpawnItem(path);
        effect.SetActive(true);
        auto* particles = effect.GetComponent<engine::ParticleSystem>();
        ASSERT_NE(particles, nullptr);
        EXPECT_FALSE(particles->main.loop);
        EXPECT_EQ(particles->main.stopAction, engine::ParticleStopAction::Destroy);
        // The reference turns null once the object is destroyed, which makes it usable after the
        // three seconds; the plain effect reference is not.
        engine::Ref<engine::Object> left(effect);
        rig.StepFor(3, kFrame);
        EXPECT_EQ(left, nullptr);
    }
}
