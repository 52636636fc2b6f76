// The connector operations that the four MAPI connectors share: a load run
// reads the agent's data file into transfer records and common records, added
// and changed records are converted back into transfer records, and a submit
// run hands the whole list to the agent in the same file.
//
// The connector keeps its record manager and its list of transfer records in
// the same order: the transfer record of manager index i is list index i, and
// each manager record carries its transfer record as blob with blob size 0
// (borrowed: the list owns the transfer records).
//
// Traits give the data type: Rec (transfer record), CommRec, Mgr, the exchange
// names, the class name and log texts, and the conversions FromCommRec and
// ToCommRec.
// The four MAPI connectors over the agent connector of the exchange core
// (common/agent/CxAgentConnector.h): a load run reads the agent's data file
// into transfer records and common records, added and changed records are
// converted back into transfer records, and a submit run hands the whole list
// to the agent in the same file.
//
// Traits give the data type: the transfer record and its layout, the common
// record and manager, the exchange names, the class name and log texts, and
// the conversions FromCommRec and ToCommRec. The record header is action and
// kind: a queued record has action 2 and kind 1 (new) or 2 (changed); a
// record applied by the agent goes back to action 0.
#pragma once

#include <cstdint>

#include "common/agent/CxAgentConnector.h"
#include "common/mapi/CxMAPIComm.h"
#include "common/mapi/records/CxMAPIRecords.h"

template <class Traits>
using CxMAPIConnector = CxAgentConnector<Traits>;

// The record header of the MAPI transfer records.
struct CxMAPIHeader {
    template <class Rec>
    static void MarkNew(Rec& rec) {
        rec.nAction = MAPI_ACTION_WRITE;
        rec.nKind = MAPI_KIND_NEW;
    }
    template <class Rec>
    static void MarkChanged(Rec& rec) {
        rec.nAction = MAPI_ACTION_WRITE;
        rec.nKind = MAPI_KIND_CHANGED;
    }
    template <class Rec>
    static bool IsQueued(const Rec& rec) {
        return rec.nAction == MAPI_ACTION_WRITE;
    }
    template <class Rec>
    static void MarkDone(Rec& rec) {
        rec.nAction = MAPI_ACTION_NONE;
    }
    template <class Rec>
    static void OnLoaded(Rec&) {}
};

// What the four MAPI data types share: base, runner, header, the submit rule
// (a submit whose agent did not finish cleanly still returns true: the
// program reads the error) and the log lines, written by Log from the data
// type's texts and switches.
template <class Derived>
struct CxMAPITraitsBase {
    using Base = CxMAPIBaseUtil;
    using Runner = CxMAPIDataReader;
    using Header = CxMAPIHeader;
    static constexpr bool kSubmitFailsOnAgentError = false;
    static void Log(AgentLogEvent event, const char* text, int32_t n);
    template <class CommRec>
    static void OnAdded(CommRec&) {}
};

// ---- The four data types ---------------------------------------------------

struct tagCommAddrRec;
struct tagCommDateRec;
struct tagCommTaskRec;
struct tagCommNoteRec;
class CommAddrMgr;
class CommDateMgr;
class CommTaskMgr;
class CommNoteMgr;

struct CxMAPIAddrTraits : CxMAPITraitsBase<CxMAPIAddrTraits> {
    using Rec = tagCxMAPIAddrRec;
    using CommRec = tagCommAddrRec;
    using Mgr = CommAddrMgr;
    static const tagCxMAPINames& Names() { return kMAPIAddrNames; }
    static const qb::agent::Layout& RecLayout() { return qb::mapi::AddrLayout(); }
    static constexpr const char* kClass = "CxMAPIAddrUtil";
    static constexpr const char* kNoun = "Contact";
    static constexpr const char* kLoadFail = "Cannot load Outlook/Exchange Contact records from temperary file: ";
    static constexpr const char* kSaveFail = "Cannot save Outlook/Exchange Contacts records to temperary file: ";
    static constexpr bool kLogsInvalid = false;  // a missing record or file is not logged
    static constexpr bool kTracesRead = false;
    static constexpr bool kTracesInvoke = false;
    static constexpr bool kLogsInvokeSteps = false;
    static void FromCommRec(const CommRec& comm, Rec& rec);
    static void ToCommRec(const Rec& rec, CommRec& comm);
};

