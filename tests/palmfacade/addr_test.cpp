// The contacts conversion: phone slots and labels, chat slots, mapped custom
// texts, categories, birthdays and anniversaries, texts longer than the
// common fields, and the field texts of the detail view.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "common/palm/PalmAddrInfo.h"
#include "platform/win/oletime.h"
#include "tests/palmfacade/FacadeFixture.h"

namespace {

using facadetest::FacadeTest;
using qb::palm6::Database;
using qb::test::RawDb;

using facadetest::Zeroed;

double OleDate(int year, int month, int day) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(year);
    st.wMonth = static_cast<WORD>(month);
    st.wDay = static_cast<WORD>(day);
    double d = 0;
    SystemTimeToVariantTime(&st, &d);
    return d;
}

class Contacts : public FacadeTest {
protected:
    // An item of a generation with the given phone labels and texts.
    static std::unique_ptr<tagPmAddrItem, decltype(&std::free)> Item(int32_t generation,
                                                                     std::initializer_list<int32_t> labels,
                                                                     std::initializer_list<const char*> texts) {
        auto item = Zeroed<tagPmAddrItem>();
        item->nGeneration = generation;
        int i = 0;
        for (int32_t l : labels) {
            if (generation == 1) item->Rec.Old.nPhoneLabel[i++] = l;
            else item->Rec.Ex2.nPhoneLabel[i++] = l;
        }
        i = 0;
        for (const char* t : texts) {
            if (generation == 1) qb::CopyText(item->Rec.Old.szPhone[i++], t);
            else qb::CopyText(item->Rec.Ex2.szPhone[i++], t);
        }
        return item;
    }
    static const char* Slot(const tagPmAddrItem& item, int i) {
        return item.nGeneration == 1 ? item.Rec.Old.szPhone[i] : item.Rec.Ex2.szPhone[i];
    }
    static int32_t Label(const tagPmAddrItem& item, int i) {
        return item.nGeneration == 1 ? item.Rec.Old.nPhoneLabel[i] : item.Rec.Ex2.nPhoneLabel[i];
    }
};

TEST_F(Contacts, PhoneSlotsToCommon) {
    PmAddrInfo addr;
    for (int32_t generation : {1, 3}) {
        SCOPED_TRACE(generation);
        // Two work numbers and an e-mail: the later work number wins.
        auto item = Item(generation, {0, 0, 4, 6, 2}, {"111", "222", "a@b.c", "pager", ""});
        auto rec = Zeroed<tagCommAddrRec>();
        ASSERT_TRUE(addr.ToCommRec(item.get(), rec.get()));
        EXPECT_STREQ(rec->szWorkPhone, "222");
        EXPECT_STREQ(rec->szEmail[0], "a@b.c");
        EXPECT_STREQ(rec->szPager, "");  // label 6 has no common field
        EXPECT_STREQ(rec->szWorkFax, "");
        EXPECT_EQ(rec->nSourceType, 1);
        // Each label's field.
        auto all = Item(generation, {5, 7, 2, 3, 1}, {"main", "mobile", "fax", "other", "home"});
        auto r2 = Zeroed<tagCommAddrRec>();
        ASSERT_TRUE(addr.ToCommRec(all.get(), r2.get()));
        EXPECT_STREQ(r2->szPrimaryPhone, "main");
        EXPECT_STREQ(r2->szMobilePhone, "mobile");
        EXPECT_STREQ(r2->szWorkFax, "fax");
        EXPECT_STREQ(r2->szOtherPhone, "other");
        EXPECT_STREQ(r2->szHomePhone, "home");
        EXPECT_STREQ(r2->szHomeFax, "");
    }
}

