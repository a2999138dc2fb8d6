/*
 * Checks that pools hand released objects out again, last one first, and keep their counts right.
 * The list pool is shared by the whole process, so a test gives back the list it took; the object
 * pools are local to their tests.
 */
#include "foundation/widgets/ListPool.h"
#include "foundation/widgets/ObjectPool.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

using Pellarin::UI::Widgets::ListPool;
using Pellarin::UI::Widgets::ObjectPool;

namespace {

// Written to by the pool's actions: the get action counts uses and sets the flag, the release
// action clears it.
struct Item {
    int uses = 0;
    bool out = false;
};

} // namespace

TEST(ListPool, AReleasedListComesBackEmpty) {
    std::vector<std::string>* list = ListPool<std::string>::Get();
    ASSERT_TRUE(list->empty());
    list->assign({"a", "b", "c"});
    ListPool<std::string>::Release(list);
    EXPECT_TRUE(list->empty());
    std::vector<std::string>* again = ListPool<std::string>::Get();
    EXPECT_EQ(again, list);
    EXPECT_TRUE(again->empty());
    // Clearing removes the strings but keeps the storage, which is the gain from reusing a list.
    EXPECT_GE(again->capacity(), 3u);
    ListPool<std::string>::Release(again);
}

TEST(ObjectPool, CountsAndActionsFollowGetAndRelease) {
    int gets = 0;
    ObjectPool<Item> pool([&](Item& item) { ++gets; item.out = true; ++item.uses; },
                          [](Item& item) { item.out = false; });
    Item* a = pool.Get();
    Item* b = pool.Get();
    EXPECT_NE(a, b);
    EXPECT_EQ(pool.countAll(), 2);
    EXPECT_EQ(pool.countActive(), 2);
    EXPECT_EQ(pool.countInactive(), 0);

    pool.Release(a);
    EXPECT_FALSE(a->out);
    EXPECT_EQ(pool.countInactive(), 1);
    EXPECT_EQ(pool.countActive(), 1);

    // One back from the stack, then new ones once it is empty.
    EXPECT_EQ(pool.Get(), a);
    EXPECT_EQ(a->uses, 2);
    Item* c = pool.Get();
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    EXPECT_EQ(pool.countAll(), 3);
    // The get action ran for new and reused items alike: a, b, a again, then c.
    EXPECT_EQ(gets, 4);

    // A pool built without actions must still work.
    ObjectPool<Item> bare;
    Item* plain = bare.Get();
    bare.Release(plain);
    EXPECT_EQ(bare.Get(), plain);
}

TEST(ObjectPool, ReleasingTheTopElementAgainIsLoggedAndIgnored) {
    int releases = 0;
    ObjectPool<Item> pool(nullptr, [&](Item&) { ++releases; });
    Item* a = pool.Get();
    Item* b = pool.Get();
    pool.Release(a);
    {
        engine::LogCapture capture;
        pool.Release(a);
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                                     "Internal error. Trying to destroy object that is already released to pool."));
    }
    EXPECT_EQ(pool.countInactive(), 1);
    // The refused release must not run the release action a second time.
    EXPECT_EQ(releases, 1);

    // Only the top is checked: with another release in between it goes unnoticed.
    pool.Release(b);
    // The stack holds a and b with b on top, so a is accepted again and the stack becomes a, b, a:
    // three entries for two items.
    pool.Release(a);
    EXPECT_EQ(pool.countInactive(), 3);
    EXPECT_EQ(pool.Get(), a);
    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(pool.Get(), a); // handed out twice: caller misuse
}
