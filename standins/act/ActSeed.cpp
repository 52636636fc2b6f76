/*
 * Fills an ActStore from fixture text, one item per section. Most sections go through a list of
 * keys, each pairing a name with a setter; contacts go through the ACT! field table instead. The
 * filled item then gets its defaults, such as owner, dates and recurrence, before it is added to
 * the store. Errors come back as a line and a reason. When the store starts without users, the
 * first User section supplies the owner, so it has to come before the contacts and notes that rely
 * on it.
 */
#include "standins/act/ActSeed.h"

#include <climits>
#include <functional>
#include <sstream>
#include <vector>

#include "common/ACT/records/CxACTRecords.h"
#include "platform/win/strutil.h"
#include "standins/agentkit/AgentSession.h"
#include "standins/agentkit/Fixture.h"
#include "standins/agentkit/SeedFixture.h"

namespace qb::standin {
namespace {

// One key of a section: it sets its value into the item, or says why not.
template <class Item>
struct Key {
    // Not copied, so it must point to text that outlives the key, such as a literal.
    const char* name;
    std::function<bool(Item&, const std::string&)> set;
};

// The member pointer lets one setter serve any text field of an item type. All text is accepted,
// including empty text.
template <class Item>
Key<Item> TextKey(const char* name, std::string Item::*member) {
    return {name, [member](Item& it, const std::string& v) {
                it.*member = v;
                return true;
            }};
}

template <class Item>
Key<Item> BoolKey(const char* name, bool Item::*member) {
    return {name, [member](Item& it, const std::string& v) { return ParseFixtureBool(v, &(it.*member)); }};
}

template <class Item>
Key<Item> DateKey(const char* name, double Item::*member) {
    return {name, [member](Item& it, const std::string& v) { return ParseFixtureDate(v, &(it.*member)); }};
}

// A number, or one of the names (their position is the value).
bool ParseChoice(const std::string& v, const std::vector<const char*>& names, int32_t* out) {
    // Counts along with the names: "Low" among high, normal, low matches when i is 2. Names are
    // tried before numbers.
    int32_t i = 0;
    for (const char* n : names) {
        if (qb::EqualsNoCase(v, n)) {
            *out = i;
            return true;
        }
        ++i;
    }
    int64_t number = 0;
    // The range is checked before narrowing to 32 bits. It is not tied to the list of names, so a
    // number beyond the last position is accepted.
    if (!ParseFixtureInt(v, &number) || number < INT32_MIN || number > INT32_MAX) return false;
    *out = static_cast<int32_t>(number);
    return true;
}

template <class Item>
Key<Item> ChoiceKey(const char* name, int32_t Item::*member, std::initializer_list<const char*> names) {
    // The names are copied into a vector because the array behind an initializer_list is gone by
    // the time the setter runs.
    return {name, [member, list = std::vector<const char*>(names)](Item& it, const std::string& v) {
                return ParseChoice(v, list, &(it.*member));
            }};
}

template <class Item>
Key<Item> IntKey(const char* name, int32_t Item::*member) {
    // With no names to match, ParseChoice is left with its number branch and the 32-bit range
    // check.
    return ChoiceKey(name, member, {});
}

// Applies a section's entries through its keys.
template <class Item>
bool Apply(Item& item, const FixtureSection& s, const std::vector<Key<Item>>& keys, size_t* line, std::string* why) {
    // Entries are applied in file order, so a repeated key leaves its last value. The first bad
    // entry stops the section with the item partly filled, and the callers then give the item up.
    for (const FixtureEntry& e : s.entries) {
        const Key<Item>* key = nullptr;
        for (const Key<Item>& k : keys) {
            if (qb::EqualsNoCase(e.key, k.name)) key = &k;
        }
        *line = e.line;
        if (!key) {
            *why = "\"" + e.key + "\" is not a key of [" + s.name + "]";
            return false;
        }
        if (!key->set(item, e.value)) {
            *why = "\"" + e.value + "\" is no value of " + key->name;
            return false;
        }
    }
    return true;
}

// The order is the stored value: high 0, normal 1, low 2. Activities and to-dos share it.
const char* const kPriorities[] = {"high", "normal", "low"};

// ---- sections ------------------------------------------------------------------

struct PendingUser {
    std::string name, password;
};

// The recurrence of an activity as the fixture says it.
struct PendingActivity {
    // Takes the values that need no further work. The recurrence values below depend on one
    // another and may come in any order, so they wait for Finish.
    ActActivity a;
    int32_t repeat = 0;  // ACT_RECUR_*
    // One bit per weekday, with Sunday as bit 0.
    int32_t days = 0;
    int32_t dayOfMonth = 0;
    int32_t by = -1;     // 0 date, 1 weekday, -1 not said
};

bool ParseDays(const std::string& v, int32_t* mask) {
    static const char* const kDays[] = {"sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday"};
    int64_t number = 0;
    // A number is taken as the finished mask and must lie within 0 to 127. Unlike the word form,
    // it may be 0.
    if (ParseFixtureInt(v, &number)) {
        *mask = static_cast<int32_t>(number & 0x7F);
        return number >= 0 && number <= 0x7F;
    }
    std::istringstream in(v);
    std::string word;
    *mask = 0;
    while (in >> word) {
        bool known = false;
        for (int d = 0; d < 7; ++d) {
            // Full names and their first three letters both match: "Mon wednesday" sets bits 1 and
            // 3, giving 2 + 8 = 10.
            if (qb::EqualsNoCase(word, kDays[d]) || qb::EqualsNoCase(word, std::string(kDays[d], 3))) {
                *mask |= 1 << d;
                known = true;
            }
        }
        if (!known) return false;
    }
    // Text without a single word ends here with an empty mask and is refused.
    return *mask != 0;
}

std::vector<Key<PendingActivity>> ActivityKeys() {
    using P = PendingActivity;
    // Turns a setter for the plain activity into one for the pending activity by passing it p.a.
    // The setter is captured by value because the keys it comes from exist only during the loop
    // below.
    auto on = [](auto member) {
        return [member](P& p, const std::string& v) { return member(p.a, v); };
    };
    std::vector<Key<P>> keys;
    for (const Key<ActActivity>& k :
         {ChoiceKey("Type", &ActActivity::type, {"Appointment", "Meeting", "Call", "Todo"}),
          TextKey("Description", &ActActivity::description), TextKey("Location", &ActActivity::location),
          TextKey("Notes", &ActActivity::notes), DateKey("Start", &ActActivity::start),
          DateKey("End", &ActActivity::end), BoolKey("AllDay", &ActActivity::allDay),
          BoolKey("Private", &ActActivity::isPrivate),
          ChoiceKey("Priority", &ActActivity::priority, {kPriorities[0], kPriorities[1], kPriorities[2]}),
          IntKey("Interval", &ActActivity::recurInterval), IntKey("WeekIndex", &ActActivity::recurWeekIndex),
          IntKey("Month", &ActActivity::recurMonth), DateKey("RepeatEnd", &ActActivity::recurEnd)}) {
        keys.push_back({k.name, on(k.set)});
    }
    // Finish compares this position with the ACT_RECUR_ constants, so the order of the names must
    // agree with them.
    keys.push_back(ChoiceKey("Repeat", &P::repeat, {"none", "daily", "weekly", "monthly", "yearly"}));
    keys.push_back(ChoiceKey("By", &P::by, {"date", "weekday"}));
    keys.push_back(IntKey("DayOfMonth", &P::dayOfMonth));
    keys.push_back({"Days", [](P& p, const std::string& v) { return ParseDays(v, &p.days); }});
    return keys;
}

// The recurrence fields of the record form from what the fixture said.
void Finish(PendingActivity& p) {
    ActActivity& a = p.a;
    // By decides when it was given. Otherwise a day of the month implies a date: DayOfMonth 15
    // alone means by date, but with By = weekday the 15 is ignored and Days is used.
    const bool byDate = p.by == 0 || (p.by < 0 && p.dayOfMonth > 0);
    a.recurKind = p.repeat;
    if (a.recurKind != ACT_RECUR_NONE && a.recurInterval == 0) a.recurInterval = 1;
    switch (p.repeat) {
    case ACT_RECUR_DAILY:
        // Daily repeats take a fixed value; Days and DayOfMonth have no effect on them.
        a.recurValue = 1;
        a.recurSubKind = ACT_RECUR_BY_WEEKDAY_YEARLY;
        break;
    case ACT_RECUR_WEEKLY:
        a.recurValue = p.days;
        a.recurSubKind = ACT_RECUR_BY_WEEKDAY;
        break;
    case ACT_RECUR_MONTHLY:
    case ACT_RECUR_YEARLY:
        // recurValue holds either a day number or a weekday mask, and the sub-kind tells which: a
        // monthly repeat on the 15th stores 15 by date, one on Monday stores 2 by weekday.
        a.recurValue = byDate ? p.dayOfMonth : p.days;
        a.recurSubKind = byDate ? ACT_RECUR_BY_DATE
                                : (p.repeat == ACT_RECUR_YEARLY ? ACT_RECUR_BY_WEEKDAY_YEARLY : ACT_RECUR_BY_WEEKDAY);
        break;
    default:
        // Without a repeat, Interval, WeekIndex, Month and RepeatEnd are cleared even if the
        // fixture gave them, so no stray recurrence data reaches the store.
        a.recurInterval = a.recurValue = a.recurSubKind = a.recurWeekIndex = a.recurMonth = 0;
        a.recurEnd = 0;
        break;
    }
}

std::vector<Key<ActToDo>> ToDoKeys() {
    using T = ActToDo;
    return {TextKey("Description", &T::description),
            TextKey("Regarding", &T::regarding),
            TextKey("Notes", &T::notes),
            ChoiceKey("Priority", &T::priority, {kPriorities[0], kPriorities[1], kPriorities[2]}),
            BoolKey("Completed", &T::completed),
            BoolKey("Private", &T::isPrivate),
            DateKey("Due", &T::due)};
}

std::vector<Key<ActOpportunity>> OpportunityKeys() {
    using O = ActOpportunity;
    return {TextKey("Name", &O::name),
            TextKey("Regarding", &O::regarding),
            TextKey("Notes", &O::notes),
            TextKey("Stage", &O::stage),
            IntKey("Probability", &O::probability),
            IntKey("Amount", &O::amount),
            ChoiceKey("Status", &O::status, {"open", "won", "lost"}),
            DateKey("CloseDate", &O::closeDate),
            BoolKey("Private", &O::isPrivate)};
}

std::vector<Key<ActNote>> NoteKeys() {
    using N = ActNote;
    return {TextKey("Text", &N::text), BoolKey("Private", &N::isPrivate), DateKey("Created", &N::created),
            {"User", [](N& n, const std::string& v) {
                 // One key sets all three user fields, replacing the owner that was filled in
                 // beforehand.
                 n.createUser = n.editUser = n.manageUser = v;
                 return !v.empty();
             }}};
}

// A contact field by its name from the field table.
bool ContactEntry(ActContact& c, const FixtureEntry& e, std::string* why) {
    // The table gives the field's id and type. The type then decides how the value is parsed and
    // whether it goes into the contact's text or number slots.
    const qb::act::AddrField* f = qb::act::AddrFieldNamed(e.key.c_str());
    if (!f) {
        *why = "\"" + e.key + "\" is no field of an ACT! contact";
        return false;
    }
    bool ok = true;
    if (f->type == kACTFieldText) {
        c.Text(f->id) = e.value;
    } else if (f->type == kACTFieldFlag) {
        bool on = false;
        ok = ParseFixtureBool(e.value, &on);
        // Flags share the number slots with dates, as 1 or 0.
        c.Number(f->id) = on ? 1 : 0;
    } else {
        ok = ParseFixtureDate(e.value, &c.Number(f->id));
    }
    if (!ok) *why = "\"" + e.value + "\" is no value of " + f->name;
    return ok;
}

// Zero counts as not given. Created is settled first because edited falls back to it: with created
// 45000 and edited 0 both become 45000, and with both 0 they become now.
void Stamp(double& created, double& edited, double now) {
    if (created == 0) created = now;
    if (edited == 0) edited = created;
}

}  // namespace

bool SeedActFromText(ActStore& store, const std::string& text, std::string* error, ActSeedCounts* counts) {
    // Read once, so items without dates of their own share the same stamp.
    const double now = NowOleDate();
    ActSeedCounts made;
    std::string owner;
    const std::vector<std::string> users = store.Users();
    // A user already in the store takes precedence as owner over those the text adds.
    if (!users.empty()) owner = users.front();
    auto add = [&](const FixtureSection& s, size_t* line, std::string* why) {
        // A store refusing an item names the item's section.
        auto stored = [&](bool ok, size_t& count) {
            // Apply has left the line at the last entry it handled, so a refusal by the store
            // moves it back to the section's own line.
            if (!ok) {
                *line = s.line;
                *why = store.LastError();
            }
            count += ok;
            return ok;
        };
        // Section names must match exactly, while the keys inside them ignore case.
        if (s.name == "User") {
            PendingUser u;
            if (!Apply(u, s, {TextKey("Name", &PendingUser::name), TextKey("Password", &PendingUser::password)}, line,
                       why))
                return false;
            if (!stored(store.AddUser(u.name, u.password), made.users)) return false;
            if (owner.empty()) owner = u.name;
            return true;
        }
        if (s.name == "Contact") {
            ActContact c;
            for (const FixtureEntry& e : s.entries) {
                *line = e.line;
                if (!ContactEntry(c, e, why)) return false;
            }
            // These text fields fall back to the owner when the fixture left them empty. With no
            // user known yet they stay empty.
            for (int32_t id : {2, 3, 4}) {
                if (c.Text(id).empty()) c.Text(id) = owner;
            }
            Stamp(c.Number(63), c.Number(64), now);
            return stored(store.AddContact(&c), made.contacts);
        }
        if (s.name == "Activity") {
            PendingActivity p;
            if (!Apply(p, s, ActivityKeys(), line, why)) return false;
            // Runs after Apply because it needs all the recurrence keys together.
            Finish(p);
            Stamp(p.a.created, p.a.edited, now);
            // An activity without an end finishes when it starts.
            if (p.a.end == 0) p.a.end = p.a.start;
            return stored(store.AddActivity(&p.a), made.activities);
        }
        if (s.name == "ToDo") {
            ActToDo t;
            if (!Apply(t, s, ToDoKeys(), line, why)) return false;
            Stamp(t.created, t.edited, now);
            return stored(store.AddToDo(&t), made.todos);
        }
        if (s.name == "Opportunity") {
            ActOpportunity o;
            if (!Apply(o, s, OpportunityKeys(), line, why)) return false;
            Stamp(o.created, o.edited, now);
            return stored(store.AddOpportunity(&o), made.opportunities);
        }
        if (s.name == "Note") {
            ActNote n;
            // Set before Apply so that a User key can override it; afterwards it would overwrite
            // that key.
            n.createUser = n.editUser = n.manageUser = owner;
            if (!Apply(n, s, NoteKeys(), line, why)) return false;
            Stamp(n.created, n.edited, now);
            return stored(store.AddNote(&n), made.notes);
        }
        *why = "unknown section \"" + s.name + "\"";
        return false;
    };
    if (!SeedInOneTransaction(store, text, error, add)) return false;
    // The counts are gathered in a local and handed over only on success, so a failed run leaves
    // the caller's counts unchanged.
    if (counts) *counts = made;
    return true;
}

}  // namespace qb::standin