TEST_F(Contacts, PhoneSlotsFromCommon) {
    PmAddrInfo addr;
    for (int32_t generation : {1, 3}) {
        SCOPED_TRACE(generation);
        // Home fax goes to the slot labelled 2 when the work fax is empty.
        {
            auto item = Item(generation, {0, 1, 2, 3, 4}, {});
            auto rec = Zeroed<tagCommAddrRec>();
            qb::CopyText(rec->szHomeFax, "home fax");
            ASSERT_TRUE(addr.FromCommRec(rec.get(), item.get()));
            EXPECT_STREQ(Slot(*item, 2), "home fax");
            EXPECT_EQ(Label(*item, 2), 2);
            // Empty slots keep their labels.
            for (int i = 0; i < 5; ++i) EXPECT_EQ(Label(*item, i), i);
        }
        // Eight values into empty slots: the e-mail address and the work,
        // home and mobile numbers first, then the labels in their order;
        // what finds no free slot is dropped.
        {
            auto item = Item(generation, {}, {});
            auto rec = Zeroed<tagCommAddrRec>();
            qb::CopyText(rec->szWorkPhone, "w");
            qb::CopyText(rec->szHomePhone, "h");
            qb::CopyText(rec->szWorkFax, "f");
            qb::CopyText(rec->szOtherPhone, "o");
            qb::CopyText(rec->szEmail[0], "e");
            qb::CopyText(rec->szPrimaryPhone, "m");
            qb::CopyText(rec->szMobilePhone, "c");
            qb::CopyText(rec->szPager, "p");
            ASSERT_TRUE(addr.FromCommRec(rec.get(), item.get()));
            const char* texts[] = {"e", "w", "h", "c", "f", "o", "m"};
            const int32_t labels[] = {4, 0, 1, 7, 2, 3, 5};
            int slots = generation == 1 ? 5 : 7;
            for (int i = 0; i < slots; ++i) {
                EXPECT_STREQ(Slot(*item, i), texts[i]) << i;
                EXPECT_EQ(Label(*item, i), labels[i]) << i;
            }
        }
        // A changed work number lands in the slot ToCommRec read it from;
        // the other work number stays.
        {
            auto item = Item(generation, {0, 0, 4, 1, 2}, {"111", "222", "a@b.c", "", ""});
            auto rec = Zeroed<tagCommAddrRec>();
            addr.ToCommRec(item.get(), rec.get());
            qb::CopyText(rec->szWorkPhone, "999");
            ASSERT_TRUE(addr.FromCommRec(rec.get(), item.get()));
            EXPECT_STREQ(Slot(*item, 0), "111");
            EXPECT_STREQ(Slot(*item, 1), "999");
            EXPECT_EQ(Label(*item, 3), 1);
        }
        // An empty common value never clears a Palm number.
        {
            auto item = Item(generation, {0, 1}, {"111", "222"});
            auto rec = Zeroed<tagCommAddrRec>();
            ASSERT_TRUE(addr.FromCommRec(rec.get(), item.get()));
            EXPECT_STREQ(Slot(*item, 0), "111");
            EXPECT_STREQ(Slot(*item, 1), "222");
        }
    }
}

