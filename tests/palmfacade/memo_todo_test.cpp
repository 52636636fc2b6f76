// The memo and to-do conversions: a memo's first line as subject, to-do
// priorities, private flags and sensitivity, alarms and repeat rules.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "common/palm/PalmMemoInfo.h"
#include "common/palm/PalmTodoInfo.h"
#include "tests/palmfacade/FacadeFixture.h"

namespace {

using facadetest::FacadeTest;

using facadetest::Zeroed;

// Allocates a zeroed item and stamps its generation, which tells the conversions which layout to
// use: in these tests 1 goes with Rec.Old and 3 with Rec.Ex2. Fields a test does not set are
// therefore zero or empty.
template <class Item>
std::unique_ptr<Item, decltype(&std::free)> NewItem(int32_t generation) {
    auto item = Zeroed<Item>();
    item->nGeneration = generation;
    return item;
}

class Memos : public FacadeTest {};

TEST_F(Memos, SubjectIsTheFirstLine) {
    PmMemoInfo memo;
    // The subject column holds what must come out of the text, so a row tests the line break rule,
    // the 255 character limit or both.
    struct Case {
        const char* name;
        std::string text;
        std::string subject;
    };
    // Whichever comes first ends the subject, the break or the limit. With 260 characters before
    // the break the limit wins and 255 remain; with "Word" the break wins after 4.
    const Case cases[] = {
        {"first line", "Word\r\nmore\r\nlines", "Word"},
        {"300 characters without a break", std::string(300, 'x'), std::string(255, 'x')},
        {"line break past 255 characters", std::string(260, 'y') + "\r\nz", std::string(255, 'y')},
        {"empty first line", "\r\nsecond", ""},
        // A break that the 255 characters cut in two: no lone carriage return.
        {"line break across 255 characters", std::string(254, 'w') + "\r\nz", std::string(254, 'w')},
        // A line ends at a lone line feed or carriage return too, as an
        // Outlook note's subject does.
        {"lone line feed", "Milk\nBread", "Milk"},
        {"lone carriage return", "Milk\rBread", "Milk"},
        {"empty memo", "", ""},
    };
    for (int32_t generation : {1, 3}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " generation " + std::to_string(generation));
            auto item = NewItem<tagPmMemoItem>(generation);
            if (generation == 1) qb::CopyText(item->Rec.Old.szMemo, c.text);
            else qb::CopyText(item->Rec.Ex2.szNote, c.text);
            auto rec = Zeroed<tagCommNoteRec>();
            ASSERT_TRUE(memo.ToCommRec(item.get(), rec.get()));
            EXPECT_EQ(std::string(rec->szSubject), c.subject);
            // The first line is copied into the subject, not moved: the note still holds the
            // entire text, line breaks included.
            EXPECT_EQ(std::string(rec->szNote), c.text);
            EXPECT_EQ(rec->nSource, 1);
        }
    }
}

TEST_F(Memos, FromCommon) {
    PmMemoInfo memo;
    for (int32_t generation : {1, 3}) {
        SCOPED_TRACE(generation);
        auto item = NewItem<tagPmMemoItem>(generation);
        // Points at the text field of the layout in use, so the checks after each conversion read
        // the same field. A pointer carries no array size, which is why the copy below passes a
        // limit of 100.
        char* text = generation == 1 ? item->Rec.Old.szMemo : item->Rec.Ex2.szNote;
        qb::CopyText(text, 100, "old text");
        auto rec = Zeroed<tagCommNoteRec>();
        // The note body stays empty here. Only the subject, the private flag and the category are
        // filled, so a change to the memo text could come only from the subject.
        qb::CopyText(rec->szSubject, "Subject only");
        rec->nPrivate = 1;
        qb::CopyText(rec->szCategory, "Ideas,Work");
        ASSERT_TRUE(memo.FromCommRec(rec.get(), item.get()));
        // The subject is not written and an empty body changes nothing.
        EXPECT_STREQ(text, "old text");
        // The common record lists two categories, but a Palm memo has one category name: the first
        // in the list, "Ideas", is taken.
        if (generation == 1) {
            EXPECT_EQ(item->Rec.Old.bPrivate, 1);
            EXPECT_STREQ(item->Rec.Old.szCategory, "Ideas");
        } else {
            EXPECT_EQ(item->Rec.Ex2.bPrivate, 1);
            EXPECT_STREQ(item->Rec.Ex2.szCategoryName, "Ideas");
        }
        qb::CopyText(rec->szNote, "Subject only\r\nbody");
        // Any nonzero flag must be stored as 1, not copied as it is. Generation 3 is checked in
        // the field itself, and both generations again through the read back below.
        rec->nPrivate = 7;
        ASSERT_TRUE(memo.FromCommRec(rec.get(), item.get()));
        EXPECT_STREQ(text, "Subject only\r\nbody");
        if (generation == 3) {
            EXPECT_EQ(item->Rec.Ex2.bPrivate, 1);
        }
        auto back = Zeroed<tagCommNoteRec>();
        ASSERT_TRUE(memo.ToCommRec(item.get(), back.get()));
        EXPECT_EQ(back->nPrivate, 1);
    }
}

