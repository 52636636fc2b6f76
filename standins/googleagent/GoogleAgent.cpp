#include "standins/googleagent/GoogleAgent.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/google/CxGCommon.h"
#include "common/google/CxGRecurrence.h"
#include "common/google/records/CxGRecords.h"
#include "common/misc/CxDebugUtil.h"
#include "platform/win/codepage.h"
#include "platform/win/files.h"
#include "platform/win/strutil.h"
#include "standins/agentkit/AgentFiles.h"
#include "standins/agentkit/AgentSession.h"
#include "standins/google/GoogleStore.h"

namespace qb::standin {
namespace {

struct KindInfo {
    const tagCxGAppNames& names;
    const qb::agent::Layout& layout;
    const char* label;  // in status and error texts
};

KindInfo InfoOf(GoogleKind kind) {
    switch (kind) {
    case GoogleKind::Task:
        return {kGTaskNames, qb::google::TaskLayout(), "tasks"};
    case GoogleKind::Note:
        return {kGNoteNames, qb::google::NoteLayout(), "notes"};
    case GoogleKind::Date:
        return {kGDateNames, qb::google::DateLayout(), "calendar"};
    case GoogleKind::Addr:
        break;
    }
    return {kGAddrNames, qb::google::AddrLayout(), "contacts"};
}

std::string Ansi(const std::string& utf8) { return qb::cp::Utf8ToAnsi(utf8); }

template <size_t N>
std::string Utf8(const char (&text)[N]) {
    return qb::cp::AnsiToUtf8(std::string(text, strnlen(text, N)));
}

template <size_t N>
void Fill(char (&dst)[N], const std::string& utf8) {
    qb::CopyText(dst, Ansi(utf8));
}

// The text of a record field as it is to be stored. An unchanged text keeps
// its stored form; one the record holds cut to its field stays whole.
template <size_t N>
std::string Keep(const std::string& stored, const char (&field)[N]) {
    std::string text(field, strnlen(field, N));
    std::string storedAnsi = Ansi(stored);
    if (storedAnsi == text) return stored;
    if (text.size() == N - 1 && storedAnsi.size() > text.size() && storedAnsi.compare(0, text.size(), text) == 0) {
        return stored;
    }
    return qb::cp::AnsiToUtf8(text);
}

struct Run {
    AgentSession& session;
    const AgentHooks& hooks;
    const KindInfo& info;
    GoogleStore& store;
    int64_t account;
    std::string email;
    std::string dataPath;
    int64_t calendar = 0;  // the chosen calendar's row (calendar agent)
};

// ---- contacts -----------------------------------------------------------

template <size_t N, size_t W>
void FillTyped(const std::vector<GTyped>& list, int32_t (&types)[N], char (&values)[N][W]) {
    for (size_t i = 0; i < list.size() && i < N; ++i) {
        types[i] = list[i].type;
        Fill(values[i], list[i].value);
    }
}

void ToRecord(const GContact& c, const std::string& account, tagCxGAddrRec& r) {
    r.nReserved = static_cast<int32_t>(c.id);
    r.nState = GAPP_STATE_LOADED;
    r.nAction = GAPP_ACTION_NONE;
    Fill(r.szFirstName, c.givenName);
    Fill(r.szMiddleName, c.additionalName);
    Fill(r.szLastName, c.familyName);
    Fill(r.szDisplayName, c.fullName);
    Fill(r.szNickName, c.nickname);
    Fill(r.szCompanyName, c.orgName);
    Fill(r.szJobTitle, c.orgTitle);
    FillTyped(c.emails, r.nEmailType, r.szEmail);
    Fill(r.szPrimaryEmail, c.primaryEmail);
    for (size_t i = 0; i < c.addresses.size() && i < kGAddrSlots; ++i) {
        const GAddress& a = c.addresses[i];
        r.nAddrType[i] = a.type;
        Fill(r.szAddrFormatted[i], FormatAddress(a));
        Fill(r.szAddrCity[i], a.city);
        Fill(r.szAddrState[i], a.region);
        Fill(r.szAddrCountry[i], a.country);
        Fill(r.szAddrPostal[i], a.postalCode);
        Fill(r.szAddrStreet[i], a.street);
        Fill(r.szAddrPOBox[i], a.poBox);
        Fill(r.szAddrNeighborhood[i], a.neighborhood);
    }
    FillTyped(c.phones, r.nPhoneType, r.szPhone);
    Fill(r.szPrimaryPhone, c.primaryPhone);
    FillTyped(c.websites, r.nWebType, r.szWeb);
    Fill(r.szPrimaryWeb, c.primaryWebsite);
    FillTyped(c.ims, r.nIMType, r.szIM);
    Fill(r.szPrimaryIM, c.primaryIM);
    for (size_t i = 0; i < c.customs.size() && i < kGCustomSlots; ++i) {
        Fill(r.szCustomLabel[i], c.customs[i].label);
        Fill(r.szCustomValue[i], c.customs[i].value);
    }
    for (size_t i = 0; i < c.dates.size() && i < kGDateSlots; ++i) {
        r.nDateType[i] = c.dates[i].type;
        r.dtDate[i] = c.dates[i].date;
    }
    FillTyped(c.relations, r.nRelationType, r.szRelation);
    Fill(r.szAgentText, "https://www.google.com/m8/feeds/contacts/" + account + "/base/" + std::to_string(c.id));
    Fill(r.szNote, c.notes);
    Fill(r.szCategory, c.group);
    r.dtCreationTime = c.created;
    r.dtLastModificationTime = c.updated;
}

// The index of the k-th stored value of a type, or the list's size.
template <class List>
size_t NthOfType(const List& list, int32_t type, int k) {
    int seen = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].type == type && seen++ == k) return i;
    }
    return list.size();
}

