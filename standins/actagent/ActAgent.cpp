/*
 * Runs one ACT! agent: it starts the session, opens the database, checks the user and hands the
 * data of one kind to LoadOrSubmit. For each kind a "side" struct translates between the store's
 * items and the fixed-size records exchanged with the caller: Fill goes from item to record, Merge
 * from record to item, and KeysMatch compares two items by content where there is no record ID to
 * go by. The sides keep no state of their own; what they need of the session, store, user and
 * options comes in through Run. Failures found before that hand-over are reported through the
 * session.
 */
#include "standins/actagent/ActAgent.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/ACT/CxACTCommon.h"
#include "common/ACT/records/CxACTRecords.h"
#include "common/misc/CxDateTime.h"
#include "common/misc/CxDebugUtil.h"
#include "platform/win/strutil.h"
#include "standins/act/ActStore.h"
#include "standins/agentkit/AgentFiles.h"
#include "standins/agentkit/AgentItems.h"
#include "standins/agentkit/AgentSession.h"

namespace qb::standin {
namespace {

// Holds references, so the names and the layout must outlive it.
struct KindInfo {
    const tagCxACTNames& names;
    const qb::agent::Layout& layout;
    const char* label;  // in status and error texts
};

// Contacts are the fall-through case, which gives the function a result for every value of kind.
KindInfo InfoOf(ActKind kind) {
    switch (kind) {
    case ActKind::Date:
        return {kACTDateNames, qb::act::DateLayout(), "calendar"};
    case ActKind::Task:
        return {kACTTaskNames, qb::act::TaskLayout(), "to-dos"};
    case ActKind::Note:
        return {kACTNoteNames, qb::act::NoteLayout(), "notes"};
    case ActKind::Addr:
        break;
    }
    return {kACTAddrNames, qb::act::AddrLayout(), "contacts"};
}

// The references point to locals of RunActAgent, so a Run must not outlive that call. now is taken
// once, which gives the items changed in one run the same edit time.
struct Run {
    AgentSession& session;
    const AgentHooks& hooks;
    const qb::agent::Layout& layout;
    std::string what;  // "ACT! contacts"
    std::string dataPath;
    ActStore& store;
    std::string user;  // as the database spells it
    double now;
    bool opportunities;
    bool oppNotes;
    std::string StoreError() const { return store.LastError(); }
};

// Dates count days, so 1.0 / 86400.0 is one second. Times half a second apart are the same; this
// absorbs the rounding that comes with times held as fractions of a day.
bool SameTime(double a, double b) { return std::fabs(a - b) < 1.0 / 86400.0; }

// An item made by a submit: its times and users.
void Stamp(const Run& run, bool isNew, double given, double& created, double& edited) {
    // The creation time is set for new items only: the record's own if it has one, else the time
    // of the run. The edit time becomes the time of the run in both cases.
    if (isNew) created = given != 0 ? given : run.now;
    edited = run.now;
}

// What the kinds share: the ACT! header and the record ID.
template <class ItemT, class RecT>
struct SideBase {
    using Item = ItemT;
    using Rec = RecT;
    static constexpr int32_t kStateChanged = ACT_STATE_CHANGED;
    static constexpr int32_t kActionAdd = ACT_ACTION_ADD;
    static constexpr int32_t kActionUpdate = ACT_ACTION_UPDATE;
    // A record has an ID as soon as the first byte is not zero; the format of the ID is not
    // checked.
    static bool HasId(const Rec& r) { return r.szRecordID[0] != '\0'; }
    // strnlen keeps the read inside the field even when the ID fills it without a closing zero.
    static std::string IdText(const Rec& r) { return std::string(r.szRecordID, strnlen(r.szRecordID, sizeof r.szRecordID)); }
    // Marks the record as loaded with no action pending and writes the record ID, by which a later
    // submit finds the item again.
    static void Loaded(Rec& r, const std::string& recordId) {
        r.nState = ACT_STATE_LOADED;
        r.nAction = ACT_ACTION_NONE;
        Fill(r.szRecordID, recordId);
    }
};

// ---- contacts -------------------------------------------------------------------

struct ContactSide : SideBase<ActContact, tagCxACTAddrRec> {
    static std::vector<Item> All(Run& r) { return r.store.Contacts(); }
    static bool Get(Run& r, const Rec& rec, Item* i) { return r.store.GetContact(IdText(rec), i); }
    static bool Add(Run& r, Item* i) { return r.store.AddContact(i); }
    static bool Save(Run& r, Item* i) { return r.store.SaveContact(*i); }

