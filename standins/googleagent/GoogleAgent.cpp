/*
 * Answers one load or submit request on contacts, tasks, notes or calendar events from the SQLite
 * store in place of Google. RunGoogleAgent starts the session, opens the store, checks the account
 * and, for the calendar, finds the chosen calendar; it then hands a Run and a side type to
 * LoadOrSubmit. A side type joins one kind of item to its fixed-layout record: it lists, gets,
 * adds and saves through the store, fills records with ToRecord and takes changes back with
 * MergeRecord. The store's row id travels in nReserved, and KeysMatch compares items by their
 * contents instead.
 */
#include "standins/googleagent/GoogleAgent.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/google/CxGCommon.h"
#include "common/google/CxGRecurrence.h"
#include "common/google/records/CxGRecords.h"
#include "common/misc/CxDebugUtil.h"
#include "platform/win/strutil.h"
#include "standins/agentkit/AgentFiles.h"
#include "standins/agentkit/AgentItems.h"
#include "standins/agentkit/AgentSession.h"
#include "standins/google/GoogleStore.h"

namespace qb::standin {
namespace {

// Holds references, not copies, so the names and the layout given here must outlive the agent's
// run.
struct KindInfo {
    const tagCxGAppNames& names;
    const qb::agent::Layout& layout;
    const char* label;  // in status and error texts
};

// Addr leaves the switch and shares the last return with any value that has no case of its own, so
// a kind added without a case would be handled as contacts.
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

// ---- contacts -----------------------------------------------------------

template <size_t N, size_t W>
void FillTyped(const std::vector<GTyped>& list, int32_t (&types)[N], char (&values)[N][W]) {
    // N is deduced from both arrays, so a record whose type and value arrays differ in slot count
    // does not compile. Values past the N-th are not copied, and slots past the end of the list
    // are not touched. MergeSlots later relies on this filling in stored order.
    for (size_t i = 0; i < list.size() && i < N; ++i) {
        types[i] = list[i].type;
        Fill(values[i], list[i].value);
    }
}

// The account is the e-mail the user signed in with and goes into the contact's link text along
// with the row id. Neither that text nor szAddrFormatted, which is built from the address parts,
// is read back by MergeRecord, so a change to them in a record has no effect on the store.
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
    // The count goes up only on a matching type, since && skips the rest otherwise. With types 1,
    // 2, 1 and type 1, k = 0 gives index 0, k = 1 gives index 2, and k = 2 gives 3, the size,
    // meaning there is no such value.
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
    // Removals are only marked during the loop and additions are gathered apart, because drop and
    // the indexes from NthOfType refer to stored as it came in. Erasing at once would shift the
    // later values of a type: with work A, home B, work C, a first work slot that ends up empty
    // and a second that becomes D, slot one drops index 0, slot two still finds C at index 2, and
    // the result is home B, work D.
    std::vector<bool> drop(stored.size(), false);
    std::vector<Item> added;
    std::vector<std::pair<int32_t, int>> seen;
    for (size_t s = 0; s < slots; ++s) {
        const int32_t type = types[s];
        // Type 0 marks an unused slot. A stored value of type 0 is therefore neither changed nor
        // removed here.
        if (!type) continue;
        int k = 0;
        // Each entry holds a type and the k of its latest slot. The first slot of a type finds no
        // entry, leaves k at 0 and adds one; the second raises the entry to 1, the third to 2. So
        // k is 0 only for a first slot, which is what the test below the loop relies on.
        for (auto& entry : seen) {
            if (entry.first == type) k = ++entry.second;
        }
        if (k == 0) seen.emplace_back(type, 0);
        size_t j = NthOfType(stored, type, k);
        // Starts from the stored value, not an empty one, because the apply functions for texts
        // pass the old text to Keep together with the record's.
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
    // New values go behind all the kept ones, so the stored order of the old values does not
    // change.
    for (Item& item : added) kept.push_back(item);
    stored = std::move(kept);
}

// The value arrays are captured by reference and read by slot number, while MergeSlots itself sees
// only the types. A value whose text comes out empty is removed.
template <size_t N, size_t W>
void MergeTyped(std::vector<GTyped>& stored, const int32_t (&types)[N], const char (&values)[N][W]) {
    MergeSlots(
        stored, types, N, [&](size_t s, GTyped& item) { item.value = Keep(item.value, values[s]); },
        [](const GTyped& item) { return item.value.empty(); });
}

// Lays a contact record over c, which is a stored contact or a new, empty one. The row id and the
// time stamps are left alone; the store sets those when it adds or saves.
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
    // An address is judged as a whole: clearing only the street keeps the rest, and the entry goes
    // only when GAddress::Empty says so.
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
    // Dates are numbers, so the record's value is taken as it is, without Keep; 0 means no date
    // and removes the entry.
    MergeSlots(
        c.dates, r.nDateType, kGDateSlots, [&](size_t s, GDate& d) { d.date = r.dtDate[s]; },
        [](const GDate& d) { return d.date == 0; });
    // Custom fields by position; those beyond the record's ten stay.
    std::vector<GCustom> customs;
    // Runs over all the record's slots, even past the end of the stored list, so that new fields
    // are picked up. With 2 stored fields and only the fifth slot newly filled, the new one
    // becomes the third, since empty slots leave no gap. With 12 stored and one of the first ten
    // cleared, 11 remain.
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
    // A work entry with an empty value is passed over, so a later work e-mail, or else the primary
    // one, can still serve as the key.
    for (const GTyped& e : c.emails) {
        if (e.type == GAPP_EMAIL_WORK && !e.value.empty()) return e.value;
    }
    return c.primaryEmail;
}

// All three parts must agree. Each side picks its own key e-mail, so one contact's work e-mail can
// match another's primary one.
bool KeysMatch(const GContact& wanted, const GContact& candidate) {
    return qb::EqualsNoCase(wanted.givenName, candidate.givenName) &&
           qb::EqualsNoCase(wanted.familyName, candidate.familyName) &&
           qb::EqualsNoCase(KeyEmail(wanted), KeyEmail(candidate));
}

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

// The unnamed flag is there so that SideBase::Merge can call every MergeRecord in the same way.
// Due date, priority and completion are taken straight from the record, so a due date of 0 clears
// the stored one.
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

// Serves tasks and notes, which are told apart by title alone. Contacts and events have overloads
// of their own, which win over this template; without its own overload, an event would match on
// title only.
template <class Item>
bool KeysMatch(const Item& wanted, const Item& candidate) {
    return qb::EqualsNoCase(wanted.title, candidate.title);
}

// ---- events -----------------------------------------------------------------

void ToRecord(const GEvent& e, const std::string& calendarId, tagCxGDateRec& r) {
    r.nReserved = static_cast<int32_t>(e.id);
    r.nState = GAPP_STATE_LOADED;
    r.nAction = GAPP_ACTION_NONE;
    Fill(r.szSubject, e.title);
    Fill(r.szLocation, e.location);
    Fill(r.szCategory, e.category);
    r.nAllDay = e.allDay ? 1 : 0;
    r.nVisibility = e.visibility;
    r.nStatus = e.status;
    // The count is capped at the record's slots, so the loop below stays inside both the stored
    // list and the record's arrays.
    r.nReminderCount = static_cast<int32_t>(e.reminders.size() < kGReminderSlots ? e.reminders.size() : kGReminderSlots);
    for (int32_t i = 0; i < r.nReminderCount; ++i) {
        r.nReminderMethod[i] = e.reminders[i].method;
        r.nReminderLead[i] = e.reminders[i].lead;
        r.nReminderUnit[i] = e.reminders[i].unit;
    }
    // The recurrence fields are what the recurrence text says; the event's
    // times are its own, and the range starts with the event.
    Fill(r.szRecurrence, e.recurrence);
    // Works on the record itself, so szRecurrence has to be filled before this call. The start and
    // end are assigned after it so that the event's own times stand, and nRecurType, tested below,
    // is only settled once it has run.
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
    // Reminders are replaced as a whole, not merged by slot. The count comes from the record, so
    // it is bounded by the slots as well; a zero or negative count leaves the event with no
    // reminders.
    e.reminders.clear();
    for (int32_t i = 0; i < r.nReminderCount && i < kGReminderSlots; ++i) {
        e.reminders.push_back({r.nReminderMethod[i], r.nReminderLead[i], r.nReminderUnit[i]});
    }
}

// Times within a second are the same time.
bool SameTime(double a, double b) { return a - b < 1.0 / 86400 && b - a < 1.0 / 86400; }

// The calendar and the recurrence are not compared, so a repeating event and a single one with the
// same title, times and all-day flag match.
bool KeysMatch(const GEvent& wanted, const GEvent& candidate) {
    return qb::EqualsNoCase(wanted.title, candidate.title) && SameTime(wanted.start, candidate.start) &&
           SameTime(wanted.end, candidate.end) && wanted.allDay == candidate.allDay;
}

// ---- the store's side of each kind -----------------------------------------

struct Run {
    // RunGoogleAgent fills these by position, so a new member must not be put between them without
    // changing that line too. The session, hooks, layout and store are references to objects that
    // must outlive the Run.
    AgentSession& session;
    const AgentHooks& hooks;
    const qb::agent::Layout& layout;
    std::string what;  // "Google contacts"
    std::string dataPath;
    GoogleStore& store;
    int64_t account;
    std::string email;
    // Stays 0, which is no calendar's row id, for the other kinds.
    int64_t calendar = 0;  // the chosen calendar's row (calendar agent)
    std::string StoreError() const { return store.LastError(); }
};

// What the three kinds share: the Google header and the item id in the
// reserved value.
template <class ItemT, class RecT>
struct SideBase {
    using Item = ItemT;
    using Rec = RecT;
    static constexpr int32_t kStateChanged = GAPP_STATE_CHANGED;
    static constexpr int32_t kActionAdd = GAPP_ACTION_ADD;
    static constexpr int32_t kActionUpdate = GAPP_ACTION_UPDATE;
    // 0 can stand for "no id" because SQLite's AUTOINCREMENT keys start at 1.
    static bool HasId(const Rec& r) { return r.nReserved != 0; }
    static std::string IdText(const Rec& r) { return std::to_string(r.nReserved); }
    static void Merge(Run&, const Rec& r, bool byId, Item& item) { MergeRecord(r, byId, item); }
    // The qualified name is needed because this member hides the free functions. A qualified name
    // is also looked up only where the template is written, so a KeysMatch overload must be
    // declared above SideBase; one placed below it would be ignored, and the title-only template
    // could be used in its place.
    static bool KeysMatch(const Item& wanted, const Item& candidate) {
        return qb::standin::KeysMatch(wanted, candidate);
    }
};

struct ContactSide : SideBase<GContact, tagCxGAddrRec> {
    static std::vector<Item> All(Run& r) { return r.store.Contacts(r.account); }
    // The account goes along with the id, so an id that belongs to another account is not found.
    static bool Get(Run& r, const Rec& rec, Item* i) { return r.store.GetContact(r.account, rec.nReserved, i); }
    static bool Add(Run& r, Item* i) { return r.store.AddContact(r.account, i); }
    static bool Save(Run& r, Item* i) { return r.store.SaveContact(r.account, i); }
    static void Fill(Run& r, const Item& i, Rec& rec) { ToRecord(i, r.email, rec); }
};

struct TaskSide : SideBase<GTask, tagCxGTaskRec> {
    static std::vector<Item> All(Run& r) { return r.store.Tasks(r.account); }
    static bool Get(Run& r, const Rec& rec, Item* i) { return r.store.GetTask(r.account, rec.nReserved, i); }
    static bool Add(Run& r, Item* i) { return r.store.AddTask(r.account, i); }
    static bool Save(Run& r, Item* i) { return r.store.SaveTask(r.account, i); }
    static void Fill(Run&, const Item& i, Rec& rec) { ToRecord(i, rec); }
};

struct NoteSide : SideBase<GNote, tagCxGNoteRec> {
    static std::vector<Item> All(Run& r) { return r.store.Notes(r.account); }
    static bool Get(Run& r, const Rec& rec, Item* i) { return r.store.GetNote(r.account, rec.nReserved, i); }
    static bool Add(Run& r, Item* i) { return r.store.AddNote(r.account, i); }
    static bool Save(Run& r, Item* i) { return r.store.SaveNote(r.account, i); }
    static void Fill(Run&, const Item& i, Rec& rec) { ToRecord(i, rec); }
};

// The events of the chosen calendar. A new event goes into the calendar it
// names when that is one of the account's, else into the chosen one.
struct EventSide : SideBase<GEvent, tagCxGDateRec> {
    // Lists the chosen calendar only, whereas Get and Save go by the account and reach an event in
    // any of its calendars.
    static std::vector<Item> All(Run& r) { return r.store.Events(r.calendar); }
    static bool Get(Run& r, const Rec& rec, Item* i) { return r.store.GetEvent(r.account, rec.nReserved, i); }
    static void Merge(Run& r, const Rec& rec, bool byId, Item& item) {
        MergeRecord(rec, byId, item);
        // An event that has an id is already stored and keeps its calendar, whatever the record
        // names.
        if (item.id) return;
        // The empty text must be caught here, because CalendarRow takes an empty identifier for
        // the primary calendar. Without the test, a new event that names no calendar would land in
        // the primary one even when another was chosen.
        const int64_t named = rec.szCalendarID[0] ? r.store.CalendarRow(r.account, Utf8(rec.szCalendarID)) : 0;
        item.calendar = named ? named : r.calendar;
    }
    static bool Add(Run& r, Item* i) { return r.store.AddEvent(i); }
    static bool Save(Run& r, Item* i) { return r.store.SaveEvent(r.account, i); }
    static void Fill(Run& r, const Item& i, Rec& rec) {
        GCalendar calendar;
        // Looked up for each event by its own calendar, not the chosen one, since an event fetched
        // by id may lie in another calendar of the account.
        r.store.GetCalendar(r.account, i.calendar, &calendar);
        ToRecord(i, calendar.identifier, rec);
    }
};

// The calendar list of a load: every calendar of the account, the primary
// one first.
bool WriteCalendarList(Run& run) {
    const std::string path = run.session.WorkPath(run.session.Text(GAPP_KEY_CALFILE));
    if (path.empty()) {
        run.session.ReportError("The parameter file names no calendar-list file.");
        return false;
    }
    std::vector<GCalendar> calendars = run.store.Calendars(run.account);
    // Calendars returns a bare list, so only the error text tells a failed read from an account
    // that has no calendars.
    if (!run.store.LastError().empty()) {
        run.session.ReportError("Cannot read the " + run.what + ": " + run.store.LastError());
        return false;
    }
    std::vector<RecordBuffer> records;
    for (const GCalendar& c : calendars) {
        records.emplace_back(qb::google::CalLayout().recordSize);
        // This reference is used only within its own round: the next emplace_back may move the
        // vector's elements.
        tagCxGCalRec& r = records.back().As<tagCxGCalRec>();
        Fill(r.szTitle, c.title);
        Fill(r.szCalendarID, c.identifier);
        Fill(r.szSummary, c.summary);
        Fill(r.szTimeZone, c.timeZone);
    }
    StatusPacer pacer(run.session, run.what);
    return WriteDataFile(run.session, run.hooks, path, qb::google::CalLayout(), records, pacer);
}

}  // namespace