TEST_F(Contacts, SlotHelpers) {
    auto item = Item(1, {3, 0, 0, 0, 0}, {"x", "", "", "y", ""});
    tagPmAddrRec* r = &item->Rec.Old;
    EXPECT_STREQ(PmAddrInfo::GetPhoneSlot(r, 3, false), "x");
    EXPECT_EQ(PmAddrInfo::GetPhoneSlot(r, 5, false), nullptr);
    EXPECT_EQ(PmAddrInfo::FindFreePhoneSlot(r), 1);
    char* claimed = PmAddrInfo::GetPhoneSlot(r, 5, true);
    ASSERT_EQ(claimed, r->szPhone[1]);
    EXPECT_EQ(r->nPhoneLabel[1], 5);
    EXPECT_EQ(PmAddrInfo::GetPhoneSlot(static_cast<tagPmAddrRec*>(nullptr), 0, true), nullptr);
    EXPECT_EQ(PmAddrInfo::FindFreePhoneSlot(static_cast<const tagPmAddrRec*>(nullptr)), -1);

    auto ex2 = Zeroed<tagPmAddrEx2Rec>();
    ex2->nChat1LabelID = 2;
    qb::CopyText(ex2->szChat1, "msn");
    EXPECT_STREQ(PmAddrInfo::GetChatSlot(ex2.get(), 2, false), "msn");
    EXPECT_EQ(PmAddrInfo::GetChatSlot(ex2.get(), 3, false), nullptr);
    EXPECT_EQ(PmAddrInfo::GetChatSlot(ex2.get(), 3, true), ex2->szChat2);
    EXPECT_EQ(ex2->nChat2LabelID, 3);
    EXPECT_EQ(PmAddrInfo::GetChatSlot(ex2.get(), 4, true), nullptr);

    auto rec = Zeroed<tagCommAddrRec>();
    char out[32] = "unchanged";
    EXPECT_FALSE(PmAddrInfo::GetCommPhone(rec.get(), 2, out, sizeof out));
    qb::CopyText(rec->szHomeFax, "hf");
    EXPECT_TRUE(PmAddrInfo::GetCommPhone(rec.get(), 2, out, sizeof out));
    EXPECT_STREQ(out, "hf");
    EXPECT_TRUE(PmAddrInfo::GetCommPhone(rec.get(), 6, out, sizeof out));
    EXPECT_STREQ(out, "hf");
    PmAddrInfo::SetCommPhone("pager", 6, rec.get());
    PmAddrInfo::SetCommPhone("", 0, rec.get());
    EXPECT_STREQ(rec->szPager, "");
    EXPECT_STREQ(rec->szWorkPhone, "");
}

TEST_F(Contacts, MappedCustomTexts) {
    PmAddrInfo addr;  // version 60000: the Palm Desktop 6 table
    EXPECT_FALSE(addr.SetMappedCustomID(10, 13));
    EXPECT_FALSE(addr.SetMappedCustomID(-1, 13));
    ASSERT_TRUE(addr.SetMappedCustomID(0, 13));  // Work Phone
    ASSERT_TRUE(addr.SetMappedCustomID(1, 43));  // Birthday: not a text row
    ASSERT_TRUE(addr.SetMappedCustomID(2, 36));  // IM AIM (chat label 1)
    ASSERT_TRUE(addr.SetMappedCustomID(3, 10));  // Profession
    ASSERT_TRUE(addr.SetMappedCustomID(4, 19));  // Pager: no slot carries it
    ASSERT_TRUE(addr.SetMappedCustomID(9, 41));  // Home Page
    auto item = Item(3, {1, 0}, {"home", std::string(100, '7').c_str()});
    item->Rec.Ex2.nBirthday = 129113561;
    item->Rec.Ex2.nChat1LabelID = 1;
    qb::CopyText(item->Rec.Ex2.szChat1, "aim-name");
    qb::CopyText(item->Rec.Ex2.szProfession, "Physicist");
    qb::CopyText(item->Rec.Ex2.szWebsite, "http://x");
    auto rec = Zeroed<tagCommAddrRec>();
    ASSERT_TRUE(addr.ToCommRec(item.get(), rec.get()));
    EXPECT_EQ(std::string(rec->szMappedCustom[0]), std::string(63, '7'));
    EXPECT_STREQ(rec->szMappedCustom[1], "");
    EXPECT_STREQ(rec->szMappedCustom[2], "aim-name");
    EXPECT_STREQ(rec->szMappedCustom[3], "Physicist");
    EXPECT_STREQ(rec->szMappedCustom[4], "");
    EXPECT_STREQ(rec->szMappedCustom[9], "http://x");
    // Reading claims no slot.
    for (int i = 2; i < 7; ++i) EXPECT_EQ(item->Rec.Ex2.nPhoneLabel[i], 0);

    // Mapped texts of the other side replace the custom fields.
    auto back = Zeroed<tagCommAddrRec>();
    qb::CopyText(back->szCustom[0], "own custom 1");
    qb::CopyText(back->szMappedCustom[0], "mapped 1");
    qb::CopyText(back->szMappedCustom[9], "mapped 10");
    ASSERT_TRUE(addr.FromCommRec(back.get(), item.get()));
    EXPECT_STREQ(item->Rec.Ex2.szCustom[0], "mapped 1");
    EXPECT_STREQ(item->Rec.Ex2.szCustom[9], "mapped 10");

    // Old generation: four custom fields.
    auto old = Item(1, {}, {});
    qb::CopyText(back->szMappedCustom[3], "mapped 4");
    qb::CopyText(back->szMappedCustom[4], "mapped 5");
    ASSERT_TRUE(addr.FromCommRec(back.get(), old.get()));
    EXPECT_STREQ(old->Rec.Old.szCustom[0], "mapped 1");
    EXPECT_STREQ(old->Rec.Old.szCustom[3], "mapped 4");
}