    // Goes by the field table, writing each value at the field's byte offset in the record. Field
    // 1 is left out because Loaded has written the record ID. The other text copies here and in
    // the sides below name qb::standin::Fill in full, since a plain Fill would mean this method.
    static void Fill(Run&, const Item& c, Rec& rec) {
        Loaded(rec, c.Text(1));
        auto* base = reinterpret_cast<unsigned char*>(&rec);
        for (int32_t id = 2; id <= qb::act::kAddrFieldCount; ++id) {
            const qb::act::AddrField& f = *qb::act::AddrFieldOf(id);
            unsigned char* slot = base + f.offset;
            if (f.type == kACTFieldText) {
                qb::standin::Fill(reinterpret_cast<char*>(slot), static_cast<size_t>(f.size), c.Text(id));
            } else if (f.type == kACTFieldFlag) {
                *slot = c.Number(id) != 0 ? 1 : 0;
            } else {
                // Copied bytewise because the slot is just an address computed from an offset, not
                // a double object the compiler knows of.
                double d = c.Number(id);
                std::memcpy(slot, &d, sizeof d);
            }
        }
    }
    // The reverse of Fill for an item found in the store or a new one. byId tells that the record
    // came with a record ID; without one, the fields not marked converted are skipped, so their
    // blanks do not wipe what a matched contact holds.
    static void Merge(Run& run, const Rec& rec, bool byId, Item& c) {
        const auto* base = reinterpret_cast<const unsigned char*>(&rec);
        for (int32_t id = 2; id <= qb::act::kAddrFieldCount; ++id) {
            const qb::act::AddrField& f = *qb::act::AddrFieldOf(id);
            if (!byId && !f.converted) continue;  // a record without an ID never held it
            const unsigned char* slot = base + f.offset;
            if (f.type == kACTFieldText) {
                // Keep gets the stored text beside the record's buffer and its size, so the result
                // can depend on both.
                c.Text(id) = Keep(c.Text(id), reinterpret_cast<const char*>(slot), static_cast<size_t>(f.size));
            } else if (f.type == kACTFieldFlag) {
                c.Number(id) = *slot != 0 ? 1 : 0;
            } else {
                std::memcpy(&c.Number(id), slot, sizeof(double));
            }
        }
        // ACT! names a contact from its first and last name when no name is
        // given.
        if (c.Text(11).empty()) {
            // With "Ann" in field 8 and "Hill" in field 10 the name becomes "Ann Hill"; with only
            // one of them it is that text without a stray blank. If both are empty it stays empty.
            c.Text(11) = c.Text(8);
            if (!c.Text(8).empty() && !c.Text(10).empty()) c.Text(11) += " ";
            c.Text(11) += c.Text(10);
        }
        // AUTOINCREMENT numbers start at 1, so an id of 0 marks an item that is not stored yet.
        const bool isNew = c.id == 0;
        // Fields 2 and 4 get the user only on a new contact that brings no value, whereas field 3
        // takes the current user on every submit.
        for (int32_t id : {2, 4}) {
            if (isNew && c.Text(id).empty()) c.Text(id) = run.user;
        }
        c.Text(3) = run.user;
        // Must follow the field loop, so that the time of this run replaces an edit date the loop
        // may have copied from the record. Field 63 is the creation date and field 64 the edit
        // date.
        Stamp(run, isNew, rec.dtCreateDate, c.Number(63), c.Number(64));
    }
    // Fields 8, 10 and 43 must all agree, without regard to case. Two empty values count as equal,
    // so contacts that lack the same field can still match by the other two.
    static bool KeysMatch(const Item& a, const Item& b) {
        return qb::EqualsNoCase(a.Text(8), b.Text(8)) && qb::EqualsNoCase(a.Text(10), b.Text(10)) &&
               qb::EqualsNoCase(a.Text(43), b.Text(43));
    }
};

// ---- calendar ---------------------------------------------------------------------

struct ActivitySide : SideBase<ActActivity, tagCxACTDateRec> {
    static std::vector<Item> All(Run& r) { return r.store.Activities(); }
    static bool Get(Run& r, const Rec& rec, Item* i) { return r.store.GetActivity(IdText(rec), i); }
    static bool Add(Run& r, Item* i) { return r.store.AddActivity(i); }
    static bool Save(Run& r, Item* i) { return r.store.SaveActivity(*i); }

