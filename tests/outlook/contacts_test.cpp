// The Outlook contacts utility against the stand-in Outlook.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "common/outlook/OlAddr.h"
#include "platform/win/strutil.h"
#include "tests/outlook/OutlookTestSupport.h"

namespace {

using namespace qb::standin;
using qb::test::Ole;
using qb::test::CopyAt;
using qb::test::Zeroed;

// These two ids let a test reach one seeded item directly, whatever its position. After SeedFile
// and LoadAll, kAnn is record 0 of the manager and kBob is record 2.
constexpr const char* kAnn = "00000000AAAA000000000000000000000000000001";
constexpr const char* kBob = "00000000AAAA000000000000000000000000000003";

class OutlookContacts : public qb::test::OutlookTest {
protected:
    int Count(OlAddrUtil& u) {
        int n = 0;
        // The manager keeps the position of this walk itself, so Count must not be called from
        // inside another GetFirstRec/GetNextRec loop on the same manager.
        for (auto* r = u.GetDataMgr()->GetFirstRec(); r; r = u.GetDataMgr()->GetNextRec()) ++n;
        return n;
    }
    const tagOlAddrRec* PrivateAt(OlAddrUtil& u, int index) {
        tagCommAddrRec* r = u.GetDataMgr()->GetRecAt(index);
        // The size is checked before the cast, so a record with no blob, or with another source's
        // blob, gives nullptr. The result points into the manager's record and must not be freed
        // or kept past a reload.
        return r && r->dwBlobSize == sizeof(tagOlAddrRec) ? static_cast<const tagOlAddrRec*>(r->pBlob) : nullptr;
    }
};

TEST_F(OutlookContacts, LoadsTheDefaultFolderAndOnRequestItsSubFolders) {
    SeedFile();
    OlAddrUtil u;
    ASSERT_TRUE(u.LoadAll());
    // Sub-folders are left out unless asked for, so the contact in Friends is not among these
    // three.
    ASSERT_EQ(Count(u), 3);
    const tagCommAddrRec* ann = u.GetDataMgr()->GetRecAt(0);
    EXPECT_STREQ(ann->szFirstName, "Ann");
    EXPECT_STREQ(ann->szLastName, "Lee");
    EXPECT_STREQ(ann->szEmail[0], "ann.lee@example.com");
    EXPECT_STREQ(ann->szCompany, "Lee & Partner");
    EXPECT_STREQ(ann->szWorkPhone, "+49 30 1234567");
    // A date without a time of day is a whole number of days in OLE form, so exact comparison of
    // the doubles holds.
    EXPECT_EQ(ann->dtBirthday, Ole(1980, 5, 17));
    EXPECT_STREQ(ann->szNote, "First line\nSecond line");
    EXPECT_STREQ(ann->szCategory, "Business");
    EXPECT_STREQ(ann->szCustomLabel[0], "Anrede");
    EXPECT_STREQ(ann->szCustom[0], "Frau");
    EXPECT_EQ(ann->nSourceType, 3);
    EXPECT_GT(ann->dtCreationTime, 0.0);
    const tagOlAddrRec* priv = PrivateAt(u, 0);
    // An ASSERT rather than an EXPECT, because the lines below dereference the pointer.
    ASSERT_NE(priv, nullptr);
    EXPECT_STREQ(priv->szEntryID, kAnn);
    EXPECT_EQ(std::string(priv->szStoreID), m_store.StoreId());
    EXPECT_STREQ(priv->szFolderName, "Contacts");
    EXPECT_STREQ(priv->szEmail1DisplayName, "Ann Lee (Work)");
    const tagCommAddrRec* juergen = u.GetDataMgr()->GetRecAt(1);
    // Common records hold text in a single-byte code page, not UTF-8: one byte each for the umlaut
    // and the sharp s. The hex escape ends where the next letter is no hex digit; a letter from a
    // to f there would be swallowed.
    EXPECT_STREQ(juergen->szFirstName, "J\xFCrgen");
    EXPECT_STREQ(juergen->szLastName, "Gro\xDF");
    EXPECT_STREQ(juergen->Address[kAddrHome].szCity, "M\xFCnchen");
    EXPECT_STREQ(juergen->szSpouseName, "Maria");
    EXPECT_STREQ(u.GetDataMgr()->GetRecAt(2)->szTitle, "Mason");
    EXPECT_EQ(PrivateAt(u, 2)->nGender, 2);

    // The second load replaces the records of the first: the count becomes 4, not 3 + 4. Contacts
    // of sub-folders come after those of the root folder, which puts Carl at index 3.
    u.SetIncludeSubFolders(true);
    ASSERT_TRUE(u.LoadAll());
    ASSERT_EQ(Count(u), 4);
    EXPECT_STREQ(u.GetDataMgr()->GetRecAt(3)->szFirstName, "Carl");
    EXPECT_STREQ(PrivateAt(u, 3)->szFolderName, "Friends");
}

TEST_F(OutlookContacts, WritesPropertiesInTheirOrderThenUserPropertiesThenSave) {
    OlAddrUtil u;
    // A zeroed record means empty texts and zero dates everywhere, so only the fields set below,
    // and Gender, can show up as property writes.
    auto rec = Zeroed<tagCommAddrRec>();
    qb::CopyText(rec->szFirstName, "Ann");
    qb::CopyText(rec->szMiddleName, "B.");
    qb::CopyText(rec->szLastName, "Lee");
    qb::CopyText(rec->szDisplayName, "Ann B. Lee");
    qb::CopyText(rec->szEmail[0], "ann@example.com");
    // The prefix has no property of its own name in the write list; it is expected under Initials
    // further down.
    qb::CopyText(rec->szPrefix, "Dr.");
    qb::CopyText(rec->Address[kAddrHome].szPOBox, "PO 17");
    qb::CopyText(rec->szNote, "Hello");
    qb::CopyText(rec->szCategory, "VIP");
    qb::CopyText(rec->szCustomLabel[0], "Anrede");
    qb::CopyText(rec->szCustom[0], "Frau");
    // Creating the utility already talks to Outlook, so the journal is emptied here to leave only
    // what AddRecord does.
    olapp::ClearJournal();
    ASSERT_TRUE(u.AddRecord(rec.get()));

    std::vector<std::string> w = olapp::Writes("ContactItem");
    // Guards the iterator arithmetic below: end() - 3 is valid only with three entries or more.
    ASSERT_GE(w.size(), 3u);
    EXPECT_EQ((std::vector<std::string>(w.end() - 3, w.end())),
              (std::vector<std::string>{"Body=Hello", "Categories=VIP", "Save"}));
    // Gives the entry's index, or w.size() when it is missing. A missing left-hand entry therefore
    // fails the checks below; a missing MiddleName would pass them, but the exact list of names
    // further down catches that.
    auto at = [&](const std::string& s) { return std::find(w.begin(), w.end(), s) - w.begin(); };
    // Outlook splits a FullName into the name parts when it is set, so the order of these writes
    // can change the stored result. The expected indexes are FirstName 1, FullName 2, LastName 6
    // and MiddleName 7.
    EXPECT_LT(at("FirstName=Ann"), at("FullName=Ann B. Lee"));
    EXPECT_LT(at("FullName=Ann B. Lee"), at("LastName=Lee"));
    EXPECT_LT(at("LastName=Lee"), at("MiddleName=B."));
    // Alphabetical without regard to case up to Body; empty texts and zero
    // dates are not written (Gender is).
    std::vector<std::string> names;
    // Drops the last three entries and cuts each of the others at its equals sign, so
    // "FirstName=Ann" becomes "FirstName". Adding 3 to k avoids a subtraction on the unsigned
    // size.
    for (size_t k = 0; k + 3 < w.size(); ++k) names.push_back(w[k].substr(0, w[k].find('=')));
    EXPECT_EQ(names, (std::vector<std::string>{"Email1Address", "FirstName", "FullName", "Gender",
                                               "HomeAddressPostOfficeBox", "Initials", "LastName", "MiddleName"}));
    // The label is looked up first and added only because this new item has no such property yet.
    EXPECT_EQ(olapp::Writes("UserProperties"), (std::vector<std::string>{"Find", "Add"}));
    EXPECT_EQ(olapp::Writes("UserProperty"), (std::vector<std::string>{"Value=Frau"}));

    auto items = Items(OlFolder::Contacts);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].Text("FullName"), "Ann B. Lee");
    EXPECT_EQ(items[0].Text("Initials"), "Dr.");
    EXPECT_EQ(m_store.UserProperties(items[0].entryId),
              (std::vector<std::pair<std::string, std::string>>{{"Anrede", "Frau"}}));
    // The record now owns the new item's private record, ids included.
    ASSERT_EQ(rec->dwBlobSize, sizeof(tagOlAddrRec));
    const auto* priv = static_cast<const tagOlAddrRec*>(rec->pBlob);
    EXPECT_EQ(std::string(priv->szEntryID), items[0].entryId);
    EXPECT_EQ(std::string(priv->szStoreID), m_store.StoreId());
    EXPECT_STREQ(priv->szFolderName, "Contacts");
    // The blob is not released along with rec, so whoever calls AddRecord has to free it, and with
    // std::free.
    std::free(rec->pBlob);
}

