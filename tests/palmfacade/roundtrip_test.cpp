// Every listed record of the fixture stores goes Palm -> common -> Palm and
// comes back unchanged, for each generation and data type: nothing the
// common side cannot hold is lost, shortened or relabelled on the way.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/palm/PalmAddrInfo.h"
#include "common/palm/PalmDateInfo.h"
#include "common/palm/PalmMemoInfo.h"
#include "common/palm/PalmTodoInfo.h"
#include "tests/palm41/Palm41Fixtures.h"
#include "tests/palmfacade/FacadeFixture.h"
#include "tests/palmfacade/Palm6FixtureRows.h"

namespace {

using facadetest::FacadeTest;
using qb::palm6::Database;
using qb::test::RawDb;

// The offset of the first differing byte, -1 when equal.
long FirstDifference(const void* a, const void* b, size_t size) {
    // Compares as unsigned bytes, so padding and the bytes after a string's terminator count too.
    // This works because the copy being compared starts as an exact image of the item.
    const auto* x = static_cast<const unsigned char*>(a);
    const auto* y = static_cast<const unsigned char*>(b);
    for (size_t i = 0; i < size; ++i)
        if (x[i] != y[i]) return static_cast<long>(i);
    return -1;
}

// Converts each item of a loaded facade to a common record and back onto a
// copy of the item; the record must come back byte for byte.
template <class Facade, class CommRec>
int RoundTripAll(Facade& facade) {
    using Item = typename Facade::Item;
    // The number of items is returned so that callers can check it: an empty list would otherwise
    // pass without comparing anything.
    int checked = 0;
    for (int i = 0; i < facade.GetItemCount(); ++i) {
        Item* item = facade.GetItemAt(i);
        auto* copy = static_cast<Item*>(std::malloc(sizeof(Item)));
        // The conversion back runs over a full image of the item, so what the common record cannot
        // hold is already there, and the check finds whatever FromCommRec changes. Pointers inside
        // the item are copied as they are and still lead where the original's do.
        std::memcpy(copy, item, sizeof(Item));
        auto* rec = static_cast<CommRec*>(std::calloc(1, sizeof(CommRec)));
        // EXPECT is used because googletest's ASSERT macros need a function returning void; it
        // also lets the loop reach the two frees.
        EXPECT_TRUE(facade.ToCommRec(copy, rec));
        EXPECT_TRUE(facade.FromCommRec(rec, copy));
        // Only Rec is compared; the item's fields outside it are not part of the check.
        long diff = FirstDifference(&copy->Rec, &item->Rec, sizeof item->Rec);
        EXPECT_EQ(diff, -1) << "item " << i << " of generation " << item->nGeneration << " differs at byte " << diff;
        std::free(rec);
        std::free(copy);
        ++checked;
    }
    return checked;
}

class RoundTrip : public FacadeTest {
protected:
    void Fill6xDatabases() {
        MakeDatabases("Jones");
        // Each group of rows names its own database, and its statements run in the order listed.
        for (const facadetest::Palm6Rows& rows : facadetest::Palm6FixtureRows()) {
            RawDb db(DatabasePath("Jones", rows.db));
            for (const std::string& sql : rows.statements) ASSERT_TRUE(db.Exec(sql)) << db.LastError();
        }
    }
};

TEST_F(RoundTrip, OldGeneration) {
    SetVersion(40000);
    PmAddrInfo addr;
    // The path is a temporary string that lives until the whole statement ends, so the pointer
    // from c_str() is valid during the load.
    ASSERT_TRUE(addr.LoadFromFile(OldAddrFile().c_str()));
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((RoundTripAll<PmAddrInfo, tagCommAddrRec>(addr)), 2);
    PmDateInfo date;
    ASSERT_TRUE(date.LoadFromFile(OldDateFile().c_str()));
    EXPECT_EQ((RoundTripAll<PmDateInfo, tagCommDateRec>(date)), 8);
    PmMemoInfo memo;
    ASSERT_TRUE(memo.LoadFromFile(OldMemoFile().c_str()));
    EXPECT_EQ((RoundTripAll<PmMemoInfo, tagCommNoteRec>(memo)), 2);
    PmTodoInfo todo;
    ASSERT_TRUE(todo.LoadFromFile(OldTodoFile().c_str()));
    EXPECT_EQ((RoundTripAll<PmTodoInfo, tagCommTaskRec>(todo)), 2);
}

TEST_F(RoundTrip, Generation41) {
    SetVersion(40102);
    // Creates the data type's folder under the user, builds the store for exactly the path it will
    // have, writes it and returns that path for loading.
    auto write = [&](const char* folder, const char* file, palm41::ExFile (*make)(const std::string&)) {
        std::string dir = UserFolder("Smith") + folder;
        qb::fs::CreateDirectories(dir);
        std::string path = dir + "/" + file;
        palmtest::WriteFile(path, palm41::ExFileBytes(make(path)));
        return path;
    };
    PmAddrInfo addr;
    ASSERT_TRUE(addr.LoadFromFile(write("address", "address.dat", palm41::CanonicalAddr).c_str()));
    // Makes sure the file was read as generation 2 before its records are compared; the round trip
    // alone would not show which layout had been used.
    ASSERT_EQ(addr.GetLoadedGeneration(), 2);
    EXPECT_EQ((RoundTripAll<PmAddrInfo, tagCommAddrRec>(addr)), 2);
    PmDateInfo date;
    ASSERT_TRUE(date.LoadFromFile(write("datebook", "datebook.dat", palm41::CanonicalDate).c_str()));
    EXPECT_EQ((RoundTripAll<PmDateInfo, tagCommDateRec>(date)), 9);
    PmMemoInfo memo;
    ASSERT_TRUE(memo.LoadFromFile(write("memopad", "memopad.dat", palm41::CanonicalMemo).c_str()));
    EXPECT_EQ((RoundTripAll<PmMemoInfo, tagCommNoteRec>(memo)), 3);
    PmTodoInfo todo;
    ASSERT_TRUE(todo.LoadFromFile(write("todo", "todo.dat", palm41::CanonicalTodo).c_str()));
    EXPECT_EQ((RoundTripAll<PmTodoInfo, tagCommTaskRec>(todo)), 3);
}

TEST_F(RoundTrip, PalmDesktop6) {
    // The databases must be filled before the first load, since the facades below read the rows
    // from them.
    Fill6xDatabases();
    PmAddrInfo addr;
    ASSERT_TRUE(addr.LoadFromFile(DatabasePath("Jones", Database::kAddress).c_str()));
    EXPECT_EQ((RoundTripAll<PmAddrInfo, tagCommAddrRec>(addr)), 2);
    PmDateInfo date;
    ASSERT_TRUE(date.LoadFromFile(DatabasePath("Jones", Database::kDateBook).c_str()));
    EXPECT_EQ((RoundTripAll<PmDateInfo, tagCommDateRec>(date)), 6);
    PmMemoInfo memo;
    ASSERT_TRUE(memo.LoadFromFile(DatabasePath("Jones", Database::kMemoPad).c_str()));
    EXPECT_EQ((RoundTripAll<PmMemoInfo, tagCommNoteRec>(memo)), 2);
    PmTodoInfo todo;
    ASSERT_TRUE(todo.LoadFromFile(DatabasePath("Jones", Database::kTodolist).c_str()));
    EXPECT_EQ((RoundTripAll<PmTodoInfo, tagCommTaskRec>(todo)), 4);
}

}  // namespace
