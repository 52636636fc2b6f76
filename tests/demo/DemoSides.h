// Test helpers for the demo data: the stores of a built demo loaded through
// the real connectors, and the comparison of two managers counted the way
// the demo counts its records.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "common/ACT/CxACTAddr.h"
#include "common/ACT/CxACTDate.h"
#include "common/ACT/CxACTNote.h"
#include "common/ACT/CxACTTask.h"
#include "common/google/CxGCal.h"
#include "common/google/CxGContact.h"
#include "common/lotus/CxLNAddr.h"
#include "common/lotus/CxLNDate.h"
#include "common/lotus/CxLNNote.h"
#include "common/lotus/CxLNTask.h"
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
#include "demo/DemoBuilder.h"
#include "demo/DemoRecords.h"
#include "platform/com/activation.h"
#include "standins/outlookapp/OutlookApp.h"

namespace qb::demo {
inline std::ostream& operator<<(std::ostream& os, const DemoCounts& c) {
    return os << "{same " << c.same << ", conflict " << c.conflict << ", new on the first side " << c.newFirst
              << ", new on the second side " << c.newSecond << "}";
}
}  // namespace qb::demo

namespace qb::test {

// Compares both managers both ways, as the programs do (each with its own
// key and compare fields), and counts the states; conflicts are counted on
// both sides and must agree.
template <class Mgr>
qb::demo::DemoCounts Classify(Mgr& first, Mgr& second) {
    EXPECT_TRUE(first.CompareAll(&second));
    EXPECT_TRUE(second.CompareAll(&first));
    qb::demo::DemoCounts c;
    for (auto* r = first.GetFirstRec(); r; r = first.GetNextRec()) {
        if (r->nStatus == kStatusSame) ++c.same;
        else if (r->nStatus == kStatusConflict) ++c.conflict;
        else if (r->nStatus == kStatusNew) ++c.newFirst;
    }
    int secondConflicts = 0;
    for (auto* r = second.GetFirstRec(); r; r = second.GetNextRec()) {
        if (r->nStatus == kStatusNew) ++c.newSecond;
        else if (r->nStatus == kStatusConflict) ++secondConflicts;
    }
    EXPECT_EQ(secondConflicts, c.conflict);
    return c;
}

inline void ExpectCounts(const qb::demo::DemoCounts& got, const qb::demo::DemoCounts& want, const std::string& what) {
    EXPECT_EQ(got, want) << what << ": got " << got << ", want " << want;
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

// Loads an agent connector; false with its error added to *errors.
template <class Conn>
bool LoadThroughAgent(Conn& conn, const char* what, const std::string& work, std::string* errors) {
    conn.SetTempFilePath(work.c_str());
    conn.SetDebugPath(work.c_str());
    if (conn.LoadAll() && !conn.HasError()) return true;
    *errors += std::string(what) + ": " + conn.GetLastErrorMsg() + "\n";
    return false;
}

// The Google account of a demo (QB_GOOGLE_STORE points at it), its own
// calendar.
struct GoogleSide {
    GoogleSide(const std::string& work, std::string* errors) {
        for (CxGAppBaseUtil* c : {static_cast<CxGAppBaseUtil*>(&addr), static_cast<CxGAppBaseUtil*>(&date)}) {
            c->SetUserName(qb::demo::kDemoGoogleAccount);
            c->SetPassword(qb::demo::kDemoGooglePassword);
        }
        date.SetCalendarID("");
        loaded = LoadThroughAgent(addr, "Google contacts", work, errors) &
                 LoadThroughAgent(date, "Google calendar", work, errors);
    }
    CxGAddrUtil addr;
    CxGDateUtil date;
    bool loaded = false;
};

// The ACT! database of a demo, its opportunities among the tasks (the
// programs' default).
struct ACTSide {
    ACTSide(const qb::demo::DemoLayout& l, const std::string& work, std::string* errors) {
        for (CxACTBaseUtil* c : {static_cast<CxACTBaseUtil*>(&addr), static_cast<CxACTBaseUtil*>(&date),
                                 static_cast<CxACTBaseUtil*>(&task), static_cast<CxACTBaseUtil*>(&note)}) {
            c->SetDatabaseName(l.actDatabase.c_str());
            c->SetUserName(qb::demo::kDemoACTUser);
            c->SetPassword(qb::demo::kDemoACTPassword);
        }
        task.EnableOpportunities(true);
        task.EnableOppNotes(true);
        loaded = LoadThroughAgent(addr, "ACT! contacts", work, errors) &
                 LoadThroughAgent(date, "ACT! calendar", work, errors) &
                 LoadThroughAgent(task, "ACT! tasks", work, errors) & LoadThroughAgent(note, "ACT! notes", work, errors);
    }
    CxACTAddrUtil addr;
    CxACTDateUtil date;
    CxACTTaskUtil task;
    CxACTNoteUtil note;
    bool loaded = false;
};

// The Lotus Notes databases of a demo (QB_REGISTRY_FILE points at its
// installation), logged in as the demo's settings log the programs in: the
// local address book, the mail database on the server (with the ID file and
// its password), the local notebook.
struct NotesSide {
    NotesSide(const qb::demo::DemoLayout& l, const std::string& work, std::string* errors,
              const std::string& idFile = "", const std::string& password = qb::demo::kDemoNotesPassword) {
        for (CxLNBaseUtil* c : {static_cast<CxLNBaseUtil*>(&addr), static_cast<CxLNBaseUtil*>(&date),
                                static_cast<CxLNBaseUtil*>(&task), static_cast<CxLNBaseUtil*>(&note)}) {
            c->SetServerName(qb::demo::kDemoNotesServer);
            c->SetUserName(qb::demo::kDemoNotesUser);
            c->SetPassword(password.c_str());
            c->SetIDFile(idFile.empty() ? l.notesIdFile.c_str() : idFile.c_str());
            c->SetMailDBName(c == &note ? l.notesNotebook.c_str() : l.notesMailDb.c_str());
        }
        addr.SetLocalName(l.notesAddrBook.c_str());
        loaded = LoadThroughAgent(addr, "Lotus Notes contacts", work, errors) &
                 LoadThroughAgent(date, "Lotus Notes calendar", work, errors) &
                 LoadThroughAgent(task, "Lotus Notes tasks", work, errors) &
                 LoadThroughAgent(note, "Lotus Notes notebook", work, errors);
    }
    CxLNAddrUtil addr;
    CxLNDateUtil date;
    CxLNTaskUtil task;
    CxLNNoteUtil note;
    bool loaded = false;
};

// Every manager of a built demo loaded through its connectors; the process
// environment must point at the demo (QB_REGISTRY_FILE, QB_OUTLOOK_STORE,
// QB_GOOGLE_STORE) and the agent folder hold the agents.
struct DemoManagers {
    DemoManagers(const qb::demo::DemoLayout& l, const std::string& work)
        : google(work, &errors), act(l, work, &errors), notes(l, work, &errors) {
        if (!palm.loaded) errors += "Palm Desktop did not load\n";
        if (!outlook.loaded) errors += "Outlook did not load\n";
    }
    bool Loaded() const { return errors.empty(); }

    // The record manager of a manager's data type (null: none in the demo).
    CommAddrMgr* Contacts(qb::demo::Manager m) {
        switch (m) {
            case qb::demo::kPalmDesktop: return palm.addr.GetCommMgr();
            case qb::demo::kOutlook: return outlook.addr.GetDataMgr();
            case qb::demo::kGoogle: return google.addr.GetDataMgr();
            case qb::demo::kACT: return act.addr.GetDataMgr();
            case qb::demo::kLotusNotes: return notes.addr.GetDataMgr();
        }
        return nullptr;
    }
    CommDateMgr* Events(qb::demo::Manager m) {
        switch (m) {
            case qb::demo::kPalmDesktop: return palm.date.GetCommMgr();
            case qb::demo::kOutlook: return outlook.date.GetDataMgr();
            case qb::demo::kGoogle: return google.date.GetDataMgr();
            case qb::demo::kACT: return act.date.GetDataMgr();
            case qb::demo::kLotusNotes: return notes.date.GetDataMgr();
        }
        return nullptr;
    }
    CommTaskMgr* Tasks(qb::demo::Manager m) {
        switch (m) {
            case qb::demo::kPalmDesktop: return palm.todo.GetCommMgr();
            case qb::demo::kOutlook: return outlook.task.GetDataMgr();
            case qb::demo::kACT: return act.task.GetDataMgr();
            case qb::demo::kLotusNotes: return notes.task.GetDataMgr();
            default: return nullptr;
        }
    }
    CommNoteMgr* Notes(qb::demo::Manager m) {
        switch (m) {
            case qb::demo::kPalmDesktop: return palm.memo.GetCommMgr();
            case qb::demo::kOutlook: return outlook.note.GetDataMgr();
            case qb::demo::kACT: return act.note.GetDataMgr();
            case qb::demo::kLotusNotes: return notes.note.GetDataMgr();
            default: return nullptr;
        }
    }
    // How the two managers' records of the type compare.
    qb::demo::DemoCounts Compare(qb::demo::Manager first, qb::demo::Manager second, qb::demo::DemoType type) {
        switch (type) {
            case qb::demo::kDemoContacts: return Classify(*Contacts(first), *Contacts(second));
            case qb::demo::kDemoCalendar: return Classify(*Events(first), *Events(second));
            case qb::demo::kDemoTasks: return Classify(*Tasks(first), *Tasks(second));
            case qb::demo::kDemoNotes: return Classify(*Notes(first), *Notes(second));
        }
        return {};
    }

    std::string errors;  // what did not load
    PalmSide palm;
    OutlookSide outlook;
    GoogleSide google;
    ACTSide act;
    NotesSide notes;
};

}  // namespace qb::test
