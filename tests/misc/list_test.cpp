#include <gtest/gtest.h>

#include <cstdlib>

#include "common/misc/CxList.h"

namespace {

int a = 1, b = 2, c = 3, d = 4;

TEST(CxList, EmptyListReturnsNullEverywhere) {
    CxList list;
    EXPECT_EQ(list.GetFirst(), nullptr);
    EXPECT_EQ(list.GetLast(), nullptr);
    EXPECT_EQ(list.GetNext(), nullptr);
    EXPECT_EQ(list.GetPrev(), nullptr);
    EXPECT_EQ(list.GetAt(0), nullptr);
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_FALSE(list.Add(nullptr));
    EXPECT_EQ(list.GetCount(), 0u);
}

// The cursor table: each step is an operation and the item and cursor index it
// must leave.
TEST(CxList, CursorMovesAsDocumented) {
    CxList list;
    ASSERT_TRUE(list.Add(&a));
    ASSERT_TRUE(list.Add(&b));
    ASSERT_TRUE(list.Add(&c));
    ASSERT_TRUE(list.Add(&d));
    EXPECT_EQ(list.GetCurrentIndex(), 3u);  // Add moves the cursor to the new node

    EXPECT_EQ(list.GetFirst(), &a);
    EXPECT_EQ(list.GetPrev(), nullptr);  // at the head: stays
    EXPECT_EQ(list.GetCurrentIndex(), 0u);
    EXPECT_EQ(list.GetNext(), &b);
    EXPECT_EQ(list.GetAt(3), &d);
    EXPECT_EQ(list.GetNext(), nullptr);  // at the tail: stays
    EXPECT_EQ(list.GetCurrentIndex(), 3u);
    EXPECT_EQ(list.GetPrev(), &c);
    EXPECT_EQ(list.GetAt(4), nullptr);
    EXPECT_EQ(list.GetCurrentIndex(), 2u);  // out of range leaves the cursor
    EXPECT_EQ(list.GetAt(0), &a);
    EXPECT_TRUE(list.SetCurrent(&c));
    EXPECT_EQ(list.GetNext(), &d);
    int other = 9;
    EXPECT_FALSE(list.SetCurrent(&other));
    EXPECT_EQ(list.GetLast(), &d);
}

TEST(CxList, RemoveMovesCursorToFollowerOrNewTail) {
    CxList list;
    list.Add(&a);
    list.Add(&b);
    list.Add(&c);
    list.Add(&d);

    // Removing an inner item: the follower takes its index.
    ASSERT_TRUE(list.Remove(&b, false));
    EXPECT_EQ(list.GetCurrentIndex(), 1u);
    EXPECT_EQ(list.GetNext(), &d);  // the item after the follower c
    EXPECT_EQ(list.FindNode(&c)->nIndex, 1u);
    EXPECT_EQ(list.FindNode(&d)->nIndex, 2u);

    // Removing the tail: the cursor goes to the new tail.
    ASSERT_TRUE(list.Remove(&d, false));
    EXPECT_EQ(list.GetCurrentIndex(), 1u);
    EXPECT_EQ(list.GetNext(), nullptr);
    EXPECT_EQ(list.GetPrev(), &a);

    EXPECT_FALSE(list.Remove(&d, false));
    ASSERT_TRUE(list.Remove(&a, false));
    ASSERT_TRUE(list.Remove(&c, false));
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_EQ(list.GetFirst(), nullptr);
    EXPECT_EQ(list.GetCurrentIndex(), 0u);
}

TEST(CxList, FreeFlagReleasesItems) {
    // Run under AddressSanitizer: a missing free is a leak, a double one a crash.
    CxList list;
    void* p1 = std::malloc(8);
    void* p2 = std::malloc(8);
    void* p3 = std::malloc(8);
    list.Add(p1);
    list.Add(p2);
    list.Add(p3);
    EXPECT_TRUE(list.Remove(p2, true));
    list.RemoveAll(true);
    EXPECT_EQ(list.GetCount(), 0u);
}

TEST(CxList, IndexedAccessMatchesOrderOnLongList) {
    CxList list;
    static int items[1000];
    for (int& i : items) list.Add(&i);
    // Jumps in every direction must land on the right node.
    for (uint32_t idx : {999u, 0u, 500u, 499u, 998u, 1u, 750u, 250u})
        EXPECT_EQ(list.GetAt(idx), &items[idx]) << idx;
    uint32_t n = 0;
    for (void* p = list.GetFirst(); p; p = list.GetNext()) EXPECT_EQ(p, &items[n++]);
    EXPECT_EQ(n, 1000u);
}

// Long lists are searched through their lookup: every search must answer as
// a walk from the head does, through adds and removes, also for an item
// listed twice.
TEST(CxList, SearchesOnALongListAnswerAsAWalkDoes) {
    CxList list;
    static int items[40];
    for (int& i : items) list.Add(&i);
    list.Add(&items[5]);  // listed again, at position 40
    auto walkIndex = [&](void* item) -> long {
        long at = 0;
        for (void* p = list.GetFirst(); p; p = list.GetNext(), ++at)
            if (p == item) return at;
        return -1;
    };
    auto check = [&](const char* when) {
        for (int& i : items) {
            tagListNode* node = list.FindNode(&i);
            long expected = walkIndex(&i);
            if (expected < 0) {
                EXPECT_EQ(node, nullptr) << when;
                EXPECT_FALSE(list.SetCurrent(&i)) << when;
                continue;
            }
            ASSERT_NE(node, nullptr) << when;
            EXPECT_EQ(node->pItem, &i) << when;
            EXPECT_EQ(static_cast<long>(node->nIndex), expected) << when;
            ASSERT_TRUE(list.SetCurrent(&i)) << when;
            EXPECT_EQ(static_cast<long>(list.GetCurrentIndex()), expected) << when;
        }
    };
    check("after the adds");
    EXPECT_EQ(list.FindNode(&items[5])->nIndex, 5u);  // the first of its two nodes
    ASSERT_TRUE(list.Remove(&items[5], false));
    EXPECT_EQ(list.FindNode(&items[5])->nIndex, 39u);  // now the later one
    check("after removing the first node of the item listed twice");
    ASSERT_TRUE(list.Remove(&items[5], false));
    EXPECT_EQ(list.FindNode(&items[5]), nullptr);
    EXPECT_FALSE(list.Remove(&items[5], false));
    ASSERT_TRUE(list.Remove(&items[0], false));
    ASSERT_TRUE(list.Remove(&items[39], false));
    list.Add(&items[0]);
    check("after removes and an add");
    EXPECT_EQ(list.FindNode(&items[0])->nIndex, 37u);
    list.RemoveAll(false);
    check("after removing all");
    for (int k = 0; k < 20; ++k) list.Add(&items[k % 10]);  // every item twice
    check("with every item listed twice");
    EXPECT_EQ(list.FindNode(&items[3])->nIndex, 3u);
}

// Replace puts another item in the first node of one; searches (a short list
// walks, a long one keeps a lookup) find the new item there and no longer
// the old one, also where either is listed twice.
TEST(CxList, ReplacedItemsAreFoundWhereAWalkFindsThem) {
    static int items[50];
    for (int count : {4, 40}) {
        CxList list;
        for (int k = 0; k < count; ++k) list.Add(&items[k]);
        list.Add(&items[1]);  // listed again, last
        auto walkIndex = [&](void* item) -> long {
            long at = 0;
            for (void* p = list.GetFirst(); p; p = list.GetNext(), ++at)
                if (p == item) return at;
            return -1;
        };
        auto found = [&](void* item) -> long {
            tagListNode* node = list.FindNode(item);
            return node ? static_cast<long>(node->nIndex) : -1;
        };
        (void)list.FindNode(&items[0]);  // a long list has its lookup from now on
        ASSERT_TRUE(list.Replace(&items[2], &items[45]));
        EXPECT_EQ(found(&items[2]), -1) << count;
        EXPECT_EQ(found(&items[45]), 2) << count;
        EXPECT_EQ(list.GetAt(2), &items[45]) << count;
        EXPECT_FALSE(list.Replace(&items[2], &items[46])) << count;
        // The first node of an item listed twice: the later node is found then.
        ASSERT_TRUE(list.Replace(&items[1], &items[46]));
        EXPECT_EQ(found(&items[1]), walkIndex(&items[1])) << count;
        EXPECT_EQ(found(&items[1]), count) << count;
        // An item put before a node it already has is found at the new one.
        ASSERT_TRUE(list.Replace(&items[0], &items[1]));
        EXPECT_EQ(found(&items[1]), 0) << count;
        ASSERT_TRUE(list.Remove(&items[1], false));
        EXPECT_EQ(found(&items[1]), walkIndex(&items[1])) << count;
        EXPECT_EQ(list.GetCount(), static_cast<uint32_t>(count)) << count;
        for (int k = 3; k < count; ++k) EXPECT_EQ(found(&items[k]), walkIndex(&items[k])) << count << " " << k;
    }
}

}  // namespace