TEST_F(Contacts, FieldTextsAndAddresses) {
    PmAddrInfo addr;  // Palm Desktop 6 table
    auto item = Item(3, {0, 4}, {"111", "a@b.c"});
    item->Rec.Ex2.nBirthday = 129113561;
    qb::CopyText(item->Rec.Ex2.szFirstName, "Ann");
    qb::CopyText(item->Rec.Ex2.szCustom[0], "custom");
    EXPECT_STREQ(PmAddrInfo::GetFieldText(item.get(), 1), "Ann");
    EXPECT_STREQ(PmAddrInfo::GetFieldText(item.get(), 13), "111");
    EXPECT_STREQ(PmAddrInfo::GetFieldText(item.get(), 17), "a@b.c");
    EXPECT_STREQ(PmAddrInfo::GetFieldText(item.get(), 18), "N/A");  // no Main Phone slot
    EXPECT_STREQ(PmAddrInfo::GetFieldText(item.get(), 36), "N/A");  // no chat slot
    EXPECT_STREQ(PmAddrInfo::GetFieldText(item.get(), 43), "N/A");  // a date row
    EXPECT_STREQ(PmAddrInfo::GetFieldText(item.get(), 44), "custom");
    EXPECT_STREQ(PmAddrInfo::GetFieldText(item.get(), 99), "N/A");
    EXPECT_STREQ(PmAddrInfo::GetFieldText(nullptr, 1), "N/A");
    EXPECT_EQ(item->Rec.Ex2.nPhoneLabel[2], 0);
    int32_t size = -1;
    EXPECT_EQ(PmAddrInfo::GetFieldPtr(item.get(), 43, &size), &item->Rec.Ex2.nBirthday);
    EXPECT_EQ(size, 4);
    // A phone row claims a free slot.
    EXPECT_EQ(PmAddrInfo::GetFieldPtr(item.get(), 18, &size), item->Rec.Ex2.szPhone[2]);
    EXPECT_EQ(item->Rec.Ex2.nPhoneLabel[2], 5);
    EXPECT_EQ(PmAddrInfo::GetFieldPtr(item.get(), 99, &size), nullptr);
    EXPECT_EQ(size, 0);

    // The three addresses of Palm Desktop 6 and the single old address.
    qb::CopyText(item->Rec.Ex2.Address[1].szStreet, "home street");
    qb::CopyText(item->Rec.Ex2.Address[2].szZip, "99999");
    auto rec = Zeroed<tagCommAddrRec>();
    ASSERT_TRUE(addr.ToCommRec(item.get(), rec.get()));
    EXPECT_STREQ(rec->Address[kAddrHome].szStreet, "home street");
    EXPECT_STREQ(rec->Address[kAddrOther].szPostal, "99999");
    auto old = Item(1, {}, {});
    ASSERT_TRUE(addr.FromCommRec(rec.get(), old.get()));
    EXPECT_STREQ(old->Rec.Old.szAddress, "");
    qb::CopyText(rec->Address[kAddrWork].szStreet, "work street");
    qb::CopyText(rec->Address[kAddrWork].szPostal, "10115");
    ASSERT_TRUE(addr.FromCommRec(rec.get(), old.get()));
    EXPECT_STREQ(old->Rec.Old.szAddress, "work street");
    EXPECT_STREQ(old->Rec.Old.szZip, "10115");
    EXPECT_STREQ(old->Rec.Old.szFirstName, "Ann");
}

