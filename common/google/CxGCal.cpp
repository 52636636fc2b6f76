/*
 * Converts calendar events between the common record and the agent's record, and carries the
 * account's calendar list in a file of its own beside the events' file. A load lets the base
 * connector fetch the events before the list is read; a submit writes the list before the base
 * connector submits the events. Loaded events get their fields from their recurrence text, while
 * events from the other side get that text built from their fields. The calendar list, the chosen
 * identifier and the cached time zone are shared state: a zone not yet taken can only come from a
 * loaded list.
 */
#include "common/google/CxGCal.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/agent/CxAgentConnectorImpl.h"
#include "common/agent/CxAgentText.h"
#include "common/google/CxGRecurrence.h"
#include "common/google/CxGTimeZone.h"
#include "common/misc/CxFile.h"
#include "platform/win/files.h"
#include "platform/win/oletime.h"
#include "platform/win/strutil.h"

#define GDATE_LOG(level, ...) GAPP_LOG_OF(CxGDateTraits, level, __VA_ARGS__)

namespace {

// The result counts days from 30 December 1899, with the time as a fraction: noon on 1 January
// 1900 is 2.5. A time that cannot be converted becomes 0, which ToCommRec treats as "no date" for
// the recurrence range.
double OleOf(const SYSTEMTIME& st) {
    double d = 0;
    return SystemTimeToVariantTime(&st, &d) ? d : 0.0;
}

// A failed conversion clears the whole structure, so the caller does not go on with the clock time
// it held before.
void ClockOf(double ole, SYSTEMTIME* st) {
    if (!VariantTimeToSystemTime(ole, st)) *st = SYSTEMTIME{};
}

// Status codes that both sides know: 1 and 2; everything else is 0.
int32_t StatusCode(int32_t code) { return code == 1 || code == 2 ? code : 0; }

// The count bounds loops that index fixed reminder arrays, so a count taken from a record must
// pass through here first: -1 becomes 0, and anything above kGReminderSlots becomes
// kGReminderSlots.
int32_t ReminderCount(int32_t count) { return count < 0 ? 0 : (count > kGReminderSlots ? kGReminderSlots : count); }

}  // namespace

// ---- traits ---------------------------------------------------------------------

void CxGDateHeader::OnLoaded(tagCxGDateRec& rec) {
    rec.nState = GAPP_STATE_LOADED;
    // The result is not used: an event stays loaded whatever the reading of its text returns.
    qb::google::ReadRecurrenceText(rec);
}

// Words the events that need calendar texts and passes the others to the base with the caller's
// own text pointer. LoadDone is silent because success is logged by LoadAll_ only after the
// calendar list was read too.
void CxGDateTraits::Log(AgentLogEvent event, const char* text, int32_t n) {
    const char* t = text ? text : "";
    switch (event) {
    case AgentLogEvent::LoadStart:
        GDATE_LOG(2, "Start loading Google Calendar.");
        return;
    case AgentLogEvent::LoadDone:
        return;  // the calendar list comes next
    case AgentLogEvent::LoadFailed:
        GDATE_LOG(0, "Failed to load Calendar events information from file.");
        return;
    case AgentLogEvent::FileLoadStart:
        GDATE_LOG(2, "Start loading Calendar events information from file: %s", t);
        return;
    case AgentLogEvent::FileCount:
        GDATE_LOG(2, "There are %d event records in total.", n);
        return;
    case AgentLogEvent::FileLoaded:
        GDATE_LOG(2, "Load Calendar events information from file successfully.");
        return;
    case AgentLogEvent::FileSaveStart:
        GDATE_LOG(2, "Start saving Calendar events information to file: %s", t);
        return;
    case AgentLogEvent::FileSaved:
        GDATE_LOG(2, "Save Calendar events information to file successfully.");
        return;
    case AgentLogEvent::SubmitSaveFailed:
        GDATE_LOG(0, "Failed to save Calendar records information to temperary file.");
        return;
    default:
        CxGTraitsBase<CxGDateTraits>::Log(event, text, n);
        return;
    }
}