TEST_F(OutlookContacts, EveryPropertyIsWrittenInAlphabeticalOrder) {
    OlAddrUtil u;
    auto priv = Zeroed<tagOlAddrRec>();
    // Goes from row to field id to slot: the row gives the id, and the id gives the address and
    // size inside the private record. Types other than text and date stay zero; Gender is written
    // even so, which keeps the total complete.
    for (int row = 0; row < OlAddrUtil::GetCommonFieldCount(); ++row) {
        tagCommFieldInfo info{};
        ASSERT_TRUE(OlAddrUtil::GetCommonFieldInfoBySeq(row, &info));
        int size = 0;
        void* slot = OlAddrUtil::GetCommonFieldBuffer(priv.get(), static_cast<uint32_t>(info.nID), &size);
        if (info.nType == kFieldText) {
            qb::CopyText(static_cast<char*>(slot), static_cast<size_t>(size), "x");
        } else if (info.nType == kFieldDate) {
            *static_cast<double*>(slot) = Ole(2000, 1, 1);
        }
    }
    // These four properties have no row in the field table, so the loop above cannot reach them. A
    // char* no longer carries its array's size, hence the explicit 8.
    for (char* text : {priv->szEmail1AddressType, priv->szEmail2AddressType, priv->szEmail3AddressType,
                       priv->szInitials})
        qb::CopyText(text, 8, "x");
    std::unique_ptr<CDispCmd> items, item;
    ASSERT_TRUE(qb::outlook::GetObject(*u.GetRootFolder(), u"Items", &items));
    // The 2 is Outlook's item type for a contact. The item is made by hand so that WriteItem can
    // be tested without AddRecord around it.
    ASSERT_TRUE(qb::outlook::CallObject(*items, u"Add", 2, &item));
    // Cleared after Items and Add, so that the journal holds the writes of WriteItem alone.
    olapp::ClearJournal();
    ASSERT_TRUE(u.WriteItem(item.get(), priv.get()));
    std::vector<std::string> w = olapp::Writes("ContactItem");
    ASSERT_EQ(w.size(), 78u);  // 73 table properties (not the folder name or suffix), 4 more, Save
    auto name = [](const std::string& s) { return s.substr(0, s.find('=')); };
    EXPECT_EQ(name(w[0]), "Account");
    // Of the 78 entries, 0 to 74 are the sorted properties, 75 and 76 are Body and Categories, and
    // 77 is Save. Nothing may be written after Save, or it would not be stored.
    EXPECT_EQ((std::vector<std::string>{name(w[75]), name(w[76]), w[77]}),
              (std::vector<std::string>{"Body", "Categories", "Save"}));
    // Strictly less, so a property written twice fails as well as one out of order. Case is
    // ignored in the ordering, as in the table of properties.
    for (size_t k = 1; k < 75; ++k) {
        EXPECT_LT(qb::CompareNoCase(name(w[k - 1]), name(w[k])), 0) << w[k - 1] << " / " << w[k];
    }
    // Suffix has a table row and was filled with "x" above, yet it must not be sent to Outlook.
    EXPECT_EQ(std::count(w.begin(), w.end(), "Suffix=x"), 0);
}