// The k-th slot of a type in the record stands for the k-th stored value of
// that type: it is written over it (an empty value removes it) or appended.
// Stored values the record holds no slot for stay.
template <class Item, class Apply, class IsEmpty>
void MergeSlots(std::vector<Item>& stored, const int32_t* types, size_t slots, Apply apply, IsEmpty isEmpty) {
    std::vector<bool> drop(stored.size(), false);
    std::vector<Item> added;
    std::vector<std::pair<int32_t, int>> seen;
    for (size_t s = 0; s < slots; ++s) {
        const int32_t type = types[s];
        if (!type) continue;
        int k = 0;
        for (auto& entry : seen) {
            if (entry.first == type) k = ++entry.second;
        }
        if (k == 0) seen.emplace_back(type, 0);
        size_t j = NthOfType(stored, type, k);
        Item item = j < stored.size() ? stored[j] : Item{};
        item.type = type;
        apply(s, item);
        if (j < stored.size()) {
            if (isEmpty(item)) {
                drop[j] = true;
            } else {
                stored[j] = item;
            }
        } else if (!isEmpty(item)) {
            added.push_back(item);
        }
    }
    std::vector<Item> kept;
    for (size_t i = 0; i < stored.size(); ++i) {
        if (!drop[i]) kept.push_back(stored[i]);
    }
    for (Item& item : added) kept.push_back(item);
    stored = std::move(kept);
}

template <size_t N, size_t W>
void MergeTyped(std::vector<GTyped>& stored, const int32_t (&types)[N], const char (&values)[N][W]) {
    MergeSlots(
        stored, types, N, [&](size_t s, GTyped& item) { item.value = Keep(item.value, values[s]); },
        [](const GTyped& item) { return item.value.empty(); });
}