class Todos : public FacadeTest {};

TEST_F(Todos, PriorityBothWays) {
    PmTodoInfo todo;
    // Palm priority read: 1 high, 5 low, everything else normal.
    const int32_t palm[] = {1, 2, 3, 4, 5, 0, 9};
    // Paired with palm[] by index: Palm 1 gives 1, Palm 5 gives 2, and 9 gives 0. The loop bound
    // of 7 is the length of both arrays and must change with them.
    const int32_t common[] = {1, 0, 0, 0, 2, 0, 0};
    for (int32_t generation : {1, 3}) {
        for (int i = 0; i < 7; ++i) {
            SCOPED_TRACE(std::to_string(generation) + " palm " + std::to_string(palm[i]));
            auto item = NewItem<tagPmTodoItem>(generation);
            if (generation == 1) item->Rec.Old.nPriority = palm[i];
            else item->Rec.Ex2.nPriority = palm[i];
            auto rec = Zeroed<tagCommTaskRec>();
            ASSERT_TRUE(todo.ToCommRec(item.get(), rec.get()));
            EXPECT_EQ(rec->nPriority, common[i]);
        }
    }
    // Written: 1 -> 1, 2 -> 5, anything else -> 3; a Palm priority that
    // already reads as the common one stays.
    struct Case {
        int32_t common;
        int32_t palmBefore;
        int32_t palmAfter;
    };
    // Common 0 over Palm 2 or 4 leaves the finer value alone, while over 5, which reads as 2, it
    // writes 3. Palm 0 and 9 also read as 0 but lie outside 1 to 5, and they become 3 as well.
    const Case cases[] = {
        {1, 0, 1}, {2, 0, 5}, {0, 0, 3}, {7, 0, 3}, {0, 2, 2}, {0, 4, 4}, {0, 3, 3},
        {0, 5, 3}, {0, 1, 3}, {2, 1, 5}, {1, 5, 1}, {2, 5, 5}, {0, 9, 3},
    };
    for (int32_t generation : {1, 3}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(generation) + " common " + std::to_string(c.common) + " over " +
                         std::to_string(c.palmBefore));
            auto item = NewItem<tagPmTodoItem>(generation);
            // A reference into the item, so the value set before the conversion and the one
            // checked after it are the same field in either layout.
            int32_t& p = generation == 1 ? item->Rec.Old.nPriority : item->Rec.Ex2.nPriority;
            p = c.palmBefore;
            auto rec = Zeroed<tagCommTaskRec>();
            rec->nPriority = c.common;
            ASSERT_TRUE(todo.FromCommRec(rec.get(), item.get()));
            EXPECT_EQ(p, c.palmAfter);
        }
    }
}

TEST_F(Todos, PrivateAndSensitivity) {
    PmTodoInfo todo;
    for (int32_t generation : {1, 3}) {
        SCOPED_TRACE(generation);
        // Reading derives two common fields from the single Palm flag: a private item gets
        // bPrivate 1 and sensitivity 2, and any other gets 0 in both.
        for (int32_t isPrivate : {0, 1}) {
            auto item = NewItem<tagPmTodoItem>(generation);
            if (generation == 1) item->Rec.Old.bPrivate = isPrivate;
            else item->Rec.Ex2.bPrivate = static_cast<uint8_t>(isPrivate);
            auto rec = Zeroed<tagCommTaskRec>();
            ASSERT_TRUE(todo.ToCommRec(item.get(), rec.get()));
            EXPECT_EQ(rec->bPrivate, isPrivate);
            EXPECT_EQ(rec->nSensitivity, isPrivate ? 2 : 0);
        }
        struct Case {
            uint8_t bPrivate;
            int32_t sensitivity;
            int32_t palm;
        };
        // Writing merges the two common fields into one flag: either being nonzero is enough. In
        // {0, 1, 1} sensitivity 1 alone makes the item private, although reading it back would
        // give 2.
        const Case cases[] = {{0, 0, 0}, {1, 0, 1}, {0, 2, 1}, {0, 1, 1}, {1, 2, 1}};
        for (const Case& c : cases) {
            auto item = NewItem<tagPmTodoItem>(generation);
            auto rec = Zeroed<tagCommTaskRec>();
            rec->bPrivate = c.bPrivate;
            rec->nSensitivity = c.sensitivity;
            ASSERT_TRUE(todo.FromCommRec(rec.get(), item.get()));
            int32_t got = generation == 1 ? item->Rec.Old.bPrivate : item->Rec.Ex2.bPrivate;
            // The cast makes the stream print the uint8_t as a number; without it the message
            // would show a character.
            EXPECT_EQ(got, c.palm) << int(c.bPrivate) << "/" << c.sensitivity;
        }
    }
}