// Assigns field by field without clearing rec, so what is not named here (calendar identifier,
// recurrence text, creation and modification times) keeps its old value. CopyKeepingCut also needs
// the old texts in rec, so do not clear the record before an update.
void CxGDateTraits::FromCommRec(const tagCommDateRec& comm, tagCxGDateRec& rec) {
    qb::agent::CopyKeepingCut(rec.szSubject, comm.szDescription);
    qb::agent::CopyKeepingCut(rec.szLocation, comm.szLocation);
    rec.dtStart = OleOf(comm.stStart);
    rec.dtEnd = OleOf(comm.stEnd);
    rec.nAllDay = comm.nAllDay ? 1 : 0;
    // The two status slots are crossed over by position: slot 1 is the visibility and slot 0 the
    // status. A code such as 3, unknown to the other side, arrives as 0.
    rec.nVisibility = StatusCode(comm.nConnStatus[1]);
    rec.nStatus = StatusCode(comm.nConnStatus[0]);
    const tagCommRepeatInfo& r = comm.Repeat;
    // The range test relies on the repeat constants being consecutive from kRepeatDaily to
    // kRepeatYearlyByDate; a new type outside that span would be turned into "no repeat".
    rec.nRecurType = r.nType >= kRepeatDaily && r.nType <= kRepeatYearlyByDate ? r.nType : kRepeatNone;
    rec.nHasEnd = r.bHasEnd ? 1 : 0;
    rec.dtRecurStart = OleOf(r.stRangeStart);
    // A rule without an end keeps no end date (the date some calendars
    // carry along for "no end" is none).
    rec.dtRecurEnd = r.bHasEnd ? OleOf(r.stEndDate) : 0;
    // The rule's numbers are carried over unchecked, even when the type became kRepeatNone;
    // MakeRecurrenceText tests the type before it builds anything from them.
    rec.nInterval = r.nInterval;
    rec.nWeekDays = r.nWeekDays;
    rec.nDayOfMonth = r.nDayOfMonth;
    rec.nMonth = r.nMonth;
    rec.nWeekOfMonth = r.nWeekOfMonth;
    rec.nReminderCount = ReminderCount(comm.nReminderCount);
    for (int i = 0; i < rec.nReminderCount; ++i) {
        const tagCommReminder& c = comm.Reminder[i];
        rec.nReminderMethod[i] = c.nMethod == 1 ? 1 : 0;
        rec.nReminderLead[i] = c.nLead;
        // Units shift down by one: common 3 becomes 2. A unit outside 1 to 4 becomes 0, which
        // ToCommRec turns back into 1, so an unknown unit does not survive a round trip.
        rec.nReminderUnit[i] = c.nUnit >= 1 && c.nUnit <= 4 ? c.nUnit - 1 : 0;
    }
    qb::agent::CopyKeepingCut(rec.szDescription, comm.szNote);
    qb::agent::CopyKeepingCut(rec.szCategory, comm.szCategory);
}

// Writes into the record it is given without clearing it: the range dates may be skipped and
// reminders past the count are not touched, so the caller's initial values remain there.
void CxGDateTraits::ToCommRec(const tagCxGDateRec& rec, tagCommDateRec& comm) {
    qb::CopyText(comm.szDescription, rec.szSubject);
    qb::CopyText(comm.szLocation, rec.szLocation);
    ClockOf(rec.dtStart, &comm.stStart);
    ClockOf(rec.dtEnd, &comm.stEnd);
    comm.nAllDay = rec.nAllDay ? 1 : 0;
    comm.nConnStatus[1] = StatusCode(rec.nVisibility);
    comm.nConnStatus[0] = StatusCode(rec.nStatus);
    tagCommRepeatInfo& r = comm.Repeat;
    r.nType = rec.nRecurType >= kRepeatDaily && rec.nRecurType <= kRepeatYearlyByDate ? rec.nRecurType : kRepeatNone;
    r.bHasEnd = rec.nHasEnd ? 1 : 0;
    // A date of 0 means none. Converting it would give 30 December 1899 as a real-looking range
    // date, so the field is left alone instead.
    if (rec.dtRecurStart > 0) ClockOf(rec.dtRecurStart, &r.stRangeStart);
    if (rec.dtRecurEnd > 0) ClockOf(rec.dtRecurEnd, &r.stEndDate);
    r.nInterval = rec.nInterval;
    r.nWeekDays = rec.nWeekDays;
    r.nDayOfMonth = rec.nDayOfMonth;
    r.nMonth = rec.nMonth;
    r.nWeekOfMonth = rec.nWeekOfMonth;
    comm.nReminderCount = ReminderCount(rec.nReminderCount);
    for (int i = 0; i < comm.nReminderCount; ++i) {
        tagCommReminder& c = comm.Reminder[i];
        c.nMethod = rec.nReminderMethod[i] == 1 ? 1 : 2;
        c.nLead = rec.nReminderLead[i];
        c.nUnit = rec.nReminderUnit[i] >= 0 && rec.nReminderUnit[i] <= 3 ? rec.nReminderUnit[i] + 1 : 1;
    }
    qb::CopyText(comm.szNote, rec.szDescription);
    qb::CopyText(comm.szCategory, rec.szCategory);
    // The two time stamps travel only in this direction; FromCommRec does not write them back.
    comm.dtCreationTime = rec.dtCreationTime;
    comm.dtLastModificationTime = rec.dtLastModificationTime;
    comm.nSource = kSourceGoogle;
}