void MergeRecord(const tagCxGAddrRec& r, bool byId, GContact& c) {
    c.givenName = Keep(c.givenName, r.szFirstName);
    c.additionalName = Keep(c.additionalName, r.szMiddleName);
    c.familyName = Keep(c.familyName, r.szLastName);
    c.fullName = Keep(c.fullName, r.szDisplayName);
    c.nickname = Keep(c.nickname, r.szNickName);
    c.orgName = Keep(c.orgName, r.szCompanyName);
    c.orgTitle = Keep(c.orgTitle, r.szJobTitle);
    MergeTyped(c.emails, r.nEmailType, r.szEmail);
    c.primaryEmail = Keep(c.primaryEmail, r.szPrimaryEmail);
    MergeSlots(
        c.addresses, r.nAddrType, kGAddrSlots,
        [&](size_t s, GAddress& a) {
            a.street = Keep(a.street, r.szAddrStreet[s]);
            a.poBox = Keep(a.poBox, r.szAddrPOBox[s]);
            a.neighborhood = Keep(a.neighborhood, r.szAddrNeighborhood[s]);
            a.city = Keep(a.city, r.szAddrCity[s]);
            a.region = Keep(a.region, r.szAddrState[s]);
            a.postalCode = Keep(a.postalCode, r.szAddrPostal[s]);
            a.country = Keep(a.country, r.szAddrCountry[s]);
        },
        [](const GAddress& a) { return a.Empty(); });
    MergeTyped(c.phones, r.nPhoneType, r.szPhone);
    c.primaryPhone = Keep(c.primaryPhone, r.szPrimaryPhone);
    MergeTyped(c.websites, r.nWebType, r.szWeb);
    MergeTyped(c.ims, r.nIMType, r.szIM);
    if (byId) {
        // A record found by its keys never held these.
        c.primaryWebsite = Keep(c.primaryWebsite, r.szPrimaryWeb);
        c.primaryIM = Keep(c.primaryIM, r.szPrimaryIM);
    }
    MergeTyped(c.relations, r.nRelationType, r.szRelation);
    MergeSlots(
        c.dates, r.nDateType, kGDateSlots, [&](size_t s, GDate& d) { d.date = r.dtDate[s]; },
        [](const GDate& d) { return d.date == 0; });
    // Custom fields by position; those beyond the record's ten stay.
    std::vector<GCustom> customs;
    for (size_t i = 0; i < kGCustomSlots; ++i) {
        GCustom item = i < c.customs.size() ? c.customs[i] : GCustom{};
        item.label = Keep(item.label, r.szCustomLabel[i]);
        item.value = Keep(item.value, r.szCustomValue[i]);
        if (!item.label.empty() || !item.value.empty()) customs.push_back(item);
    }
    for (size_t i = kGCustomSlots; i < c.customs.size(); ++i) customs.push_back(c.customs[i]);
    c.customs = std::move(customs);
    c.notes = Keep(c.notes, r.szNote);
    c.group = Keep(c.group, r.szCategory);
}

// The e-mail the connector compares: the work e-mail, else the primary one.
std::string KeyEmail(const GContact& c) {
    for (const GTyped& e : c.emails) {
        if (e.type == GAPP_EMAIL_WORK && !e.value.empty()) return e.value;
    }
    return c.primaryEmail;
}

bool KeysMatch(const GContact& wanted, const GContact& candidate) {
    return qb::EqualsNoCase(wanted.givenName, candidate.givenName) &&
           qb::EqualsNoCase(wanted.familyName, candidate.familyName) &&
           qb::EqualsNoCase(KeyEmail(wanted), KeyEmail(candidate));
}

std::string Describe(const GContact& c) { return "\"" + Ansi(c.givenName + " " + c.familyName) + "\""; }

// ---- tasks and notes ------------------------------------------------------

void ToRecord(const GTask& t, tagCxGTaskRec& r) {
    r.nReserved = static_cast<int32_t>(t.id);
    r.nState = GAPP_STATE_LOADED;
    r.nAction = GAPP_ACTION_NONE;
    Fill(r.szTitle, t.title);
    r.dtDueDate = t.due;
    r.nPriority = t.priority;
    r.nCompleted = t.completed ? 1 : 0;
    Fill(r.szNotes, t.notes);
    r.dtCreationTime = t.created;
    r.dtLastModificationTime = t.updated;
}

void MergeRecord(const tagCxGTaskRec& r, bool, GTask& t) {
    t.title = Keep(t.title, r.szTitle);
    t.due = r.dtDueDate;
    t.priority = r.nPriority;
    t.completed = r.nCompleted != 0;
    t.notes = Keep(t.notes, r.szNotes);
}

void ToRecord(const GNote& n, tagCxGNoteRec& r) {
    r.nReserved = static_cast<int32_t>(n.id);
    r.nState = GAPP_STATE_LOADED;
    r.nAction = GAPP_ACTION_NONE;
    Fill(r.szTitle, n.title);
    Fill(r.szBody, n.body);
    r.dtCreationTime = n.created;
    r.dtLastModificationTime = n.updated;
}

void MergeRecord(const tagCxGNoteRec& r, bool, GNote& n) {
    n.title = Keep(n.title, r.szTitle);
    n.body = Keep(n.body, r.szBody);
}

template <class Item>
bool KeysMatch(const Item& wanted, const Item& candidate) {
    return qb::EqualsNoCase(wanted.title, candidate.title);
}

template <class Item>
std::string Describe(const Item& item) {
    return "\"" + Ansi(item.title) + "\"";
}

// ---- events -----------------------------------------------------------------

