// CxLNDateUtil: the calendar entries of a Lotus Notes mail database through
// the calendar agent ("Torvane.NotesDateAgent.exe") and "LNDate.dat".
//
// The connector keeps the entries twice, in the same order: as Notes
// calendar records (tagCxLNDateRec) in its record list and as common
// calendar records in its record manager, each common record carrying its
// Notes record as borrowed attached record (size 0).
//
// "LNDate.dat": int32 record count, then per record in this order: int32
// action, int32 kind, the texts ID, subject, location, body, repeats,
// resources, start and end time zone, the doubles start time, end time,
// start date, end date, start date and time, end date and time, the texts
// repeat unit, interval, adjust and from end, the double repeat start date,
// the text repeat how, the double repeat until, the text repeat for unit,
// int32 repeat for, the text repeat weekends, the double repeat custom, the
// texts calendar flags and appointment type, and int32 private (low byte).
// Texts are an int32 byte length and the bytes; doubles OLE dates.
//
// Conversions: subject, location, body, start and end (the start and end
// date-times; an entry without them takes its start or end date and time),
// private, and the repeat rule: "1" in repeats marks a repeating entry, the
// repeat unit its kind ("D" daily, "W" weekly, "MP" monthly by weekday, "MD"
// monthly by date, "Y" yearly), the interval its interval, the repeat adjust
// the weekday mask (bit 0 Sunday; "W" and "MP") or the day of the month
// ("MD"), repeat until its last day. All-day events have the appointment
// type "2". A Notes text is never cut to the common width on an update.
//
// The agent half reads the "Appointment" documents of the mail database
// (responses left out), locally or on a server under the ID file, and writes
// added, changed and deleted entries back.
#pragma once

#include <cstdint>

#include "common/lotus/CxLNConnector.h"
#include "common/model/CommDateMgr.h"

// The Notes calendar entry.
struct tagCxLNDateRec {
    int32_t nAction;               // 0 as loaded, 2 write, 3 delete
    int32_t nKind;                 // with action 2: 1 new entry, 2 existing entry
    char szID[64];                 // the note id as decimal text; empty before the note exists
    char szSubject[256];           // "Subject"
    char szLocation[256];          // "Location"
    char szBody[20480];            // "Body", as plain text
    char szRepeats[10];            // "Repeats": "1" for a repeating entry
    char szResources[256];         // "Resources"
    char szStartTimeZone[64];      // "StartTimeZone"
    char szEndTimeZone[64];        // "EndTimeZone"
    double dtStartTime;            // "StartTime"
    double dtEndTime;              // "EndTime"
    double dtStartDate;            // "StartDate"
    double dtEndDate;              // "EndDate"
    double dtStartDateTime;        // "StartDateTime"
    double dtEndDateTime;          // "EndDateTime"
    char szRepeatUnit[10];         // "RepeatUnit": "D", "W", "MP", "MD" or "Y"
    char szRepeatInterval[10];     // "RepeatInterval"
    char szRepeatAdjust[10];       // "RepeatAdjust": weekday mask or day of month
    char szRepeatFromEnd[10];      // "RepeatFromEnd"
    double dtRepeatStartDate;      // "RepeatStartDate"
    char szRepeatHow[10];          // "RepeatHow"
    double dtRepeatUntil;          // "RepeatUntil"; 0 or less: no end
    char szRepeatForUnit[10];      // "RepeatForUnit"
    int32_t nRepeatFor;            // "RepeatFor"
    char szRepeatWeekends[10];     // "RepeatWeekends"
    double dtRepeatCustom;         // "RepeatCustom"
    char szAppointmentType[10];    // "AppointmentType": "2" all-day event
    char szCalendarFlags[10];      // "$CSFlags"
    uint8_t bPrivate;              // 1 private
};

namespace qb::lotus {
const qb::agent::Layout& DateLayout();
// The start and end of an entry as the conversion takes them: the date-time
// items, else the date with the time of day of the time item; 0 for none.
double EntryStart(const tagCxLNDateRec& rec);
double EntryEnd(const tagCxLNDateRec& rec);
}

struct LNKIT_API CxLNDateTraits : CxLNTraitsBase<CxLNDateTraits> {
    using Rec = tagCxLNDateRec;
    using CommRec = tagCommDateRec;
    using Mgr = CommDateMgr;
    static const tagCxLNNames& Names() { return kLNDateNames; }
    static const tagLNConnTexts& Texts();
    static const qb::agent::Layout& RecLayout() { return qb::lotus::DateLayout(); }
    static constexpr int32_t kSource = kSourceDomino;
    static void FromCommRec(const CommRec& comm, Rec& rec);
    static void ToCommRec(const Rec& rec, CommRec& comm);
};

// Built once in the connector's source; the library exports both whole.
extern template class LNKIT_API CxAgentConnector<CxLNDateTraits>;
extern template class LNKIT_API CxLNConnector<CxLNDateTraits>;

class LNKIT_API CxLNDateUtil : public CxLNConnector<CxLNDateTraits> {
public:
    CxLNDateUtil();
    ~CxLNDateUtil() override;

#ifdef QB_NOTESKIT
    // ---- The library's field table: 28 rows, the first 13 named ----
    static uint32_t GetFieldCount();  // 28
    // Row n - 1 for n from 1 to 27; false or null otherwise.
    static bool GetFieldInfo(uint32_t n, tagLNRecField* out);
    static const tagLNRecField* GetFieldInfo(uint32_t n);
    static const char* GetFieldName(uint32_t n);  // "" outside 1 to 27
    // By field id: 0 subject, 1 location, 2 repeats, 3 resources, 4 body,
    // 11 and 12 the time zones; "" for the others.
    static const char* GetFieldText(const tagCxLNDateRec* rec, uint32_t id);
    static void* GetFieldValue(tagCxLNDateRec* rec, uint32_t id);  // null
    // Id 0 the description, 1 the location, 4 the note of the common record
    // (cut to its width); false for the other ids and null arguments.
    static bool SetFieldValueByText(uint32_t id, const char* text, tagCommDateRec* comm);
#endif

protected:
    const tagLNPassTexts& PassTexts() const override;
    const char* PassForm() const override { return "Appointment"; }
    bool PassSwitchesId() const override { return true; }
    STATUS PassReadNote(NOTEHANDLE note, NOTEID id) override;
    void PassSetNewItems(NOTEHANDLE note, size_t index) override;
    void PassWriteItems(NOTEHANDLE note, size_t index, bool isNew) override;
};
