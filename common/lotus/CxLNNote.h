// CxLNNoteUtil: the entries of a Lotus Notes notebook (journal) database
// through the notebook agent ("Torvane.NotesNoteAgent.exe") and
// "LNNote.dat".
//
// The connector keeps the entries twice, in the same order: as Notes
// notebook records (tagCxLNNoteRec) in its record list and as common note
// records in its record manager, each common record carrying its Notes
// record as borrowed attached record (size 0). Only the subject and the body
// travel; the other fields are carried as they are.
//
// "LNNote.dat": int32 record count, then per record in this order: int32
// action, int32 kind, the texts ID, subject, body and categories, int32
// border colour, and the doubles diary date, create time and edit time.
// Texts are an int32 byte length and the bytes; doubles OLE dates (0: none).
//
// The agent half reads the "JournalEntry" documents of the notebook
// database (responses too), locally or on a server under the ID file, and
// writes added, changed and deleted entries back.
#pragma once

#include <cstdint>

#include "common/lotus/CxLNConnector.h"
#include "common/model/CommNoteMgr.h"

// The Notes notebook entry.
struct tagCxLNNoteRec {
    int32_t nAction;          // 0 as loaded, 2 write, 3 delete
    int32_t nKind;            // with action 2: 1 new entry, 2 existing entry
    char szID[64];            // the note id as decimal text; empty before the note exists
    char szSubject[256];      // "Subject"
    char szBody[8192];        // "Body", as plain text
    char szCategories[256];   // "Categories"
    int32_t nBorderColor;
    double dtDiaryDate;       // "DiaryDate"
    double dtCreateTime;
    double dtEditTime;
};

namespace qb::lotus {
const qb::agent::Layout& NoteLayout();
}

struct LNKIT_API CxLNNoteTraits : CxLNTraitsBase<CxLNNoteTraits> {
    using Rec = tagCxLNNoteRec;
    using CommRec = tagCommNoteRec;
    using Mgr = CommNoteMgr;
    static const tagCxLNNames& Names() { return kLNNoteNames; }
    static const tagLNConnTexts& Texts();
    static const qb::agent::Layout& RecLayout() { return qb::lotus::NoteLayout(); }
    static constexpr int32_t kSource = kSourceDomino;
    static void FromCommRec(const CommRec& comm, Rec& rec);
    static void ToCommRec(const Rec& rec, CommRec& comm);
};

// Built once in the connector's source; the library exports both whole.
extern template class LNKIT_API CxAgentConnector<CxLNNoteTraits>;
extern template class LNKIT_API CxLNConnector<CxLNNoteTraits>;

class LNKIT_API CxLNNoteUtil : public CxLNConnector<CxLNNoteTraits> {
public:
    CxLNNoteUtil();
    ~CxLNNoteUtil() override;

#ifdef QB_NOTESKIT
    // ---- The library has no field table for notebook entries ----
    // 0 rows, false, null, "" and false for every argument.
    static uint32_t GetFieldCount();
    static bool GetFieldInfo(uint32_t id, tagLNRecField* out);
    static const tagLNRecField* GetFieldInfo(uint32_t id);
    static const char* GetFieldName(uint32_t id);
    static const char* GetFieldText(const tagCxLNNoteRec* rec, uint32_t id);
    static void* GetFieldValue(tagCxLNNoteRec* rec, uint32_t id);
    static bool SetFieldValueByText(uint32_t id, const char* text, tagCommNoteRec* comm);
#endif

protected:
    const tagLNPassTexts& PassTexts() const override;
    const char* PassForm() const override { return "JournalEntry"; }
    bool PassSwitchesId() const override { return true; }
    STATUS PassReadNote(NOTEHANDLE note, NOTEID id) override;
    void PassSetNewItems(NOTEHANDLE note, size_t index) override;
    void PassWriteItems(NOTEHANDLE note, size_t index, bool isNew) override;
};
