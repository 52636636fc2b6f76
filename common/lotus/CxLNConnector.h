// What the Lotus Notes connectors share over the agent connector of the
// exchange core (common/agent/CxAgentConnector.h): the Notes base and
// launcher, the Notes record header, the submit rule and the log lines.
//
// Header of every Notes record: int32 action (0 as loaded, 2 write, 3
// delete), int32 kind (with action 2: 1 new note, 2 existing note) and the
// note id as decimal text (szID). A record the program adds is queued as
// action 2, kind 1; one it changes as action 2, kind 2, except a new record
// that was not submitted yet: it has no note to change and stays new.
//
// Submit: the agent applies the records one by one and cannot take one back.
// Once its run ended, every record it was sent is done (action 0, kind 0),
// whatever it reported (the program tells the user through HasError): a
// second submit would create the new ones again. A run that never ended (the
// agent could not be started, or still ran at the time-out) keeps the records
// queued and the connector dirty, and the submit gives false.
#pragma once

#include <cstdint>

#include "common/agent/CxAgentConnector.h"
#include "common/lotus/CxLNCommon.h"

struct CxLNHeader {
    enum : int32_t { kActionNone = 0, kActionWrite = 2, kActionDelete = 3 };
    enum : int32_t { kKindNone = 0, kKindNew = 1, kKindChanged = 2 };

    template <class Rec>
    static void MarkNew(Rec& rec) {
        rec.nAction = kActionWrite;
        rec.nKind = kKindNew;
    }
    template <class Rec>
    static void MarkChanged(Rec& rec) {
        if (!(rec.nAction == kActionWrite && rec.nKind == kKindNew)) rec.nKind = kKindChanged;
        rec.nAction = kActionWrite;
    }
    template <class Rec>
    static void MarkDeleted(Rec& rec) {
        rec.nAction = kActionDelete;
    }
    template <class Rec>
    static bool IsQueued(const Rec& rec) {
        return rec.nAction == kActionWrite || rec.nAction == kActionDelete;
    }
    template <class Rec>
    static void MarkDone(Rec& rec) {
        rec.nAction = kActionNone;
        rec.nKind = kKindNone;
    }
    // The agent reads the marks of a submit from the data file: they stay.
    template <class Rec>
    static void OnLoaded(Rec&) {}
};

// The log lines of one data type's connector (patterns of LNFormat: "%s" the
// file name or path, "%d" the record count). A null pattern writes no line.
struct tagLNConnTexts {
    const char* pszLoadStart;       // "Start loading Lotus Notes Contacts."
    const char* pszLoadDone;        // "Load Lotus Notes Contacts information successfully."
    const char* pszLoadFailed;      // "Failed to load Lotus Notes Contacts information."
    const char* pszFileLoadStart;   // file name
    const char* pszFileCount;       // record count
    const char* pszFileLoaded;
    const char* pszFileSaveStart;   // file name
    const char* pszFileSaved;
    const char* pszSubmitStart;     // "Submit changes to Lotus Notes contacts database"
    const char* pszSubmitSaveFailed;  // "Can not save information to temperary file."
    const char* pszLoadOpenFailed;  // path
    const char* pszSaveOpenFailed;  // path
};

// Derived gives Names() (tagCxLNNames) and Texts() (tagLNConnTexts).
template <class Derived>
struct CxLNTraitsBase {
    using Base = CxLNBaseUtil;
    using Runner = CxLNDataReader;
    using Header = CxLNHeader;
    static constexpr bool kSubmitFailsOnAgentError = false;
    static constexpr bool kAppliesOneByOne = true;
    static void Log(AgentLogEvent event, const char* text, int32_t n);
};

// Empties every field of a record laid out by layout (numbers 0, texts
// empty) without writing the rest of the text slots: a record of mostly
// empty wide slots then takes no more memory than its texts touch. Nothing
// reads a text slot past its NUL.
void LNEmptyFields(const qb::agent::Layout& layout, void* rec);

// The lines of CxLNTraitsBase::Log, for a data type's log source.
void LNConnectorLog(const char* source, const tagLNConnTexts& texts, AgentLogEvent event, const char* text,
                    int32_t n);

template <class Derived>
void CxLNTraitsBase<Derived>::Log(AgentLogEvent event, const char* text, int32_t n) {
    LNConnectorLog(Derived::Names().pszLogSource, Derived::Texts(), event, text, n);
}

// One row of a Notes record field table of the Notes access library: the
// field id, its display name, its type (2 text, 4 date as an OLE date) and
// its size in bytes.
struct tagLNRecField {
    int32_t nID;
    char szName[256];
    int32_t nType;
    int32_t nSize;
    int32_t nReserved[7];
};
enum : int32_t { kLNFieldText = 2, kLNFieldDate = 4 };
