// What the Google detail views show, without windows.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/forms/core/pim/GoogleDetail.h"
#include "platform/win/strutil.h"
#include "tests/support/Records.h"

using namespace qb::core;
using Recur = DateDetailData::Recur;
using By = DateDetailData::By;
using Rows = std::vector<DetailRow>;

namespace {

using qb::test::kMarch5Noon;
using qb::test::Zeroed;

// Two fills go into the same detail object. The first has no phone or e-mail and must leave the
// list empty, and the second must then build it from the slots. Zeroed storage matters here,
// because a text that isn't set has to read as empty.
TEST(GoogleContactDetail, PhonesAndEmailsInTheirOrderAndAnEmptyListWithoutAny) {
    auto r = Zeroed<tagCxGAddrRec>();
    qb::CopyText(r->szDisplayName, "Ann Lee");
    qb::CopyText(r->szCompanyName, "Lee & Partner");
    qb::CopyText(r->szJobTitle, "Architect");
    GGAddrDetailData d;
    ASSERT_TRUE(FillGGAddrDetail(r.get(), &d));
    EXPECT_EQ(d.displayName, "Ann Lee");
    EXPECT_EQ(d.company, "Lee & Partner");
    EXPECT_EQ(d.title, "Architect");
    EXPECT_TRUE(d.phones.empty());

    // Mobile sits in slot 0 and Home in slot 1, yet the expected rows have Home first. A fill that
    // simply walked the slots would fail.
    r->nPhoneType[0] = GAPP_PHONE_MOBILE;
    qb::CopyText(r->szPhone[0], "+1 555 0100");
    r->nPhoneType[1] = GAPP_PHONE_HOME;
    qb::CopyText(r->szPhone[1], "030 1234");
    qb::CopyText(r->szPrimaryPhone, "+1 555 0100");
    r->nEmailType[0] = GAPP_EMAIL_WORK;
    qb::CopyText(r->szEmail[0], "ann@work.example");
    qb::CopyText(r->szPrimaryEmail, "ann@work.example");
    ASSERT_TRUE(FillGGAddrDetail(r.get(), &d));
    // E-mails come before phones, and within each group the primary entry is last. The primary
    // value repeats a slot's value and still keeps a row of its own, so duplicates must not be
    // merged.
    EXPECT_EQ(d.phones, (Rows{{"Email(Work)", "ann@work.example"},
                              {"Email(Primary)", "ann@work.example"},
                              {"Phone(Home)", "030 1234"},
                              {"Phone(Mobile)", "+1 555 0100"},
                              {"Phone(Primary)", "+1 555 0100"}}));
}

TEST(GoogleContactDetail, TheFirstSlotOfEachAddressTypeFillsItsPage) {
    auto r = Zeroed<tagCxGAddrRec>();
    // Slots 0 and 2 are both work addresses, so the second one must not overwrite the first. Type
    // 7 belongs to none of the three pages and has to be dropped without disturbing the slot after
    // it.
    const struct {
        int32_t type;
        const char* city;
    } slots[] = {{GAPP_ADDR_WORK, "First Work"}, {GAPP_ADDR_HOME, "Home"}, {GAPP_ADDR_WORK, "Second Work"},
                 {7, "Unknown"}, {GAPP_ADDR_OTHER, "Other"}};
    // The slot index goes into the street, so the result tells which slot filled a page: "Street
    // 4" under Other means slot 4 was read, past the unknown type in slot 3.
    for (int i = 0; i < 5; ++i) {
        r->nAddrType[i] = slots[i].type;
        qb::CopyText(r->szAddrCity[i], slots[i].city);
        qb::CopyText(r->szAddrStreet[i], (std::string("Street ") + std::to_string(i)).c_str());
        qb::CopyText(r->szAddrPostal[i], "P");
    }
    // State and country are set for slot 0 alone. Home and Other expect them empty, which would
    // catch parts carried over from one slot to another.
    qb::CopyText(r->szAddrState[0], "IL");
    qb::CopyText(r->szAddrCountry[0], "USA");
    GGAddrDetailData d;
    ASSERT_TRUE(FillGGAddrDetail(r.get(), &d));
    EXPECT_EQ(d.work, (DetailAddress{"Street 0", "First Work", "IL", "P", "USA"}));
    EXPECT_EQ(d.home, (DetailAddress{"Street 1", "Home", "", "P", ""}));
    EXPECT_EQ(d.other, (DetailAddress{"Street 4", "Other", "", "P", ""}));
}

TEST(GoogleContactDetail, CustomFieldsWithTheirLabelOrNoneAndTheMiscFields) {
    auto r = Zeroed<tagCxGAddrRec>();
    // A custom row needs a value, and its first column is the slot index plus one. Slot 0 gives
    // "1", slot 1 has a label but no value and gives no row, and slot 9 has a value but no label
    // and gives "10" with "[None]".
    qb::CopyText(r->szCustomLabel[0], "Shoe size");
    qb::CopyText(r->szCustomValue[0], "38");
    qb::CopyText(r->szCustomLabel[1], "Label without value");
    qb::CopyText(r->szCustomValue[9], "Tenth");
    qb::CopyText(r->szMiddleName, "Maria");
    qb::CopyText(r->szNickName, "Annie");
    qb::CopyText(r->szFirstName, "Ann");  // not a misc field
    r->nWebType[0] = GAPP_WEB_BLOG;
    qb::CopyText(r->szWeb[0], "https://ann.example/blog");
    r->nIMType[0] = GAPP_IM_SKYPE;
    qb::CopyText(r->szIM[0], "ann.skype");
    r->nDateType[0] = GAPP_DATE_BIRTHDAY;
    // The same noon value is used for the birthday and the creation time. The birthday must print
    // as a bare date, and the creation time with its clock time.
    r->dtDate[0] = kMarch5Noon;
    r->nRelationType[0] = GAPP_REL_SPOUSE;
    qb::CopyText(r->szRelation[0], "Bob Lee");
    r->dtCreationTime = kMarch5Noon;
    qb::CopyText(r->szNote, "Met at the fair.\r\nLikes tea.");
    GGAddrDetailData d;
    ASSERT_TRUE(FillGGAddrDetail(r.get(), &d));
    EXPECT_EQ(d.custom, (Rows{{"1", "Shoe size", "38"}, {"10", "[None]", "Tenth"}}));
    // The complete list is compared, so an extra row, such as one for the first name, fails as
    // surely as a missing or misplaced one.
    EXPECT_EQ(d.misc, (Rows{{"Middle Name", "Maria"},
                            {"Nick Name", "Annie"},
                            {"Blog", "https://ann.example/blog"},
                            {"IM(Skype)", "ann.skype"},
                            {"Birthday", "03/05/2024"},
                            {"Spouse", "Bob Lee"},
                            {"Creation Time", "03/05/2024 12:00:00"}}));
    EXPECT_EQ(d.notes, "Met at the fair.\r\nLikes tea.");
}

TEST(GoogleEventDetail, GeneralPageAndNoRecurrence) {
    auto r = Zeroed<tagCxGDateRec>();
    qb::CopyText(r->szSubject, "Dentist");
    qb::CopyText(r->szLocation, "Main Street");
    qb::CopyText(r->szCategory, "Health");
    qb::CopyText(r->szDescription, "Bring the card.");
    // Times are counted in days, so 0.25 / 24 is a quarter of an hour and noon becomes 12:15:00.
    // In the same way 1.0 / 24 adds one hour and gives 13:00:00.
    r->dtStart = kMarch5Noon + 0.25 / 24;
    r->dtEnd = kMarch5Noon + 1.0 / 24;
    // Visibility 2 has to read as private, and a reminder count above zero as an alarm. The second
    // half of the test uses visibility 1 and count 0 for the opposite result.
    r->nVisibility = 2;
    r->nReminderCount = 1;
    r->nAllDay = 0;
    DateDetailData d;
    ASSERT_TRUE(FillGGDateDetail(r.get(), &d));
    EXPECT_EQ(d.desc, "Dentist");
    EXPECT_EQ(d.date, "03/05/2024");
    EXPECT_EQ(d.startTime, "12:15:00");
    EXPECT_EQ(d.endTime, "13:00:00");
    EXPECT_EQ(d.location, "Main Street");
    EXPECT_EQ(d.category, "Health");
    EXPECT_TRUE(d.alarm);
    EXPECT_TRUE(d.isPrivate);
    EXPECT_FALSE(d.allDay);
    EXPECT_EQ(d.notes, "Bring the card.");
    // The recurrence type was never set, so it is 0 from the zeroed record. That value has to mean
    // no recurrence, and no range either.
    EXPECT_EQ(d.recur, Recur::None);
    EXPECT_FALSE(d.hasRange);
    // The two time stamps, always; none is an empty text.
    EXPECT_EQ(d.misc, (Rows{{"Creation Time", ""}, {"Last Modification Time", ""}}));

    // The same detail object is filled again with the three flags reversed. The fill must
    // therefore write false as well as true, or the alarm and private marks of the first pass
    // would stay.
    r->nVisibility = 1;
    r->nReminderCount = 0;
    r->nAllDay = 1;
    r->dtCreationTime = kMarch5Noon;
    r->dtLastModificationTime = kMarch5Noon + 1;
    ASSERT_TRUE(FillGGDateDetail(r.get(), &d));
    EXPECT_FALSE(d.isPrivate);
    EXPECT_FALSE(d.alarm);
    EXPECT_TRUE(d.allDay);
    EXPECT_EQ(d.misc,
              (Rows{{"Creation Time", "03/05/2024 12:00:00"}, {"Last Modification Time", "03/06/2024 12:00:00"}}));
}

TEST(GoogleEventDetail, EachRuleTypeShowsItsPageAndTheRange) {
    // Types 3 and 4 are both monthly and differ only in the choice by day or by date. Types 5 and
    // 6 are both yearly, with no such choice. Type 9 stands for a number outside the known ones
    // and falls to AsDesigned, which leaves the interval blank.
    struct Case {
        int32_t type;
        Recur recur;
        By monthBy;
    } cases[] = {{1, Recur::Daily, By::None},  {2, Recur::Weekly, By::None}, {3, Recur::Monthly, By::Day},
                 {4, Recur::Monthly, By::Date}, {5, Recur::Yearly, By::None}, {6, Recur::Yearly, By::None},
                 {9, Recur::AsDesigned, By::None}};
    for (const Case& c : cases) {
        auto r = Zeroed<tagCxGDateRec>();
        r->nRecurType = c.type;
        r->nInterval = 3;
        // Bit 7 lies beyond the seven week days. The weekly rule must mask it off, so 0xFF becomes
        // 0x7F, while the other rule types must ignore the mask and give 0.
        r->nWeekDays = 0xFF;
        r->dtRecurStart = kMarch5Noon;
        DateDetailData d;
        ASSERT_TRUE(FillGGDateDetail(r.get(), &d));
        EXPECT_EQ(d.recur, c.recur) << c.type;
        EXPECT_EQ(d.monthBy, c.monthBy) << c.type;
        EXPECT_EQ(d.yearBy, By::None) << c.type;
        EXPECT_EQ(d.interval, c.recur == Recur::AsDesigned ? "" : "3") << c.type;
        EXPECT_EQ(d.weekDays, c.type == 2 ? 0x7F : 0) << c.type;
        EXPECT_TRUE(d.hasRange);
        EXPECT_EQ(d.recurStart, "03/05/2024 12:00:00");
        EXPECT_FALSE(d.endBy);  // an end of 0 is no end
        EXPECT_EQ(d.recurEnd, "");
    }
    // This is the reverse of the loop's records: an end but no start. The end has to switch on
    // "End by", and the missing start has to stay an empty text.
    auto r = Zeroed<tagCxGDateRec>();
    r->nRecurType = 1;
    r->dtRecurEnd = kMarch5Noon;
    DateDetailData d;
    ASSERT_TRUE(FillGGDateDetail(r.get(), &d));
    EXPECT_TRUE(d.endBy);
    EXPECT_EQ(d.recurEnd, "03/05/2024 12:00:00");
    EXPECT_EQ(d.recurStart, "");
}

TEST(GoogleDetail, TheGoogleRecordOfACommonRecordAndNullArguments) {
    auto g = Zeroed<tagCxGDateRec>();
    tagCommDateRec rec{};
    // The blob is borrowed here: its size stays 0 and the source is Google. Both conditions must
    // hold for the pointer to come back, and the checks below break them one at a time.
    rec.pBlob = g.get();
    rec.nSource = kSourceGoogle;
    EXPECT_EQ(GooglePrivateOf(&rec), g.get());
    rec.dwBlobSize = sizeof *g;  // an owned blob: no Google connector's record
    EXPECT_EQ(GooglePrivateOf(&rec), nullptr);
    // The size goes back to 0 first, so that the foreign source number is the sole reason for the
    // null result.
    rec.dwBlobSize = 0;
    rec.nSource = 3;
    EXPECT_EQ(GooglePrivateOf(&rec), nullptr);
    // The cast gives the null pointer a record type. Date and contact records are both accepted,
    // so a bare nullptr would not say which is meant.
    EXPECT_EQ(GooglePrivateOf(static_cast<const tagCommDateRec*>(nullptr)), nullptr);
    tagCommAddrRec addr{};
    addr.nSourceType = kSourceGoogle;
    EXPECT_EQ(GooglePrivateOf(&addr), nullptr);  // no blob
    DateDetailData d;
    GGAddrDetailData a;
    // A missing record and a missing target must each be refused with false instead of being
    // dereferenced.
    EXPECT_FALSE(FillGGDateDetail(nullptr, &d));
    EXPECT_FALSE(FillGGDateDetail(g.get(), nullptr));
    EXPECT_FALSE(FillGGAddrDetail(nullptr, &a));
}

}  // namespace