struct CxMAPIDateTraits : CxMAPITraitsBase<CxMAPIDateTraits> {
    using Rec = tagCxMAPIDateRec;
    using CommRec = tagCommDateRec;
    using Mgr = CommDateMgr;
    static const tagCxMAPINames& Names() { return kMAPIDateNames; }
    static const qb::agent::Layout& RecLayout() { return qb::mapi::DateLayout(); }
    static constexpr const char* kClass = "CxMAPIDateUtil";
    static constexpr const char* kNoun = "Calendar";
    static constexpr const char* kLoadFail = "Cannot load Outlook/Exchange Calendar records from temperary file: ";
    static constexpr const char* kSaveFail = "Cannot save Outlook/Exchange Calendar records to temperary file: ";
    static constexpr bool kLogsInvalid = true;
    static constexpr bool kTracesRead = true;
    static constexpr bool kTracesInvoke = true;
    static constexpr bool kLogsInvokeSteps = true;
    static void FromCommRec(const CommRec& comm, Rec& rec);
    static void ToCommRec(const Rec& rec, CommRec& comm);
};

struct CxMAPITaskTraits : CxMAPITraitsBase<CxMAPITaskTraits> {
    using Rec = tagCxMAPITaskRec;
    using CommRec = tagCommTaskRec;
    using Mgr = CommTaskMgr;
    static const tagCxMAPINames& Names() { return kMAPITaskNames; }
    static const qb::agent::Layout& RecLayout() { return qb::mapi::TaskLayout(); }
    static constexpr const char* kClass = "CxMAPITaskUtil";
    static constexpr const char* kNoun = "Task";
    static constexpr const char* kLoadFail = "Cannot load Outlook/Exchange Task records from temperary file: ";
    static constexpr const char* kSaveFail = "Cannot save Outlook/Exchange Task records to temperary file: ";
    static constexpr bool kLogsInvalid = true;
    static constexpr bool kTracesRead = true;
    static constexpr bool kTracesInvoke = true;
    static constexpr bool kLogsInvokeSteps = false;
    static void FromCommRec(const CommRec& comm, Rec& rec);
    static void ToCommRec(const Rec& rec, CommRec& comm);
};

struct CxMAPINoteTraits : CxMAPITraitsBase<CxMAPINoteTraits> {
    using Rec = tagCxMAPINoteRec;
    using CommRec = tagCommNoteRec;
    using Mgr = CommNoteMgr;
    static const tagCxMAPINames& Names() { return kMAPINoteNames; }
    static const qb::agent::Layout& RecLayout() { return qb::mapi::NoteLayout(); }
    static constexpr const char* kClass = "CxMAPINoteUtil";
    static constexpr const char* kNoun = "Note";
    static constexpr const char* kLoadFail = "Cannot load Outlook/Exchange Note records from temperary file: ";
    static constexpr const char* kSaveFail = "Cannot save Outlook/Exchange Note records to temperary file: ";
    static constexpr bool kLogsInvalid = true;
    static constexpr bool kTracesRead = true;
    static constexpr bool kTracesInvoke = true;
    static constexpr bool kLogsInvokeSteps = false;
    static void FromCommRec(const CommRec& comm, Rec& rec);
    static void ToCommRec(const Rec& rec, CommRec& comm);
};

extern template class CxAgentConnector<CxMAPIAddrTraits>;
extern template class CxAgentConnector<CxMAPIDateTraits>;
extern template class CxAgentConnector<CxMAPITaskTraits>;
extern template class CxAgentConnector<CxMAPINoteTraits>;
