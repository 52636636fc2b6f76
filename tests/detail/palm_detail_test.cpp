// What the Palm Desktop detail views show, by storage generation, without
// windows.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/forms/core/pim/PalmDetail.h"
#include "common/palm/PalmRepeatEx2.h"
#include "common/palm/PalmTime.h"
#include "platform/win/strutil.h"
#include "tests/support/Records.h"

using namespace qb::core;
using Recur = DateDetailData::Recur;
using By = DateDetailData::By;

namespace {

using qb::test::Zeroed;

// ---- contacts --------------------------------------------------------------

// Phone labels: 0 Work, 1 Home, 2 Fax, 3 Other, 4 E-mail, 5 Main, 6 Pager,
// 7 Mobile.
TEST(PalmContactDetail, OldGenerationShowsOneAddressFivePhonesAndFourCustomFields) {
    auto r = Zeroed<tagPmAddrRec>();
    qb::CopyText(r->szFirstName, "Ada");
    qb::CopyText(r->szLastName, "Lovelace");
    qb::CopyText(r->szCompany, "Engines Ltd");
    qb::CopyText(r->szTitle, "Analyst");
    // Each slot carries a label number, and the shown name comes from that number and not from the
    // slot's position. Slot 2 has label 4, for example, and must read "E-mail".
    const int32_t labels[5] = {0, 1, 4, 7, 2};
    const char* phones[5] = {"555-1", "555-2", "ada@example.org", "555-7", ""};
    for (int i = 0; i < 5; ++i) {
        r->nPhoneLabel[i] = labels[i];
        qb::CopyText(r->szPhone[i], phones[i]);
    }
    // The primary contact is a label number, not a slot index. The value 4 has to give "E-mail",
    // which is in slot 2; taken as an index it would give slot 4 and therefore "Fax".
    r->nField29 = 4;
    qb::CopyText(r->szAddress, "12 St James's Square");
    qb::CopyText(r->szCity, "London");
    qb::CopyText(r->szState, "");
    qb::CopyText(r->szZip, "SW1Y");
    qb::CopyText(r->szCountry, "England");
    for (int i = 0; i < 4; ++i) qb::CopyText(r->szCustom[i], ("c" + std::to_string(i + 1)).c_str());
    qb::CopyText(r->szNote, "Poetical science");

    PDAddrDetailData d;
    FillPDAddrOld(*r, &d);
    EXPECT_EQ(d.generation, 1);
    EXPECT_EQ(d.firstName, "Ada");
    EXPECT_EQ(d.lastName, "Lovelace");
    // This generation's record is given no separate English name. The text is put together from
    // first and last name with a space between them.
    EXPECT_EQ(d.englishName, "Ada Lovelace");
    EXPECT_EQ(d.company, "Engines Ltd");
    EXPECT_EQ(d.jobTitle, "Analyst");
    EXPECT_EQ(d.profession, "");
    // The fifth number is empty and still counts, so the count follows the generation and not the
    // contents. ASSERT ends the test here if it is wrong, before the loop checks the slots one by
    // one.
    ASSERT_EQ(d.phoneCount, 5);
    const char* names[5] = {"Work Phone", "Home Phone", "E-mail", "Mobile Phone", "Fax"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(d.phoneLabel[i], names[i]) << i;
        EXPECT_EQ(d.phone[i], phones[i]) << i;
    }
    EXPECT_EQ(d.primaryContact, "E-mail");
    // With a single address the page is headed "Address" instead of "Work". The home and other
    // pages, the assistant and the online section are switched off by flags, not just left blank.
    EXPECT_EQ(d.workCaption, "Address");
    EXPECT_EQ(d.work, (DetailAddress{"12 St James's Square", "London", "", "SW1Y", "England"}));
    EXPECT_FALSE(d.homeShown);
    EXPECT_FALSE(d.otherShown);
    EXPECT_FALSE(d.assistantShown);
    EXPECT_FALSE(d.onlineShown);
    ASSERT_EQ(d.customCount, 4);
    EXPECT_EQ(d.custom[0], "c1");
    EXPECT_EQ(d.custom[3], "c4");
    EXPECT_EQ(d.notes, "Poetical science");
}

TEST(PalmContactDetail, Generation41ShowsThreeAddressesSixPhonesChatsAndABirthdayWithoutDate) {
    auto r = Zeroed<tagPmAddrExRec>();
    qb::CopyText(r->szFirstName, "Grace");
    qb::CopyText(r->szLastName, "Hopper");
    qb::CopyText(r->szJobTitle, "Rear Admiral");
    // Seven slots are filled, with the slot index as label, but the view takes six. The last one
    // shown is index 5 with "Main Phone" and "p6"; "p7" must not appear.
    for (int i = 0; i < 7; ++i) {
        r->nPhoneLabel[i] = i;
        qb::CopyText(r->szPhone[i], ("p" + std::to_string(i + 1)).c_str());
    }
    // No slot has label 7, since the labels run from 0 to 6. "Mobile Phone" must therefore come
    // from the label number itself, without a search through the slots.
    r->nField17 = 7;
    const char* words[3] = {"Work", "Home", "Other"};
    // The block's word and index are written into its texts, so a mix-up of work, home and other
    // would be visible. Block 0 is work, 1 is home and 2 is other.
    for (int b = 0; b < 3; ++b) {
        qb::CopyText(r->Address[b].szStreet, (std::string(words[b]) + " street").c_str());
        qb::CopyText(r->Address[b].szCity, (std::string(words[b]) + " city").c_str());
        qb::CopyText(r->Address[b].szZip, std::to_string(b).c_str());
    }
    qb::CopyText(r->szIM[0], "grace@aim");
    qb::CopyText(r->szIM[1], "grace@msn");
    qb::CopyText(r->szHomePage, "http://example.org/grace");
    for (int i = 0; i < 9; ++i) qb::CopyText(r->szCustom[i], ("c" + std::to_string(i + 1)).c_str());
    // The birthday holds a value other than 0, yet the view has to show "N/A" and not a date. The
    // anniversary stays an empty text in this generation.
    r->dBirthday = 1.0e6;

    PDAddrDetailData d;
    FillPDAddr41(*r, nullptr, &d);
    EXPECT_EQ(d.generation, 2);
    EXPECT_EQ(d.englishName, "Grace Hopper");
    EXPECT_EQ(d.jobTitle, "Rear Admiral");
    EXPECT_EQ(d.profession, "");
    // Six of the seven phone slots.
    ASSERT_EQ(d.phoneCount, 6);
    EXPECT_EQ(d.phoneLabel[5], "Main Phone");
    EXPECT_EQ(d.phone[5], "p6");
    EXPECT_EQ(d.primaryContact, "Mobile Phone");
    EXPECT_EQ(d.workCaption, "Work");
    EXPECT_EQ(d.work, (DetailAddress{"Work street", "Work city", "", "0", ""}));
    EXPECT_EQ(d.home, (DetailAddress{"Home street", "Home city", "", "1", ""}));
    EXPECT_EQ(d.other, (DetailAddress{"Other street", "Other city", "", "2", ""}));
    EXPECT_TRUE(d.homeShown && d.otherShown);
    EXPECT_EQ(d.birthday, "N/A");
    EXPECT_EQ(d.anniversary, "");
    // The assistant section is shown although the name is empty. Whether a section appears depends
    // on the generation, and its contents don't matter.
    EXPECT_TRUE(d.assistantShown);
    EXPECT_EQ(d.assistantName, "");
    EXPECT_TRUE(d.onlineShown);
    EXPECT_EQ(d.im1, "grace@aim");
    EXPECT_EQ(d.im2, "grace@msn");
    EXPECT_EQ(d.url, "http://example.org/grace");
    ASSERT_EQ(d.customCount, 9);
    EXPECT_EQ(d.custom[8], "c9");
}

TEST(PalmContactDetail, Generation6ShowsItsOwnEnglishNameProfessionAssistantAndBothDatesWithoutDate) {
    auto item = Zeroed<tagPmAddrItem>();
    // The generation number decides which of the item's records is read. With 3 it is Ex2, so the
    // fields below are written there and the fill goes through the item instead of a function for
    // one generation.
    item->nGeneration = 3;
    tagPmAddrEx2Rec& r = item->Rec.Ex2;
    qb::CopyText(r.szFirstName, "Alan");
    qb::CopyText(r.szLastName, "Turing");
    // This generation stores an English name of its own. It must win over the joined first and
    // last name, which would read "Alan Turing".
    qb::CopyText(r.szEnglishName, "A. M. Turing");
    qb::CopyText(r.szProfession, "Mathematician");
    qb::CopyText(r.szAssistantName, "Joan");
    qb::CopyText(r.szAssistantPhone, "555-0");
    for (int i = 0; i < 7; ++i) {
        // The labels run backwards from 7 to 1, so slot 0 is "Mobile Phone". Label 1 lands in the
        // seventh slot, which isn't shown.
        r.nPhoneLabel[i] = 7 - i;
        qb::CopyText(r.szPhone[i], ("q" + std::to_string(i + 1)).c_str());
    }
    // Label 1 belongs to the slot that is left out, yet the primary contact still has to read
    // "Home Phone". The name must not depend on which slots are shown.
    r.nPrimaryContact = 1;
    qb::CopyText(r.Address[1].szCountry, "England");
    qb::CopyText(r.szChat1, "alan@icq");
    qb::CopyText(r.szChat2, "");
    qb::CopyText(r.szWebsite, "http://example.org/alan");
    // Both dates are set to numbers other than 0, and both must still read "N/A". In the
    // generation before, this is expected of the birthday alone.
    r.nBirthday = 19120623;
    r.nAnniversary = 19360528;
    qb::CopyText(r.szCustom[4], "c5");
    qb::CopyText(r.szNote, "Bletchley");

    PDAddrDetailData d;
    ASSERT_TRUE(FillPDAddrDetail(item.get(), &d));
    EXPECT_EQ(d.generation, 3);
    EXPECT_EQ(d.englishName, "A. M. Turing");
    EXPECT_EQ(d.profession, "Mathematician");
    EXPECT_EQ(d.assistantName, "Joan");
    EXPECT_EQ(d.assistantPhone, "555-0");
    ASSERT_EQ(d.phoneCount, 6);
    EXPECT_EQ(d.phoneLabel[0], "Mobile Phone");
    EXPECT_EQ(d.phone[5], "q6");
    EXPECT_EQ(d.primaryContact, "Home Phone");
    EXPECT_EQ(d.home.country, "England");
    EXPECT_EQ(d.anniversary, "N/A");
    EXPECT_EQ(d.birthday, "N/A");
    EXPECT_EQ(d.im1, "alan@icq");
    EXPECT_EQ(d.url, "http://example.org/alan");
    // The count is nine although a single custom field has text. Empty fields keep their places,
    // so index 4 still holds "c5".
    EXPECT_EQ(d.customCount, 9);
    EXPECT_EQ(d.custom[4], "c5");
    EXPECT_EQ(d.notes, "Bletchley");
}

TEST(PalmContactDetail, OnlyABlobThatIsAPalmItemIsRead) {
    auto item = Zeroed<tagPmAddrItem>();
    item->nGeneration = 1;
    qb::CopyText(item->Rec.Old.szFirstName, "Ada");
    tagCommAddrRec rec{};
    rec.pBlob = item.get();
    // The blob counts as a Palm item only with the exact size of the item and a generation from 1
    // to 3. The checks below break one condition at a time and restore it before the next.
    rec.dwBlobSize = sizeof(tagPmAddrItem);
    EXPECT_EQ(PalmItemOf(&rec), item.get());
    PDAddrDetailData d;
    ASSERT_TRUE(FillPDAddrDetail(PalmItemOf(&rec), &d));
    EXPECT_EQ(d.firstName, "Ada");

    // A borrowed or foreign blob, a missing record, an unknown generation.
    rec.dwBlobSize = 0;
    EXPECT_EQ(PalmItemOf(&rec), nullptr);
    // One byte short is enough to refuse the blob, which keeps a read of the full item from
    // running past its end.
    rec.dwBlobSize = sizeof(tagPmAddrItem) - 1;
    EXPECT_EQ(PalmItemOf(&rec), nullptr);
    EXPECT_EQ(PalmItemOf(static_cast<const tagCommAddrRec*>(nullptr)), nullptr);
    rec.dwBlobSize = sizeof(tagPmAddrItem);
    // 0 and 4 are the neighbours of the valid range 1 to 3. The size is right again at this point,
    // so the generation alone causes the null result.
    for (int32_t generation : {0, 4, 255, -1}) {
        item->nGeneration = generation;
        EXPECT_EQ(PalmItemOf(&rec), nullptr) << generation;
    }
    // Each generation's record of the item.
    item->nGeneration = 2;
    qb::CopyText(item->Rec.Ex.szHomePage, "http://example.org/");
    // The same detail object held a generation 1 contact before. After the refill the generation
    // and the web address must be those of the newly chosen record.
    ASSERT_TRUE(FillPDAddrDetail(item.get(), &d));
    EXPECT_EQ(d.generation, 2);
    EXPECT_EQ(d.url, "http://example.org/");
    EXPECT_FALSE(FillPDAddrDetail(nullptr, &d));
}

// ---- calendar --------------------------------------------------------------

pmtime_t Local(int y, int mo, int d, int h = 0, int mi = 0) { return PmTime::MakeLocal(y, mo, d, h, mi, 0); }

TEST(PalmCalendarDetail, GeneralFieldsAndTheMiscPageByGeneration) {
    auto old = Zeroed<tagPmDateRec>();
    qb::CopyText(old->szDescription, "Dentist");
    // The times are made from local clock parts with the seconds at 0, which is why 9:30 must come
    // back as "09:30:00".
    old->tStartTime = Local(2024, 3, 5, 9, 30);
    old->tEndTime = Local(2024, 3, 5, 10, 15);
    old->bAlarmSet = 1;
    old->bPrivate = 1;
    qb::CopyText(old->szCategory, "Personal");
    qb::CopyText(old->szNote, "Bring card");
    DateDetailData d;
    FillPDDateOld(*old, &d);
    EXPECT_EQ(d.desc, "Dentist");
    EXPECT_EQ(d.date, "03/05/2024");
    EXPECT_EQ(d.startTime, "09:30:00");
    EXPECT_EQ(d.endTime, "10:15:00");
    EXPECT_EQ(d.location, "");
    EXPECT_EQ(d.category, "Personal");
    EXPECT_FALSE(d.allDay);
    EXPECT_TRUE(d.alarm);
    EXPECT_TRUE(d.isPrivate);
    EXPECT_EQ(d.notes, "Bring card");
    EXPECT_EQ(d.recur, Recur::None);
    EXPECT_FALSE(d.hasRange);
    EXPECT_FALSE(d.miscShown);  // the old generation has no Misc page

    auto ex = Zeroed<tagPmDateExRec>();
    qb::CopyText(ex->szLocation, "Surgery");
    // The untimed flag is what makes the event an all-day one. The refilled object also has to
    // gain the Misc page, which the old generation had just switched off.
    ex->nUntimed = 1;
    ex->nStartTime = Local(2024, 12, 31);
    FillPDDate41(*ex, &d);
    EXPECT_EQ(d.location, "Surgery");
    EXPECT_TRUE(d.allDay);
    EXPECT_EQ(d.date, "12/31/2024");
    EXPECT_TRUE(d.miscShown);  // shown, and empty
    EXPECT_TRUE(d.misc.empty());

    auto item = Zeroed<tagPmDateItem>();
    item->nGeneration = 3;
    qb::CopyText(item->Rec.Ex2.szSummary, "Standup");
    qb::CopyText(item->Rec.Ex2.szLocation, "Room 4");
    item->Rec.Ex2.bAlarm = 1;
    ASSERT_TRUE(FillPDDateDetail(item.get(), &d));
    EXPECT_EQ(d.desc, "Standup");
    EXPECT_EQ(d.location, "Room 4");
    EXPECT_TRUE(d.alarm);
    EXPECT_TRUE(d.miscShown);
    // The item keeps its Ex2 contents while the number changes to 2. The location must now come
    // from Ex, so "Hall" replaces "Room 4".
    item->nGeneration = 2;
    qb::CopyText(item->Rec.Ex.szLocation, "Hall");
    ASSERT_TRUE(FillPDDateDetail(item.get(), &d));
    EXPECT_EQ(d.location, "Hall");
    EXPECT_FALSE(FillPDDateDetail(nullptr, &d));
}

TEST(PalmCalendarDetail, RepeatTypesChooseTheSubPageTheIntervalAndTheRadio) {
    struct Case {
        int32_t type;
        Recur recur;
        By monthBy;
        By yearBy;
    };
    // Day and date are swapped between the two pages: type 3 is monthly by day and 4 by date, but
    // 5 is yearly by date and 6 by day. Numbers outside the range, 7 and -1, count as no repeat;
    // there is no AsDesigned case here.
    const Case cases[] = {
        {0, Recur::None, By::None, By::None},        {1, Recur::Daily, By::None, By::None},
        {2, Recur::Weekly, By::None, By::None},      {3, Recur::Monthly, By::Day, By::None},
        {4, Recur::Monthly, By::Date, By::None},     {5, Recur::Yearly, By::None, By::Date},
        {6, Recur::Yearly, By::None, By::Day},       {7, Recur::None, By::None, By::None},
        {-1, Recur::None, By::None, By::None},
    };
    for (const Case& c : cases) {
        auto r = Zeroed<tagPmDateRec>();
        r->Repeat.nRepeatType = c.type;
        // Interval and week days are set for every type, even for those that don't repeat. Blank
        // results then come from the type and not from missing input.
        r->Repeat.nInterval = 3;
        r->Repeat.byDays = 0x12;  // Monday, Thursday
        r->Repeat.tEndDate = PM_REPEAT_NO_END;
        DateDetailData d;
        FillPDDateOld(*r, &d);
        EXPECT_EQ(d.recur, c.recur) << c.type;
        EXPECT_EQ(d.monthBy, c.monthBy) << c.type;
        EXPECT_EQ(d.yearBy, c.yearBy) << c.type;
        bool repeats = c.recur != Recur::None;
        EXPECT_EQ(d.interval, repeats ? "3" : "") << c.type;
        EXPECT_EQ(d.hasRange, repeats) << c.type;
        // The week days may pass through for the weekly type alone; the other types must give 0
        // although the record holds 0x12.
        EXPECT_EQ(d.weekDays, c.type == 2 ? 0x12 : 0) << c.type;
    }
}

TEST(PalmCalendarDetail, RepeatEndShowsEndByWithinTheWindowAndNoEndOtherwise) {
    struct Case {
        pmtime_t end;
        bool endBy;
        std::string text;
    };
    const Case cases[] = {
        // Ends from 2000 to 2049 show "End by" with their date.
        {Local(2030, 6, 1), true, "06/01/2030"},
        {Local(2000, 1, 1), true, "01/01/2000"},
        {Local(2037, 12, 31), true, "12/31/2037"},  // the last year a Palm time holds
        {Local(1999, 12, 31), false, ""},
        {-1, false, ""},
        // Palm Desktop's "no end" value lies in 2031 (2032 in this time zone)
        // and is a rule without end.
        {PM_REPEAT_NO_END, false, ""},
    };
    for (const Case& c : cases) {
        // The end is tested through a generation 3 item with a plain daily rule. The rule repeats
        // in every case, so the range must be shown even where the end is refused and its text
        // stays empty.
        auto item = Zeroed<tagPmDateItem>();
        item->nGeneration = 3;
        item->Rec.Ex2.nRepeatType = 1;
        item->Rec.Ex2.nRepeatInterval = 1;
        item->Rec.Ex2.nRepeatEnd = c.end;
        DateDetailData d;
        ASSERT_TRUE(FillPDDateDetail(item.get(), &d));
        EXPECT_TRUE(d.hasRange);
        EXPECT_EQ(d.endBy, c.endBy) << c.end;
        EXPECT_EQ(d.recurEnd, c.text) << c.end;
    }
}

// ---- to-dos ----------------------------------------------------------------

TEST(PalmTaskDetail, DueDateOnlyBelowTheNoDateValueAndCompleteDateOnlyFor6x) {
    auto old = Zeroed<tagPmTodoRec>();
    qb::CopyText(old->szDescription, "Taxes");
    old->nPriority = 2;
    old->tDueDate = Local(2024, 4, 15);
    old->bCompleted = 1;
    qb::CopyText(old->szCategory, "Business");
    TaskDetailData d;
    FillPDTaskOld(*old, &d);
    EXPECT_EQ(d.desc, "Taxes");
    EXPECT_EQ(d.priority, "2");
    EXPECT_EQ(d.dueDate, "04/15/2024");
    EXPECT_TRUE(d.completed);
    EXPECT_FALSE(d.isPrivate);
    EXPECT_EQ(d.category, "Business");
    EXPECT_FALSE(d.miscShown);

    // The value that means "no end" for a repeat means "no due date" for a task. The refill must
    // also clear the date text left from the first pass.
    old->tDueDate = PM_REPEAT_NO_END;
    FillPDTaskOld(*old, &d);
    EXPECT_EQ(d.dueDate, "");

    auto ex = Zeroed<tagPmTodoExRec>();
    // One below the limit already counts as a date, so the comparison is strict. The test asks
    // only for some text, because the calendar day of this value varies with the time zone.
    ex->nDueDate = PM_REPEAT_NO_END - 1;
    FillPDTask41(*ex, &d);
    EXPECT_NE(d.dueDate, "");
    EXPECT_FALSE(d.miscShown);

    struct Case {
        uint8_t completed;
        int32_t completeDate;
        bool row;
    };
    // The row needs both the completed flag and a usable date. A date without the flag, a date of
    // 0 and the no-date value each have to leave the list empty.
    const Case cases[] = {{1, Local(2024, 2, 1), true}, {0, Local(2024, 2, 1), false},
                          {1, 0, false},                {1, PM_REPEAT_NO_END, false}};
    for (const Case& c : cases) {
        auto item = Zeroed<tagPmTodoItem>();
        item->nGeneration = 3;
        item->Rec.Ex2.bCompleted = c.completed;
        item->Rec.Ex2.nCompleteDate = c.completeDate;
        item->Rec.Ex2.bPrivate = 1;
        item->Rec.Ex2.nDueDate = PM_REPEAT_NO_END;
        // The detail object is shared by the cases. The first one leaves a row behind, so the
        // second passes only if the fill clears the list before it adds to it.
        ASSERT_TRUE(FillPDTaskDetail(item.get(), &d));
        EXPECT_TRUE(d.miscShown);
        EXPECT_TRUE(d.isPrivate);
        EXPECT_EQ(d.dueDate, "");
        if (c.row) EXPECT_EQ(d.misc, (std::vector<DetailRow>{{"Complete Date", "02/01/2024"}}));
        else EXPECT_TRUE(d.misc.empty()) << c.completeDate;
    }
}

// ---- memos -----------------------------------------------------------------

TEST(PalmNoteDetail, MiscListsPrivateAndTheCategoryWhenThereIsOne) {
    auto old = Zeroed<tagPmMemoRec>();
    qb::CopyText(old->szMemo, "Shopping\r\nMilk");
    NoteDetailData d;
    FillPDNoteOld(*old, &d);
    EXPECT_EQ(d.notes, "Shopping\r\nMilk");
    // The private row is there even when the flag is 0 and then says "No". An empty category gives
    // no row at all.
    EXPECT_EQ(d.misc, (std::vector<DetailRow>{{"Private", "No"}}));

    auto ex = Zeroed<tagPmMemoExRec>();
    // With the flag set and a category present, both rows appear, private first. The exact
    // comparison also fails if the "No" row of the previous fill is still there.
    ex->nPrivate = 1;
    qb::CopyText(ex->szCategoryName, "Personal");
    FillPDNote41(*ex, &d);
    EXPECT_EQ(d.misc, (std::vector<DetailRow>{{"Private", "Yes"}, {"Category", "Personal"}}));

    auto item = Zeroed<tagPmMemoItem>();
    // The item's generation again selects the record, so the text has to come from Ex2 and replace
    // the shopping list of the first fill.
    item->nGeneration = 3;
    qb::CopyText(item->Rec.Ex2.szNote, "Six");
    ASSERT_TRUE(FillPDNoteDetail(item.get(), &d));
    EXPECT_EQ(d.notes, "Six");
    EXPECT_FALSE(FillPDNoteDetail(nullptr, &d));
}

}  // namespace