// Returns 0 on every path, so the exit value says nothing about success; the refusals below are
// told through ReportError. The order matters: the session supplies the parameters, the store must
// be open before the account can be checked, and the account is needed to find the calendar.
int RunGoogleAgent(GoogleKind kind, int argc, char** argv) {
    AgentSession session;
    const KindInfo info = InfoOf(kind);
    AgentHooks hooks;
    std::string dataPath;
    // Without an error file of the exchange the agent reports into the data
    // type's own ("GTaskErr.dat", "GNoteErr.dat").
    const AgentKeys keys{GAPP_KEY_WORKFOLDER, GAPP_KEY_DATAFILE, GAPP_KEY_ERRORFILE, GAPP_KEY_STATUSFILE,
                         GAPP_KEY_LOGFOLDER,  GAPP_KEY_LOGFILE,  GAPP_KEY_LOGLEVEL,   GAPP_KEY_LOGSWITCH};
    if (!session.Start(argc, argv, keys, info.names.pszErrorFile, info.names.pszRunStateFile,
                       std::string("Google ") + info.label, "QB_GOOGLE_AGENT", &hooks, &dataPath))
        return 0;
    GoogleStore store;
    // OpenExisting, unlike Open, creates nothing, so a wrong path ends in an error and not in a
    // new, empty store.
    if (!store.OpenExisting(GoogleStore::DefaultPath())) {
        session.ReportError("Cannot open the Google store: " + store.LastError());
        return 0;
    }
    const std::string email = session.Text(GAPP_KEY_USERNAME);
    const int64_t account = store.CheckAccount(email, session.Text(GAPP_KEY_PASSWORD));
    // 0 covers an unknown e-mail as well as a wrong password, and the message does not say which
    // it was.
    if (!account) {
        session.ReportError("Invalid Google account or password.");
        return 0;
    }
    Run run{session, hooks, info.layout, std::string("Google ") + info.label, dataPath, store, account, email};
    if (kind == GoogleKind::Date) {
        // The chosen calendar; the empty identifier is the primary one.
        const std::string chosen = session.Text(GAPP_KEY_CALENDARID);
        // The size passed includes the terminating zero, hence the + 1.
        run.calendar = store.CalendarRow(account, Utf8(chosen.c_str(), chosen.size() + 1));
        if (!run.calendar) {
            session.ReportError(chosen.empty() ? std::string("The Google account has no primary calendar.")
                                               : "The Google account has no calendar \"" + chosen + "\".");
            return 0;
        }
    }
    const int32_t operation = session.Int(GAPP_KEY_OPERATION, 0);
    // Wraps the store's transaction calls for LoadOrSubmit. The lambdas hold the store by
    // reference, so tx must not outlive it.
    SubmitStore tx{[&] { return store.Begin(); }, [&] { return store.Commit(); }, [&] { store.Rollback(); },
                   [&] { return store.LastError(); }};
    switch (kind) {
    case GoogleKind::Addr:
        LoadOrSubmit<ContactSide>(run, operation, tx);
        break;
    case GoogleKind::Task:
        LoadOrSubmit<TaskSide>(run, operation, tx);
        break;
    case GoogleKind::Note:
        LoadOrSubmit<NoteSide>(run, operation, tx);
        break;
    // Operation 1 is the load. If its calendar list cannot be written, the events are not loaded
    // either; any other operation skips the list.
    case GoogleKind::Date:
        // A load writes the calendar list beside the events.
        if (operation != 1 || WriteCalendarList(run)) LoadOrSubmit<EventSide>(run, operation, tx);
        break;
    }
    return 0;
}

}  // namespace qb::standin