TEST_F(OutlookContacts, EmptyCommonFieldsDoNotClearOutlookAndLongTextsSurvive) {
    // Both texts are chosen to exceed a limit: 40 characters against the 31 that fit the common
    // first name, and 3000 against a note limit of 2047.
    std::string longFirst(40, 'f');
    std::string longBody(3000, 'b');
    Seed("[Contact]\nEntryID = C1\nFirstName = " + longFirst + "\nLastName = Lee\nCompanyName = Lee & Partner\n"
         "Body = " + longBody + "\n");
    OlAddrUtil u;
    ASSERT_TRUE(u.LoadAll());
    // Work is done on a copy, so the manager's record still shows the loaded state when
    // UpdateRecord compares or looks up the item.
    auto rec = CopyAt(u, 0);
    EXPECT_EQ(std::string(rec->szFirstName), longFirst.substr(0, 31));
    EXPECT_EQ(std::string(rec->szNote), longBody);  // the whole note (not 2047 characters)

    // Emptying a common field means "nothing to say", not "delete": the company in Outlook has to
    // survive the update.
    rec->szCompany[0] = '\0';
    qb::CopyText(rec->szDepartment, "Sales");
    std::string street(300, 's');
    // Two limits apply in turn: the common street keeps 255 of the 300 characters, and the private
    // record passes on 127 of those to Outlook.
    qb::CopyText(rec->Address[kAddrWork].szStreet, street);
    ASSERT_TRUE(u.UpdateRecord(rec.get(), 0));
    OlItem item = Item("C1");
    EXPECT_EQ(item.Text("CompanyName"), "Lee & Partner");
    EXPECT_EQ(item.Text("Department"), "Sales");
    // The common name is exactly the first 31 characters of the stored 40, so it counts as
    // unchanged and the full text stays.
    EXPECT_EQ(item.Text("FirstName"), longFirst);  // never changed on the other side
    EXPECT_EQ(item.Text("Body"), longBody);
    EXPECT_EQ(item.Text("BusinessAddressStreet"), street.substr(0, 127));
    EXPECT_EQ(std::string(rec->Address[kAddrWork].szStreet), street.substr(0, 255));

    // "Ann" is no longer the cut form of the stored name, so this time the long text is replaced,
    // with no tail left over.
    qb::CopyText(rec->szFirstName, "Ann");
    ASSERT_TRUE(u.UpdateRecord(rec.get(), 0));
    EXPECT_EQ(Item("C1").Text("FirstName"), "Ann");
}