    static void Fill(Run&, const Item& a, Rec& rec) {
        Loaded(rec, a.recordId);
        qb::standin::Fill(rec.szDescription, a.description);
        qb::standin::Fill(rec.szLocation, a.location);
        qb::standin::Fill(rec.szNotes, a.notes);
        rec.nActivityType = a.type;
        rec.dtStart = a.start;
        rec.dtEnd = a.end;
        rec.dtCreateTime = a.created;
        rec.dtEditDate = a.edited;
        // The record's nCarried takes the priority out, and Merge takes it back from there.
        rec.nCarried = a.priority;
        rec.nRecurValue = a.recurValue;
        rec.nRecurSubKind = a.recurSubKind;
        rec.nRecurInterval = a.recurInterval;
        rec.nRecurWeekIndex = a.recurWeekIndex;
        rec.nRecurMonth = a.recurMonth;
        rec.nRecurKind = a.recurKind;
        rec.dtRecurEnd = a.recurEnd;
        rec.bPrivate = a.isPrivate ? 1 : 0;
        rec.bAllDay = a.allDay ? 1 : 0;
    }
    // Unlike the contact fields, these are copied from any record, except for the priority.
    static void Merge(Run& run, const Rec& rec, bool byId, Item& a) {
        a.description = Keep(a.description, rec.szDescription);
        a.location = Keep(a.location, rec.szLocation);
        a.notes = Keep(a.notes, rec.szNotes);
        a.type = rec.nActivityType;
        a.start = rec.dtStart;
        a.end = rec.dtEnd;
        // A record without an ID does not bring the priority, so a new activity keeps its default
        // of 1 and a matched one its stored value.
        if (byId) a.priority = rec.nCarried;
        a.recurValue = rec.nRecurValue;
        a.recurSubKind = rec.nRecurSubKind;
        a.recurInterval = rec.nRecurInterval;
        a.recurWeekIndex = rec.nRecurWeekIndex;
        a.recurMonth = rec.nRecurMonth;
        a.recurKind = rec.nRecurKind;
        a.recurEnd = rec.dtRecurEnd;
        a.isPrivate = rec.bPrivate != 0;
        a.allDay = rec.bAllDay != 0;
        Stamp(run, a.id == 0, rec.dtCreateTime, a.created, a.edited);
    }
    // The description alone is not enough: two meetings with the same description on different
    // days are different items. The end and the place do not count.
    static bool KeysMatch(const Item& a, const Item& b) {
        return qb::EqualsNoCase(a.description, b.description) && SameTime(a.start, b.start);
    }
};

// ---- to-dos and opportunities ---------------------------------------------------

constexpr const char* kOppMarker = "--- Opportunity ---";
// Indexed by the opportunity's status, 0 to 2; check the range before use.
constexpr const char* const kOppStatus[] = {"Open", "Won", "Lost"};

// Date 0 means none and gives an empty text, not the day the count starts from.
std::string DateText(double date) {
    char text[64] = "";
    if (date != 0) CxDateTime(date).GetDateText(text, sizeof text);
    return text;
}

// The opportunity fields a task cannot hold, as lines below the notes.
std::string WithOpportunityFields(const ActOpportunity& o) {
    // With notes "Call back", probability 40, amount 900 and status 0, the result is "Call back",
    // a blank line, the marker line, and then lines such as "Probability: 40%", "Amount: 900" and
    // "Status: Open". A status outside 0 to 2 is shown as Open, which also keeps the array index
    // in range.
    std::string block = std::string(kOppMarker) + "\r\nStage: " + o.stage + "\r\nProbability: " +
                        std::to_string(o.probability) + "%\r\nAmount: " + std::to_string(o.amount) +
                        "\r\nStatus: " + (o.status >= 0 && o.status <= 2 ? kOppStatus[o.status] : "Open") +
                        "\r\nClose Date: " + DateText(o.closeDate);
    return o.notes.empty() ? block : o.notes + "\r\n\r\n" + block;
}

// Notes without the lines WithOpportunityFields added.
std::string WithoutOpportunityFields(std::string notes) {
    // Cuts at the first marker and drops everything after it, including text typed below the
    // block. The blank line put before the block goes as well. Notes without a marker come back
    // unchanged, with their line breaks at the end.
    size_t at = notes.find(kOppMarker);
    if (at == std::string::npos) return notes;
    notes.resize(at);
    while (!notes.empty() && (notes.back() == '\r' || notes.back() == '\n')) notes.pop_back();
    return notes;
}

// A to-do, or an opportunity when the agent exchanges them.
struct TaskItem {
    // To-dos and opportunities are numbered in separate tables, so the same id can occur in both;
    // only together with the opportunity flag does it name one item.
    int64_t id = 0;  // the to-do's or the opportunity's
    bool opportunity = false;
    ActToDo todo;
    ActOpportunity opp;
};

struct TaskSide : SideBase<TaskItem, tagCxACTTaskRec> {
    // Lists the to-dos first, then the opportunities if the option is on. The items are moved out
    // of the store's lists, which are temporary copies.
    static std::vector<Item> All(Run& r) {
        std::vector<Item> items;
        for (ActToDo& t : r.store.ToDos()) {
            Item i;
            i.id = t.id;
            i.todo = std::move(t);
            items.push_back(std::move(i));
        }
        if (!r.opportunities) return items;
        for (ActOpportunity& o : r.store.Opportunities()) {
            Item i;
            i.id = o.id;
            i.opportunity = true;
            i.opp = std::move(o);
            items.push_back(std::move(i));
        }
        return items;
    }
    // The record does not say which table it came from, so the record ID is looked up among the
    // to-dos first and then among the opportunities. This does not depend on the opportunities
    // option. The flag is reset first, as the caller's item may have been used before.
    static bool Get(Run& r, const Rec& rec, Item* i) {
        i->opportunity = false;
        if (r.store.GetToDo(IdText(rec), &i->todo)) {
            i->id = i->todo.id;
            return true;
        }
        if (!r.store.GetOpportunity(IdText(rec), &i->opp)) return false;
        i->id = i->opp.id;
        i->opportunity = true;
        return true;
    }
    // A new item is always a to-do; opportunities are changed here but never created.
    static bool Add(Run& r, Item* i) { return r.store.AddToDo(&i->todo); }
    static bool Save(Run& r, Item* i) {
        return i->opportunity ? r.store.SaveOpportunity(i->opp) : r.store.SaveToDo(i->todo);
    }

