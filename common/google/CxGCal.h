// CxGDateUtil: the events of one calendar of a Google account, and the
// account's calendar list, through the calendar agent
// ("Torvane.GoogleDateAgent.exe"), "GDate.dat" and "GCal.dat".
//
// The program sets the chosen calendar (SetCalendarID; empty: the first
// calendar of the list, which the agent lists first as the primary one)
// before loading; every load exchanges the events of that calendar and the
// whole calendar list, which the connector also writes back before every
// submit. A load without the calendar list fails, with the events loaded.
//
// Conversions (common <-> Google): description <-> subject, location,
// start, end, the all-day flag, the two connector status codes <-> the
// second status code and the visibility code (2 private), the repeat rule
// <-> the recurrence fields (an end only when the rule has one), up to three
// reminders (method common 1 <-> 1, else common 2 <-> 0; unit common 1-4 <->
// 0-3), note <-> description, category; loaded events are Google records.
// Texts the common record holds shorter than Google does (note, category)
// are not cut by an update.
//
// The recurrence text (CxGRecurrence.h) of an added or changed event is
// built by MakeRecurrenceText in the time zone of the chosen calendar: the
// zone is taken from the calendar list the first time it is needed, and
// taken again once the chosen calendar changes or the list is loaded again.
// Every event read from "GDate.dat" gets its start, end and recurrence
// fields from its text (ParseRecurrenceText) before it is converted.
#pragma once

#include <cstdint>

#include "common/google/CxGConnector.h"
#include "common/model/CommDateMgr.h"

struct CxGDateHeader : CxGHeader {
    // An event read from the file: state 1, and what its recurrence text
    // says.
    static void OnLoaded(tagCxGDateRec& rec);
};

struct CxGDateTraits : CxGTraitsBase<CxGDateTraits> {
    using Rec = tagCxGDateRec;
    using CommRec = tagCommDateRec;
    using Mgr = CommDateMgr;
    using Header = CxGDateHeader;
    static const tagCxGAppNames& Names() { return kGDateNames; }
    static const qb::agent::Layout& RecLayout() { return qb::google::DateLayout(); }
    static constexpr const char* kNoun = "event";
    static constexpr const char* kNouns = "Calendar";
    static constexpr bool kLogs = true;
    static void Log(AgentLogEvent event, const char* text, int32_t n);
    static void FromCommRec(const CommRec& comm, Rec& rec);
    static void ToCommRec(const Rec& rec, CommRec& comm);
};

extern template class CxAgentConnector<CxGDateTraits>;

class CxGDateUtil : public CxAgentConnector<CxGDateTraits> {
public:
    // The calendar-list file "GCal.dat"; no calendar chosen, no zone taken.
    CxGDateUtil();
    // ClearAll (the calendar-list file goes too), the calendar list freed.
    ~CxGDateUtil() override;

    // ClearAll, one agent run, the events, then the calendar list: true when
    // both were read.
    bool LoadAll() override;
    // Events, manager and calendar list emptied, the calendar-list file
    // deleted, the time zone to be taken again; then the base ClearAll.
    bool ClearAll() override;
    // When anything changed: the calendar list is written, then the events
    // are submitted.
    bool SubmitChanges() override;

    // The calendar list: walk it with GetFirstCalendar / GetNextCalendar
    // (null at its end).
    tagCxGCalRec* AddCalendar(const tagCxGCalRec* cal);
    const tagCxGCalRec* GetFirstCalendar();
    const tagCxGCalRec* GetNextCalendar();
    uint32_t GetCalendarCount() const;

    // The chosen calendar (1023 characters kept; null leaves it); a change
    // makes the time zone be taken again.
    void SetCalendarID(const char* id);
    const char* GetCalendarID() const { return m_szCalendarID; }
    // The calendar-list file name (255 characters kept; null leaves it).
    void SetCalFileName(const char* name);
    const char* GetCalFileName() const { return m_szCalFileName; }
    // The time zone taken from the chosen calendar; empty until taken.
    const char* GetTimeZoneID() const { return m_szTimeZoneID; }

    // Read and write the calendar list; a null or empty name means the
    // calendar-list file. A damaged file (a count or a length beyond its
    // end) adds nothing.
    bool LoadCalendarsFromFile(const char* fileName = nullptr);
    bool SaveCalendarsToFile(const char* fileName = nullptr);

    // Builds the recurrence text of an event of the chosen calendar (or of
    // one without a calendar, or without a text) in the chosen calendar's
    // time zone. An event without a rule loses the text of its old rule;
    // another calendar's event with a text keeps it. False for a null event,
    // for a chosen calendar the list does not hold (the text stays), and
    // when the text cannot be made.
    bool MakeRecurrenceText(tagCxGDateRec* rec);
    // Reads an event's start, end and recurrence fields from its text
    // (CxGRecurrence.h); false for a null event.
    static bool ParseRecurrenceText(tagCxGDateRec* rec);

protected:
    // The recurrence text of an added or changed event is built.
    void OnFromCommRec_(tagCxGDateRec& rec) override;
    // The calendar-list file is one of the run's files.
    void ExchangeFiles_(std::vector<std::string>* names) const override;

private:
    // LoadAll and SubmitChanges inside their run.
    bool LoadAll_();
    bool SubmitChanges_();
    // The chosen calendar's entry (the first one for an empty choice), or
    // null.
    const tagCxGCalRec* ChosenCalendar_();
    void ForgetTimeZone_();
    void FreeCalendars_();
    // Deletes the calendar-list file of the work folder.
    void RemoveCalendarList_();

    CxList* m_pCalList;
    char m_szTimeZoneID[256];
    bool m_bZoneTaken;
    const char* m_pszTimeZoneText;
};