TEST_F(OutlookContacts, UserPropertiesAndCustomLabels) {
    std::string fixture = "[Contact]\nEntryID = C1\nFirstName = Ann\n";
    // Eleven user properties for ten slots: P1 lands in slot 0, P10 in slot 9, and P11 finds no
    // place.
    for (int i = 1; i <= 11; ++i) fixture += "User.P" + std::to_string(i) + " = v" + std::to_string(i) + "\n";
    Seed(fixture);
    OlAddrUtil u;
    for (int i = 0; i < 10; ++i) u.SetMappedCustomLabel(i, ("Custom " + std::to_string(i + 1)).c_str());
    // Slots run from 0 to 9, and a null label is refused without touching the labels set above.
    EXPECT_FALSE(u.SetMappedCustomLabel(10, "x"));
    EXPECT_FALSE(u.SetMappedCustomLabel(0, nullptr));
    ASSERT_TRUE(u.LoadAll());
    const tagCommAddrRec* ann = u.GetDataMgr()->GetRecAt(0);
    EXPECT_STREQ(ann->szCustomLabel[0], "P1");
    EXPECT_STREQ(ann->szCustom[9], "v10");  // only the first ten

    // A value without a name goes under the slot's custom label.
    auto rec = Zeroed<tagCommAddrRec>();
    qb::CopyText(rec->szFirstName, "Bob");
    // Slot 2 has a value but no label in the record, so the label set for the slot is used; slots
    // count from 0 and labels from 1, which gives "Custom 3".
    qb::CopyText(rec->szCustom[2], "gold");
    ASSERT_TRUE(u.AddRecord(rec.get()));
    // Copied into a string because the id lies inside the blob that is freed two lines further on.
    std::string bob = static_cast<const tagOlAddrRec*>(rec->pBlob)->szEntryID;
    EXPECT_EQ(m_store.UserProperties(bob), (std::vector<std::pair<std::string, std::string>>{{"Custom 3", "gold"}}));
    std::free(rec->pBlob);
    // The same record is added again below, so it must not still point at freed memory.
    rec->pBlob = nullptr;
    u.SetMappedCustomLabel(2, "Status");
    // Adding the same record again makes a second item with its own entry id, so the id has to be
    // read again. The record's own label is still empty, which is why the slot's new label
    // "Status" applies.
    ASSERT_TRUE(u.AddRecord(rec.get()));
    bob = static_cast<const tagOlAddrRec*>(rec->pBlob)->szEntryID;
    EXPECT_EQ(m_store.UserProperties(bob), (std::vector<std::pair<std::string, std::string>>{{"Status", "gold"}}));
    std::free(rec->pBlob);
}