    static void Fill(Run& run, const Item& i, Rec& rec) {
        if (!i.opportunity) {
            const ActToDo& t = i.todo;
            Loaded(rec, t.recordId);
            qb::standin::Fill(rec.szDescription, t.description);
            qb::standin::Fill(rec.szSecondText, t.regarding);
            qb::standin::Fill(rec.szNotes, t.notes);
            rec.nPriority = t.priority;
            rec.bCompleted = t.completed ? 1 : 0;
            rec.bPrivate = t.isPrivate ? 1 : 0;
            rec.dtDueDate = t.due;
            rec.dtCreateTime = t.created;
            rec.dtEditDate = t.edited;
            return;
        }
        const ActOpportunity& o = i.opp;
        Loaded(rec, o.recordId);
        qb::standin::Fill(rec.szDescription, o.name);
        qb::standin::Fill(rec.szSecondText, o.regarding);
        qb::standin::Fill(rec.szNotes, run.oppNotes ? WithOpportunityFields(o) : o.notes);
        // Opportunities have no priority of their own, so the record gets 1, the normal one.
        rec.nPriority = 1;
        // Won and lost both appear as completed, so the flag alone cannot tell them apart; the
        // exact status travels in nValues[3].
        rec.bCompleted = o.status != 0 ? 1 : 0;
        rec.bPrivate = o.isPrivate ? 1 : 0;
        // The 1 in nValues[0] tells Merge that the three values after it are real. Without it, a
        // record that lost them would look like one with probability, amount and status 0.
        rec.nValues[0] = 1;
        rec.nValues[1] = o.probability;
        rec.nValues[2] = o.amount;
        rec.nValues[3] = o.status;
        // The close date goes into both dates, but Merge reads it back from dtDueDate, where a
        // change made to the task's due date arrives.
        rec.dtCarried = o.closeDate;
        rec.dtDueDate = o.closeDate;
        rec.dtCreateTime = o.created;
        rec.dtEditDate = o.edited;
    }
    static void Merge(Run& run, const Rec& rec, bool byId, Item& i) {
        if (!i.opportunity) {
            ActToDo& t = i.todo;
            t.description = Keep(t.description, rec.szDescription);
            // A record without an ID does not bring this text, so the stored one is left alone.
            if (byId) t.regarding = Keep(t.regarding, rec.szSecondText);
            t.notes = Keep(t.notes, rec.szNotes);
            t.priority = rec.nPriority;
            t.completed = rec.bCompleted != 0;
            t.isPrivate = rec.bPrivate != 0;
            t.due = rec.dtDueDate;
            Stamp(run, t.id == 0, rec.dtCreateTime, t.created, t.edited);
            return;
        }
        ActOpportunity& o = i.opp;
        o.name = Keep(o.name, rec.szDescription);
        if (byId) o.regarding = Keep(o.regarding, rec.szSecondText);
        const std::string held(rec.szNotes, strnlen(rec.szNotes, sizeof rec.szNotes));
        // The last argument tells Keep whether the record's text filled its buffer up to the
        // closing zero. That must be measured on held, because the text is shorter once the
        // opportunity lines are removed. Changes made to those lines do not come back; the numbers
        // are taken from nValues.
        o.notes = Keep(o.notes, WithoutOpportunityFields(held), held.size() == sizeof rec.szNotes - 1);
        o.isPrivate = rec.bPrivate != 0;
        o.closeDate = rec.dtDueDate;
        // The values an opportunity's record carries; a record whose values
        // were not kept (all zero) changes none of them.
        if (byId && rec.nValues[0] == 1) {
            o.probability = rec.nValues[1];
            o.amount = rec.nValues[2];
            o.status = rec.nValues[3];
        }
        // Comes after the carried values, so that the completed flag has the last word. A lost
        // opportunity (2) that is still completed stays 2; once the flag is cleared it is open
        // again (0). An open one marked completed becomes won (1).
        if (rec.bCompleted == 0) o.status = 0;
        if (rec.bCompleted != 0 && o.status == 0) o.status = 1;
        // Only the edit time is set, without Stamp, because an opportunity that gets here already
        // exists.
        o.edited = run.now;
    }
    static const std::string& Title(const Item& i) { return i.opportunity ? i.opp.name : i.todo.description; }
    // Compares titles only, so a to-do and an opportunity with the same title match as well.
    static bool KeysMatch(const Item& a, const Item& b) { return qb::EqualsNoCase(Title(a), Title(b)); }
};

// ---- notes ------------------------------------------------------------------------

std::string FirstLine(const std::string& text) { return text.substr(0, text.find_first_of("\r\n")); }

struct NoteSide : SideBase<ActNote, tagCxACTNoteRec> {
    static std::vector<Item> All(Run& r) { return r.store.Notes(); }
    static bool Get(Run& r, const Rec& rec, Item* i) { return r.store.GetNote(IdText(rec), i); }
    static bool Add(Run& r, Item* i) { return r.store.AddNote(i); }
    static bool Save(Run& r, Item* i) { return r.store.SaveNote(*i); }

