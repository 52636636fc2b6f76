// The Palm Desktop contact view's contents from items a facade lists, and
// its date rows when the process-wide contacts generation is another one
// than the item's.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/forms/core/pim/PalmDetail.h"
#include "common/palm/PalmComm.h"
#include "common/palm/PalmDataModule.h"
#include "platform/win/registry.h"
#include "platform/win/strutil.h"
#include "tests/palm/PalmFixtures.h"
#include "tests/palm41/Palm41Fixtures.h"
#include "tests/support/TempDir.h"

using namespace qb::core;

namespace {

class PalmFacadeDetail : public ::testing::Test {
protected:
    // Palm Desktop 6 is installed: the contact field table is that of 6.x.
    void SetUp() override {
        SetPalmPathOverrideFile("");
        qb::registry::SetTestStore({{"HKEY_CURRENT_USER\\Software\\U.S. Robotics\\Pilot Desktop\\Core",
                                     {{"DesktopPath", m_dir.File("Palm")}, {"PDVersion", "60000"}}}});
        PmAddrInfo::ResetAddrGeneration();
    }
    void TearDown() override {
        PmAddrInfo::ResetAddrGeneration();
        qb::registry::ClearTestStore();
        SetPalmPathOverrideFile(nullptr);
    }
    TdmMain m_dm;
    qb::test::TempDir m_dir;
};

TEST_F(PalmFacadeDetail, A41xFileOpenedByNameShowsItsContactsAndNoBirthdayText) {
    std::string path = m_dir.File("address.dat");
    palm41::ExFile file = palm41::CanonicalAddr(path);
    ASSERT_TRUE(palmtest::WriteFile(path, palm41::ExFileBytes(file)));
    PmAddrInfo contacts;
    ASSERT_EQ(PmAddrInfo::GetAddrGeneration(), 3);
    ASSERT_TRUE(contacts.LoadFromFile(path.c_str()));
    CommAddrMgr* mgr = contacts.GetCommMgr();
    ASSERT_GE(contacts.GetItemCount(), 1);
    tagCommAddrRec* rec = mgr->GetRecAt(0);
    ASSERT_NE(rec, nullptr);
    tagPmAddrItem* item = PalmItemOf(rec);
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->nGeneration, 2);

    // Id 34 is the Birthday of the 4.1.x table but "Other Zip" of the 6.x
    // table the process uses: the box says "N/A", not another field's text.
    qb::CopyText(item->Rec.Ex.Address[2].szZip, "99999");
    PDAddrDetailData d;
    ASSERT_TRUE(FillPDAddrDetail(item, &d));
    EXPECT_EQ(d.generation, 2);
    EXPECT_EQ(d.firstName, "John");
    EXPECT_EQ(d.lastName, "Smith");
    EXPECT_EQ(d.englishName, "John Smith");
    EXPECT_EQ(d.company, "Acme Inc.");
    EXPECT_EQ(d.jobTitle, "CEO");
    EXPECT_EQ(d.work, (DetailAddress{"1 Main St\r\nSuite 5", "Springfield", "IL", "62701", "USA"}));
    EXPECT_EQ(d.home.city, "Shelbyville");
    EXPECT_EQ(d.other.zip, "99999");
    EXPECT_EQ(d.im1, "jsmith");
    EXPECT_EQ(d.url, "http://example.com/");
    EXPECT_EQ(d.custom[0], "a");
    EXPECT_EQ(d.custom[8], "nine");
    EXPECT_EQ(d.phone[0], "555-1234");
    EXPECT_EQ(d.birthday, "N/A");
    EXPECT_EQ(d.notes.substr(0, 11), "Note line. ");
}

TEST_F(PalmFacadeDetail, A6xContactUnderThe41xTableShowsNoCustomFieldInItsDateBoxes) {
    // Ids 42 and 43 are Anniversary and Birthday of the 6.x table but
    // "Custom 8" and "Custom 9" of the 4.1.x one.
    qb::registry::SetTestStore({{"HKEY_CURRENT_USER\\Software\\U.S. Robotics\\Pilot Desktop\\Core",
                                 {{"DesktopPath", m_dir.File("Palm")}, {"PDVersion", "40102"}}}});
    PmAddrInfo::ResetAddrGeneration();
    ASSERT_EQ(PmAddrInfo::GetFieldCount(), 45);
    auto item = std::make_unique<tagPmAddrItem>();
    item->nGeneration = 3;
    qb::CopyText(item->Rec.Ex2.szCustom[7], "eight");
    qb::CopyText(item->Rec.Ex2.szCustom[8], "nine");
    PDAddrDetailData d;
    ASSERT_TRUE(FillPDAddrDetail(item.get(), &d));
    EXPECT_EQ(d.anniversary, "N/A");
    EXPECT_EQ(d.birthday, "N/A");
    EXPECT_EQ(d.custom[8], "nine");
}

}  // namespace