TEST_F(OutlookContacts, MappedCustomSlotsTakeOnlyTextFields) {
    SeedFile();
    {
        // The utility has to exist before the slots are mapped: the table is static and the
        // constructor empties it, so mappings made earlier would be lost.
        OlAddrUtil u;
        // Mapping succeeds for date and number fields too; only the load decides that such a field
        // leaves its slot empty.
        ASSERT_TRUE(OlAddrUtil::SetMappedCustomID(0, 5));   // Birthday
        ASSERT_TRUE(OlAddrUtil::SetMappedCustomID(1, 2));   // Anniversary
        ASSERT_TRUE(OlAddrUtil::SetMappedCustomID(2, 34));  // Gender
        ASSERT_TRUE(OlAddrUtil::SetMappedCustomID(3, 19));  // Company Name
        ASSERT_TRUE(OlAddrUtil::SetMappedCustomID(4, 69));  // Folder Name
        // Slot numbers outside 0 to 9 are refused on both sides of the range.
        EXPECT_FALSE(OlAddrUtil::SetMappedCustomID(10, 19));
        EXPECT_FALSE(OlAddrUtil::SetMappedCustomID(-1, 19));
        ASSERT_TRUE(u.LoadAll());
        const tagCommAddrRec* ann = u.GetDataMgr()->GetRecAt(0);
        // Ann does have a birthday in the seeded data, so this slot is empty because of the
        // field's type and not for want of a value.
        EXPECT_STREQ(ann->szMappedCustom[0], "");
        EXPECT_STREQ(ann->szMappedCustom[1], "");
        EXPECT_STREQ(ann->szMappedCustom[2], "");
        EXPECT_STREQ(ann->szMappedCustom[3], "Lee & Partner");
        EXPECT_STREQ(ann->szMappedCustom[4], "Contacts");

        // Writing: a mapped text wins over the slot's own value.
        auto priv = Zeroed<tagOlAddrRec>();
        auto rec = Zeroed<tagCommAddrRec>();
        qb::CopyText(rec->szCustom[1], "own");
        qb::CopyText(rec->szMappedCustom[1], "mapped");
        qb::CopyText(rec->szCustom[2], "kept");
        // Slot 1 has both texts and takes "mapped"; slot 2 has an empty mapped text and falls back
        // to "kept". That slot 1 is mapped to a date does not matter in this direction.
        ASSERT_TRUE(u.FromCommRec(rec.get(), priv.get()));
        EXPECT_STREQ(priv->szUserPropValue[1], "mapped");
        EXPECT_STREQ(priv->szUserPropValue[2], "kept");
    }
    OlAddrUtil fresh;  // every new utility empties the table
    ASSERT_TRUE(fresh.LoadAll());
    EXPECT_STREQ(fresh.GetDataMgr()->GetRecAt(0)->szMappedCustom[3], "");
}