void ToRecord(const GEvent& e, const std::string& calendarId, tagCxGDateRec& r) {
    r.nReserved = static_cast<int32_t>(e.id);
    r.nState = GAPP_STATE_LOADED;
    r.nAction = GAPP_ACTION_NONE;
    Fill(r.szSubject, e.title);
    Fill(r.szLocation, e.location);
    r.dtStart = e.start;
    r.dtEnd = e.end;
    r.nAllDay = e.allDay ? 1 : 0;
    Fill(r.szCategory, e.category);
    r.nVisibility = e.visibility;
    r.nStatus = e.status;
    r.nReminderCount = static_cast<int32_t>(e.reminders.size() < kGReminderSlots ? e.reminders.size() : kGReminderSlots);
    for (int32_t i = 0; i < r.nReminderCount; ++i) {
        r.nReminderMethod[i] = e.reminders[i].method;
        r.nReminderLead[i] = e.reminders[i].lead;
        r.nReminderUnit[i] = e.reminders[i].unit;
    }
    Fill(r.szRecurrence, e.recurrence);
    // The recurrence fields are what the recurrence text says; the range
    // starts with the event.
    qb::google::ReadRecurrenceText(r);
    r.dtStart = e.start;
    r.dtEnd = e.end;
    if (r.nRecurType) r.dtRecurStart = e.start;
    Fill(r.szAgentText, e.uid);
    Fill(r.szCalendarID, calendarId);
    Fill(r.szDescription, e.description);
    r.dtCreationTime = e.created;
    r.dtLastModificationTime = e.updated;
}

void MergeRecord(const tagCxGDateRec& r, bool, GEvent& e) {
    e.title = Keep(e.title, r.szSubject);
    e.location = Keep(e.location, r.szLocation);
    e.description = Keep(e.description, r.szDescription);
    e.category = Keep(e.category, r.szCategory);
    e.recurrence = Keep(e.recurrence, r.szRecurrence);
    e.start = r.dtStart;
    e.end = r.dtEnd;
    e.allDay = r.nAllDay != 0;
    e.visibility = r.nVisibility;
    e.status = r.nStatus;
    e.reminders.clear();
    for (int32_t i = 0; i < r.nReminderCount && i < kGReminderSlots; ++i) {
        e.reminders.push_back({r.nReminderMethod[i], r.nReminderLead[i], r.nReminderUnit[i]});
    }
}

// Times within a second are the same time.
bool SameTime(double a, double b) { return a - b < 1.0 / 86400 && b - a < 1.0 / 86400; }

bool KeysMatch(const GEvent& wanted, const GEvent& candidate) {
    return qb::EqualsNoCase(wanted.title, candidate.title) && SameTime(wanted.start, candidate.start) &&
           SameTime(wanted.end, candidate.end) && wanted.allDay == candidate.allDay;
}

// ---- the store's side of each kind -------------------------------------------

struct ContactSide {
    using Item = GContact;
    using Rec = tagCxGAddrRec;
    static std::vector<Item> All(Run& r) { return r.store.Contacts(r.account); }
    static bool Get(Run& r, int64_t id, Item* i) { return r.store.GetContact(r.account, id, i); }
    static bool Add(Run& r, const Rec&, Item* i) { return r.store.AddContact(r.account, i); }
    static bool Save(Run& r, Item* i) { return r.store.SaveContact(r.account, i); }
    static void Fill(const Item& i, Run& r, Rec& rec) { ToRecord(i, r.email, rec); }
};

struct TaskSide {
    using Item = GTask;
    using Rec = tagCxGTaskRec;
    static std::vector<Item> All(Run& r) { return r.store.Tasks(r.account); }
    static bool Get(Run& r, int64_t id, Item* i) { return r.store.GetTask(r.account, id, i); }
    static bool Add(Run& r, const Rec&, Item* i) { return r.store.AddTask(r.account, i); }
    static bool Save(Run& r, Item* i) { return r.store.SaveTask(r.account, i); }
    static void Fill(const Item& i, Run&, Rec& rec) { ToRecord(i, rec); }
};

struct NoteSide {
    using Item = GNote;
    using Rec = tagCxGNoteRec;
    static std::vector<Item> All(Run& r) { return r.store.Notes(r.account); }
    static bool Get(Run& r, int64_t id, Item* i) { return r.store.GetNote(r.account, id, i); }
    static bool Add(Run& r, const Rec&, Item* i) { return r.store.AddNote(r.account, i); }
    static bool Save(Run& r, Item* i) { return r.store.SaveNote(r.account, i); }
    static void Fill(const Item& i, Run&, Rec& rec) { ToRecord(i, rec); }
};

