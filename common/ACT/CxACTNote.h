// CxACTNoteUtil: the notes of one ACT! database through the notes agent
// ("Torvane.ActNoteAgent.exe") and "ACTNote.dat".
//
// An ACT! note is a text without a subject. Notes are matched on their
// subjects, so a loaded note's subject is the first line of its text (up to
// the first CR or LF, at most 255 characters), the way the other
// applications derive theirs; it is never written to ACT!. Text, create and
// edit time travel both ways; the record ID, the user names and the private
// flag belong to ACT! and stay. A note holds 8,191 characters.
#pragma once

#include "common/ACT/CxACTCommon.h"
#include "common/model/CommNoteMgr.h"

struct CxACTNoteTraits : CxACTTraitsBase<CxACTNoteTraits> {
    using Rec = tagCxACTNoteRec;
    using CommRec = tagCommNoteRec;
    using Mgr = CommNoteMgr;
    static const tagCxACTNames& Names() { return kACTNoteNames; }
    static const qb::agent::Layout& RecLayout() { return qb::act::NoteLayout(); }
    static void FromCommRec(const CommRec& comm, Rec& rec);
    static void ToCommRec(const Rec& rec, CommRec& comm);
};

extern template class CxAgentConnector<CxACTNoteTraits>;

class CxACTNoteUtil : public CxAgentConnector<CxACTNoteTraits> {};