    static void Fill(Run&, const Item& n, Rec& rec) {
        Loaded(rec, n.recordId);
        qb::standin::Fill(rec.szCreateUser, n.createUser);
        qb::standin::Fill(rec.szEditUser, n.editUser);
        qb::standin::Fill(rec.szManageUser, n.manageUser);
        qb::standin::Fill(rec.szText, n.text);
        rec.bPrivate = n.isPrivate ? 1 : 0;
        rec.dtCreateTime = n.created;
        rec.dtEditTime = n.edited;
    }
    static void Merge(Run& run, const Rec& rec, bool byId, Item& n) {
        n.text = Keep(n.text, rec.szText);
        // The private flag is taken only from a record with an ID; otherwise a new note stays not
        // private and a matched one keeps its setting.
        if (byId) n.isPrivate = rec.bPrivate != 0;
        const bool isNew = n.id == 0;
        // The creating and managing users are fixed when the note is made; later submits change
        // only the editing user.
        if (isNew) {
            n.createUser = run.user;
            n.manageUser = run.user;
        }
        n.editUser = run.user;
        Stamp(run, isNew, rec.dtCreateTime, n.created, n.edited);
    }
    static bool KeysMatch(const Item& a, const Item& b) {
        // When both notes have a creation time, the time alone decides, so a note whose text was
        // edited still matches. If one lacks it, the first lines are compared without regard to
        // case.
        if (a.created != 0 && b.created != 0) return SameTime(a.created, b.created);
        return qb::EqualsNoCase(FirstLine(a.text), FirstLine(b.text));
    }
    // A note an earlier submit added has the record's creation time and its
    // first line; notes made within one second of each other are told apart
    // by their first lines.
    static bool Landed(const Item& wanted, const Item& candidate) {
        return KeysMatch(wanted, candidate) && qb::EqualsNoCase(FirstLine(wanted.text), FirstLine(candidate.text));
    }
};

}  // namespace

// Returns 0 on every path, so the exit code tells the caller nothing; the errors found here go
// through ReportError.
int RunActAgent(ActKind kind, int argc, char** argv) {
    AgentSession session;
    const KindInfo info = InfoOf(kind);
    AgentHooks hooks;
    std::string dataPath;
    const AgentKeys keys{ACT_KEY_WORKFOLDER, ACT_KEY_DATAFILE, ACT_KEY_ERRORFILE, ACT_KEY_STATUSFILE,
                         ACT_KEY_LOGFOLDER,  ACT_KEY_LOGFILE,  ACT_KEY_LOGLEVEL,  ACT_KEY_LOGSWITCH};
    if (!session.Start(argc, argv, keys, nullptr, info.names.pszRunStateFile, std::string("ACT! ") + info.label,
                       "QB_ACT_AGENT", &hooks, &dataPath))
        return 0;
    const std::string database = session.Text(ACT_KEY_DATABASE);
    if (database.empty()) {
        session.ReportError("No ACT! database is given.");
        return 0;
    }
    ActStore store;
    if (!store.OpenExisting(database)) {
        session.ReportError("Cannot open the ACT! database " + database + ": " + store.LastError());
        return 0;
    }
    // The name comes back in the database's spelling and is what the items are stamped with. An
    // empty result covers a missing name, an unknown user and a wrong password alike.
    const std::string user = store.CheckUser(session.Text(ACT_KEY_USERNAME), session.Text(ACT_KEY_PASSWORD));
    if (user.empty()) {
        session.ReportError("Invalid ACT! user name or password.");
        return 0;
    }
    // The values follow the order of Run's members. The last two are both bool, so swapping them
    // would compile and mix up the two options.
    Run run{session,
            hooks,
            info.layout,
            std::string("ACT! ") + info.label,
            dataPath,
            store,
            user,
            NowOleDate(),
            session.Int(ACT_KEY_OPPORTUNITIES, 0) != 0,
            session.Int(ACT_KEY_OPPNOTES, 0) != 0};
    const int32_t operation = session.Int(ACT_KEY_OPERATION, 0);
    // Wraps the store's transaction calls, so LoadOrSubmit can group its changes without knowing
    // ActStore. The lambdas refer to the local store and are valid only within this call.
    SubmitStore tx{[&] { return store.Begin(); }, [&] { return store.Commit(); }, [&] { store.Rollback(); },
                   [&] { return store.LastError(); }};
    // Must agree with InfoOf: the side chosen here works on the record type that run.layout
    // describes.
    switch (kind) {
    case ActKind::Addr:
        LoadOrSubmit<ContactSide>(run, operation, tx);
        break;
    case ActKind::Date:
        LoadOrSubmit<ActivitySide>(run, operation, tx);
        break;
    case ActKind::Task:
        LoadOrSubmit<TaskSide>(run, operation, tx);
        break;
    case ActKind::Note:
        LoadOrSubmit<NoteSide>(run, operation, tx);
        break;
    }
    return 0;
}

}  // namespace qb::standin