// The events of the chosen calendar; a new event goes into the calendar it
// names when that is one of the account's, else into the chosen one.
struct EventSide {
    using Item = GEvent;
    using Rec = tagCxGDateRec;
    static std::vector<Item> All(Run& r) { return r.store.Events(r.calendar); }
    static bool Get(Run& r, int64_t id, Item* i) { return r.store.GetEvent(r.account, id, i); }
    static bool Add(Run& r, const Rec& rec, Item* i) {
        int64_t named = r.store.CalendarRow(r.account, Utf8(rec.szCalendarID));
        i->calendar = rec.szCalendarID[0] && named ? named : r.calendar;
        return r.store.AddEvent(i);
    }
    static bool Save(Run& r, Item* i) { return r.store.SaveEvent(r.account, i); }
    static void Fill(const Item& i, Run& r, Rec& rec) {
        GCalendar calendar;
        r.store.GetCalendar(r.account, i.calendar, &calendar);
        ToRecord(i, calendar.identifier, rec);
    }
};

// The calendar list of a load: every calendar of the account, the primary
// one first.
bool WriteCalendarList(Run& run, StatusPacer& pacer) {
    const std::string path = run.session.WorkPath(run.session.Text(GAPP_KEY_CALFILE));
    if (path.empty()) {
        run.session.ReportError("The parameter file names no calendar-list file.");
        return false;
    }
    std::vector<GCalendar> calendars = run.store.Calendars(run.account);
    if (!run.store.LastError().empty()) {
        run.session.ReportError("Cannot read the Google store: " + run.store.LastError());
        return false;
    }
    std::vector<RecordBuffer> records;
    for (const GCalendar& c : calendars) {
        records.emplace_back(qb::google::CalLayout().recordSize);
        tagCxGCalRec& r = records.back().As<tagCxGCalRec>();
        Fill(r.szTitle, c.title);
        Fill(r.szCalendarID, c.identifier);
        Fill(r.szSummary, c.summary);
        Fill(r.szTimeZone, c.timeZone);
    }
    return WriteDataFile(run.session, run.hooks, path, qb::google::CalLayout(), records, pacer);
}

template <class Side>
void Load(Run& run) {
    std::vector<typename Side::Item> items = Side::All(run);
    if (!run.store.LastError().empty()) {
        run.session.ReportError("Cannot read the Google store: " + run.store.LastError());
        return;
    }
    StatusPacer pacer(run.session, std::string("Google ") + run.info.label);
    std::vector<RecordBuffer> records;
    records.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        pacer.Step("Loading", i, items.size());
        if (run.session.StopRequested()) {
            run.session.ReportError("The agent was asked to stop before it had loaded every record.");
            return;
        }
        records.emplace_back(run.info.layout.recordSize);
        Side::Fill(items[i], run, records.back().template As<typename Side::Rec>());
    }
    if (!WriteDataFile(run.session, run.hooks, run.dataPath, run.info.layout, records, pacer)) return;
    if (run.info.layout.recordSize == sizeof(tagCxGDateRec) && !WriteCalendarList(run, pacer)) return;
    QB_LOG(2, "Loaded %zu Google %s.", items.size(), run.info.label);
}

template <class Side>
void ApplyRecord(Run& run, size_t index, const typename Side::Rec& rec) {
    using Item = typename Side::Item;
    if (rec.nState != GAPP_STATE_CHANGED) return;
    if (rec.nAction != GAPP_ACTION_ADD && rec.nAction != GAPP_ACTION_UPDATE) {
        run.session.ReportError("Record " + std::to_string(index + 1) + " has the unknown action " +
                                std::to_string(rec.nAction) + ".");
        return;
    }
    Item item;
    bool found = false;
    bool byId = rec.nAction == GAPP_ACTION_UPDATE && rec.nReserved != 0;
    if (byId) {
        if (!Side::Get(run, rec.nReserved, &item)) {
            run.session.ReportError("No Google " + std::string(run.info.label) + " item has the id " +
                                    std::to_string(rec.nReserved) + ".");
            return;
        }
        found = true;
    } else if (rec.nAction == GAPP_ACTION_UPDATE) {
        // No id: the item the connector made itself; find it by its keys.
        Item wanted;
        MergeRecord(rec, false, wanted);
        for (const Item& candidate : Side::All(run)) {
            if (KeysMatch(wanted, candidate)) {
                item = candidate;
                found = true;
            }
        }
    }
    MergeRecord(rec, byId, item);
    bool ok = found ? Side::Save(run, &item) : Side::Add(run, rec, &item);
    if (!ok) run.session.ReportError("Cannot save " + Describe(item) + ": " + run.store.LastError());
}

