// CxGNoteUtil: the notes of one Google account through the notes agent
// ("Torvane.GoogleNoteAgent.exe") and "GNote.dat".
//
// Conversions: title <-> subject, body <-> note body, each kept to what the
// receiving field holds; the source type of a loaded note is Google.
#pragma once

#include "common/google/CxGConnector.h"
#include "common/model/CommNoteMgr.h"

struct CxGNoteTraits : CxGTraitsBase<CxGNoteTraits> {
    using Rec = tagCxGNoteRec;
    using CommRec = tagCommNoteRec;
    using Mgr = CommNoteMgr;
    static const tagCxGAppNames& Names() { return kGNoteNames; }
    static const qb::agent::Layout& RecLayout() { return qb::google::NoteLayout(); }
    static constexpr const char* kNoun = "Note";
    static constexpr const char* kNouns = "Notes";
    static constexpr bool kLogs = false;
    static void FromCommRec(const CommRec& comm, Rec& rec);
    static void ToCommRec(const Rec& rec, CommRec& comm);
};

extern template class CxAgentConnector<CxGNoteTraits>;

class CxGNoteUtil : public CxAgentConnector<CxGNoteTraits> {};
