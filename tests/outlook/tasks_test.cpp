// The Outlook tasks utility against the stand-in Outlook.
#include <gtest/gtest.h>

#include <cstdlib>

#include "common/misc/CxDateTime.h"
#include "common/outlook/OlTask.h"
#include "common/outlook/conv/OlConvert.h"
#include "platform/win/strutil.h"
#include "tests/outlook/OutlookTestSupport.h"

namespace {

using namespace qb::standin;
using qb::test::Calls;
using qb::test::LastPut;
using qb::test::Ole;
using qb::test::CopyAt;
using qb::test::Zeroed;

// Entry id of the first seeded task, used to read the stored item directly. The Outlook block
// keeps it whole in szEntryID.
constexpr const char* kTaxes = "00000000CCCC000000000000000000000000000001";

// Turns an OLE date into the 32-bit seconds of the common record. Such a count ends in January
// 2038, so 2037 is the last full year a test can ask for.
int32_t TimeT(double ole) {
    time_t t = 0;
    CxDateTime::VariantTimeToTimeT(ole, &t);
    return static_cast<int32_t>(t);
}

using OutlookTasks = qb::test::OutlookTest;

TEST_F(OutlookTasks, LoadsTasksWithTheirOutlookBlock) {
    SeedFile();
    OlTaskUtil u;
    ASSERT_TRUE(u.LoadAll());
    const tagCommTaskRec* taxes = u.GetDataMgr()->GetRecAt(0);
    ASSERT_NE(taxes, nullptr);
    EXPECT_STREQ(taxes->szSubject, "File taxes");
    EXPECT_STREQ(taxes->szNote, "Receipts are in the blue folder.");
    EXPECT_EQ(taxes->tmDueDate, TimeT(Ole(2024, 5, 31)));
    EXPECT_EQ(taxes->nPriority, 1);  // importance high
    EXPECT_EQ(taxes->nTaskStatus, 1);
    EXPECT_EQ(taxes->nPercentComplete, 25);
    EXPECT_EQ(taxes->nSource, 3);
    // The full entry id and the folder name sit in the Outlook block behind pBlob, not in the
    // common record.
    EXPECT_STREQ(static_cast<const tagOlTaskRec*>(taxes->pBlob)->szEntryID, kTaxes);
    EXPECT_STREQ(static_cast<const tagOlTaskRec*>(taxes->pBlob)->szFolderName, "Tasks");
    const tagCommTaskRec* plants = u.GetDataMgr()->GetRecAt(1);
    EXPECT_EQ(plants->bCompleted, 1);
    // 0 stands for no due date, and AddRecord treats it the same way on the way out.
    EXPECT_EQ(plants->tmDueDate, 0);
    EXPECT_EQ(plants->nPriority, 0);  // importance normal
}

TEST_F(OutlookTasks, DueDatesAreKeptWhateverTheirYear) {
    OlTaskUtil u;
    for (int year : {2025, 2010, 1999, 1971, 2037}) {
        auto rec = Zeroed<tagCommTaskRec>();
        qb::CopyText(rec->szSubject, "Due");
        rec->tmDueDate = TimeT(Ole(year, 6, 30, 12, 0));
        // Cleared in every round, since otherwise LastPut could find the date of the year before
        // and hide a missing put.
        olapp::ClearJournal();
        ASSERT_TRUE(u.AddRecord(rec.get()));
        const auto* due = LastPut("TaskItem", "DueDate");
        ASSERT_NE(due, nullptr) << year;
        // The tolerance is in days: 1e-7 is less than a hundredth of a second.
        EXPECT_NEAR(due->number, Ole(year, 6, 30, 12, 0), 1e-7);
        std::free(rec->pBlob);
    }
    auto none = Zeroed<tagCommTaskRec>();
    qb::CopyText(none->szSubject, "No date");
    olapp::ClearJournal();
    ASSERT_TRUE(u.AddRecord(none.get()));
    // Without a due date the property must not be put at all; a 0 sent out as a time would become
    // a date in 1970.
    EXPECT_EQ(LastPut("TaskItem", "DueDate"), nullptr);
    std::free(none->pBlob);
}

TEST_F(OutlookTasks, PrioritySensitivityStatusBothWays) {
    // The two scales are ordered differently: the common record has 0 for normal, 1 for high and 2
    // for low, Outlook 0 for low, 1 for normal and 2 for high. The values 3 and -1 lie outside the
    // scale, go out as normal and so come back as 0 rather than as themselves.
    struct Case {
        int priority, importance, back;
    } cases[] = {{1, 2, 1}, {2, 0, 2}, {0, 1, 0}, {3, 1, 0}, {-1, 1, 0}};
    for (const Case& c : cases) {
        auto comm = Zeroed<tagCommTaskRec>();
        comm->nPriority = c.priority;
        auto priv = Zeroed<tagOlTaskRec>();
        qb::outlook::TaskFromCommRec(*comm, *priv);
        EXPECT_EQ(priv->nImportance, c.importance) << c.priority;
        auto back = Zeroed<tagCommTaskRec>();
        qb::outlook::TaskToCommRec(*priv, *back);
        EXPECT_EQ(back->nPriority, c.back) << c.priority;
    }
    // Private goes out as Outlook's private; confidential comes in as private
    // and goes out again as confidential.
    auto comm = Zeroed<tagCommTaskRec>();
    comm->bPrivate = 1;
    auto priv = Zeroed<tagOlTaskRec>();
    qb::outlook::TaskFromCommRec(*comm, *priv);
    EXPECT_EQ(priv->nSensitivity, 2);
    priv->nSensitivity = 3;
    priv->nStatus = 4;
    priv->nResponseState = 3;
    auto back = Zeroed<tagCommTaskRec>();
    qb::outlook::TaskToCommRec(*priv, *back);
    EXPECT_EQ(back->bPrivate, 1);
    // bPrivate is 1 for private and confidential alike. Only nSensitivity in the common record
    // keeps the two apart, and it is what brings the 3 back below.
    EXPECT_EQ(back->nSensitivity, 3);
    auto again = Zeroed<tagOlTaskRec>();
    qb::outlook::TaskFromCommRec(*back, *again);
    EXPECT_EQ(again->nSensitivity, 3);
    EXPECT_EQ(again->nStatus, 4);
    EXPECT_EQ(again->nResponseState, 3);
    // Values outside Outlook's ranges become 0.
    back->nSensitivity = 7;
    // bPrivate has to be cleared too, because on its own it gives a sensitivity of 2, as seen
    // above.
    back->bPrivate = 0;
    back->nTaskStatus = 5;
    back->nResponseState = -1;
    // again still holds 3, 4 and 3 from the call before, so the zeros below show that bad values
    // are overwritten and not merely skipped.
    qb::outlook::TaskFromCommRec(*back, *again);
    EXPECT_EQ(again->nSensitivity, 0);
    EXPECT_EQ(again->nStatus, 0);
    EXPECT_EQ(again->nResponseState, 0);
}

TEST_F(OutlookTasks, StatusAndResponseStateSurviveARoundTrip) {
    Seed("[Task]\nEntryID = T1\nSubject = Review\nStatus = 3\nResponseState = 2\nSensitivity = 3\n");
    OlTaskUtil u;
    ASSERT_TRUE(u.LoadAll());
    auto rec = CopyAt(u, 0);
    EXPECT_EQ(rec->nTaskStatus, 3);
    EXPECT_EQ(rec->nResponseState, 2);
    qb::CopyText(rec->szNote, "Chapter 4");
    olapp::ClearJournal();
    ASSERT_TRUE(u.UpdateRecord(rec.get(), 0));
    // Only the note text was changed, yet status and response state are put again from the record.
    // A field lost on the way in would therefore reset the item.
    EXPECT_EQ(LastPut("TaskItem", "Status")->number, 3);
    EXPECT_EQ(LastPut("TaskItem", "ResponseState")->number, 2);
    OlItem stored = Item("T1");
    EXPECT_EQ(stored.Int("Status"), 3);
    EXPECT_EQ(stored.Int("ResponseState"), 2);
    EXPECT_EQ(stored.Int("Sensitivity"), 3);
    EXPECT_EQ(stored.Text("Body"), "Chapter 4");
}

TEST_F(OutlookTasks, AReminderThatIsNotSetTouchesNoOtherReminderProperty) {
    OlTaskUtil u;
    auto rec = Zeroed<tagCommTaskRec>();
    qb::CopyText(rec->szSubject, "Quiet");
    // Every reminder field is filled in while bAlarm stays 0, so it is bAlarm alone that holds
    // them back.
    rec->bReminderPlaySound = 1;
    rec->bReminderOverrideDefault = 1;
    qb::CopyText(rec->szReminderSoundFile, "ding.wav");
    rec->tmReminderTime = TimeT(Ole(2025, 1, 2, 8, 0));
    olapp::ClearJournal();
    ASSERT_TRUE(u.AddRecord(rec.get()));
    EXPECT_EQ(LastPut("TaskItem", "ReminderSet")->value, "False");
    for (const char* member : {"ReminderOverrideDefault", "ReminderPlaySound", "ReminderSoundFile", "ReminderTime"})
        EXPECT_EQ(LastPut("TaskItem", member), nullptr) << member;
    std::free(rec->pBlob);

    // The block has just been freed, so the pointer must be cleared before the record is passed to
    // AddRecord again.
    rec->pBlob = nullptr;
    // The one change from the first attempt; the same sound file and time now go out.
    rec->bAlarm = 1;
    olapp::ClearJournal();
    ASSERT_TRUE(u.AddRecord(rec.get()));
    EXPECT_EQ(LastPut("TaskItem", "ReminderSet")->value, "True");
    EXPECT_EQ(LastPut("TaskItem", "ReminderSoundFile")->value, "ding.wav");
    EXPECT_NEAR(LastPut("TaskItem", "ReminderTime")->number, Ole(2025, 1, 2, 8, 0), 1e-7);
    std::free(rec->pBlob);
}

TEST_F(OutlookTasks, ARecurringTaskKeepsItsPatternAndAPlainTaskGetsNone) {
    Seed("[Task]\nEntryID = T1\nSubject = Rent\nIsRecurring = 1\nRecurrenceType = 2\nInterval = 1\nDayOfMonth = 15\n");
    OlTaskUtil u;
    ASSERT_TRUE(u.LoadAll());
    auto rec = CopyAt(u, 0);
    EXPECT_EQ(rec->bIsRecurring, 1);
    EXPECT_EQ(rec->Recurrence.nType, kRepeatNone);  // not taken into the common record
    // The pattern is kept in the Outlook block, while the common record only says that the task
    // recurs.
    EXPECT_EQ(static_cast<const tagOlTaskRec*>(u.GetDataMgr()->GetRecAt(0)->pBlob)->Recurrence.nDayOfMonth, 15);
    qb::CopyText(rec->szNote, "Transfer by the 15th");
    olapp::ClearJournal();
    ASSERT_TRUE(u.UpdateRecord(rec.get(), 0));
    // The update must leave the pattern alone, since the common record has no rule to write; the
    // stored values below come through unchanged.
    EXPECT_EQ(Calls("TaskItem", "GetRecurrencePattern"), 0);
    OlItem stored = Item("T1");
    EXPECT_EQ(stored.Int("IsRecurring"), 1);
    EXPECT_EQ(stored.Int("RecurrenceType"), 2);
    EXPECT_EQ(stored.Int("DayOfMonth"), 15);
    EXPECT_EQ(stored.Text("Body"), "Transfer by the 15th");

    auto palm = Zeroed<tagCommTaskRec>();  // no Outlook block
    qb::CopyText(palm->szSubject, "From the handheld");
    palm->nSource = kSourcePalm;
    olapp::ClearJournal();
    ASSERT_TRUE(u.AddRecord(palm.get()));
    // Merely asking for the pattern makes an item recur, so a plain task must be written without
    // that call.
    EXPECT_EQ(Calls("TaskItem", "GetRecurrencePattern"), 0);
    EXPECT_EQ(Item(static_cast<const tagOlTaskRec*>(palm->pBlob)->szEntryID).Int("IsRecurring"), 0);
    // AddRecord replaces the handheld source, as the record now belongs to an Outlook item.
    EXPECT_EQ(palm->nSource, 3);
    std::free(palm->pBlob);

    // A common rule goes out as the pattern.
    auto weekly = Zeroed<tagCommTaskRec>();
    qb::CopyText(weekly->szSubject, "Bins");
    weekly->Recurrence.nType = kRepeatWeekly;
    weekly->Recurrence.nInterval = 2;
    // Bit 4 is Thursday, counting from Sunday as bit 0, and goes out unchanged as a DayOfWeekMask
    // of 16.
    weekly->Recurrence.nWeekDays = 1 << 4;
    olapp::ClearJournal();
    ASSERT_TRUE(u.AddRecord(weekly.get()));
    // The type is put before the interval and the weekdays, and the exact list allows no further
    // put on the pattern.
    EXPECT_EQ(olapp::Writes("RecurrencePattern"),
              (std::vector<std::string>{"RecurrenceType=1", "Interval=2", "DayOfWeekMask=16"}));
    std::free(weekly->pBlob);
}

TEST_F(OutlookTasks, UpdatesChangeTheManagerOnlyWhenOutlookWasWritten) {
    SeedFile();
    OlTaskUtil u;
    ASSERT_TRUE(u.LoadAll());
    // Record 0 of the manager is now no longer the first item in the folder, so the update has to
    // find its item by entry id.
    olapp::SetItemOrder(olapp::ItemOrder::Reversed);
    auto rec = CopyAt(u, 0);
    qb::CopyText(rec->szNote, "Receipts are in the red folder.");
    ASSERT_TRUE(u.UpdateRecord(rec.get(), 0));
    EXPECT_EQ(Item(kTaxes).Text("Body"), "Receipts are in the red folder.");
    EXPECT_STREQ(u.GetDataMgr()->GetRecAt(0)->szNote, "Receipts are in the red folder.");

    olapp::FailMember("Save", E_FAIL);
    // This text must turn up neither in the manager nor in the store, as the Save that would
    // commit it fails.
    qb::CopyText(rec->szNote, "Lost");
    EXPECT_FALSE(u.UpdateRecord(rec.get(), 0));
    EXPECT_STREQ(u.GetDataMgr()->GetRecAt(0)->szNote, "Receipts are in the red folder.");
    EXPECT_EQ(Item(kTaxes).Text("Body"), "Receipts are in the red folder.");
    olapp::ClearFailures();

    olapp::FailMember("GetItemFromID", E_FAIL);
    EXPECT_FALSE(u.UpdateRecord(rec.get(), 0));
    EXPECT_TRUE(Logged("Failed to get the item by its entry id. hr=0x80004005"));
    olapp::ClearFailures();
    // Index 7 is past the last record and is logged with DISP_E_BADINDEX, 0x8002000b. A negative
    // index is refused as well.
    EXPECT_FALSE(u.UpdateRecord(rec.get(), 7));
    EXPECT_TRUE(Logged("Failed to get the item by index: 7. hr=0x8002000b"));
    EXPECT_FALSE(u.UpdateRecord(rec.get(), -1));
}

}  // namespace
