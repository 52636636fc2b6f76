// CxGTaskUtil: the tasks of one Google account through the tasks agent
// ("Torvane.GoogleTaskAgent.exe") and "GTask.dat".
//
// Conversions: title <-> subject, due date <-> due date (a common due date of
// 0 is "none" and stays 0, never 1 January 1970), priority unchanged,
// completed flag 0 or 1, notes <-> note; the source type of a loaded task is
// Google.
#pragma once

#include "common/google/CxGConnector.h"
#include "common/model/CommTaskMgr.h"

struct CxGTaskTraits : CxGTraitsBase<CxGTaskTraits> {
    using Rec = tagCxGTaskRec;
    using CommRec = tagCommTaskRec;
    using Mgr = CommTaskMgr;
    static const tagCxGAppNames& Names() { return kGTaskNames; }
    static const qb::agent::Layout& RecLayout() { return qb::google::TaskLayout(); }
    static constexpr const char* kNoun = "Task";
    static constexpr const char* kNouns = "Tasks";
    static constexpr bool kLogs = false;
    static void FromCommRec(const CommRec& comm, Rec& rec);
    static void ToCommRec(const Rec& rec, CommRec& comm);
};

extern template class CxAgentConnector<CxGTaskTraits>;

class CxGTaskUtil : public CxAgentConnector<CxGTaskTraits> {};
