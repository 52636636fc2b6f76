// CxLNTaskUtil: the tasks of a Lotus Notes mail database through the tasks
// agent ("Torvane.NotesTaskAgent.exe") and "LNTask.dat".
//
// The connector keeps the tasks twice, in the same order: as Notes task
// records (tagCxLNTaskRec) in its record list and as common task records in
// its record manager, each common record carrying its Notes record as
// borrowed attached record (size 0).
//
// "LNTask.dat": int32 record count, then per record in this order: int32
// action, int32 kind, the texts ID, subject, body, repeats, categories, int32
// importance, int32 private (low byte), the text task type, the doubles due
// date, start date and end date, int32 due state, int32 alarm, the texts
// alarm unit, alarm memo options and alarm description, int32 alarm offset
// and the text alarm string. Texts are an int32 byte length and the bytes;
// doubles OLE dates (0: none).
//
// Conversions: subject, body, private, the due date (a common due date is a
// 32-bit time value: a Notes date outside its range is no due date), the
// priority (Notes importance 0 high, 1 normal, 2 low; a task without
// importance is normal and keeps having none) and, on the way to the common record, completed:
// an end date not later than now. A Notes text is never cut to the common
// width on an update.
//
// The agent half reads the "Task" documents of the mail database (responses
// left out), locally or on a server under the ID file, and writes added,
// changed and deleted tasks back.
#pragma once

#include <cstdint>

#include "common/lotus/CxLNConnector.h"
#include "common/model/CommTaskMgr.h"

// The importance of a task document that has none.
constexpr int32_t kNoImportance = -1;

// The Notes task.
struct tagCxLNTaskRec {
    int32_t nAction;                // 0 as loaded, 2 write, 3 delete
    int32_t nKind;                  // with action 2: 1 new task, 2 existing task
    char szID[64];                  // the note id as decimal text; empty before the note exists
    char szSubject[256];            // "Subject"
    char szBody[8192];              // "Body", as plain text
    char szRepeats[256];            // "Repeats"
    char szCategories[256];         // "Categories"
    int32_t nImportance;            // "Importance": 0 high, 1 normal, 2 low; kNoImportance: none (normal)
    char szTaskType[32];
    double dtDueDate;               // "DueDateTime"
    double dtStartDate;             // "StartDate"
    double dtEndDate;               // "EndDate": done on that date
    int32_t nDueState;
    int32_t nAlarm;
    char szAlarmUnit[16];
    char szAlarmMemoOptions[256];
    char szAlarmDescription[256];
    int32_t nAlarmOffset;
    char szAlarmString[256];        // "Alarms"
    uint8_t bPrivate;               // "$PublicAccess" other than "1"
};

namespace qb::lotus {
const qb::agent::Layout& TaskLayout();
// Done: an end date that is not later than now (CxLNTaskUtil::SetClock).
bool TaskCompleted(const tagCxLNTaskRec& rec);
}

struct LNKIT_API CxLNTaskTraits : CxLNTraitsBase<CxLNTaskTraits> {
    using Rec = tagCxLNTaskRec;
    using CommRec = tagCommTaskRec;
    using Mgr = CommTaskMgr;
    static const tagCxLNNames& Names() { return kLNTaskNames; }
    static const tagLNConnTexts& Texts();
    static const qb::agent::Layout& RecLayout() { return qb::lotus::TaskLayout(); }
    static constexpr int32_t kSource = kSourceDomino;
    static void FromCommRec(const CommRec& comm, Rec& rec);
    static void ToCommRec(const Rec& rec, CommRec& comm);
};

// Built once in the connector's source; the library exports both whole.
extern template class LNKIT_API CxAgentConnector<CxLNTaskTraits>;
extern template class LNKIT_API CxLNConnector<CxLNTaskTraits>;

class LNKIT_API CxLNTaskUtil : public CxLNConnector<CxLNTaskTraits> {
public:
    CxLNTaskUtil();
    ~CxLNTaskUtil() override;

    // The clock the completed flag is decided by: the local date and time as
    // an OLE date; null restores the system's clock.
    static void SetClock(double (*now)());

#ifdef QB_NOTESKIT
    // ---- The library's field table: 31 rows, the first 17 named ----
    static uint32_t GetFieldCount();  // 31
    // The row at position n (1 to 30); false or null otherwise.
    static bool GetFieldInfo(uint32_t n, tagLNRecField* out);
    static const tagLNRecField* GetFieldInfo(uint32_t n);
    static const char* GetFieldName(uint32_t n);  // "" outside 1 to 30
    // No text, value or common field by field id: "", null and false.
    static const char* GetFieldText(const tagCxLNTaskRec* rec, uint32_t id);
    static void* GetFieldValue(tagCxLNTaskRec* rec, uint32_t id);
    static bool SetFieldValueByText(uint32_t id, const char* text, tagCommTaskRec* comm);
#endif

protected:
    const tagLNPassTexts& PassTexts() const override;
    const char* PassForm() const override { return "Task"; }
    bool PassSwitchesId() const override { return true; }
    STATUS PassReadNote(NOTEHANDLE note, NOTEID id) override;
    void PassSetNewItems(NOTEHANDLE note, size_t index) override;
    void PassWriteItems(NOTEHANDLE note, size_t index, bool isNew) override;
};