TEST_F(Contacts, BirthdaysAreOleDatesPlusThePalmDayOffset) {
    // 0x07B20101 less the OLE day of 1 January 1970.
    EXPECT_EQ(PmPalmDayOffset(), 129080608);
    const double march1990 = OleDate(1990, 3, 21);  // 32953
    struct Case {
        uint32_t stored;
        double ole;  // 0: no date
    };
    const Case days[] = {
        {129113561u, march1990},                       // 21 March 1990
        {129080608u, 0.0},                             // the stored "no date"
        {129080608u + 25569u, OleDate(1970, 1, 1)},    // 0x07B20101 itself
        {129080608u - 20087u, OleDate(1844, 12, 31)},  // before 1899-12-30
        {129080608u + 2958465u, OleDate(9999, 12, 31)},
        {129080608u - 657434u, OleDate(100, 1, 1)},
        {0u, 0.0},                                     // no OLE date: none
        {0x7FFFFFFFu, 0.0},                            // far past 9999
        {129080608u + 2958466u, 0.0},
        {129080608u - 657435u, 0.0},
        {0xFFFFFFFFu, 0.0},
    };
    for (const Case& c : days) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(PmStoredDayToOle(c.stored), c.ole);
        EXPECT_EQ(PmStoredDoubleToOle(static_cast<double>(c.stored)), c.ole);
        if (c.ole == 0.0) {
            // No date on both sides: the stored value stays as it was.
            EXPECT_EQ(PmPutStoredDay(c.stored, 0.0), c.stored);
            EXPECT_EQ(PmPutStoredDouble(static_cast<double>(c.stored), 0.0), static_cast<double>(c.stored));
            continue;
        }
        EXPECT_EQ(PmPutStoredDay(0u, c.ole), c.stored);
        EXPECT_EQ(PmPutStoredDouble(0.0, c.ole), static_cast<double>(c.stored));
        // Palm Desktop 6 keeps whole days: the time of day is dropped.
        EXPECT_EQ(PmPutStoredDay(0u, c.ole < 0 ? c.ole - 0.75 : c.ole + 0.75), c.stored);
        // A cleared date is stored as the offset.
        EXPECT_EQ(PmPutStoredDay(c.stored, 0.0), 129080608u);
        EXPECT_EQ(PmPutStoredDouble(static_cast<double>(c.stored), 0.0), 129080608.0);
    }
    // Stored doubles that are no number, and common dates no store can hold.
    EXPECT_EQ(PmStoredDoubleToOle(NAN), 0.0);
    EXPECT_EQ(PmStoredDoubleToOle(-1.5), 0.0);
    EXPECT_EQ(PmStoredDoubleToOle(129080608.0 + 12000.5), 12000.5);
    EXPECT_EQ(PmPutStoredDouble(-1.5, NAN), -1.5);
    EXPECT_EQ(PmPutStoredDay(7u, 1e9), 7u);
    EXPECT_EQ(PmPutStoredDay(129113561u, 1e9), 129080608u);

    // Through the conversion: a contact without a birthday stays without.
    PmAddrInfo addr;
    auto item = Item(3, {}, {});
    item->Rec.Ex2.nBirthday = 129113561;
    item->Rec.Ex2.nAnniversary = 129119238;
    auto rec = Zeroed<tagCommAddrRec>();
    ASSERT_TRUE(addr.ToCommRec(item.get(), rec.get()));
    EXPECT_EQ(rec->dtBirthday, march1990);
    EXPECT_EQ(rec->dtAnniversary, OleDate(2005, 10, 5));
    rec->dtBirthday = 0;
    rec->dtAnniversary = OleDate(2010, 6, 30) + 0.5;
    ASSERT_TRUE(addr.FromCommRec(rec.get(), item.get()));
    EXPECT_EQ(item->Rec.Ex2.nBirthday, 129080608);
    EXPECT_EQ(item->Rec.Ex2.nAnniversary, 129120967);
    // A stored value that is no date is left as it is.
    item->Rec.Ex2.nBirthday = -1;
    ASSERT_TRUE(addr.ToCommRec(item.get(), rec.get()));
    EXPECT_EQ(rec->dtBirthday, 0.0);
    ASSERT_TRUE(addr.FromCommRec(rec.get(), item.get()));
    EXPECT_EQ(item->Rec.Ex2.nBirthday, -1);
}

