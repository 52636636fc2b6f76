/*
 * Fills a GoogleStore from fixture text. SeedInOneTransaction splits the text and passes each
 * section to the add lambda, which picks the record type by the section's name, lets the matching
 * entry function fill the record key by key, and stores it. Sections depend on their order: an
 * account must come before the records that belong to it, and a calendar before its events. The
 * first account and the latest calendar are remembered between sections and serve those that name
 * none. The first error stops the section and travels back through Parsed with its line.
 */
#include "standins/google/GoogleSeed.h"

#include <vector>

#include "platform/win/strutil.h"
#include "standins/agentkit/Fixture.h"
#include "standins/agentkit/SeedFixture.h"

namespace qb::standin {
namespace {

// Carries the first error of a section from the entry functions to the add lambda. Fail returns
// false, so a caller can record the error and leave in one return statement.
struct Parsed {
    std::string error;
    size_t line = 0;
    bool Fail(size_t at, const std::string& what) {
        line = at;
        error = what;
        return false;
    }
};

// "Kind.type" and "Address.type.Part" keys.
bool SplitKey(const std::string& key, std::string* head, std::string* type, std::string* part) {
    // "Address.home.City" gives "Address", "home" and "City"; "Email.work" gives an empty part.
    // Only the first two dots split, so later ones stay in the part. Without a dot the outputs are
    // not touched.
    size_t dot = key.find('.');
    if (dot == std::string::npos) return false;
    *head = key.substr(0, dot);
    std::string rest = key.substr(dot + 1);
    size_t dot2 = rest.find('.');
    *type = rest.substr(0, dot2);
    *part = dot2 == std::string::npos ? std::string() : rest.substr(dot2 + 1);
    return true;
}

bool SetAddressPart(GAddress& a, const std::string& part, const std::string& value) {
    // The slots and the names below are matched by index, so both lists must keep the same order
    // and the loop's count of 7.
    std::string* slots[] = {&a.street, &a.poBox, &a.neighborhood, &a.city, &a.region, &a.postalCode, &a.country};
    const char* names[] = {"Street", "POBox", "Neighborhood", "City", "Region", "PostalCode", "Country"};
    for (size_t i = 0; i < 7; ++i) {
        // Part names are matched without regard to case, unlike the keys and heads, which are
        // compared exactly. An empty part, as in "Address.home", matches none and is refused by
        // the caller.
        if (qb::EqualsNoCase(part, names[i])) {
            *slots[i] = value;
            return true;
        }
    }
    return false;
}

bool ContactEntry(GContact& c, const FixtureEntry& e, Parsed& p) {
    struct Plain {
        const char* key;
        // A pointer to member lets one loop serve all the plain text fields; a new one needs only
        // a row in the table.
        std::string GContact::*field;
    } plains[] = {{"GivenName", &GContact::givenName},     {"AdditionalName", &GContact::additionalName},
                  {"FamilyName", &GContact::familyName},   {"FullName", &GContact::fullName},
                  {"Nickname", &GContact::nickname},       {"Organization", &GContact::orgName},
                  {"Title", &GContact::orgTitle},          {"PrimaryEmail", &GContact::primaryEmail},
                  {"PrimaryPhone", &GContact::primaryPhone}, {"PrimaryWebsite", &GContact::primaryWebsite},
                  {"PrimaryIM", &GContact::primaryIM},     {"Notes", &GContact::notes},
                  {"Group", &GContact::group}};
    for (const Plain& f : plains) {
        if (e.key == f.key) {
            c.*f.field = e.value;
            return true;
        }
    }
    std::string head, type, part;
    if (!SplitKey(e.key, &head, &type, &part)) return p.Fail(e.line, "\"" + e.key + "\" is not a contact key");
    if (head == "Custom") {
        // The label is the key after the seven characters of "Custom.", not type or part, so
        // "Custom.Shoe.Size" keeps the whole label "Shoe.Size".
        c.customs.push_back({e.key.substr(7), e.value});
        return true;
    }
    struct Typed {
        const char* head;
        const char* kind;
        std::vector<GTyped> GContact::*list;
    } typed[] = {{"Email", "email", &GContact::emails},
                 {"Phone", "phone", &GContact::phones},
                 {"Website", "website", &GContact::websites},
                 {"IM", "im", &GContact::ims},
                 {"Relation", "relation", &GContact::relations}};
    for (const Typed& t : typed) {
        if (head != t.head) continue;
        int32_t code = TypeCodeOf(t.kind, type);
        // A code of 0 means that the type is not known for this kind. A third piece is refused
        // too, so "Email.work.x" is an error even where "work" is a type. Valid entries are
        // appended, so repeating a key adds another value.
        if (!code || !part.empty()) return p.Fail(e.line, "\"" + type + "\" is no " + t.kind + " type");
        (c.*t.list).push_back({code, e.value});
        return true;
    }
    if (head == "Date") {
        int32_t code = TypeCodeOf("date", type);
        double date = 0;
        if (!code || !part.empty()) return p.Fail(e.line, "\"" + type + "\" is no date type");
        // The value is parsed before anything is added, so a bad date leaves no entry behind.
        if (!ParseFixtureDate(e.value, &date)) return p.Fail(e.line, "\"" + e.value + "\" is not a date");
        c.dates.push_back({code, date});
        return true;
    }
    if (head == "Address") {
        int32_t code = TypeCodeOf("address", type);
        if (!code) return p.Fail(e.line, "\"" + type + "\" is no address type");
        GAddress* a = nullptr;
        for (GAddress& existing : c.addresses) {
            // Entries of one type fill the same address: "Address.home.Street" and
            // "Address.home.City" make one, not two. As an address is added only when its type is
            // not there yet, no more than one can match.
            if (existing.type == code) a = &existing;
        }
        if (!a) {
            c.addresses.push_back(GAddress{});
            // The pointer leads into the vector and holds only until it grows again. Nothing is
            // added after this within the call, and the next entry looks its address up anew.
            a = &c.addresses.back();
            a->type = code;
        }
        if (!SetAddressPart(*a, part, e.value)) return p.Fail(e.line, "\"" + part + "\" is no address part");
        return true;
    }
    return p.Fail(e.line, "\"" + e.key + "\" is not a contact key");
}

bool TaskEntry(GTask& t, const FixtureEntry& e, Parsed& p) {
    if (e.key == "Title") {
        t.title = e.value;
    } else if (e.key == "Notes") {
        t.notes = e.value;
    } else if (e.key == "Due") {
        // The parser writes straight into the task's field; on failure the whole section is given
        // up, so the half-filled task is never stored.
        if (!ParseFixtureDate(e.value, &t.due)) return p.Fail(e.line, "\"" + e.value + "\" is not a date");
    } else if (e.key == "Priority") {
        int64_t v = 0;
        if (!ParseFixtureInt(e.value, &v)) return p.Fail(e.line, "\"" + e.value + "\" is not a number");
        t.priority = static_cast<int32_t>(v);
    } else if (e.key == "Completed") {
        if (!ParseFixtureBool(e.value, &t.completed)) return p.Fail(e.line, "\"" + e.value + "\" is not a flag");
    } else {
        return p.Fail(e.line, "\"" + e.key + "\" is not a task key");
    }
    return true;
}

bool NoteEntry(GNote& n, const FixtureEntry& e, Parsed& p) {
    if (e.key == "Title") {
        n.title = e.value;
    } else if (e.key == "Body") {
        n.body = e.value;
    } else {
        return p.Fail(e.line, "\"" + e.key + "\" is not a note key");
    }
    return true;
}

bool CalendarEntry(GCalendar& c, const FixtureEntry& e, Parsed& p) {
    int64_t v = 0;
    if (e.key == "Id") {
        c.identifier = e.value;
    } else if (e.key == "Title") {
        c.title = e.value;
    } else if (e.key == "TimeZone") {
        c.timeZone = e.value;
    } else if (e.key == "Summary") {
        c.summary = e.value;
    } else if (e.key == "Primary") {
        if (!ParseFixtureBool(e.value, &c.primary)) return p.Fail(e.line, "\"" + e.value + "\" is not a flag");
    } else if (e.key == "Position") {
        if (!ParseFixtureInt(e.value, &v)) return p.Fail(e.line, "\"" + e.value + "\" is not a number");
        c.position = static_cast<int32_t>(v);
    } else {
        return p.Fail(e.line, "\"" + e.key + "\" is not a calendar key");
    }
    return true;
}

bool EventEntry(GEvent& ev, const FixtureEntry& e, Parsed& p) {
    struct Text {
        const char* key;
        std::string GEvent::*field;
    } texts[] = {{"Title", &GEvent::title},       {"Location", &GEvent::location},
                 {"Description", &GEvent::description}, {"Category", &GEvent::category},
                 {"Recurrence", &GEvent::recurrence}};
    for (const Text& t : texts) {
        if (e.key == t.key) {
            ev.*t.field = e.value;
            return true;
        }
    }
    int64_t v = 0;
    if (e.key == "Start" || e.key == "End") {
        // Start and End differ only in the field that receives the date, so they share the parsing
        // and the error.
        if (!ParseFixtureDate(e.value, e.key == "Start" ? &ev.start : &ev.end)) {
            return p.Fail(e.line, "\"" + e.value + "\" is not a date");
        }
    } else if (e.key == "AllDay") {
        if (!ParseFixtureBool(e.value, &ev.allDay)) return p.Fail(e.line, "\"" + e.value + "\" is not a flag");
    } else if (e.key == "Visibility" || e.key == "Status") {
        if (!ParseFixtureInt(e.value, &v)) return p.Fail(e.line, "\"" + e.value + "\" is not a number");
        (e.key == "Status" ? ev.status : ev.visibility) = static_cast<int32_t>(v);
    } else if (e.key == "Reminder") {
        GReminder r;
        // The order of the numbers in the value: "1 15 2" sets method 1, lead 15 and unit 2.
        int32_t* parts[] = {&r.method, &r.lead, &r.unit};
        size_t at = 0;
        for (int32_t* part : parts) {
            while (at < e.value.size() && e.value[at] == ' ') ++at;
            size_t end = e.value.find(' ', at);
            // For the last number end is npos; end - at is then a very large count, which substr
            // cuts to the end of the text. When a number is missing, at equals the size, substr
            // gives an empty text, and ParseFixtureInt refuses it.
            if (!ParseFixtureInt(e.value.substr(at, end - at), &v)) {
                return p.Fail(e.line, "\"" + e.value + "\" is not three numbers");
            }
            *part = static_cast<int32_t>(v);
            at = end == std::string::npos ? e.value.size() : end;
        }
        if (ev.reminders.size() >= 3) return p.Fail(e.line, "an event has three reminders at the most");
        ev.reminders.push_back(r);
    } else {
        return p.Fail(e.line, "\"" + e.key + "\" is not an event key");
    }
    return true;
}

}  // namespace

bool SeedGoogleFromText(GoogleStore& store, const std::string& text, std::string* error, GoogleSeedCounts* counts) {
    // Counted apart from the caller's counts, which are set only after the commit, so a failed
    // seeding does not report records that were undone.
    GoogleSeedCounts made;
    std::string firstAccount;
    std::string lastCalendar;  // identifier
    // The lambda holds these by reference, so they last from section to section. Row 0 means that
    // no calendar has been added yet.
    int64_t lastCalendarRow = 0;
    auto add = [&](const FixtureSection& s, size_t* line, std::string* why) {
        Parsed p;
        bool ok = true;
        if (s.name == "Account") {
            std::string email, password, name;
            for (const FixtureEntry& e : s.entries) {
                if (e.key == "Email") {
                    email = e.value;
                } else if (e.key == "Password") {
                    password = e.value;
                } else if (e.key == "Name") {
                    name = e.value;
                } else {
                    ok = p.Fail(e.line, "\"" + e.key + "\" is not an account key");
                    break;
                }
            }
            // A refusal by the store concerns the record as a whole, so it is reported at the
            // section's header line and not at an entry.
            if (ok && !store.AddAccount(email, password, name, nullptr)) ok = p.Fail(s.line, store.LastError());
            // Later accounts do not replace it: after accounts a and b, a plain [Task] goes to a,
            // and b needs [Task: b].
            if (ok && firstAccount.empty()) firstAccount = email;
            if (ok) ++made.accounts;
        } else if (s.name == "Event") {
            // An event of the calendar named, or of the calendar before it.
            GEvent ev;
            ev.calendar = s.argument.empty() ? lastCalendarRow : store.CalendarRowOf(s.argument);
            if (!ev.calendar) {
                ok = p.Fail(s.line, "no calendar \"" + (s.argument.empty() ? lastCalendar : s.argument) +
                                        "\" before this section");
            }
            for (const FixtureEntry& e : s.entries) {
                // ok is tested before EventEntry is called; otherwise the first good entry would
                // set it back to true and hide the missing calendar.
                if (!ok || !(ok = EventEntry(ev, e, p))) break;
            }
            if (ok && !store.AddEvent(&ev)) ok = p.Fail(s.line, store.LastError());
            if (ok) ++made.events;
        } else {
            std::string email = s.argument.empty() ? firstAccount : s.argument;
            int64_t account = store.AccountId(email);
            // The name is checked before the account, so a misspelt section is reported as unknown
            // even when there is no account yet.
            if (s.name != "Contact" && s.name != "Task" && s.name != "Note" && s.name != "Calendar") {
                ok = p.Fail(s.line, "unknown section \"" + s.name + "\"");
            } else if (!account) {
                ok = p.Fail(s.line, "no account \"" + email + "\" before this section");
            } else if (s.name == "Calendar") {
                GCalendar c;
                for (const FixtureEntry& e : s.entries) {
                    if (!(ok = CalendarEntry(c, e, p))) break;
                }
                // A primary calendar without an identifier is the account's own.
                if (ok && c.identifier.empty() && c.primary) c.identifier = email;
                // The calendar goes in by address and its id is read after the call; that row is
                // what the following events are attached to.
                if (ok && !store.AddCalendar(account, &c)) ok = p.Fail(s.line, store.LastError());
                if (ok) {
                    // Remembered only after the calendar was stored. An [Event] without an
                    // argument belongs to the latest calendar, whichever account that calendar is
                    // in.
                    lastCalendar = c.identifier;
                    lastCalendarRow = c.id;
                    ++made.calendars;
                }
            } else if (s.name == "Contact") {
                GContact c;
                for (const FixtureEntry& e : s.entries) {
                    // Stops at the first bad entry, so that p keeps the line and reason of that
                    // one.
                    if (!(ok = ContactEntry(c, e, p))) break;
                }
                if (ok && !store.AddContact(account, &c)) ok = p.Fail(s.line, store.LastError());
                if (ok) ++made.contacts;
            } else if (s.name == "Task") {
                GTask t;
                for (const FixtureEntry& e : s.entries) {
                    if (!(ok = TaskEntry(t, e, p))) break;
                }
                if (ok && !store.AddTask(account, &t)) ok = p.Fail(s.line, store.LastError());
                if (ok) ++made.tasks;
            } else {
                GNote n;
                for (const FixtureEntry& e : s.entries) {
                    if (!(ok = NoteEntry(n, e, p))) break;
                }
                if (ok && !store.AddNote(account, &n)) ok = p.Fail(s.line, store.LastError());
                if (ok) ++made.notes;
            }
        }
        // Every failing branch has gone through p.Fail, so line and error are set here. The caller
        // rolls back and puts the line number before the reason.
        if (!ok) {
            *line = p.line;
            *why = p.error;
        }
        return ok;
    };
    if (!SeedInOneTransaction(store, text, error, add)) return false;
    if (counts) *counts = made;
    return true;
}

}  // namespace qb::standin
