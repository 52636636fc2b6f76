// The Google tasks and notes connectors: conversions, due dates, and loads
// that replace what a connector held.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <memory>
#include <string>

#include "common/google/CxGNote.h"
#include "common/google/CxGTask.h"
#include "common/misc/CxDateTime.h"
#include "common/model/CommRecords.h"
#include "platform/win/files.h"
#include "platform/win/strutil.h"
#include "tests/support/ExchangeBytes.h"
#include "tests/support/TempDir.h"
#include "tests/support/Records.h"

namespace {

using qb::test::Bytes;

using qb::test::Zeroed;

// Checks how Google task and note records convert to the common records and back, and how a task
// connector keeps its two lists in step. FromCommRec updates a Google record that may already hold
// values, so some tests fill it first and look at what survives. ToCommRec fills a common record
// and marks its source as Google. The last test loads a task file from a temporary folder and then
// adds a record to the same connector.
TEST(GoogleTasks, ConversionsBothWays) {
    auto c = Zeroed<tagCommTaskRec>();
    qb::CopyText(c->szSubject, "Renew passport");
    qb::CopyText(c->szNote, "Photos first.");
    c->nPriority = 1;
    c->bCompleted = 1;
    double due = 0;
    // The expected OLE date comes from the same helper and the same time value, so the check needs
    // no assumption about the machine's zone.
    ASSERT_TRUE(CxDateTime::TimeTToVariantTime(1710500000, &due));
    c->tmDueDate = 1710500000;
    auto g = Zeroed<tagCxGTaskRec>();
    ASSERT_TRUE(CxGTaskUtil::FromCommRec(c.get(), g.get()));
    EXPECT_STREQ(g->szTitle, "Renew passport");
    EXPECT_STREQ(g->szNotes, "Photos first.");
    EXPECT_EQ(g->nPriority, 1);
    EXPECT_EQ(g->nCompleted, 1);
    EXPECT_DOUBLE_EQ(g->dtDueDate, due);
    auto back = Zeroed<tagCommTaskRec>();
    ASSERT_TRUE(CxGTaskUtil::ToCommRec(g.get(), back.get()));
    EXPECT_STREQ(back->szSubject, "Renew passport");
    EXPECT_EQ(back->tmDueDate, 1710500000);
    EXPECT_EQ(back->nPriority, 1);
    EXPECT_EQ(back->bCompleted, 1);
    EXPECT_EQ(back->nSource, kSourceGoogle);
}

TEST(GoogleTasks, ADueDateOfNoneStaysNone) {
    struct Case {
        const char* name;
        double google;  // the Google record's due date before the update
        int32_t common;
        double expected;
    } cases[] = {
        {"none both ways", 0, 0, 0},
        {"removed", 45366.0, 0, 0},
        {"beyond 32-bit time kept", 80000.0, 0, 80000.0},  // in 2119
    };
    for (const Case& k : cases) {
        auto c = Zeroed<tagCommTaskRec>();
        c->tmDueDate = k.common;
        auto g = Zeroed<tagCxGTaskRec>();
        g->dtDueDate = k.google;
        // A common due date of 0 normally removes the Google one, as for 45366. But 80000 lies
        // past the range of 32-bit time and could only ever have been passed on as 0, so there the
        // 0 is no removal and the date is kept.
        CxGTaskUtil::FromCommRec(c.get(), g.get());
        EXPECT_EQ(g->dtDueDate, k.expected) << k.name;
    }
    auto g = Zeroed<tagCxGTaskRec>();
    auto c = Zeroed<tagCommTaskRec>();
    CxGTaskUtil::ToCommRec(g.get(), c.get());
    EXPECT_EQ(c->tmDueDate, 0);  // not 1 January 1970
    g->dtDueDate = 80000.0;
    CxGTaskUtil::ToCommRec(g.get(), c.get());
    EXPECT_EQ(c->tmDueDate, 0);
}

TEST(GoogleTasks, NotesCutForTheCommonRecordStayWhole) {
    auto g = Zeroed<tagCxGTaskRec>();
    qb::CopyText(g->szNotes, std::string(9000, 'n'));
    auto c = Zeroed<tagCommTaskRec>();
    CxGTaskUtil::ToCommRec(g.get(), c.get());
    // The common field holds 8191 characters and the closing zero. As long as it still equals the
    // start of the longer Google notes, writing it back leaves all 9000 in place; a different text
    // replaces them.
    EXPECT_EQ(strlen(c->szNote), 8191u);
    CxGTaskUtil::FromCommRec(c.get(), g.get());
    EXPECT_EQ(strlen(g->szNotes), 9000u);
    qb::CopyText(c->szNote, "new notes");
    CxGTaskUtil::FromCommRec(c.get(), g.get());
    EXPECT_STREQ(g->szNotes, "new notes");
}

TEST(GoogleNotes, ConversionsKeepWhatTheFieldsHold) {
    auto c = Zeroed<tagCommNoteRec>();
    qb::CopyText(c->szSubject, std::string(255, 's'));
    qb::CopyText(c->szNote, std::string(15000, 'b'));
    auto g = Zeroed<tagCxGNoteRec>();
    ASSERT_TRUE(CxGNoteUtil::FromCommRec(c.get(), g.get()));
    EXPECT_EQ(strlen(g->szTitle), 255u);
    EXPECT_EQ(strlen(g->szBody), 10239u);
    auto back = Zeroed<tagCommNoteRec>();
    ASSERT_TRUE(CxGNoteUtil::ToCommRec(g.get(), back.get()));
    EXPECT_EQ(std::string(back->szSubject), std::string(255, 's'));
    EXPECT_EQ(std::string(back->szNote), std::string(10239, 'b'));
    EXPECT_EQ(back->nSource, kSourceGoogle);
}

std::string TaskFile(const char* title) {
    // The order and widths of these values are the file's layout and must match what LoadFromFile
    // reads.
    return Bytes().I32(1).I32(4).I32(1).I32(0).Text(title).F64(0).I32(0).I32(0).Text("").F64(0).F64(0).str();
}

TEST(GoogleTasks, ALoadedTaskIsAttachedAndAddedOnesAreGoogle) {
    qb::test::TempDir dir;
    CxGTaskUtil conn;
    conn.SetTempFilePath(dir.Folder().c_str());
    ASSERT_TRUE(qb::fs::WriteFileAtomic(dir.File("GTask.dat"), TaskFile("one")));
    ASSERT_TRUE(conn.LoadFromFile(nullptr));
    tagCommTaskRec* comm = conn.GetDataMgr()->GetFirstRec();
    ASSERT_NE(comm, nullptr);
    // The common record points at the connector's own record, and the size stays 0. Records loaded
    // and records added share the same index in both lists.
    EXPECT_EQ(comm->pBlob, conn.GetRecAt(0));
    EXPECT_EQ(comm->dwBlobSize, 0u);
    auto added = Zeroed<tagCommTaskRec>();
    qb::CopyText(added->szSubject, "two");
    ASSERT_TRUE(conn.AddRecord(added.get(), false));
    EXPECT_EQ(conn.GetRecAt(1)->nState, 2);
    EXPECT_EQ(conn.GetRecAt(1)->nAction, 1);
    EXPECT_EQ(conn.GetDataMgr()->GetRecAt(1)->nSource, kSourceGoogle);
    EXPECT_EQ(conn.GetDataMgr()->GetRecAt(1)->pBlob, conn.GetRecAt(1));
}

}  // namespace
