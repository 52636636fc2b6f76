// Test helpers for the demo data: both sides of a built demo loaded through
// the real connectors, and the comparison of two managers counted the way
// the demo counts its records.
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "common/outlook/OlAddr.h"
#include "common/outlook/OlDate.h"
#include "common/outlook/OlNote.h"
#include "common/outlook/OlTask.h"
#include "common/palm/PalmAddrInfo.h"
#include "common/palm/PalmComm.h"
#include "common/palm/PalmDataModule.h"
#include "common/palm/PalmDateInfo.h"
#include "common/palm/PalmMemoInfo.h"
#include "common/palm/PalmTodoInfo.h"
#include "demo/DemoRecords.h"
#include "platform/com/activation.h"
#include "standins/outlookapp/OutlookApp.h"

namespace qb::demo {
inline std::ostream& operator<<(std::ostream& os, const DemoCounts& c) {
    return os << "{same " << c.same << ", conflict " << c.conflict << ", new in Palm Desktop " << c.newPalm
              << ", new in Outlook " << c.newOutlook << "}";
}
}  // namespace qb::demo

namespace qb::test {

// The contact keys and compare fields the Outlook / Palm Desktop program
// gives both managers.
inline constexpr int32_t kProgramAddrKeys[3] = {1, 3, 41};
inline constexpr int32_t kProgramAddrCompare[20] = {69, 71, 29, 28, 30, 9, 10, 11, 12, 13,
                                                    16, 17, 18, 19, 20, 23, 24, 25, 26, 27};

inline void UseProgramFields(CommAddrMgr& mgr) {
    mgr.SetKeyFields(kProgramAddrKeys, 3);
    mgr.SetCompareFields(kProgramAddrCompare, 20);
}
template <class Mgr>
void UseProgramFields(Mgr&) {}

// Compares both managers both ways, as the program does, and counts the
// states; conflicts are counted on both sides and must agree.
template <class Mgr>
qb::demo::DemoCounts Classify(Mgr& palm, Mgr& outlook) {
    UseProgramFields(palm);
    UseProgramFields(outlook);
    EXPECT_TRUE(palm.CompareAll(&outlook));
    EXPECT_TRUE(outlook.CompareAll(&palm));
    qb::demo::DemoCounts c;
    for (auto* r = palm.GetFirstRec(); r; r = palm.GetNextRec()) {
        if (r->nStatus == kStatusSame) ++c.same;
        else if (r->nStatus == kStatusConflict) ++c.conflict;
        else if (r->nStatus == kStatusNew) ++c.newPalm;
    }
    int outlookConflicts = 0;
    for (auto* r = outlook.GetFirstRec(); r; r = outlook.GetNextRec()) {
        if (r->nStatus == kStatusNew) ++c.newOutlook;
        else if (r->nStatus == kStatusConflict) ++outlookConflicts;
    }
    EXPECT_EQ(outlookConflicts, c.conflict);
    return c;
}

inline void ExpectCounts(const qb::demo::DemoCounts& got, const qb::demo::DemoCounts& want, const char* what) {
    EXPECT_EQ(got.same, want.same) << what << ": " << got;
    EXPECT_EQ(got.conflict, want.conflict) << what << ": " << got;
    EXPECT_EQ(got.newPalm, want.newPalm) << what << ": " << got;
    EXPECT_EQ(got.newOutlook, want.newOutlook) << what << ": " << got;
}

// The Palm Desktop side of a demo (QB_REGISTRY_FILE points at it), loaded by
// user as the program does.
struct PalmSide {
    PalmSide() {
        SetPalmPathOverrideFile("");
        loaded = LoadPalmDesktopLibs(PALM_LIB_ALL) && CallUmGetUserCount() == 1 && CallUmGetUserID(0, &user) == 0;
        const auto id = static_cast<int32_t>(user);
        loaded = loaded && addr.LoadByUser(id) && date.LoadByUser(id) && todo.LoadByUser(id) && memo.LoadByUser(id);
    }
    ~PalmSide() {
        FreePalmDesktopLibs(PALM_LIB_ALL);
        SetPalmPathOverrideFile(nullptr);
    }
    PalmSide(const PalmSide&) = delete;
    PalmSide& operator=(const PalmSide&) = delete;

    TdmMain dataModule;
    uint32_t user = 0;
    PmAddrInfo addr;
    PmDateInfo date;
    PmTodoInfo todo;
    PmMemoInfo memo;
    bool loaded = false;
};

// The component library with the stand-in "Outlook.Application" registered,
// for the life of the object.
struct OutlookServer {
    OutlookServer() {
        initialised = SUCCEEDED(CoInitialize(nullptr));
        qb::standin::olapp::Register();
    }
    ~OutlookServer() {
        qb::standin::olapp::Unregister();
        if (initialised) CoUninitialize();
    }
    OutlookServer(const OutlookServer&) = delete;
    OutlookServer& operator=(const OutlookServer&) = delete;

    bool initialised = false;
};

// The Outlook side of a demo (QB_OUTLOOK_STORE points at it) through the
// object-model utilities over the stand-in automation server.
struct OutlookSide {
    OutlookSide() { loaded = server.initialised && addr.LoadAll() && date.LoadAll() && task.LoadAll() && note.LoadAll(); }
    OutlookSide(const OutlookSide&) = delete;
    OutlookSide& operator=(const OutlookSide&) = delete;

    OutlookServer server;  // made first, gone last
    OlAddrUtil addr;
    OlDateUtil date;
    OlTaskUtil task;
    OlNoteUtil note;
    bool loaded = false;
};

}  // namespace qb::test