TEST_F(Todos, OldGenerationHasNoAlarmAndNoRepetition) {
    PmTodoInfo todo;
    auto item = NewItem<tagPmTodoItem>(1);
    qb::CopyText(item->Rec.Old.szDescription, "Pay bills");
    item->Rec.Old.tDueDate = 1078700000;
    item->Rec.Old.bCompleted = 1;
    auto rec = Zeroed<tagCommTaskRec>();
    ASSERT_TRUE(todo.ToCommRec(item.get(), rec.get()));
    EXPECT_STREQ(rec->szSubject, "Pay bills");
    EXPECT_EQ(rec->tmDueDate, 1078700000);
    EXPECT_EQ(rec->bCompleted, 1);
    EXPECT_EQ(rec->bAlarm, 0);
    EXPECT_EQ(rec->bReminderSet, 0);
    EXPECT_EQ(rec->Recurrence.nType, 0);
    // A repeating common task loses its repetition; the rest is written.
    rec->Recurrence.nType = 1;
    // The record filled by the read above is used again, now with a repetition and an alarm that
    // the old layout has no place for. FromCommRec must still succeed.
    rec->Recurrence.nInterval = 1;
    rec->bAlarm = 1;
    // Completion is a flag too, so 9 has to arrive as 1.
    rec->bCompleted = 9;
    rec->tmDueDate = 1080000000;
    qb::CopyText(rec->szCategory, "Correspondences,Home");
    ASSERT_TRUE(todo.FromCommRec(rec.get(), item.get()));
    EXPECT_EQ(item->Rec.Old.bCompleted, 1);
    EXPECT_EQ(item->Rec.Old.tDueDate, 1080000000);
    // A category name of 15 characters fits the old name field whole.
    EXPECT_STREQ(item->Rec.Old.szCategory, "Correspondences");
    // The type was set to 1 above, so finding 1 afterwards shows that the call left the structure
    // untouched and did not reset it to 0.
    ToCommTodoRepeat(item.get(), &rec->Recurrence);  // nothing for the old generation
    EXPECT_EQ(rec->Recurrence.nType, 1);
}

TEST_F(Todos, PalmDesktop6Fields) {
    PmTodoInfo todo;
    auto item = NewItem<tagPmTodoItem>(3);
    tagPmTodoEx2Rec& r = item->Rec.Ex2;
    // Fills 255 characters, the same length at which a memo's subject is cut, to show that the
    // description passes at that length without losing its last character.
    std::string description(255, 'd');
    qb::CopyText(r.szDescription, description);
    qb::CopyText(r.szNote, "note");
    r.bAlarmSet = 1;
    r.bCompleted = 1;
    r.nDueDate = 1078700000;
    r.nRepeatType = 4;
    r.nRepeatInterval = 1;
    r.nRepeatDay = 31;
    r.nRepeatEnd = PM_REPEAT_END_NONE;
    auto rec = Zeroed<tagCommTaskRec>();
    ASSERT_TRUE(todo.ToCommRec(item.get(), rec.get()));
    EXPECT_EQ(std::string(rec->szSubject), std::string(255, 'd'));  // the whole description
    // One Palm alarm flag sets both common fields, bAlarm and bReminderSet.
    EXPECT_EQ(rec->bAlarm, 1);
    EXPECT_EQ(rec->bReminderSet, 1);
    EXPECT_EQ(rec->Recurrence.nType, 4);
    EXPECT_EQ(rec->Recurrence.nDayOfMonth, 31);
    EXPECT_EQ(rec->Recurrence.bHasEnd, 0);
    // The cut description leaves the Palm one whole; a new one is cut to 254.
    rec->bAlarm = 0;
    rec->Recurrence.nType = 3;
    rec->Recurrence.nWeekDays = 0x20;
    rec->Recurrence.nWeekOfMonth = 1;
    rec->Recurrence.bHasEnd = 1;
    // SYSTEMTIME lists the day of the week before the day, so this is 1 January 2030. It must be
    // stored as local midnight of that day.
    rec->Recurrence.stEndDate = SYSTEMTIME{2030, 1, 0, 1, 0, 0, 0, 0};
    ASSERT_TRUE(todo.FromCommRec(rec.get(), item.get()));
    // The subject is still the one read from this item, so the description must stay as it was.
    EXPECT_EQ(std::string(r.szDescription), description);
    // bReminderSet is still 1 from the read, so bAlarm alone decides whether the alarm is written.
    EXPECT_EQ(r.bAlarmSet, 0);
    EXPECT_EQ(r.nRepeatType, 3);
    EXPECT_EQ(r.byRepeatDays, 0x20);
    // The week is shifted by one on the way: week 1 of the common record is week 0 in the Palm
    // one.
    EXPECT_EQ(r.nRepeatWeek, 0);
    EXPECT_EQ(r.nRepeatEnd, PmTime::MakeLocal(2030, 1, 1, 0, 0, 0));
    qb::CopyText(rec->szSubject, std::string(255, 'e'));
    ASSERT_TRUE(todo.FromCommRec(rec.get(), item.get()));
    EXPECT_EQ(std::string(r.szDescription), std::string(255, 'e'));  // the whole subject
}

}  // namespace