TEST(OutlookContactFields, TableAndTexts) {
    EXPECT_EQ(OlAddrUtil::GetCommonFieldCount(), 75);
    tagCommFieldInfo info{};
    ASSERT_TRUE(OlAddrUtil::GetCommonFieldInfoBySeq(0, &info));
    EXPECT_EQ(info.nID, 1);
    EXPECT_STREQ(info.szName, "Account");
    EXPECT_EQ(info.nType, 1);
    EXPECT_EQ(info.nSize, 32);
    // Row 0 has id 1 but row 74 has id 78, so a row number cannot be turned into an id by adding
    // one. Past the last row the answer is 0, which is no field's id.
    EXPECT_EQ(OlAddrUtil::GetCommonFieldIDBySeq(74), 78u);
    EXPECT_EQ(OlAddrUtil::GetCommonFieldIDBySeq(75), 0u);
    EXPECT_STREQ(OlAddrUtil::GetCommonFieldNameBySeq(-1), "N/A");
    EXPECT_FALSE(OlAddrUtil::GetCommonFieldInfoBySeq(75, &info));
    EXPECT_FALSE(OlAddrUtil::GetCommonFieldInfoByID(24, &info));  // e-mail types have no row
    // The size is that of the slot in the private record: 8 bytes for a date held as a double, 4
    // for a number, the whole buffer for a text.
    struct Row {
        uint32_t id;
        const char* name;
        int type;
        int size;
    } rows[] = {{2, "Anniversary", 6, 8}, {5, "Birthday", 6, 8}, {34, "Gender", 4, 4}, {9, "Business Postal", 1, 12},
                {68, "Notes", 1, 8192}, {69, "Folder Name", 1, 32}, {75, "Suffix", 1, 8}, {78, "Category", 1, 256}};
    for (const Row& r : rows) {
        ASSERT_TRUE(OlAddrUtil::GetCommonFieldInfoByID(r.id, &info)) << r.id;
        EXPECT_STREQ(info.szName, r.name);
        EXPECT_EQ(info.nType, r.type) << r.name;
        EXPECT_EQ(info.nSize, r.size) << r.name;
    }
    // Property names cover ids that have no table row, such as 24. An id past the end gives an
    // empty string here, where a bad row number gives "N/A" above.
    EXPECT_STREQ(OlAddrUtil::GetPropertyName(0), "None");
    EXPECT_STREQ(OlAddrUtil::GetPropertyName(24), "Email1AddressType");
    EXPECT_STREQ(OlAddrUtil::GetPropertyName(43), "HomeAddressFaxNumber");
    EXPECT_STREQ(OlAddrUtil::GetPropertyName(78), "Category");
    EXPECT_STREQ(OlAddrUtil::GetPropertyName(79), "");

    auto priv = Zeroed<tagOlAddrRec>();
    qb::CopyText(priv->szPersonalHomePage, "https://ann.example");
    qb::CopyText(priv->szBusinessHomePage, "https://lee.example");
    priv->dtBirthday = Ole(1980, 5, 17);
    priv->nGender = 1;
    // The two pages hold different addresses so that mixed-up ids would show.
    EXPECT_STREQ(OlAddrUtil::GetCommonFieldText(priv.get(), 64), "https://ann.example");
    EXPECT_STREQ(OlAddrUtil::GetCommonFieldText(priv.get(), 14), "https://lee.example");
    EXPECT_STREQ(OlAddrUtil::GetCommonFieldText(priv.get(), 5), "05/17/1980");
    EXPECT_STREQ(OlAddrUtil::GetCommonFieldText(priv.get(), 2), "");  // no date
    // A number field and an id without a row give nullptr, while an unset date or a null record
    // gives an empty string. Callers must test for null before using the result as text.
    EXPECT_EQ(OlAddrUtil::GetCommonFieldText(priv.get(), 34), nullptr);
    EXPECT_EQ(OlAddrUtil::GetCommonFieldText(priv.get(), 24), nullptr);
    EXPECT_STREQ(OlAddrUtil::GetCommonFieldText(nullptr, 64), "");
    int size = 0;
    // The address lies inside the record itself, so writing through it changes the record, and
    // size is the limit to keep to.
    EXPECT_EQ(OlAddrUtil::GetCommonFieldBuffer(priv.get(), 64, &size), priv->szPersonalHomePage);
    EXPECT_EQ(size, 256);
    EXPECT_EQ(OlAddrUtil::GetCommonFieldBuffer(nullptr, 64, &size), nullptr);
    EXPECT_EQ(OlAddrUtil::GetCommonFieldBuffer(priv.get(), 30, &size), nullptr);
}

