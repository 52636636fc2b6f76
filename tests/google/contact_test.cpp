// The Google contacts connector: conversions both ways with the typed slots,
// the edge cases of the conversion, custom mapping and labels, the field
// table, and the record queue.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "common/google/CxGContact.h"
#include "common/model/CommRecords.h"
#include "platform/win/strutil.h"

namespace {

// The record goes on the heap, since its note alone holds over 8,000 characters. Zeroing its bytes
// gives a known start: texts are empty and dates are 0.0, which the conversions treat as not set.
std::unique_ptr<tagCommAddrRec> Comm() {
    auto r = std::make_unique<tagCommAddrRec>();
    std::memset(r.get(), 0, sizeof *r);
    return r;
}

// A type of 0 marks a free slot in the e-mail, phone, address and date groups, so a zeroed record
// starts with nothing claimed. The slot checks in the tests below rely on that.
std::unique_ptr<tagCxGAddrRec> Google() {
    auto r = std::make_unique<tagCxGAddrRec>();
    std::memset(r.get(), 0, sizeof *r);
    return r;
}

class GoogleContacts : public ::testing::Test {
protected:
    // The labels are static in the connector and outlive a test, and some tests overwrite a few of
    // them. Setting the ten again before a test keeps its result independent of the order in which
    // tests run.
    void SetUp() override {
        for (int i = 0; i < 10; ++i) {
            // The index counts from 0 and the label text from 1, so index 3 gets "Custom 4". The
            // expected labels in the custom value test depend on this offset.
            CxGAddrUtil::SetMappedCustomLabel(i, ("Custom " + std::to_string(i + 1)).c_str());
        }
    }
    CxGAddrUtil m_conn;  // clears the mapped ids
};

TEST_F(GoogleContacts, FromCommonFillsTheTypedSlots) {
    auto c = Comm();
    qb::CopyText(c->szFirstName, "Ann");
    qb::CopyText(c->szMiddleName, "Maria");
    qb::CopyText(c->szLastName, "Lee");
    qb::CopyText(c->szDisplayName, "Ann Lee");
    qb::CopyText(c->szNickName, "Annie");
    qb::CopyText(c->szCompany, "Lee & Partner");
    qb::CopyText(c->szTitle, "Architect");
    // The place in the common array fixes the kind of address: 0 is work, 1 is home and 2 is
    // other. On the Google side the slot's type number carries that instead: 2 for work, 1 for
    // home, 3 for other.
    qb::CopyText(c->szEmail[0], "ann@work.example");
    qb::CopyText(c->szEmail[1], "ann@home.example");
    qb::CopyText(c->szEmail[2], "ann@other.example");
    qb::CopyText(c->Address[kAddrWork].szStreet, "1 Main Street");
    qb::CopyText(c->Address[kAddrWork].szCity, "Springfield");
    qb::CopyText(c->Address[kAddrWork].szPOBox, "PO 12");
    qb::CopyText(c->Address[kAddrHome].szCountry, "Germany");
    qb::CopyText(c->szHomePhone, "1");
    qb::CopyText(c->szWorkPhone, "2");
    qb::CopyText(c->szMobilePhone, "3");
    qb::CopyText(c->szHomeFax, "4");
    qb::CopyText(c->szWorkFax, "5");
    qb::CopyText(c->szPager, "6");
    qb::CopyText(c->szOtherPhone, "7");
    qb::CopyText(c->szPrimaryPhone, "8");
    // Dates are day counts with 1899-12-30 as day 0. 1 January 1980 is 29221, and 137 days later
    // is 17 May, so 29358 must read back as 05/17/1980 through field 81.
    c->dtBirthday = 29358.0;
    qb::CopyText(c->szIM1, "ann.gtalk");
    qb::CopyText(c->szIM2, "ann.msn");
    qb::CopyText(c->szSpouseName, "Bob");
    qb::CopyText(c->szManagerName, "Meg");
    qb::CopyText(c->szAssistantName, "Al");
    qb::CopyText(c->szCustom[9], "tenth");
    qb::CopyText(c->szCustomLabel[9], "Tenth label");
    qb::CopyText(c->szNote, "a note");
    qb::CopyText(c->szCategory, "Friends");
    auto g = Google();
    ASSERT_TRUE(CxGAddrUtil::FromCommRec(c.get(), g.get()));

    // The ids are those of the connector's field table, so the check covers both the conversion
    // and the lookup by type. Rows with an empty text matter too: field 82 must stay empty
    // although the birthday in 81 is filled, which shows that an absent type does not borrow
    // another slot's value.
    struct Case {
        int32_t id;
        const char* text;
    } cases[] = {
        {1, "Ann"},  {2, "Maria"}, {3, "Lee"},  {4, "Ann Lee"}, {5, "Annie"}, {6, "Lee & Partner"}, {7, "Architect"},
        {9, "ann@work.example"}, {8, "ann@home.example"}, {10, "ann@other.example"}, {11, "ann@work.example"},
        {28, "1 Main Street"}, {16, "Springfield"}, {31, "PO 12"}, {21, "Germany"}, {15, ""},
        {36, "1"}, {37, "2"}, {38, "3"}, {39, "4"}, {40, "5"}, {41, "6"}, {42, "7"}, {43, "8"},
        {81, "05/17/1980"}, {82, ""}, {52, "ann.gtalk"}, {57, "ann.msn"}, {53, ""},
        {84, "Bob"}, {87, "Meg"}, {88, "Al"}, {85, ""}, {70, "Tenth label"}, {80, "tenth"},
        {90, "a note"}, {44, ""}, {51, ""},
    };
    for (const Case& k : cases) EXPECT_STREQ(CxGAddrUtil::GetFieldText(g.get(), k.id), k.text) << "id " << k.id;
    EXPECT_STREQ(g->szCategory, "Friends");
    // Work, home, other e-mail take the slots in that order; empty values claim none.
    EXPECT_EQ(g->nEmailType[0], 2);
    EXPECT_EQ(g->nEmailType[1], 1);
    EXPECT_EQ(g->nEmailType[2], 3);
    EXPECT_EQ(g->nAddrType[0], 2);
    // The home address holds nothing but a country, so a single filled component is enough to
    // claim a slot. Work comes first and takes slot 0, although its type number is the higher one.
    EXPECT_EQ(g->nAddrType[1], 1);
    EXPECT_EQ(g->nAddrType[2], 0);  // no other address
    EXPECT_EQ(g->nDateType[1], 0);  // no anniversary
    // Never written from a common record.
    EXPECT_STREQ(g->szAddrFormatted[0], "");
    EXPECT_STREQ(g->szAgentText, "");
    EXPECT_EQ(g->nReserved, 0);
}

// Values are placed in scattered slots and made longer than the common fields, so the test shows
// two things at once: slots are found by their type and not by position, and long texts are cut to
// the target's size.
TEST_F(GoogleContacts, ToCommonReadsWithoutClaiming) {
    auto g = Google();
    qb::CopyText(g->szFirstName, std::string(40, 'f'));
    // This length fits the common company field exactly, with one byte left for the terminator. It
    // is the counterpart to the cut fields: a text at the limit must arrive whole.
    qb::CopyText(g->szCompanyName, std::string(63, 'c'));
    qb::CopyText(g->szJobTitle, std::string(40, 'j'));
    g->nAddrType[3] = 3;  // other address in the fourth slot
    qb::CopyText(g->szAddrStreet[3], "Side Road");
    qb::CopyText(g->szAddrPostal[3], std::string(31, '9'));
    qb::CopyText(g->szAddrNeighborhood[3], std::string(50, 'n'));
    g->nPhoneType[5] = 6;
    qb::CopyText(g->szPhone[5], std::string(31, '6'));
    // The entry sits in the first slot, but its type 6 belongs to the second common field. szIM1
    // must therefore stay empty and szIM2 must receive the text.
    g->nIMType[0] = 6;
    qb::CopyText(g->szIM[0], "msn only");
    g->nDateType[2] = 2;
    g->dtDate[2] = 40341.0;
    g->nRelationType[0] = 11;
    qb::CopyText(g->szRelation[0], "Meg");
    qb::CopyText(g->szNote, std::string(9000, 'x'));
    g->dtCreationTime = 45000.5;
    auto c = Comm();
    ASSERT_TRUE(CxGAddrUtil::ToCommRec(g.get(), c.get()));
    // The cut leaves room for the terminator: 40 characters go into 32 bytes, so 31 remain. The
    // same rule gives 15 of 31 for the postal code, 23 of 31 for the pager and 8191 of 9000 for
    // the note.
    EXPECT_EQ(std::string(c->szFirstName), std::string(31, 'f'));
    EXPECT_EQ(std::string(c->szCompany), std::string(63, 'c'));
    EXPECT_EQ(std::string(c->szTitle), std::string(31, 'j'));
    EXPECT_STREQ(c->Address[kAddrOther].szStreet, "Side Road");
    EXPECT_EQ(std::string(c->Address[kAddrOther].szPostal), std::string(15, '9'));
    EXPECT_EQ(std::string(c->Address[kAddrOther].szNeighborhood), std::string(31, 'n'));
    EXPECT_STREQ(c->Address[kAddrWork].szStreet, "");
    EXPECT_EQ(std::string(c->szPager), std::string(23, '6'));
    EXPECT_STREQ(c->szIM1, "");
    EXPECT_STREQ(c->szIM2, "msn only");
    EXPECT_EQ(c->dtAnniversary, 40341.0);
    EXPECT_EQ(c->dtBirthday, 0.0);
    EXPECT_STREQ(c->szManagerName, "Meg");
    EXPECT_EQ(std::string(c->szNote), std::string(8191, 'x'));
    EXPECT_EQ(c->dtCreationTime, 45000.5);
    EXPECT_EQ(c->nSourceType, kSourceGoogle);
    // Reading claimed nothing.
    EXPECT_EQ(g->nEmailType[0], 0);
    EXPECT_EQ(g->nPhoneType[0], 0);
    // A null record on either side is refused with false, so a caller can tell a conversion that
    // did not happen from one that produced empty fields.
    EXPECT_FALSE(CxGAddrUtil::ToCommRec(nullptr, c.get()));
    EXPECT_FALSE(CxGAddrUtil::FromCommRec(c.get(), nullptr));
}

// A common record has no field for the primary e-mail, so the conversion has to decide when that
// address may stand in for another. The table fixes the rule: it replaces a missing work address,
// and nothing else.
TEST_F(GoogleContacts, EmailEdgeCases) {
    struct Case {
        const char* name;
        int32_t types[3];
        const char* values[3];
        const char* primary;
        const char* email;
        const char* email3;
    } cases[] = {
        {"other and primary", {3, 0, 0}, {"o@x", "", ""}, "p@x", "p@x", "o@x"},
        {"work, other and primary", {3, 2, 0}, {"o@x", "w@x", ""}, "p@x", "w@x", "o@x"},
        {"primary only", {0, 0, 0}, {"", "", ""}, "p@x", "p@x", ""},
        {"nothing", {0, 0, 0}, {"", "", ""}, "", "", ""},
    };
    for (const Case& k : cases) {
        auto g = Google();
        for (int i = 0; i < 3; ++i) {
            g->nEmailType[i] = k.types[i];
            qb::CopyText(g->szEmail[i], k.values[i]);
        }
        qb::CopyText(g->szPrimaryEmail, k.primary);
        auto c = Comm();
        CxGAddrUtil::ToCommRec(g.get(), c.get());
        // The work address wins when there is one: with w@x as work and p@x as primary the result
        // is w@x. Without a work slot the result is p@x, even if an address of type 3 is present.
        EXPECT_STREQ(c->szEmail[0], k.email) << k.name;
        // The other address is read from its own slot in both cases that have one. With a primary
        // address alone it stays empty, so the primary is not copied here as well.
        EXPECT_STREQ(c->szEmail[2], k.email3) << k.name;
    }
}

// When the common record names no primary phone, one is chosen from the numbers that were stored.
// Mobile comes before pager, so 555-1 is taken over 555-2, while a primary of its own, 555-9, is
// kept as given.
TEST_F(GoogleContacts, PrimaryPhoneFallsBackToTheFirstSlotWithANumber) {
    struct Case {
        const char* name;
        const char* mobile;
        const char* pager;
        const char* primary;
        const char* expected;
    } cases[] = {
        {"mobile and pager", "555-1", "555-2", "", "555-1"},
        {"pager only", "", "555-2", "", "555-2"},
        {"own primary", "555-1", "555-2", "555-9", "555-9"},
        {"none", "", "", "", ""},
    };
    for (const Case& k : cases) {
        auto c = Comm();
        qb::CopyText(c->szMobilePhone, k.mobile);
        qb::CopyText(c->szPager, k.pager);
        qb::CopyText(c->szPrimaryPhone, k.primary);
        auto g = Google();
        CxGAddrUtil::FromCommRec(c.get(), g.get());
        EXPECT_STREQ(g->szPrimaryPhone, k.expected) << k.name;
    }
}

// With no free slot left, a value of a type that is not yet present has nowhere to go. The test
// shows that it is dropped from the group and does not push out a value of another type.
TEST_F(GoogleContacts, AFullGroupDropsANewType) {
    auto g = Google();
    for (int i = 0; i < kGEmailSlots; ++i) {
        g->nEmailType[i] = 3;
        qb::CopyText(g->szEmail[i], "other" + std::to_string(i));
    }
    auto c = Comm();
    // The work address finds neither a slot of type 2 nor a free one, so the typed group loses it.
    // It still reaches szPrimaryEmail, which lies outside the slots.
    qb::CopyText(c->szEmail[0], "work@x");
    qb::CopyText(c->szEmail[2], "changed other");
    CxGAddrUtil::FromCommRec(c.get(), g.get());
    for (int i = 0; i < kGEmailSlots; ++i) EXPECT_EQ(g->nEmailType[i], 3);
    EXPECT_STREQ(g->szEmail[0], "changed other");  // the first slot of the type
    EXPECT_STREQ(g->szEmail[1], "other1");
    EXPECT_STREQ(g->szPrimaryEmail, "work@x");
    // The size starts at -1 so that the 0 checked below proves that the call wrote it. A caller
    // then gets a null pointer together with size 0, not a stale length.
    int32_t size = -1;
    EXPECT_EQ(CxGAddrUtil::GetFieldBuffer(g.get(), 9, &size), nullptr);  // no room for a work e-mail
    EXPECT_EQ(size, 0);
}

// The common fields are shorter, so a round trip brings back cut texts. Writing these over the
// Google record would lose data the user never touched, so a text that merely equals the cut form
// must leave the longer one in place.
TEST_F(GoogleContacts, AnUpdateKeepsWhatTheCommonRecordHoldsCut) {
    auto g = Google();
    g->nReserved = 17;
    qb::CopyText(g->szFirstName, std::string(40, 'f'));
    g->nPhoneType[0] = GAPP_PHONE_MOBILE;
    qb::CopyText(g->szPhone[0], std::string(30, '5'));
    g->nAddrType[0] = GAPP_ADDR_HOME;
    qb::CopyText(g->szAddrPostal[0], std::string(20, '1'));
    qb::CopyText(g->szNote, std::string(9000, 'n'));
    qb::CopyText(g->szAgentText, "agent's own");
    g->nWebType[0] = GAPP_WEB_BLOG;
    qb::CopyText(g->szWeb[0], "https://blog.example/");
    auto c = Comm();
    CxGAddrUtil::ToCommRec(g.get(), c.get());
    // This is the one edit made between the two conversions. The first name in the common record
    // is now 31 characters long and must still count as unchanged against the 40 in the Google
    // record.
    qb::CopyText(c->szLastName, "New");
    CxGAddrUtil::FromCommRec(c.get(), g.get());
    EXPECT_EQ(std::string(g->szFirstName), std::string(40, 'f'));
    EXPECT_EQ(std::string(g->szPhone[0]), std::string(30, '5'));
    EXPECT_EQ(std::string(g->szAddrPostal[0]), std::string(20, '1'));
    EXPECT_EQ(std::string(g->szNote), std::string(9000, 'n'));
    EXPECT_STREQ(g->szLastName, "New");
    EXPECT_STREQ(g->szAgentText, "agent's own");
    EXPECT_STREQ(g->szWeb[0], "https://blog.example/");
    EXPECT_EQ(g->nReserved, 17);
    // A changed text replaces it.
    qb::CopyText(c->szFirstName, "Ann");
    // "Ann" is not the cut form of the stored 40 characters, so it counts as an edit and replaces
    // the whole text, with nothing left of the longer one behind it.
    CxGAddrUtil::FromCommRec(c.get(), g.get());
    EXPECT_STREQ(g->szFirstName, "Ann");
}

TEST_F(GoogleContacts, CustomValuesLabelsAndMapping) {
    auto c = Comm();
    qb::CopyText(c->szCustom[3], "42");  // value 4 without label
    qb::CopyText(c->szCustom[4], "x");
    qb::CopyText(c->szCustomLabel[4], "Own label");
    // A mapped value has no label of its own in the record. It lands in the custom value with the
    // same index, and the connector's label for index 6, "Custom 7", is put beside it.
    qb::CopyText(c->szMappedCustom[6], "from the other side");
    auto g = Google();
    CxGAddrUtil::FromCommRec(c.get(), g.get());
    EXPECT_STREQ(g->szCustomLabel[3], "Custom 4");
    EXPECT_STREQ(g->szCustomLabel[4], "Own label");
    EXPECT_STREQ(g->szCustomValue[6], "from the other side");
    EXPECT_STREQ(g->szCustomLabel[6], "Custom 7");
    EXPECT_STREQ(g->szCustomLabel[0], "");  // no value, no label

    // Loading: a mapped text field fills the mapped-custom value; a date or
    // an unknown id is ignored.
    ASSERT_TRUE(CxGAddrUtil::SetMappedCustomID(0, 37));  // Phone(Work)
    ASSERT_TRUE(CxGAddrUtil::SetMappedCustomID(1, 81));  // Birthday
    // Setting a mapping checks the index but not the field id, so 89 is accepted here. It has its
    // effect later, in the conversion, where an id without a table row yields an empty value.
    ASSERT_TRUE(CxGAddrUtil::SetMappedCustomID(2, 89));  // not in the table
    ASSERT_TRUE(CxGAddrUtil::SetMappedCustomID(9, 3));   // Last Name
    // The number sits in the last slot, far from where a claim would put it. The mapping names
    // field 37, so the lookup must go by type to find it.
    g->nPhoneType[9] = GAPP_PHONE_WORK;
    qb::CopyText(g->szPhone[9], "555-0199");
    g->nDateType[0] = GAPP_DATE_BIRTHDAY;
    g->dtDate[0] = 29358.0;
    qb::CopyText(g->szLastName, "Lee");
    auto back = Comm();
    CxGAddrUtil::ToCommRec(g.get(), back.get());
    EXPECT_STREQ(back->szMappedCustom[0], "555-0199");
    EXPECT_STREQ(back->szMappedCustom[1], "");
    EXPECT_STREQ(back->szMappedCustom[2], "");
    EXPECT_STREQ(back->szMappedCustom[9], "Lee");
    EXPECT_STREQ(back->szCustom[3], "42");
    EXPECT_STREQ(back->szCustomLabel[3], "Custom 4");

    // A new connector clears the mapping, not the labels.
    CxGAddrUtil other;
    // The getters need no object because the mapping is shared by the whole class. Constructing a
    // second connector therefore clears the ids the first one was using, so mappings must be set
    // after the last connector has been created.
    EXPECT_EQ(CxGAddrUtil::GetMappedCustomID(0), 0);
    EXPECT_STREQ(CxGAddrUtil::GetMappedCustomLabel(3), "Custom 4");
}

// Both setters accept the indexes 0 to 9. A label must also have text: index 5 takes a field id,
// yet refuses an empty or null label.
TEST_F(GoogleContacts, CustomSlotsOutsideTheTableAreRefused) {
    struct Case {
        int32_t index;
        const char* label;
        bool idOk;
        bool labelOk;
    } cases[] = {{-1, "x", false, false}, {10, "x", false, false}, {100000, "x", false, false},
                 {0, "x", true, true},    {9, "x", true, true},    {5, "", true, false},
                 {5, nullptr, true, false}};
    for (const Case& k : cases) {
        EXPECT_EQ(CxGAddrUtil::SetMappedCustomID(k.index, 37), k.idOk) << k.index;
        EXPECT_EQ(CxGAddrUtil::SetMappedCustomLabel(k.index, k.label), k.labelOk) << k.index;
    }
    EXPECT_EQ(CxGAddrUtil::GetMappedCustomID(10), 0);
    EXPECT_STREQ(CxGAddrUtil::GetMappedCustomLabel(-1), "");
    // A label that is too long is cut, not refused: the call returns true and 63 of the 100
    // characters are kept. This differs from the empty label, which is an error.
    ASSERT_TRUE(CxGAddrUtil::SetMappedCustomLabel(2, std::string(100, 'L').c_str()));
    EXPECT_EQ(std::string(CxGAddrUtil::GetMappedCustomLabel(2)), std::string(63, 'L'));
}

// Row and id are different numbers. Up to row 87 the tested ids are the row plus 1, but id 89 does
// not exist, so row 88 holds id 90 and row 90 holds id 92. Code that derives one from the other
// breaks at that gap.
TEST_F(GoogleContacts, FieldTable) {
    EXPECT_EQ(CxGAddrUtil::GetFieldCount(), 91);
    struct Case {
        int32_t row;
        int32_t id;
        const char* name;
        int32_t type;
        int32_t size;
    } cases[] = {
        {0, 1, "First Name", kFieldText, 64},       {7, 8, "Email(Home)", kFieldText, 64},
        {10, 11, "Email(Primary)", kFieldText, 64}, {11, 12, "Address(Home)", kFieldText, 256},
        {29, 30, "P.O.Box(Home)", kFieldText, 32},  {38, 39, "Fax(Home)", kFieldText, 32},
        {46, 47, "FTP", kFieldText, 256},           {59, 60, "IM(Primary)", kFieldText, 64},
        {69, 70, "Custom Label 10", kFieldText, 64}, {80, 81, "Birthday", kFieldDate, 8},
        {87, 88, "Assistant", kFieldText, 64},      {88, 90, "Note", kFieldText, 10240},
        {90, 92, "Last Modification Time", kFieldDate, 8},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(CxGAddrUtil::GetCommonFieldIDBySeq(k.row), k.id) << k.row;
        EXPECT_STREQ(CxGAddrUtil::GetCommonFieldNameBySeq(k.row), k.name) << k.row;
        tagCommFieldInfo bySeq{}, byId{};
        ASSERT_TRUE(CxGAddrUtil::GetCommonFieldInfoBySeq(k.row, &bySeq));
        ASSERT_TRUE(CxGAddrUtil::GetCommonFieldInfoByID(k.id, &byId));
        EXPECT_EQ(bySeq.nID, k.id);
        EXPECT_EQ(byId.nType, k.type) << k.id;
        EXPECT_EQ(byId.nSize, k.size) << k.id;
        EXPECT_STREQ(byId.szName, k.name);
    }
    // Row 91 is the first one past the end of a table with 91 rows. The three lookups answer in
    // their own ways: id 0, the name "N/A", and false.
    for (int32_t row : {-1, 91, 1000}) {
        EXPECT_EQ(CxGAddrUtil::GetCommonFieldIDBySeq(row), 0);
        EXPECT_STREQ(CxGAddrUtil::GetCommonFieldNameBySeq(row), "N/A");
        tagCommFieldInfo info{};
        EXPECT_FALSE(CxGAddrUtil::GetCommonFieldInfoBySeq(row, &info));
    }
    tagCommFieldInfo info{};
    EXPECT_FALSE(CxGAddrUtil::GetCommonFieldInfoByID(89, &info));
    EXPECT_FALSE(CxGAddrUtil::GetCommonFieldInfoByID(0, &info));
    EXPECT_FALSE(CxGAddrUtil::GetCommonFieldInfoByID(1, nullptr));
}

TEST_F(GoogleContacts, FieldTextsAndBuffers) {
    auto g = Google();
    int32_t size = 0;
    // Asking for a buffer is a request to write, so it claims a free slot and sets its type even
    // before text is stored. GetFieldText, in contrast, answers an absent type with an empty text.
    char* work = static_cast<char*>(CxGAddrUtil::GetFieldBuffer(g.get(), 37, &size));
    ASSERT_NE(work, nullptr);
    EXPECT_EQ(size, 32);
    EXPECT_EQ(g->nPhoneType[0], GAPP_PHONE_WORK);  // claimed
    qb::CopyText(work, 32, "555-0101");
    EXPECT_STREQ(CxGAddrUtil::GetFieldText(g.get(), 37), "555-0101");
    auto* box = static_cast<char*>(CxGAddrUtil::GetFieldBuffer(g.get(), 32, &size));  // P.O.Box(Other)
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(size, 32);
    qb::CopyText(box, 32, "PO 7");
    EXPECT_STREQ(CxGAddrUtil::GetFieldText(g.get(), 32), "PO 7");
    EXPECT_STREQ(CxGAddrUtil::GetFieldText(g.get(), 29), "");  // same slot, other component
    // Date fields hand out a double and not text, so the caller has to cast according to the
    // field's type. The size of 8 distinguishes them here from the 32-byte text buffers above.
    auto* when = static_cast<double*>(CxGAddrUtil::GetFieldBuffer(g.get(), 83, &size));
    ASSERT_NE(when, nullptr);
    EXPECT_EQ(size, 8);
    *when = 45366.0;  // 2024-03-15
    EXPECT_STREQ(CxGAddrUtil::GetFieldText(g.get(), 83), "03/15/2024");
    // The fraction is the time of day: 0.75 of 24 hours is 18:00. Field 91 shows date and time,
    // while field 83 shows the date alone for the same day.
    g->dtCreationTime = 45366.75;
    EXPECT_STREQ(CxGAddrUtil::GetFieldText(g.get(), 91), "03/15/2024 18:00:00");
    EXPECT_STREQ(CxGAddrUtil::GetFieldText(g.get(), 92), "");  // no date
    EXPECT_STREQ(CxGAddrUtil::GetFieldText(g.get(), 38), "");  // absent
    EXPECT_STREQ(CxGAddrUtil::GetFieldText(g.get(), 89), "");  // unknown
    EXPECT_STREQ(CxGAddrUtil::GetFieldText(nullptr, 1), "");
    EXPECT_EQ(CxGAddrUtil::GetFieldBuffer(g.get(), 89, &size), nullptr);
    EXPECT_EQ(size, 0);
}

TEST_F(GoogleContacts, QueuedRecordsCarryTheGoogleHeader) {
    auto ann = Comm();
    qb::CopyText(ann->szFirstName, "Ann");
    qb::CopyText(ann->szLastName, "Lee");
    qb::CopyText(ann->szEmail[0], "ann@x");
    ann->nSourceType = kSourceOutlook;
    ASSERT_TRUE(m_conn.SyncRecord(ann.get(), false));  // new
    ASSERT_EQ(m_conn.GetRecCount(), 1u);
    // The pointer is read again after the second sync, so this part also relies on the update
    // leaving the queued record where it is.
    tagCxGAddrRec* rec = m_conn.GetRecAt(0);
    EXPECT_EQ(rec->nReserved, 0);
    EXPECT_EQ(rec->nState, 2);
    EXPECT_EQ(rec->nAction, 1);
    // The data manager holds its own common copy of the record. Its pBlob points at the queued
    // Google record, which is how a later sync gets from the matching common row to the record it
    // must update.
    tagCommAddrRec* copy = m_conn.GetDataMgr()->GetFirstRec();
    EXPECT_EQ(copy->nSourceType, kSourceGoogle);
    EXPECT_EQ(copy->pBlob, rec);
    EXPECT_EQ(copy->dwBlobSize, 0u);
    EXPECT_EQ(ann->nSourceType, kSourceOutlook);  // the other side's record stays as it was
    EXPECT_TRUE(m_conn.IsDirty());

    // A conflict updates in place: state 2, action 2, the agent's text kept.
    qb::CopyText(rec->szAgentText, "kept");
    qb::CopyText(ann->szCompany, "Stone Ltd");
    ASSERT_TRUE(m_conn.SyncRecord(ann.get(), false));
    EXPECT_EQ(rec->nAction, 2);
    EXPECT_STREQ(rec->szCompanyName, "Stone Ltd");
    EXPECT_STREQ(rec->szAgentText, "kept");
    // Same, null, and a row without a Google record: false, nothing changes.
    EXPECT_FALSE(m_conn.SyncRecord(ann.get(), false));
    EXPECT_FALSE(m_conn.SyncRecord(nullptr, false));
    EXPECT_FALSE(m_conn.UpdateRecord(ann.get(), 1, false));
    EXPECT_FALSE(m_conn.UpdateRecord(ann.get(), -1, false));
    EXPECT_FALSE(m_conn.AddRecord(nullptr, false));
    auto orphan = Comm();
    qb::CopyText(orphan->szFirstName, "Zed");
    // Adding through the data manager skips the connector, so the row gets no Google record behind
    // it. The sync below finds the row and sees a difference, but has nothing to write into and
    // must return false.
    ASSERT_NE(m_conn.GetDataMgr()->AddRec(orphan.get()), nullptr);
    qb::CopyText(orphan->szCompany, "changed");
    EXPECT_FALSE(m_conn.SyncRecord(orphan.get(), false));
    EXPECT_EQ(m_conn.GetRecCount(), 1u);
}

}  // namespace
