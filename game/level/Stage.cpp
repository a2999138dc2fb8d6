/*
 * Decides what the Book items of a stage look like, in one of two ways. SetAllBooks replaces the
 * placeholders by copies from a pickup set, while SetAngelBooks and SetDemonBooks keep the items
 * and switch between their variant children. All three work on the list from LiveBooks, and the
 * sign of an item's points decides its side.
 */
#include "game/level/Stage.h"

#include "engine/content/Spawn.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Registration.h"
#include "game/items/CollectableSwapper.h"
#include "game/items/CollectibleObject.h"
#include "game/store/CollectibleItemData.h"

#include <algorithm>

ENGINE_ENUM(BookAngelOrder, "BookAngelOrder", Harp, Grail, Book, Biblo, Shield, Scroll, Hand, Potion, Bandage, Candle,
            Carrot, Fan);
ENGINE_ENUM(BookDemonOrder, "BookDemonOrder", Trident, Skull, Book, Biblo, Dagger, Chain, Knucks, Elixir, Scythe, Bomb,
            Meat, Shuriken);
ENGINE_TYPE(Stage, "Stage", engine::Component, FIELD(ID), FIELD(bookAngelOrder), FIELD(bookDemonOrder));

namespace {

// The index a stage uses in one side's list: 0 or 1, within what the list holds; -1 for an
// empty list.
int32_t DrawIndex(size_t count) {
    if (count == 0) return -1;
    // The upper bound is exclusive: five entries give Range(0, 2), so 0 or 1, and a single entry
    // gives 0.
    return engine::Random::Range(0, static_cast<int32_t>(std::min<size_t>(count, 2)));
}

// The Book items of a stage that are still there.
std::vector<CollectibleObject*> LiveBooks(const engine::Object& stage) {
    std::vector<CollectibleObject*> books;
    for (CollectibleObject* item : stage.GetComponentsInChildren<CollectibleObject>()) {
        if (!item->IsDestroyed() && item->collectableType == CollectableType::Book) books.push_back(item);
    }
    return books;
}

// The order enums' values are child indices, so Shield (4) leaves child 4 active and hides the
// others among the first twelve. Children after the twelfth keep their state. The swapper gets the
// same index, so that it agrees with the variant shown.
void ShowVariant(CollectibleObject& item, int32_t index) {
    engine::Object& object = item.Owner();
    const size_t variants = std::min<size_t>(object.ChildCount(), 12);
    for (size_t i = 0; i < variants; ++i) object.Child(i).SetActive(static_cast<int32_t>(i) == index);
    if (auto* swapper = object.GetComponent<Game::CollectableSwapper>()) swapper->swapID = index;
}

} // namespace

void Stage::SetAllBooks(const CollectibleItemData& collectibleItemData) {
    const int32_t angelIndex = DrawIndex(collectibleItemData.goodItems.size());
    const int32_t demonIndex = DrawIndex(collectibleItemData.badItems.size());
    // The list is complete before the first copy is spawned, so copies added under the stage are
    // not visited in turn.
    for (CollectibleObject* placeholder : LiveBooks(Owner())) {
        const bool angel = placeholder->charityPoint > 0;
        const int32_t index = angel ? angelIndex : demonIndex;
        const auto& list = angel ? collectibleItemData.goodItems : collectibleItemData.badItems;
        // The -1 of an empty list is tested first, since as a size_t it would index far outside
        // the list.
        if (index < 0 || list[static_cast<size_t>(index)] == nullptr) {
            engine::Log::Warning("{0}: the pickup set has no {1} pickup; the placeholder stays", Describe(),
                                 angel ? "angel" : "devil");
            continue;
        }
        engine::Object& item = placeholder->Owner();
        engine::Object& copy =
            engine::Spawn(list[static_cast<size_t>(index)]->Root(), item.Position(), item.Rotation(), item.Parent());
        if (auto* swapper = copy.GetComponent<Game::CollectableSwapper>()) swapper->swapID = index;
        if (auto* pickup = copy.GetComponent<CollectibleObject>()) {
            // Copied while the placeholder still exists; its Destruct comes last.
            pickup->charityPoint = placeholder->charityPoint;
            pickup->canCombo = placeholder->canCombo;
        }
        placeholder->Destruct();
    }
}

void Stage::SetAngelBooks() {
    for (CollectibleObject* item : LiveBooks(Owner())) {
        if (item->charityPoint > 0) ShowVariant(*item, static_cast<int32_t>(bookAngelOrder));
    }
}

void Stage::SetDemonBooks() {
    for (CollectibleObject* item : LiveBooks(Owner())) {
        // An item with zero points matches neither this test nor the angel one, so its variant
        // stays as placed.
        if (item->charityPoint < 0) ShowVariant(*item, static_cast<int32_t>(bookDemonOrder));
    }
}