// Emits the base connector's code here, matching the extern template declaration in the header. It
// needs CxAgentConnectorImpl.h, which holds the bodies, to be included above.
template class CxAgentConnector<CxGDateTraits>;

// ---- the connector -------------------------------------------------------------

CxGDateUtil::CxGDateUtil() : m_pCalList(new CxList), m_szTimeZoneID{}, m_bZoneTaken(false), m_pszTimeZoneText(nullptr) {
    qb::CopyText(m_szCalFileName, "GCal.dat");
}

CxGDateUtil::~CxGDateUtil() {
    // This has to run before the list is deleted, because ClearAll empties it. The qualified name
    // states that this class's version is meant; once the base destructor runs, a virtual call
    // would no longer reach it.
    CxGDateUtil::ClearAll();
    delete m_pCalList;
}

// The entries are the copies made by AddCalendar, so pointers obtained from the list must not be
// used after this.
void CxGDateUtil::FreeCalendars_() { m_pCalList->RemoveAll(true); }

// The three members go together: zone text kept from the old calendar would otherwise be paired
// with the new zone's name. The text is only borrowed from TzLookup, so it is dropped, not freed.
void CxGDateUtil::ForgetTimeZone_() {
    m_szTimeZoneID[0] = '\0';
    m_bZoneTaken = false;
    m_pszTimeZoneText = nullptr;
}

bool CxGDateUtil::ClearAll() {
    FreeCalendars_();
    ForgetTimeZone_();
    RemoveCalendarList_();
    return CxAgentConnector::ClearAll();
}

void CxGDateUtil::ExchangeFiles_(std::vector<std::string>* names) const {
    CxAgentConnector::ExchangeFiles_(names);
    if (m_szCalFileName[0]) names->emplace_back(m_szCalFileName);
}

bool CxGDateUtil::LoadAll() {
    // The events and the calendar list are one run.
    if (!EnterRun_(RunLockWait_())) return false;
    // The work sits in its own function so that its early returns all come back to LeaveRun_.
    const bool ok = LoadAll_();
    LeaveRun_();
    return ok;
}

// The base load comes first because its agent run is what produces the calendar list. When it
// fails, the list file is removed as well, so a later load cannot pick it up.
bool CxGDateUtil::LoadAll_() {
    if (!CxAgentConnector::LoadAll()) {
        RemoveCalendarList_();
        return false;
    }
    const bool listed = LoadCalendarsFromFile(nullptr);
    // The list goes once it was read, as the events' file does.
    const bool listThere = qb::fs::FileExists(WorkPath(m_szCalFileName));
    // Must stay after the existence check: once the file is deleted, a damaged list would be
    // reported as one the agent never wrote.
    RemoveCalendarList_();
    if (!listed) {
        GDATE_LOG(0, "Failed to load Calendar definition information from file.");
        // An error already recorded is more specific than the texts below and is kept.
        if (!HasError()) {
            std::string path = WorkPath(m_szCalFileName);
            std::string text =
                listThere
                    ? "The calendar list " + path + " is damaged: its records do not end where the file ends."
                    : "The agent program " + std::string(kGDateNames.pszProgram) + " wrote no calendar list " + path +
                          ".";
            SetError_(text.c_str());
        }
        return false;
    }
    GDATE_LOG(2, "Load Google Calendar successfully.");
    return true;
}

// Without changes this succeeds at once, with no run entered and no file written.
bool CxGDateUtil::SubmitChanges() {
    if (!m_bDirty) return true;
    if (!EnterRun_(RunLockWait_())) return false;
    const bool ok = SubmitChanges_();
    LeaveRun_();
    return ok;
}