template <class Side>
void Submit(Run& run) {
    std::vector<RecordBuffer> records;
    if (!ReadDataFile(run.session, run.dataPath, run.info.layout, &records)) return;
    StatusPacer pacer(run.session, std::string("Google ") + run.info.label);
    SubmitStore tx{[&] { return run.store.Begin(); }, [&] { return run.store.Commit(); },
                   [&] { run.store.Rollback(); }, [&] { return run.store.LastError(); }};
    ApplyAllOrNothing(
        run.session, run.hooks, tx, records.size(),
        [&](size_t i) { ApplyRecord<Side>(run, i, records[i].template As<typename Side::Rec>()); }, pacer,
        std::string("the Google ") + run.info.label);
}

template <class Side>
void Dispatch(Run& run, int32_t operation) {
    if (operation == 1) {
        Load<Side>(run);
    } else if (operation == 2) {
        Submit<Side>(run);
    } else {
        run.session.ReportError("Unknown operation " + std::to_string(operation) + ".");
    }
}

}  // namespace

int RunGoogleAgent(GoogleKind kind, int argc, char** argv) {
    AgentSession session;
    if (!session.Begin(argc, argv)) {
        std::fprintf(stderr, "usage: %s <parameter file>\n", argc > 0 ? argv[0] : "agent");
        return 0;
    }
    const KindInfo info = InfoOf(kind);
    // Without an error file of the exchange the agent reports into the data
    // type's own ("GTaskErr.dat", "GNoteErr.dat").
    std::string errorFile = session.Text(GAPP_KEY_ERRORFILE);
    if (errorFile.empty() && !session.Has(GAPP_KEY_ERRORFILE)) errorFile = info.names.pszErrorFile;
    session.Setup(session.Text(GAPP_KEY_WORKFOLDER), errorFile, session.Text(GAPP_KEY_STATUSFILE),
                  session.Text(GAPP_KEY_LOGFOLDER), session.Text(GAPP_KEY_LOGFILE),
                  session.Int(GAPP_KEY_LOGLEVEL, 3), session.Int(GAPP_KEY_LOGSWITCH, 0) != 0);
    if (info.names.pszRunStateFile) session.WatchRunState(info.names.pszRunStateFile);
    session.ResetErrors();
    session.Status(std::string("Starting the Google ") + info.label + " agent");
    const AgentHooks hooks = AgentHooks::FromEnvironment("QB_GOOGLE_AGENT");
    if (hooks.delayMs) SleepMs(hooks.delayMs);
    for (const std::string& text : hooks.errors) session.ReportError(text);

    const std::string dataPath = session.WorkPath(session.Text(GAPP_KEY_DATAFILE));
    if (session.WorkFolder().empty() || dataPath.empty()) {
        session.ReportError("The parameter file names no work folder or data file.");
        return 0;
    }
    GoogleStore store;
    if (!store.Open(GoogleStore::DefaultPath())) {
        session.ReportError("Cannot open the Google store: " + store.LastError());
        return 0;
    }
    const std::string email = session.Text(GAPP_KEY_USERNAME);
    const int64_t account = store.CheckAccount(email, session.Text(GAPP_KEY_PASSWORD));
    if (!account) {
        session.ReportError("Invalid Google account or password.");
        return 0;
    }
    Run run{session, hooks, info, store, account, email, dataPath};
    if (kind == GoogleKind::Date) {
        // The chosen calendar; the empty identifier is the primary one.
        const std::string chosen = session.Text(GAPP_KEY_CALENDARID);
        run.calendar = store.CalendarRow(account, qb::cp::AnsiToUtf8(chosen));
        if (!run.calendar) {
            session.ReportError(chosen.empty() ? std::string("The Google account has no primary calendar.")
                                               : "The Google account has no calendar \"" + chosen + "\".");
            return 0;
        }
    }
    const int32_t operation = session.Int(GAPP_KEY_OPERATION, 0);
    switch (kind) {
    case GoogleKind::Addr:
        Dispatch<ContactSide>(run, operation);
        break;
    case GoogleKind::Task:
        Dispatch<TaskSide>(run, operation);
        break;
    case GoogleKind::Note:
        Dispatch<NoteSide>(run, operation);
        break;
    case GoogleKind::Date:
        Dispatch<EventSide>(run, operation);
        break;
    }
    return 0;
}

}  // namespace qb::standin
