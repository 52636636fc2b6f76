// Palm categories and the category look-ups of the .dat readers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/palm/PalmCategory.h"
#include "common/palm/PalmDBUtil.h"

namespace {

PmCategory Make(int32_t index, int32_t id, const char* name) {
    PmCategory c;
    c.SetIndex(index);
    c.SetID(id);
    c.SetName(name);
    return c;
}

// A failed ASSERT leaves only this helper, not the calling test, which then goes on without
// Unfiled.
void AddUnfiled(PmCategoryMgr& mgr) {
    PmCategory u = Make(0, 0, "Unfiled");
    ASSERT_TRUE(mgr.Add(&u));
}

TEST(PmCategory, NamesAreCutAndTextsReportTheirLength) {
    PmCategory c;
    // A new category has neither slot nor ID; the value -1 in both lets the manager assign them in
    // Add.
    EXPECT_EQ(c.GetIndex(), -1);
    EXPECT_EQ(c.GetID(), -1);
    c.SetName("Twenty characters ab");
    // The 20 characters are cut to the first 15.
    EXPECT_STREQ(c.GetName(), "Twenty characte");
    c.SetName(nullptr);
    EXPECT_STREQ(c.GetName(), "");
    char buf[16];
    // The size works both ways: the buffer size including the NUL goes in, the text length without
    // it comes out. "Business" therefore needs 9 and reports 8.
    int32_t cap = sizeof buf;
    EXPECT_FALSE(c.GetNameText(buf, &cap));  // empty name
    c.SetName("Business");
    cap = 8;
    EXPECT_FALSE(c.GetNameText(buf, &cap));  // does not fit with its NUL
    cap = 9;
    ASSERT_TRUE(c.GetNameText(buf, &cap));
    EXPECT_EQ(cap, 8);
    EXPECT_STREQ(buf, "Business");
    c.SetDirty(true);
    EXPECT_EQ(c.GetFlags(), PmCategory::kDirty);
    c.SetDirty(false);
    EXPECT_EQ(c.GetFlags(), 0u);
    c.SetFlags(1);
    EXPECT_TRUE(c.GetLowFlag());
    PmCategory copy(c);
    EXPECT_TRUE(copy.IsEqual(c));
    // IsEqual tells upper and lower case apart, unlike FindByName and GetCategoryID below.
    copy.SetName("business");
    EXPECT_FALSE(copy.IsEqual(c));
}

TEST(PmCategoryMgr, NewCategoryTakesTheFirstFreeSlotAndTheNextID) {
    PmCategoryMgr mgr;
    // 128 is the next ID only while the list is empty. Once it holds categories, the highest ID
    // plus one is used.
    EXPECT_EQ(mgr.GetNextFeedID(), 128);
    AddUnfiled(mgr);
    PmCategory business = Make(1, 5, "Business");
    ASSERT_TRUE(mgr.Add(&business));
    // Cleared so that the later check shows the second Add marking the list as modified.
    mgr.SetModified(false);
    PmCategory travel;
    travel.SetName("Travel");
    ASSERT_TRUE(mgr.Add(&travel));
    // Add writes its choices back into the caller's object: slots 0 and 1 are taken, so the index
    // is 2, and the highest ID is 5, so the new one is 6.
    EXPECT_EQ(travel.GetIndex(), 2);
    EXPECT_EQ(travel.GetID(), 6);
    EXPECT_TRUE(travel.IsDirty());
    EXPECT_TRUE(mgr.IsModified());
    ASSERT_NE(mgr.GetAt(2), nullptr);
    // The test never set a file name; Add derived it from the name.
    EXPECT_STREQ(mgr.GetAt(2)->GetFileName(), "Travel");
    EXPECT_EQ(mgr.GetCount(), 3);
}

TEST(PmCategoryMgr, GapsDoNotLowerTheNextID) {
    PmCategoryMgr mgr;
    AddUnfiled(mgr);
    // Leaves slot 1 free and jumps to ID 9. The next category fills the slot gap but gets 9 + 1 =
    // 10, so the skipped IDs stay unused.
    PmCategory nine = Make(2, 9, "Nine");
    ASSERT_TRUE(mgr.Add(&nine));
    PmCategory fresh;
    fresh.SetName("Fresh");
    ASSERT_TRUE(mgr.Add(&fresh));
    EXPECT_EQ(fresh.GetID(), 10);
    EXPECT_EQ(fresh.GetIndex(), 1);
}

TEST(PmCategoryMgr, RefusesWhatItCannotHold) {
    PmCategoryMgr mgr;
    AddUnfiled(mgr);
    // Slot 3 is free, so the refusal comes from ID 0, which Unfiled already has.
    PmCategory dupID = Make(3, 0, "Zero");
    EXPECT_FALSE(mgr.Add(&dupID));
    // Slots run from 0 to 15, so 16 is the first index outside.
    PmCategory outside = Make(16, 3, "Outside");
    EXPECT_FALSE(mgr.Add(&outside));
    EXPECT_FALSE(mgr.Add(nullptr));
    // Unfiled plus these 15 fill all 16 slots, so the next Add must fail and leave the count
    // alone.
    for (int i = 1; i < 16; ++i) {
        PmCategory c;
        c.SetName(("C" + std::to_string(i)).c_str());
        ASSERT_TRUE(mgr.Add(&c));
    }
    PmCategory full;
    full.SetName("Full");
    EXPECT_FALSE(mgr.Add(&full));
    EXPECT_EQ(mgr.GetCount(), 16);
}

TEST(PmCategoryMgr, SecondCategoryInAnOccupiedSlotMovesToAFreeOne) {
    PmCategoryMgr mgr;
    AddUnfiled(mgr);
    PmCategory a = Make(1, 5, "A");
    PmCategory b = Make(1, 6, "B");
    ASSERT_TRUE(mgr.Add(&a));
    // Slot 1 is taken by another ID. The newcomer moves to slot 2 and keeps its ID 6, so look-ups
    // by ID still find it.
    ASSERT_TRUE(mgr.Add(&b));
    EXPECT_STREQ(mgr.GetAt(1)->GetName(), "A");
    EXPECT_STREQ(mgr.GetAt(2)->GetName(), "B");
    EXPECT_EQ(mgr.FindByID(6)->GetIndex(), 2);
}

TEST(PmCategoryMgr, LookUpsAndWalk) {
    PmCategoryMgr mgr;
    AddUnfiled(mgr);
    // Slot 4 leaves 1 to 3 empty, so the walk below has to step over gaps.
    PmCategory c = Make(4, 7, "A/B.C");
    ASSERT_TRUE(mgr.Add(&c));
    EXPECT_STREQ(mgr.GetAt(4)->GetFileName(), "A_B_C");
    EXPECT_EQ(mgr.FindByName("unfiled"), mgr.GetAt(0));
    EXPECT_EQ(mgr.FindByName(""), nullptr);
    EXPECT_EQ(mgr.FindByName(nullptr), nullptr);
    EXPECT_EQ(mgr.FindByID(7), mgr.GetAt(4));
    EXPECT_EQ(mgr.GetAt(16), nullptr);
    std::string walk;
    // GetNext takes no argument, so the manager itself holds the position and a second walk inside
    // this one would disturb it.
    for (PmCategory* p = mgr.GetFirst(); p; p = mgr.GetNext()) walk += p->GetName() + std::string(";");
    EXPECT_EQ(walk, "Unfiled;A/B.C;");
    char name[256];
    int32_t cap = sizeof name;
    // Each character between a and z becomes one underscore, so the length stays the same. The
    // byte E9 above the ASCII range passes unchanged.
    ASSERT_TRUE(PmCategoryMgr::MakeFileName("a\"*+,./:;<=>?[\\]^|z\xE9", name, &cap));
    EXPECT_STREQ(name, "a_________________z\xE9");
}

TEST(PmDBUtilCategories, IDsByNameAndNamesByID) {
    PmDBUtil db;
    char out[16] = "untouched";
    EXPECT_FALSE(db.GetCategoryText(0, out));
    // A value no look-up returns, so the checks prove that the call wrote the output.
    int32_t id = -7;
    // An empty or null name stands for ID 0 and succeeds whether or not creation is allowed.
    EXPECT_TRUE(db.GetCategoryID("", &id, false));
    EXPECT_EQ(id, 0);
    EXPECT_TRUE(db.GetCategoryID(nullptr, &id, true));
    EXPECT_EQ(id, 0);
    // A list is made on demand, holding Unfiled.
    EXPECT_FALSE(db.GetCategoryID("Business", &id, false));
    EXPECT_EQ(id, 0);
    ASSERT_TRUE(db.GetCategoryID("Business", &id, true));
    // The new list already holds Unfiled with ID 0, so the next ID is 1 and not 128.
    EXPECT_EQ(id, 1);
    ASSERT_TRUE(db.GetCategoryID("BUSINESS", &id, false));
    EXPECT_EQ(id, 1);
    ASSERT_TRUE(db.GetCategoryText(1, out));
    EXPECT_STREQ(out, "Business");
    // A failed look-up leaves the caller's buffer as it was.
    EXPECT_FALSE(db.GetCategoryText(99, out));
    EXPECT_STREQ(out, "Business");
    // A long name is found again as it was stored, cut to 15 characters.
    ASSERT_TRUE(db.GetCategoryID("A name of twenty chars", &id, true));
    int32_t again = -1;
    // Creation is allowed here too, so only the unchanged count of 3 proves that the cut name was
    // found and not added again.
    ASSERT_TRUE(db.GetCategoryID("A name of twenty chars", &again, true));
    EXPECT_EQ(again, id);
    EXPECT_EQ(db.GetCategoryMgr()->GetCount(), 3);
    // Three categories exist, and 3 to 15 add thirteen more, which fills the 16 slots.
    for (int i = 3; i < 16; ++i) ASSERT_TRUE(db.GetCategoryID(("N" + std::to_string(i)).c_str(), &id, true));
    EXPECT_FALSE(db.GetCategoryID("One too many", &id, true));
    // A failed creation sets -1, while a name not found without creation gave 0 above.
    EXPECT_EQ(id, -1);
}

}  // namespace