TEST_F(OutlookContacts, UpdatesFindTheirItemByEntryIdWhateverTheOrder) {
    SeedFile();
    OlAddrUtil u;
    u.SetIncludeSubFolders(true);
    ASSERT_TRUE(u.LoadAll());
    // Reversed after the load, position 2 of the folder is now Ann while index 2 of the manager is
    // still Bob. An update by position would hit Ann, which is why her company is checked too.
    olapp::SetItemOrder(olapp::ItemOrder::Reversed);
    auto bob = CopyAt(u, 2);
    qb::CopyText(bob->szCompany, "Stone & Sons");
    ASSERT_TRUE(u.UpdateRecord(bob.get(), 2));
    EXPECT_EQ(Item(kBob).Text("CompanyName"), "Stone & Sons");
    EXPECT_EQ(Item(kAnn).Text("CompanyName"), "Lee & Partner");
    // A contact of a sub-folder (after the root folder's in the manager).
    auto carl = CopyAt(u, 3);
    qb::CopyText(carl->szCompany, "Sub Ltd");
    ASSERT_TRUE(u.UpdateRecord(carl.get(), 3));
    EXPECT_EQ(Item(PrivateAt(u, 3)->szEntryID).Text("CompanyName"), "Sub Ltd");
    EXPECT_EQ(Item(kAnn).Text("CompanyName"), "Lee & Partner");

    // A record without an entry id is found by its position: index 0 is the
    // first item of the root folder's Items.
    olapp::SetItemOrder(olapp::ItemOrder::Stored);
    // Takes the entry id away by dropping the blob of the manager's own record. Pointer and size
    // are cleared together, and the copy is made afterwards so that it has no id either.
    tagCommAddrRec* first = u.GetDataMgr()->GetRecAt(0);
    std::free(first->pBlob);
    first->pBlob = nullptr;
    first->dwBlobSize = 0;
    auto ann = CopyAt(u, 0);
    qb::CopyText(ann->szDepartment, "Sales");
    ASSERT_TRUE(u.UpdateRecord(ann.get(), 0));
    EXPECT_EQ(Item(kAnn).Text("Department"), "Sales");
    EXPECT_FALSE(u.UpdateRecord(ann.get(), -1));
    EXPECT_FALSE(u.UpdateRecord(nullptr, 0));
}

TEST_F(OutlookContacts, SyncRecordSameConflictAndNew) {
    SeedFile();
    OlAddrUtil u;
    ASSERT_TRUE(u.LoadAll());
    // False here means there was nothing to write. A failed write also answers false, so the
    // journal is needed to tell the two apart.
    auto same = CopyAt(u, 0);
    olapp::ClearJournal();
    EXPECT_FALSE(u.SyncRecord(same.get()));
    EXPECT_TRUE(olapp::Writes("ContactItem").empty());

    auto conflict = CopyAt(u, 0);
    qb::CopyText(conflict->szWorkPhone, "+49 30 7654321");
    // Remembered to show that a conflict updates the manager's common fields in place and leaves
    // its private blob where it was.
    const void* blob = u.GetDataMgr()->GetRecAt(0)->pBlob;
    ASSERT_TRUE(u.SyncRecord(conflict.get()));
    EXPECT_EQ(Item(kAnn).Text("BusinessTelephoneNumber"), "+49 30 7654321");
    EXPECT_STREQ(u.GetDataMgr()->GetRecAt(0)->szWorkPhone, "+49 30 7654321");
    EXPECT_EQ(u.GetDataMgr()->GetRecAt(0)->pBlob, blob);

    auto dora = Zeroed<tagCommAddrRec>();
    qb::CopyText(dora->szFirstName, "Dora");
    qb::CopyText(dora->szLastName, "Miller");
    // No record matches Dora, so she is added to the folder and to the manager. Unlike AddRecord,
    // this leaves the private record with the manager and not with the caller.
    ASSERT_TRUE(u.SyncRecord(dora.get()));
    EXPECT_EQ(dora->pBlob, nullptr);  // the given record keeps its own blob
    ASSERT_EQ(Count(u), 4);
    ASSERT_EQ(Items(OlFolder::Contacts).size(), 4u);
    std::string id = PrivateAt(u, 3)->szEntryID;
    EXPECT_EQ(Item(id).Text("LastName"), "Miller");
    // Later updates of the new record reach its item.
    auto again = CopyAt(u, 3);
    qb::CopyText(again->szCompany, "Miller AG");
    ASSERT_TRUE(u.UpdateRecord(again.get(), 3));
    EXPECT_EQ(Item(id).Text("CompanyName"), "Miller AG");
}