// The list must be on disk before the base submit, since the agent is given its file name as a
// parameter. If it cannot be written, the events are not submitted.
bool CxGDateUtil::SubmitChanges_() {
    if (!SaveCalendarsToFile(nullptr)) {
        GDATE_LOG(0, "Failed to save Calendar definition to temperary file.");
        std::string path = WorkPath(m_szCalFileName);
        // The joined string is a temporary that lives until the end of this full statement, so its
        // c_str() is valid during the call.
        SetError_(path.empty() ? "The work folder of the agent exchange is not set."
                               : ("Cannot write the calendar list " + path).c_str());
        return false;
    }
    const bool ok = CxAgentConnector::SubmitChanges();
    // Like the events' file, the list goes once the run has ended.
    RemoveCalendarList_();
    return ok;
}

void CxGDateUtil::RemoveCalendarList_() {
    const std::string path = WorkPath(m_szCalFileName);
    if (!path.empty()) qb::fs::RemoveFile(path);
}

// Stores a malloc copy and returns that copy; the caller still owns cal. Duplicates are not looked
// for: of two entries with the same identifier, ChosenCalendar_ finds the first. The dirty flag is
// not set, so adding a calendar does not by itself make SubmitChanges write anything.
tagCxGCalRec* CxGDateUtil::AddCalendar(const tagCxGCalRec* cal) {
    if (!cal) return nullptr;
    auto* copy = static_cast<tagCxGCalRec*>(std::malloc(sizeof(tagCxGCalRec)));
    if (!copy) return nullptr;
    std::memcpy(copy, cal, sizeof *copy);
    if (!m_pCalList->Add(copy)) {
        std::free(copy);
        return nullptr;
    }
    return copy;
}

// The position of the walk is kept in the list, not by the caller, so two walks cannot be
// interleaved.
const tagCxGCalRec* CxGDateUtil::GetFirstCalendar() { return static_cast<const tagCxGCalRec*>(m_pCalList->GetFirst()); }
const tagCxGCalRec* CxGDateUtil::GetNextCalendar() { return static_cast<const tagCxGCalRec*>(m_pCalList->GetNext()); }
uint32_t CxGDateUtil::GetCalendarCount() const { return m_pCalList->GetCount(); }

// The identifier is cut to the member's size before comparing; otherwise an overlong one would
// look changed on each call. The local buffer also lets a caller pass GetCalendarID() back in.
// Case counts here although ChosenCalendar_ ignores it, which at worst costs taking the same zone
// again.
void CxGDateUtil::SetCalendarID(const char* id) {
    if (!id) return;
    char next[sizeof m_szCalendarID];
    qb::CopyText(next, id);
    if (std::strcmp(next, m_szCalendarID) != 0) ForgetTimeZone_();
    qb::CopyText(m_szCalendarID, next);
}

void CxGDateUtil::SetCalFileName(const char* name) {
    if (name) qb::CopyText(m_szCalFileName, name);
}

