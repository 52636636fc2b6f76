// Helpers of the Outlook object-model tests: a fixture with a fresh stand-in
// store, the stand-in "Outlook.Application" registered, the component
// library initialised on the test thread, the log in a temporary folder and
// an Outlook version in the registry store; small record builders.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "common/misc/CxDebugUtil.h"
#include "common/outlook/OlComm.h"
#include "platform/com/activation.h"
#include "platform/win/files.h"
#include "platform/win/oletime.h"
#include "platform/win/registry.h"
#include "standins/outlook/OutlookSeed.h"
#include "standins/outlook/OutlookStore.h"
#include "standins/outlookapp/OutlookApp.h"
#include "tests/mapi/MapiTestSupport.h"
#include "tests/support/Records.h"
#include "tests/support/TempDir.h"

namespace qb::test {

// A heap copy of a utility's manager record at index, without its blob.
template <class Util>
auto CopyAt(Util& u, int index) {
    using Rec = std::remove_pointer_t<decltype(u.GetDataMgr()->GetRecAt(0))>;
    auto copy = Zeroed<Rec>();
    const Rec* r = u.GetDataMgr()->GetRecAt(index);
    EXPECT_NE(r, nullptr) << index;
    if (r) std::memcpy(static_cast<void*>(copy.get()), r, sizeof(Rec));
    copy->pBlob = nullptr;
    copy->dwBlobSize = 0;
    return copy;
}

// The last put of a member of an object class in the journal, or null.
inline const qb::standin::olapp::JournalEntry* LastPut(const std::string& object, const std::string& member) {
    const qb::standin::olapp::JournalEntry* found = nullptr;
    for (const auto& e : qb::standin::olapp::Journal()) {
        if (e.object == object && e.member == member && e.kind == qb::standin::olapp::CallKind::Put) found = &e;
    }
    return found;
}

// Calls of a member of an object class in the journal.
inline int Calls(const std::string& object, const std::string& member) {
    int n = 0;
    for (const auto& e : qb::standin::olapp::Journal()) n += e.object == object && e.member == member;
    return n;
}

class OutlookTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldLog = GetDebugUtil().GetDebugPath();
        m_oldLevel = GetDebugUtil().GetDebugLevel();
        m_oldEnabled = GetDebugUtil().IsEnabled();
        GetDebugUtil().SetDebugPath(m_dir.Folder().c_str());
        GetDebugUtil().EnableDebug(true);
        GetDebugUtil().SetDebugLevel(3);
        ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
        qb::com::ResetSteps();
        qb::standin::olapp::Register();
        qb::standin::olapp::ResetTestState();
        SetOutlookVersion("16.0.4266.1001");
        ASSERT_TRUE(m_store.Open(qb::standin::OutlookStore::DefaultPath())) << m_store.LastError();
    }
    void TearDown() override {
        // Nothing outlives the utilities: no use of the connection, no object.
        EXPECT_EQ(OlBaseUtil::GetUserCount(), 0);
        EXPECT_EQ(qb::standin::olapp::LiveObjects(), 0);
        m_store.Close();
        qb::standin::olapp::Unregister();
        qb::standin::olapp::ResetTestState();
        qb::com::ResetSteps();
        qb::registry::ClearTestStore();
        CoUninitialize();
        GetDebugUtil().SetDebugPath(m_oldLog.c_str());
        GetDebugUtil().SetDebugLevel(m_oldLevel);
        GetDebugUtil().EnableDebug(m_oldEnabled);
    }

    // OUTLOOK.EXE of that version in the registry store's App Paths; an empty
    // version: no entry.
    void SetOutlookVersion(const std::string& version) {
        if (version.empty()) {
            qb::registry::SetTestStore({});
            return;
        }
        std::string office = m_dir.File("office");
        qb::fs::CreateDirectories(office);
        ASSERT_TRUE(qb::fs::WriteFileAtomic(office + "/OUTLOOK.EXE", ""));
        ASSERT_TRUE(qb::fs::WriteFileAtomic(office + "/OUTLOOK.EXE.version", version + "\n"));
        qb::registry::SetTestStore(
            {{"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\OUTLOOK.EXE",
              {{"Path", office + "/"}}}});
    }

    void Seed(const std::string& fixture) {
        std::string error;
        ASSERT_TRUE(qb::standin::SeedFromText(m_store, fixture, &error)) << error;
    }
    void SeedFile() {
        std::string text;
        ASSERT_TRUE(qb::fs::ReadWholeFile(QB_SEED_FIXTURE, &text));
        Seed(text);
    }

    std::string Log() const {
        std::string s;
        qb::fs::ReadWholeFile(m_dir.File("appdebug.log"), &s);
        return s;
    }
    bool Logged(const std::string& line) const { return Log().find(line) != std::string::npos; }

    qb::standin::OlItem Item(const std::string& entryId) {
        qb::standin::OlItem item;
        EXPECT_TRUE(m_store.GetItem(entryId, &item)) << entryId;
        return item;
    }
    std::vector<qb::standin::OlItem> Items(qb::standin::OlFolder folder) {
        return m_store.Items(m_store.DefaultFolder(folder));
    }

    TempDir m_dir;
    ScopedEnv m_env{"QB_OUTLOOK_STORE", m_dir.File("Outlook.db")};
    qb::standin::OutlookStore m_store;

private:
    std::string m_oldLog;
    int m_oldLevel = 0;
    bool m_oldEnabled = false;
};

}  // namespace qb::test