// A pass adds many records: the root folder's Items is asked for once per
// load, and every record still reaches the folder.
TEST_F(OutlookContacts, AddsAskForTheFoldersItemsOncePerLoad) {
    SeedFile();
    OlAddrUtil u;
    ASSERT_TRUE(u.LoadAll());
    olapp::ClearJournal();
    for (const char* first : {"Dora", "Emil", "Fritz"}) {
        auto rec = Zeroed<tagCommAddrRec>();
        qb::CopyText(rec->szFirstName, first);
        ASSERT_TRUE(u.SyncRecord(rec.get())) << first;
    }
    // Three adds share one Items object; asking the folder anew for each would give 3 here.
    EXPECT_EQ(qb::test::Calls("MAPIFolder", "Items"), 1);
    EXPECT_EQ(qb::test::Calls("Items", "Add"), 3);
    EXPECT_EQ(Items(OlFolder::Contacts).size(), 6u);
    ASSERT_TRUE(u.LoadAll());
    EXPECT_EQ(Count(u), 6);
    // Loading asks for Items as well, so the journal is emptied again to count only what the next
    // add needs.
    olapp::ClearJournal();
    auto rec = Zeroed<tagCommAddrRec>();
    qb::CopyText(rec->szFirstName, "Gerd");
    ASSERT_TRUE(u.SyncRecord(rec.get()));
    EXPECT_EQ(qb::test::Calls("MAPIFolder", "Items"), 1);  // asked again after the load
    EXPECT_EQ(Items(OlFolder::Contacts).size(), 7u);
}

TEST_F(OutlookContacts, FailedWritesAnswerFalseAndLeaveTheManager) {
    SeedFile();
    OlAddrUtil u;
    ASSERT_TRUE(u.LoadAll());
    auto dora = Zeroed<tagCommAddrRec>();
    qb::CopyText(dora->szFirstName, "Dora");

    // With Add failing there is no item at all, so neither the folder nor the manager may grow.
    olapp::FailMember("Add", E_FAIL);
    EXPECT_FALSE(u.SyncRecord(dora.get()));
    EXPECT_TRUE(Logged("Failed to call the \"Add\" method. hr=0x80004005"));
    EXPECT_EQ(Count(u), 3);
    olapp::ClearFailures();

    // Here the item is created and filled but never saved. It must not appear in the folder, and
    // the record must not receive a blob with ids of an item that does not exist.
    olapp::FailMember("Save", E_FAIL);
    EXPECT_FALSE(u.AddRecord(dora.get()));
    EXPECT_EQ(dora->pBlob, nullptr);
    EXPECT_FALSE(u.SyncRecord(dora.get()));
    EXPECT_TRUE(Logged("Failed to call the \"Save\" method. hr=0x80004005"));
    EXPECT_EQ(Count(u), 3);
    EXPECT_EQ(Items(OlFolder::Contacts).size(), 3u);

    auto conflict = CopyAt(u, 0);
    qb::CopyText(conflict->szWorkPhone, "+49 30 7654321");
    EXPECT_FALSE(u.SyncRecord(conflict.get()));
    // The manager takes over the new number only after Outlook has accepted it, so a failed save
    // leaves the old one and a later sync still sees the difference.
    EXPECT_STREQ(u.GetDataMgr()->GetRecAt(0)->szWorkPhone, "+49 30 1234567");
    olapp::ClearFailures();

    olapp::FailMember("GetItemFromID", olapp::MAPI_E_NOT_FOUND);
    EXPECT_FALSE(u.UpdateRecord(conflict.get(), 0));
    EXPECT_TRUE(Logged("Failed to get the Contact item by its entry id. hr=0x8004010f"));
    olapp::ClearFailures();

    // No position fallback for an item that has an entry id: a deleted item
    // is not replaced by whatever stands at its position now.
    ASSERT_TRUE(m_store.DeleteItem(kAnn));
    EXPECT_FALSE(u.UpdateRecord(conflict.get(), 0));
    EXPECT_EQ(Item(kBob).Text("BusinessTelephoneNumber"), "");
}

}  // namespace