TEST_F(Contacts, CategoryPrivateAndLongTexts) {
    MakeDatabases("Jones");
    {
        RawDb db(DatabasePath("Jones", Database::kAddress));
        ASSERT_TRUE(db.Exec("INSERT INTO Category VALUES (0, 'Unfiled', 0, 0), (3, 'Friends', 0, 0)"));
    }
    PmAddrInfo addr;
    ASSERT_TRUE(addr.LoadFromFile(DatabasePath("Jones", Database::kAddress).c_str()));
    auto item = Item(3, {}, {});
    std::string longName(50, 'n');
    qb::CopyText(item->Rec.Ex2.szFirstName, longName);
    item->Rec.Ex2.bPrivate = 1;
    auto rec = Zeroed<tagCommAddrRec>();
    ASSERT_TRUE(addr.ToCommRec(item.get(), rec.get()));
    EXPECT_EQ(std::string(rec->szFirstName), std::string(31, 'n'));
    EXPECT_EQ(rec->nPrivate, 1);
    // The cut name leaves the longer Palm name whole; another name replaces it.
    qb::CopyText(rec->szCategory, "Friends,Family");
    rec->nPrivate = 0;
    ASSERT_TRUE(addr.FromCommRec(rec.get(), item.get()));
    EXPECT_EQ(std::string(item->Rec.Ex2.szFirstName), longName);
    EXPECT_STREQ(item->Rec.Ex2.szCategoryName, "Friends");
    EXPECT_EQ(item->Rec.Ex2.nCategory, 3);
    EXPECT_EQ(item->Rec.Ex2.bPrivate, 1);  // Palm Desktop 6 keeps its private flag
    qb::CopyText(rec->szFirstName, std::string(31, 'm'));
    qb::CopyText(rec->szCategory, "Travel");
    ASSERT_TRUE(addr.FromCommRec(rec.get(), item.get()));
    EXPECT_EQ(std::string(item->Rec.Ex2.szFirstName), std::string(31, 'm'));
    // A new category: added to the database, named as given.
    EXPECT_STREQ(item->Rec.Ex2.szCategoryName, "Travel");
    EXPECT_GT(item->Rec.Ex2.nCategory, 3);
    RawDb db(DatabasePath("Jones", Database::kAddress));
    EXPECT_EQ(db.One("SELECT Name FROM Category WHERE ID = " + std::to_string(item->Rec.Ex2.nCategory)), "Travel");

    // The old generation copies the private flag, also when 0.
    auto old = Item(1, {}, {});
    old->Rec.Old.bPrivate = 1;
    rec->nPrivate = 0;
    qb::CopyText(rec->szCategory, "Business, Private");
    ASSERT_TRUE(addr.FromCommRec(rec.get(), old.get()));
    EXPECT_EQ(old->Rec.Old.bPrivate, 0);
    EXPECT_STREQ(old->Rec.Old.szCategory, "Business");
}

}  // namespace