// Entries are added to those already in the list, so a caller that wants only the file's calendars
// has to empty it first, as ClearAll does.
bool CxGDateUtil::LoadCalendarsFromFile(const char* fileName) {
    const char* name = fileName && *fileName ? fileName : m_szCalFileName;
    GDATE_LOG(2, "Start loading Calendar definition information from file: %s", name);
    std::string path = WorkPath(name);
    std::string bytes;
    if (path.empty() || !qb::fs::ReadWholeFile(path, &bytes)) {
        GDATE_LOG(0, "Failed to open file: %s", path.c_str());
        return false;
    }
    qb::agent::ByteCursor cursor(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    const qb::agent::Layout& layout = qb::google::CalLayout();
    int32_t count = 0;
    bool ok = qb::agent::ReadRecordCount(cursor, layout, &count);
    if (ok) GDATE_LOG(2, "There are %d calendars in total.", count);
    // Records are read into a separate vector so that the whole file is checked before the list is
    // touched: a count of 3 followed by only two records fails with the list as it was.
    std::vector<tagCxGCalRec> read(ok ? static_cast<size_t>(count) : 0);
    for (int32_t i = 0; i < count && ok; ++i) {
        std::memset(&read[i], 0, sizeof read[i]);
        ok = qb::agent::ReadRecord(cursor, layout, &read[i]);
    }
    // Whole or not at all: the records end where the file ends.
    ok = ok && cursor.Remaining() == 0;
    for (size_t i = 0; i < read.size() && ok; ++i) ok = AddCalendar(&read[i]) != nullptr;
    if (!ok) {
        GDATE_LOG(0, "The calendar list %s is damaged: its records do not end where the file ends.",
                  path.c_str());
        return false;
    }
    GDATE_LOG(2, "Load Calendar definition information successfully.");
    return true;
}

bool CxGDateUtil::SaveCalendarsToFile(const char* fileName) {
    const char* name = fileName && *fileName ? fileName : m_szCalFileName;
    GDATE_LOG(2, "Start saving Calendar definition information to file: %s", name);
    std::string path = WorkPath(name);
    std::string bytes;
    // An empty list still gives a file, one that holds a count of 0.
    qb::agent::AppendCount(bytes, static_cast<int32_t>(m_pCalList->GetCount()));
    for (uint32_t i = 0; i < m_pCalList->GetCount(); ++i) {
        qb::agent::AppendRecord(bytes, qb::google::CalLayout(), m_pCalList->GetAt(i));
    }
    // Owner-only and written whole under a fresh name, like every exchange
    // file this side writes.
    const bool ok = !path.empty() && qb::fs::ReplaceOwnerOnlyFile(path, bytes);
    if (!ok) {
        GDATE_LOG(0, "Failed to write file: %s", path.c_str());
        // After a failed write an older list must not remain under this name, where the agent
        // could take it for the current one.
        qb::fs::RemoveFile(path);
        return false;
    }
    GDATE_LOG(2, "Save Calendar definition information to file successfully.");
    return true;
}

// With an empty choice the first pass already returns, which gives the first calendar, or null for
// an empty list. The pointer belongs to the list and ends with its entry.
const tagCxGCalRec* CxGDateUtil::ChosenCalendar_() {
    for (uint32_t i = 0; i < m_pCalList->GetCount(); ++i) {
        const auto* cal = static_cast<const tagCxGCalRec*>(m_pCalList->GetAt(i));
        if (!m_szCalendarID[0] || qb::EqualsNoCase(cal->szCalendarID, m_szCalendarID)) return cal;
    }
    return nullptr;
}

bool CxGDateUtil::MakeRecurrenceText(tagCxGDateRec* rec) {
    if (!rec) return false;
    // The chosen calendar by its identifier in the list: an empty choice is
    // the first calendar, whose events carry its identifier.
    const tagCxGCalRec* chosen = ChosenCalendar_();
    // If the list lacks the choice, the raw identifier still serves to tell the calendar's own
    // events from others. With an empty choice and a first calendar "a", an event of "A" counts as
    // its own, and one of "b" does not.
    const char* chosenId = chosen ? chosen->szCalendarID : m_szCalendarID;
    const bool own = !rec->szCalendarID[0] || qb::EqualsNoCase(rec->szCalendarID, chosenId);
    if (rec->nRecurType == kRepeatNone) {
        // A rule removed on the other side must not come back from its text.
        if (own) rec->szRecurrence[0] = '\0';
        return true;
    }
    // Events of other calendars keep the text the agent gave them.
    if (!own && rec->szRecurrence[0]) return true;
    // The zone is copied once and reused for the following events until ForgetTimeZone_ runs.
    // Without a chosen entry there is nothing to take it from, so the old text stays and the call
    // fails.
    if (!m_bZoneTaken) {
        if (!chosen) return false;
        qb::CopyText(m_szTimeZoneID, chosen->szTimeZone);
        m_bZoneTaken = true;
        m_pszTimeZoneText = nullptr;
    }
    // Only a plain zone name goes into the text.
    const bool plain = qb::google::IsPlainZoneName(m_szTimeZoneID);
    // The lookup is kept for later events, but a null result is not remembered, so it is tried
    // again with the next event.
    if (!m_pszTimeZoneText && plain) m_pszTimeZoneText = TzLookup(m_szTimeZoneID);
    return qb::google::BuildRecurrenceText(*rec, plain ? m_szTimeZoneID : "", plain ? m_pszTimeZoneText : nullptr);
}

bool CxGDateUtil::ParseRecurrenceText(tagCxGDateRec* rec) { return rec && qb::google::ReadRecurrenceText(*rec); }

// The text is made from the recurrence fields, so rec must already have been through FromCommRec.
void CxGDateUtil::OnFromCommRec_(tagCxGDateRec& rec) {
    // Its result does not matter here: without a zone the text stays.
    MakeRecurrenceText(&rec);
}
