// The convergence rule over generated stores: random contacts, events, to-dos
// and memos written in each side's own form (Palm Desktop rows of the
// generation under test, stand-in Outlook items), some on one side only,
// some on both (the same or in conflict), with the values that stress the
// conversions: untimed and all-day events with clock times, events at
// midnight, repeat rules of every kind with and without end (after 2038 too)
// and exceptions, private flags, texts at and past each width, names with
// quotes, high-ANSI letters and line breaks, categories of 15 characters and
// more, empty and full phone slots, due dates none, far past and after 2038.
// After Sync All with a random winner and a fresh start every record
// compares "same", none is lost, and a second Sync All writes nothing.
#include <gtest/gtest.h>
#include <rapidcheck.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/palm/PalmInfoComm.h"
#include "common/palm/PalmTime.h"
#include "tests/convergence/ConvergencePair.h"
#include "tests/convergence/Converges.h"
#include "tests/palm/PalmFixtures.h"
#include "tests/palm41/Palm41Fixtures.h"

namespace {

using namespace convtest;

// A modest count of worlds per configuration, and no shrinking: each case
// builds, syncs and reloads two real stores; a failure prints its whole
// world instead. QB_CONVERGENCE_CASES sets the count (10 when it is unset;
// ./test.sh runs fewer under the sanitizers); RC_PARAMS, when set, holds.
const bool kParams = [] {
    // The initializer runs as the program starts, ahead of the tests, so the variable is in place
    // before the first rc::check reads its configuration.
    int cases = 10;
    // atoi gives 0 for a text that is no number, so such a value, like a zero or negative one,
    // leaves the count at 10.
    if (const char* text = std::getenv("QB_CONVERGENCE_CASES"); text && std::atoi(text) > 0) cases = std::atoi(text);
    // The last argument 0 keeps an RC_PARAMS the caller has set. With QB_CONVERGENCE_CASES=25 the
    // variable becomes "max_success=25 noshrink=1".
    setenv("RC_PARAMS", ("max_success=" + std::to_string(cases) + " noshrink=1").c_str(), 0);
    return true;
}();

// ---- texts ----

// Letters, quotes and high-ANSI letters (Windows-1252, the same as Latin-1
// from 0xC0 on).
std::string Filler(size_t n) {
    // Each letter is one byte here, so n counts ANSI characters and bytes alike; Utf8 later makes
    // two bytes of each of the last four. The set has no backslash, CR or LF: line breaks come in
    // only where a plan adds "\r\n" itself.
    static const std::string alphabet = std::string("abcdefghij XYZ'\"-.") + "\xE9\xFC\xDF\xC4";
    std::string s;
    // The dereferenced generators draw from the running RapidCheck case, so this and the other
    // drawing functions can be called only inside rc::check.
    for (size_t i = 0; i < n; ++i) s += alphabet[*rc::gen::inRange<size_t>(0, alphabet.size())];
    return s;
}

// A text led by its tag (unique per record) of one of the widths that
// matter: short, just under, at and past a field's width.
std::string Text(const std::string& tag, std::vector<size_t> widths) {
    // The short width is always among the choices: for the tag "C0" and the widths 31, 32 and 40
    // the pick is from 31, 32, 40 and 5.
    widths.push_back(tag.size() + 3);
    const size_t width = *rc::gen::elementOf(widths);
    // The tag itself is never cut. Width 31 with "C0" adds 29 letters of filler; a width no longer
    // than the tag adds none, and the test keeps the unsigned subtraction from wrapping to a huge
    // count.
    return tag + Filler(width > tag.size() ? width - tag.size() : 0);
}

// Windows-1252 bytes as UTF-8 (the stand-in stores and Palm Desktop 6 hold
// UTF-8).
std::string Utf8(const std::string& ansi) {
    // The byte value is taken as the code point, which is right for ASCII and from 0xA0 on; from
    // 0x80 to 0x9F Windows-1252 differs from Latin-1, so letters added to Filler must stay out of
    // that range. The loop variable is unsigned because a signed char would make 0xE9 negative and
    // pass it as ASCII.
    std::string out;
    for (unsigned char c : ansi) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            // Two bytes are enough up to 0xFF: 0xE9 gives 0xC0 | 3 = 0xC3 here and 0x80 | 0x29 =
            // 0xA9 below.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Puts a text into the one-line "Key = value" form of the seed. A real line break would end the
// value early, so CR and LF become backslash escapes, and a backslash is doubled so that it can't
// be taken for the start of one.
std::string SeedValue(const std::string& ansi) {
    std::string out;
    for (char c : Utf8(ansi)) {
        if (c == '\\') out += "\\\\";
        else if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    return out;
}

// Makes a quoted SQL literal, with each single quote doubled so that it doesn't end the literal:
// C0'a becomes 'C0''a'. CR and LF stay in the literal as they are.
std::string Sql(const std::string& ansi) {
    std::string out = "'";
    for (char c : Utf8(ansi)) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out + "'";
}

// ---- dates ----

struct Moment {
    // A local wall-clock time with the month counted from 1; PalmTime and SeedDate turn the same
    // value into each side's form.
    int year, month, day, hour, minute;
};

// The zero-padded form is, for example, "2025-06-03 09:05", or "2025-06-03" without the time.
std::string SeedDate(const Moment& m, bool withTime = true) {
    char text[32];
    if (withTime) std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", m.year, m.month, m.day, m.hour, m.minute);
    else std::snprintf(text, sizeof text, "%04d-%02d-%02d", m.year, m.month, m.day);
    return text;
}

// The result is in seconds, which is why RepeatObject can step from it in multiples of 86400.
int32_t PalmTime(const Moment& m) { return PmTime::MakeLocal(m.year, m.month, m.day, m.hour, m.minute, 0); }

// The upper bounds of inRange are exclusive: years run from 2004 to 2029, months from 1 to 12 and
// minutes from 0 to 55 in steps of five.
Moment GenMoment() {
    Moment m;
    m.year = *rc::gen::inRange(2004, 2030);
    m.month = *rc::gen::inRange(1, 13);
    // Stopping at day 28 makes every drawn date exist in every month, February included.
    m.day = *rc::gen::inRange(1, 29);
    // Midnight gets its own draw, since hour and minute would rarely both come out as 0 by
    // themselves.
    const bool midnight = *rc::gen::arbitrary<bool>();
    m.hour = midnight ? 0 : *rc::gen::inRange(0, 24);
    m.minute = midnight ? 0 : 5 * *rc::gen::inRange(0, 12);
    return m;
}

// ---- the plans of one world ----

enum Where : int { kPalmOnly, kOutlookOnly, kBothSame, kBothDifferent };

// One plan describes a contact for both stores. A field with two values holds Palm Desktop's at
// index 0 and Outlook's at index 1; the single ones are shared by both sides. The other plans use
// the same indexes.
struct ContactPlan {
    Where where;
    std::string first, last, email, company[2], title;
    // A writer takes the numbers its store has a slot for: the pager number, index 5, goes to the
    // Outlook seed only, and the old format takes just work, home, fax and mobile.
    std::string phones[7];  // work, home, fax, other, main, pager, mobile
    std::string homeCity;
    bool isPrivate;
};

// Start, length and description are the same on both sides, so a conflict can come only from the
// location.
struct EventPlan {
    Where where;
    std::string description, location[2];
    Moment start;
    int minutes;
    // Drawn apart from the start, so an untimed event often keeps a clock time, and EndOf still
    // gives it an end.
    bool untimed;
    int repeat;    // 0 none, 1 daily, 2 weekly, 3 monthly by weekday, 4 monthly by date, 5 yearly
    int interval;
    int end;       // 0 none, 1 in 2025, 2 in 2040
    // The number of exception dates, 0 to 2; RepeatObject places them one week apart after the
    // start.
    int exceptions;
    bool isPrivate;
};

// Only the priority can differ between the sides; subject, note, due date and flags are shared.
struct TaskPlan {
    Where where;
    std::string subject, note;
    int priority[2];  // Palm Desktop 1 to 5
    int due;          // 0 none, 1 far past, 2 in 2025, 3 in 2040
    bool completed, isPrivate;
};

// Both sides share the first line and can differ only in what follows it, so a conflict leaves the
// memo's leading text alone.
struct NotePlan {
    Where where;
    std::string firstLine, rest[2];
    bool isPrivate;
    // Outlook gets this name as it is; a 4.1.x memo only gets a fixed category when the name is
    // not empty.
    std::string category;
};

// Everything one case writes to the two stores. GenWorld puts one to four plans into each list,
// though a store may end up with none of a kind when each plan belongs to the other side.
struct World {
    std::vector<ContactPlan> contacts;
    std::vector<EventPlan> events;
    std::vector<TaskPlan> tasks;
    std::vector<NotePlan> notes;
};

// The bound 4 is the number of Where values; a new value needs a higher bound here and a name in
// WhereName.
Where GenWhere() { return static_cast<Where>(*rc::gen::inRange(0, 4)); }

// Draws the plans without touching a store, so the Palm Desktop writers and OutlookSeed work from
// the same values and Describe can print them after a failure.
World GenWorld() {
    World w;
    const int n = *rc::gen::inRange(1, 5);
    for (int i = 0; i < n; ++i) {
        // The index makes the tag unique within its list, and as it leads the text it survives a
        // cut at a field's width: two long names can't become equal by truncation.
        const std::string tag = "C" + std::to_string(i);
        ContactPlan c;
        c.where = GenWhere();
        c.first = Text(tag, {31, 32, 40});
        c.last = Text("L" + std::to_string(i), {31, 32});
        // The widths 31 and 32 lie on both sides of the 31-character cut that WritePalm41 and
        // WritePalmOld make for a phone slot.
        c.email = *rc::gen::arbitrary<bool>() ? "" : Text(tag + "@", {20, 31, 32, 40, 63});
        for (std::string& s : c.company) s = Text("Co", {10, 63, 64});
        // The second value is overwritten after both are drawn, so "same" holds exactly; for the
        // other places the two draws stay as they fell.
        if (c.where == kBothSame) c.company[1] = c.company[0];
        c.title = Text("T", {5, 31});
        for (std::string& p : c.phones) p = *rc::gen::arbitrary<bool>() ? "" : "555-" + std::to_string(*rc::gen::inRange(100, 999));
        c.homeCity = *rc::gen::arbitrary<bool>() ? "" : Text("City", {8, 31});
        c.isPrivate = *rc::gen::arbitrary<bool>();
        w.contacts.push_back(c);
    }
    const int e = *rc::gen::inRange(1, 5);
    for (int i = 0; i < e; ++i) {
        EventPlan p;
        p.where = GenWhere();
        p.description = Text("E" + std::to_string(i), {30, 255, 256});
        for (std::string& s : p.location) s = *rc::gen::arbitrary<bool>() ? "" : Text("Room", {6, 255});
        // This comes before the conflict step below, which fills empty locations only for
        // kBothDifferent and so can't undo the copy.
        if (p.where == kBothSame) p.location[1] = p.location[0];
        // A pair in conflict differs in values both sides have: an empty text
        // of the winner leaves the other side's as it is, by design.
        if (p.where == kBothDifferent)
            for (std::string& s : p.location)
                if (s.empty()) s = Text("Hall", {6, 40});
        p.start = GenMoment();
        // Length 0 gives an event that ends as it starts.
        p.minutes = *rc::gen::elementOf(std::vector<int>{0, 30, 60, 180});
        p.untimed = *rc::gen::arbitrary<bool>();
        // The kind, interval, end and exceptions are drawn for every event. With kind 0 the
        // interval and end have no effect, but RepeatObject still stores the exceptions.
        p.repeat = *rc::gen::inRange(0, 6);
        p.interval = *rc::gen::inRange(1, 4);
        p.end = *rc::gen::inRange(0, 3);
        p.exceptions = *rc::gen::inRange(0, 3);
        p.isPrivate = *rc::gen::arbitrary<bool>();
        w.events.push_back(p);
    }
    const int t = *rc::gen::inRange(1, 5);
    for (int i = 0; i < t; ++i) {
        TaskPlan p;
        p.where = GenWhere();
        p.subject = Text("K" + std::to_string(i), {20, 254, 255, 256});
        // Either empty or two lines: the line break and the filler belong to the second branch of
        // the conditional, so no note starts with a bare line break.
        p.note = *rc::gen::arbitrary<bool>() ? "" : Text("n", {5, 40}) + "\r\n" + Filler(10);
        p.priority[0] = *rc::gen::inRange(1, 6);
        // In a conflict the two priorities are drawn independently and may still be equal.
        p.priority[1] = p.where == kBothSame ? p.priority[0] : *rc::gen::inRange(1, 6);
        p.due = *rc::gen::inRange(0, 4);
        p.completed = *rc::gen::arbitrary<bool>();
        p.isPrivate = *rc::gen::arbitrary<bool>();
        w.tasks.push_back(p);
    }
    const int m = *rc::gen::inRange(1, 5);
    for (int i = 0; i < m; ++i) {
        NotePlan p;
        p.where = GenWhere();
        p.firstLine = Text("M" + std::to_string(i), {20, 254, 255, 256, 300});
        for (std::string& s : p.rest) s = *rc::gen::arbitrary<bool>() ? "" : "\r\n" + Text("r", {10, 100}) + "\r\n" + Filler(5);
        if (p.where == kBothSame) p.rest[1] = p.rest[0];
        // Both rests can come out empty, which would make the memos equal on both sides; the added
        // line makes sure that a conflict really is one.
        if (p.where == kBothDifferent && p.rest[0] == p.rest[1]) p.rest[1] += "\r\nmore";
        p.isPrivate = *rc::gen::arbitrary<bool>();
        // The names have 0, 5, 15, 16 and 40 characters, so they lie below, at and past a width of
        // 15.
        p.category = *rc::gen::elementOf(std::vector<std::string>{"", "Ideas", "Fifteen chars!!", "Sixteen chars!!!", std::string(40, 'k')});
        w.notes.push_back(p);
    }
    return w;
}

// With OnOutlook this decides who writes a plan: kBothSame and kBothDifferent satisfy both tests,
// the other two values exactly one.
bool OnPalm(Where w) { return w != kOutlookOnly; }
bool OnOutlook(Where w) { return w != kPalmOnly; }

// Keeps the end on the day of the start, so the day never has to be carried into the next month.
Moment EndOf(const EventPlan& e) {
    Moment m = e.start;
    int total = m.hour * 60 + m.minute + e.minutes;
    // A start at 22:30 with 180 minutes gives 1350 + 180 = 1530, which is cut to 1435, or 23:55.
    // GenMoment's latest start is 23:55 too, so a cut end is never before its start.
    if (total >= 24 * 60) total = 24 * 60 - 5;
    m.hour = total / 60;
    m.minute = total % 60;
    return m;
}

// Maps the plan's end choice to the stored 32-bit value. The 2040 end doesn't fit a signed value:
// 2208985200 is kept as -2085982096, and a reader has to take it as unsigned to get the date back.
int32_t RepeatEnd(int end) {
    if (end == 1) return PmTime::MakeLocal(2025, 6, 30, 0, 0, 0);
    if (end == 2) return static_cast<int32_t>(2208985200u);  // 2040-01-01, unsigned
    return PM_REPEAT_END_NONE;
}

// The repeat object of the old and 4.1.x files.
std::string RepeatObject(const EventPlan& e) {
    // The exceptions are 7 and 14 days after the start: a start on 10 March with two of them gives
    // 17 and 24 March. They aren't matched to the rule, so a date may be one on which the event
    // doesn't occur.
    std::vector<uint32_t> exceptions;
    for (int i = 0; i < e.exceptions; ++i)
        exceptions.push_back(static_cast<uint32_t>(PalmTime(e.start) + (i + 1) * 7 * 86400));
    // Returns before the class table is used, so its empty entry 0 is never written; the
    // exceptions are kept even without a rule.
    if (e.repeat == 0) return palmtest::NoRepeatBytes(exceptions);
    // Indexed by the plan's repeat kind, which is also stored as the type, so the order of the
    // names has to follow the numbers in EventPlan.
    static const char* const kClass[6] = {"", "CDayName", "CWeekly", "CDayOfMonth", "CDateOfMonth", "CDateOfYear"};
    palmtest::Repeat r;
    r.exceptions = exceptions;
    r.className = kClass[e.repeat];
    r.type = e.repeat;
    r.interval = e.interval;
    r.endDate = RepeatEnd(e.end);
    switch (e.repeat) {
        case 1: r.tail = {static_cast<uint32_t>(e.start.day % 7)}; break;
        // 0x2A sets bits 1, 3 and 5: Monday, Wednesday and Friday with Sunday as bit 0, the days
        // RepeatText names too. The start may fall on another weekday.
        case 2: r.tail = {1}; r.dayMask = 0x2A; break;
        case 3: r.tail = {2, 1}; break;
        case 4: r.tail = {static_cast<uint32_t>(e.start.day)}; break;
        // The month is counted from 0 here, so March is stored as 2, while RepeatText writes it as
        // 3.
        case 5: r.tail = {static_cast<uint32_t>(e.start.day), static_cast<uint32_t>(e.start.month - 1)}; break;
        default: break;
    }
    return palmtest::RepeatBytes(r);
}

// The repeat text of Palm Desktop 6.
std::string RepeatText(const EventPlan& e) {
    // An event without a rule has an empty text. The plan's exceptions don't enter the text at
    // all, so Palm Desktop 6 events are written without them.
    if (e.repeat == 0) return "";
    // "#0" stands for no end. A monthly rule by date with interval 2, a start on the 17th and the
    // end in 2025 becomes "MD2 17 20250630T000000Z".
    std::string end = e.end == 0 ? "#0" : e.end == 1 ? "20250630T000000Z" : "20400101T000000Z";
    const std::string n = std::to_string(e.interval);
    switch (e.repeat) {
        case 1: return "D" + n + " " + end;
        case 2: return "W" + n + " MO WE FR " + end;
        case 3: return "MP" + n + " 2+ TU " + end;
        case 4: return "MD" + n + " " + std::to_string(e.start.day) + " " + end;
        default: return "YM" + n + " " + std::to_string(e.start.month) + " " + end;
    }
}

// The dates must stay the same as the DueDate lines in OutlookSeed, or a task meant to be the same
// on both sides would start out different. 0 means no due date, and the 2040 value turns negative
// as in RepeatEnd.
int32_t DueTime(int due) {
    switch (due) {
        case 1: return PmTime::MakeLocal(1985, 5, 1, 0, 0, 0);
        case 2: return PmTime::MakeLocal(2025, 5, 1, 0, 0, 0);
        case 3: return static_cast<int32_t>(2208985200u);
        default: return 0;
    }
}

// ---- the Palm Desktop side ----

void WritePalm41(Pair& pair, const World& w) {
    {
        palm41::ExFile f = palm41::CanonicalAddr(pair.PalmFile(kContacts));
        // Only the fixture's rows go; its schema stays and gives fieldsPerRow below. A world
        // without Palm Desktop contacts therefore writes a store with no rows.
        f.rows.clear();
        for (const ContactPlan& c : w.contacts) {
            if (!OnPalm(c.where)) continue;
            palm41::AddrRow r;
            // Counts the rows written so far, not the plans, so a skipped Outlook-only plan leaves
            // no gap in the ids, serials or field indexes. The third row gets id 1002, serial 4098
            // and a field index of twice fieldsPerRow.
            const size_t i = f.rows.size();
            r.h.id = static_cast<int32_t>(1000 + i);
            r.h.serial = 4096 + static_cast<int32_t>(i);
            r.h.fieldIndex = static_cast<int32_t>(i * f.schema.fieldsPerRow);
            r.h.isPrivate = c.isPrivate;
            r.first = c.first;
            r.last = c.last;
            r.company = c.company[0];
            r.title = c.title;
            // Slots: work, home, fax, other, e-mail, main, mobile (label 7).
            const int32_t labels[7] = {0, 1, 2, 3, 4, 5, 7};
            // The values follow the order of the labels above. The pager number has no slot here,
            // and the e-mail address is cut to 31 characters before it is stored, while
            // OutlookSeed writes it in full.
            const std::string values[7] = {c.phones[0], c.phones[1], c.phones[2], c.phones[3],
                                           c.email.substr(0, 31), c.phones[4], c.phones[6]};
            for (int s = 0; s < 7; ++s) {
                r.phoneLabels[s] = labels[s];
                r.phones[s] = values[s];
            }
            // Index 1 is the home address, the counterpart of HomeAddressCity in the seed.
            r.addresses[1].city = c.homeCity;
            f.rows.push_back(palm41::AddrFields(r));
        }
        pair.WritePalmFile(kContacts, palm41::ExFileBytes(f));
    }
    {
        palm41::ExFile f = palm41::CanonicalDate(pair.PalmFile(kCalendar));
        f.rows.clear();
        for (const EventPlan& e : w.events) {
            if (!OnPalm(e.where)) continue;
            palm41::DateRow r;
            const size_t i = f.rows.size();
            r.h.id = static_cast<int32_t>(1 + i);
            r.h.serial = 4096 + static_cast<int32_t>(i);
            r.h.fieldIndex = static_cast<int32_t>(i * f.schema.fieldsPerRow);
            r.h.isPrivate = e.isPrivate;
            // Start and end keep their clock times also when the event is untimed.
            r.start = PalmTime(e.start);
            r.end = PalmTime(EndOf(e));
            r.untimed = e.untimed;
            r.description = e.description;
            r.location = e.location[0];
            r.repeat = RepeatObject(e);
            f.rows.push_back(palm41::DateFields(r));
        }
        pair.WritePalmFile(kCalendar, palm41::ExFileBytes(f));
    }
    {
        palm41::ExFile f = palm41::CanonicalTodo(pair.PalmFile(kTasks));
        f.rows.clear();
        for (const TaskPlan& t : w.tasks) {
            if (!OnPalm(t.where)) continue;
            palm41::TodoRow r;
            const size_t i = f.rows.size();
            r.h.id = static_cast<int32_t>(21 + i);
            r.h.serial = 4096 + static_cast<int32_t>(i);
            r.h.fieldIndex = static_cast<int32_t>(i * f.schema.fieldsPerRow);
            r.h.isPrivate = t.isPrivate;
            r.description = t.subject;
            r.note = t.note;
            r.priority = t.priority[0];
            r.completed = t.completed;
            r.due = DueTime(t.due);
            f.rows.push_back(palm41::TodoFields(r));
        }
        pair.WritePalmFile(kTasks, palm41::ExFileBytes(f));
    }
    {
        palm41::ExFile f = palm41::CanonicalMemo(pair.PalmFile(kNotes));
        f.rows.clear();
        for (const NotePlan& n : w.notes) {
            if (!OnPalm(n.where)) continue;
            palm41::MemoRow r;
            const size_t i = f.rows.size();
            r.h.id = static_cast<int32_t>(11 + i);
            r.h.serial = 4096 + static_cast<int32_t>(i);
            r.h.fieldIndex = static_cast<int32_t>(i * f.schema.fieldsPerRow);
            r.h.isPrivate = n.isPrivate;
            // A row holds a category number, not a name, so every name that isn't empty becomes
            // the same category, whatever Outlook has for the memo.
            r.h.category = n.category.empty() ? 0 : 9;  // "Last slot"
            r.text = n.firstLine + n.rest[0];
            f.rows.push_back(palm41::MemoFields(r));
        }
        pair.WritePalmFile(kNotes, palm41::ExFileBytes(f));
    }
}

// Writes the same plans with the fields this older format gets: a row has a position instead of
// serial and field index, events go without their location, contacts without home city and memos
// without category.
void WritePalmOld(Pair& pair, const World& w) {
    {
        palmtest::OldFile f = palmtest::CanonicalAddr(pair.PalmFile(kContacts));
        f.rows.clear();
        for (const ContactPlan& c : w.contacts) {
            if (!OnPalm(c.where)) continue;
            palmtest::AddrRow r;
            r.id = static_cast<int32_t>(1000 + f.rows.size());
            r.position = static_cast<int32_t>(f.rows.size());
            r.first = c.first;
            r.last = c.last;
            r.company = c.company[0];
            r.title = c.title;
            const int32_t labels[5] = {4, 0, 1, 7, 2};
            // Each value belongs to the label at the same index, with the numbers WritePalm41
            // uses: 4 e-mail, 0 work, 1 home, 7 mobile, 2 fax. Other, main and pager numbers are
            // left out.
            const std::string values[5] = {c.email.substr(0, 31), c.phones[0], c.phones[1], c.phones[6], c.phones[2]};
            for (int s = 0; s < 5; ++s) {
                r.labels[s] = labels[s];
                r.phones[s] = values[s];
            }
            r.isPrivate = c.isPrivate;
            f.rows.push_back(palmtest::AddrFields(r));
        }
        pair.WritePalmFile(kContacts, palmtest::OldFileBytes(f));
    }
    {
        palmtest::OldFile f = palmtest::CanonicalDate(pair.PalmFile(kCalendar));
        f.rows.clear();
        for (const EventPlan& e : w.events) {
            if (!OnPalm(e.where)) continue;
            palmtest::DateRow r;
            r.id = static_cast<int32_t>(1 + f.rows.size());
            r.position = static_cast<int32_t>(f.rows.size());
            r.start = PalmTime(e.start);
            r.end = PalmTime(EndOf(e));
            r.untimed = e.untimed;
            r.isPrivate = e.isPrivate;
            r.description = e.description;
            r.repeat = RepeatObject(e);
            f.rows.push_back(palmtest::DateFields(r));
        }
        pair.WritePalmFile(kCalendar, palmtest::OldFileBytes(f));
    }
    {
        palmtest::OldFile f = palmtest::CanonicalTodo(pair.PalmFile(kTasks));
        f.rows.clear();
        for (const TaskPlan& t : w.tasks) {
            if (!OnPalm(t.where)) continue;
            palmtest::TodoRow r;
            r.id = static_cast<int32_t>(21 + f.rows.size());
            r.position = static_cast<int32_t>(f.rows.size());
            r.description = t.subject;
            r.note = t.note;
            r.priority = t.priority[0];
            r.completed = t.completed;
            r.isPrivate = t.isPrivate;
            r.due = DueTime(t.due);
            f.rows.push_back(palmtest::TodoFields(r));
        }
        pair.WritePalmFile(kTasks, palmtest::OldFileBytes(f));
    }
    {
        palmtest::OldFile f = palmtest::CanonicalMemo(pair.PalmFile(kNotes));
        f.rows.clear();
        for (const NotePlan& n : w.notes) {
            if (!OnPalm(n.where)) continue;
            palmtest::MemoRow r;
            r.id = static_cast<int32_t>(11 + f.rows.size());
            r.position = static_cast<int32_t>(f.rows.size());
            r.text = n.firstLine + n.rest[0];
            r.isPrivate = n.isPrivate;
            f.rows.push_back(palmtest::MemoFields(r));
        }
        pair.WritePalmFile(kNotes, palmtest::OldFileBytes(f));
    }
}

// Inserts one row per plan and stops at the first statement that fails, with the reason in error;
// rows inserted before it stay. Every text goes through Sql, as the statements are put together
// from strings.
bool WritePalm6(Pair& pair, const World& w, std::string* error) {
    int id = 1;
    for (const ContactPlan& c : w.contacts) {
        if (!OnPalm(c.where)) continue;
        const std::string n = std::to_string(id++);
        // The label columns, not the column names, tell what a phone slot holds: Work Fax gets the
        // home number with label 1, and Home Phone the e-mail address, uncut, with label 4.
        // Birthday and anniversary are the bare day offset, OLE day 0, which reads as no date.
        if (!pair.Palm6Sql(kContacts,
                           "INSERT INTO Main ([Record ID], [Status], [Placement], [Private], [Category], [First Name], "
                           "[Last Name], [Company], [Job Title], [Work Phone], [Work Fax], [Work Mobile], [Home Phone], "
                           "[Phone Label1], [Phone Label2], [Phone Label3], [Phone Label4], [Home City], "
                           "[Birthday], [Anniversary]) VALUES (" +
                               n + ", 0, " + n + ", " + (c.isPrivate ? "1" : "0") + ", '0', " + Sql(c.first) + ", " +
                               Sql(c.last) + ", " + Sql(c.company[0]) + ", " + Sql(c.title) + ", " + Sql(c.phones[0]) +
                               ", " + Sql(c.phones[1]) + ", " + Sql(c.phones[6]) + ", " + Sql(c.email) +
                               ", 0, 1, 7, 4, " + Sql(c.homeCity) + ", 129080608, 129080608)",
                           error))
            return false;
    }
    // Ids start again for each store, as every one has its own Main table; within a store the id
    // also serves as the placement.
    id = 1;
    for (const EventPlan& e : w.events) {
        if (!OnPalm(e.where)) continue;
        const std::string n = std::to_string(id++);
        // Times are stored as decimal texts of the seconds value, hence the quotes around the
        // numbers.
        if (!pair.Palm6Sql(kCalendar,
                           "INSERT INTO Main ([Record ID], [Status], [Placement], [Private], [Category], [Note], "
                           "[Start Time], [End Time], [Untimed], [Time Zone], [Location], [Summary], [Alarm], "
                           "[Alarm Advance], [Alarm Unit], [Repeated Event]) VALUES (" +
                               n + ", 0, " + n + ", " + (e.isPrivate ? "1" : "0") + ", '0', '', '" +
                               std::to_string(PalmTime(e.start)) + "', '" + std::to_string(PalmTime(EndOf(e))) +
                               "', " + (e.untimed ? "1" : "0") + ", '', " + Sql(e.location[0]) + ", " +
                               Sql(e.description) + ", 0, 0, 0, " + Sql(RepeatText(e)) + ")",
                           error))
            return false;
    }
    id = 1;
    for (const TaskPlan& t : w.tasks) {
        if (!OnPalm(t.where)) continue;
        const std::string n = std::to_string(id++);
        // No due date is written as '0', and the one in 2040 as '-2085982096', since DueTime
        // returns a signed value.
        if (!pair.Palm6Sql(kTasks,
                           "INSERT INTO Main ([Record ID], [Status], [Placement], [Private], [Category], [Note], "
                           "[Description], [Due Date], [Completed], [Priority], [Repeat On Complete Date], "
                           "[Complete Date], [Alarm Set], [Alarm Time], [Alarm Advance], [Repeat Start Date], "
                           "[Repeat Info]) VALUES (" +
                               n + ", 0, " + n + ", " + (t.isPrivate ? "1" : "0") + ", '0', " + Sql(t.note) + ", " +
                               Sql(t.subject) + ", '" + std::to_string(DueTime(t.due)) + "', " +
                               (t.completed ? "1" : "0") + ", " + std::to_string(t.priority[0]) +
                               ", 0, '0', 0, '0', 0, '0', '')",
                           error))
            return false;
    }
    id = 1;
    for (const NotePlan& m : w.notes) {
        if (!OnPalm(m.where)) continue;
        const std::string n = std::to_string(id++);
        if (!pair.Palm6Sql(kNotes,
                           "INSERT INTO Main ([Record ID], [Status], [Placement], [Private], [Category], [Note]) "
                           "VALUES (" +
                               n + ", 0, " + n + ", " + (m.isPrivate ? "1" : "0") + ", '0', " +
                               Sql(m.firstLine + m.rest[0]) + ")",
                           error))
            return false;
    }
    return true;
}

// ---- the Outlook side ----

std::string OutlookSeed(const World& w) {
    std::string s;
    // An empty value writes no line at all, so the item lacks the key instead of having it with an
    // empty text.
    auto line = [&](const char* key, const std::string& value) {
        if (!value.empty()) s += std::string(key) + " = " + value + "\n";
    };
    for (const ContactPlan& c : w.contacts) {
        if (!OnOutlook(c.where)) continue;
        s += "[Contact]\n";
        line("FirstName", SeedValue(c.first));
        line("LastName", SeedValue(c.last));
        line("Email1Address", SeedValue(c.email));
        line("CompanyName", SeedValue(c.company[1]));
        line("JobTitle", SeedValue(c.title));
        // Phone numbers need no SeedValue: they are only digits and a hyphen.
        line("BusinessTelephoneNumber", c.phones[0]);
        line("HomeTelephoneNumber", c.phones[1]);
        line("BusinessFaxNumber", c.phones[2]);
        line("OtherTelephoneNumber", c.phones[3]);
        line("PrimaryTelephoneNumber", c.phones[4]);
        line("PagerNumber", c.phones[5]);
        line("MobileTelephoneNumber", c.phones[6]);
        line("HomeAddressCity", SeedValue(c.homeCity));
    }
    // No repeat rule is written, so an event on both sides can be a series on Palm Desktop and a
    // single appointment in Outlook when the sync starts.
    for (const EventPlan& e : w.events) {
        if (!OnOutlook(e.where)) continue;
        s += "[Appointment]\n";
        line("Subject", SeedValue(e.description));
        line("Location", SeedValue(e.location[1]));
        line("Start", SeedDate(e.start));
        line("End", SeedDate(EndOf(e)));
        if (e.untimed) line("AllDayEvent", "1");
        // 2 is Outlook's private sensitivity. Only appointments and tasks get it; for contacts and
        // notes the plan's flag reaches the Palm Desktop side alone.
        if (e.isPrivate) line("Sensitivity", "2");
    }
    for (const TaskPlan& t : w.tasks) {
        if (!OnOutlook(t.where)) continue;
        s += "[Task]\n";
        line("Subject", SeedValue(t.subject));
        line("Body", SeedValue(t.note));
        // Palm Desktop priority 1 is Outlook's high importance, 5 its low.
        line("Importance", t.priority[1] == 1 ? "2" : t.priority[1] == 5 ? "0" : "1");
        if (t.due == 1) line("DueDate", "1985-05-01");
        if (t.due == 2) line("DueDate", "2025-05-01");
        if (t.due == 3) line("DueDate", "2040-01-01");
        if (t.completed) line("Complete", "1");
        if (t.isPrivate) line("Sensitivity", "2");
    }
    for (const NotePlan& n : w.notes) {
        if (!OnOutlook(n.where)) continue;
        s += "[Note]\n";
        // The first line is the one the Palm Desktop memo has too; the rest is Outlook's own
        // value.
        line("Body", SeedValue(n.firstLine + n.rest[1]));
        line("Categories", SeedValue(n.category));
    }
    return s;
}

// The names are in the order of the Where values, which index the table directly.
const char* WhereName(Where w) {
    static const char* const kNames[4] = {"Palm only", "Outlook only", "both, same", "both, different"};
    return kNames[w];
}

// Makes a text printable on one line. The unsigned loop variable matters for the hex form: 0xE9
// prints as \xE9, where a negative char would be widened to eight digits.
std::string Shown(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        char buf[8];
        if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else if (c < 0x20 || c >= 0x7F) { std::snprintf(buf, sizeof buf, "\\x%02X", c); out += buf; }
        else out += static_cast<char>(c);
    }
    return out;
}

// Prints two-sided values as Palm Desktop's, a slash, then Outlook's, so a conflict can be read
// from the log.
std::string Describe(const World& w) {
    std::string s;
    for (const ContactPlan& c : w.contacts)
        s += std::string("contact ") + WhereName(c.where) + ": \"" + Shown(c.first) + "\" \"" + Shown(c.last) + "\" <" +
             Shown(c.email) + "> company \"" + Shown(c.company[0]) + "\"/\"" + Shown(c.company[1]) + "\" home city \"" +
             Shown(c.homeCity) + "\"\n";
    for (const EventPlan& e : w.events) {
        // The buffer takes only the numbers; the texts, up to 256 characters before escaping, are
        // appended as strings outside it.
        char buf[160];
        std::snprintf(buf, sizeof buf, " %04d-%02d-%02d %02d:%02d +%d min untimed %d repeat %d/%d end %d exceptions %d",
                      e.start.year, e.start.month, e.start.day, e.start.hour, e.start.minute, e.minutes, e.untimed,
                      e.repeat, e.interval, e.end, e.exceptions);
        s += std::string("event ") + WhereName(e.where) + ": \"" + Shown(e.description) + "\"" + buf + " location \"" +
             Shown(e.location[0]) + "\"/\"" + Shown(e.location[1]) + "\"\n";
    }
    for (const TaskPlan& t : w.tasks)
        s += std::string("task ") + WhereName(t.where) + ": \"" + Shown(t.subject) + "\" priority " +
             std::to_string(t.priority[0]) + "/" + std::to_string(t.priority[1]) + " due " + std::to_string(t.due) +
             " completed " + std::to_string(t.completed) + "\n";
    for (const NotePlan& n : w.notes)
        s += std::string("note ") + WhereName(n.where) + ": \"" + Shown(n.firstLine) + "\" + \"" + Shown(n.rest[0]) +
             "\"/\"" + Shown(n.rest[1]) + "\" category \"" + Shown(n.category) + "\"\n";
    return s;
}

struct PropCase {
    PalmGen gen;
    OlPath path;
};

// Holds no stores of its own: one test runs many worlds, and each needs a pair that no earlier
// world has written to.
class ConvergenceProps : public ::testing::TestWithParam<PropCase> {};

INSTANTIATE_TEST_SUITE_P(
    Generated, ConvergenceProps,
    // Every generation through the object model and through the MAPI agents.
    ::testing::Values(PropCase{PalmGen::kOld, OlPath::kObjectModel}, PropCase{PalmGen::k41, OlPath::kObjectModel},
                      PropCase{PalmGen::k6, OlPath::kObjectModel}, PropCase{PalmGen::kOld, OlPath::kMapi},
                      PropCase{PalmGen::k41, OlPath::kMapi}, PropCase{PalmGen::k6, OlPath::kMapi}),
    [](const auto& info) { return std::string(GenName(info.param.gen)) + "_" + PathName(info.param.path); });

TEST_P(ConvergenceProps, SyncAllConvergesAndLosesNothing) {
    (void)kParams;
    const PropCase c = GetParam();
    EXPECT_TRUE(rc::check([c] {
        const World world = GenWorld();
        // The winner is drawn per world, so conflicts are settled in favour of either side over
        // the run.
        const int winner = *rc::gen::element<int>(qb::core::kConflictFirstWins, qb::core::kConflictSecondWins);
        Pair pair(c.gen, c.path);
        std::string error;
        // Both stores have to be filled before Converges runs the sync. Only the Palm Desktop 6
        // writer reports failure by its result, so only it is asserted here.
        if (c.gen == PalmGen::k41) WritePalm41(pair, world);
        else if (c.gen == PalmGen::kOld) WritePalmOld(pair, world);
        else RC_ASSERT(WritePalm6(pair, world, &error));
        RC_ASSERT(pair.SeedOutlook(OutlookSeed(world), &error));
        // An empty result means the world converged; otherwise it is the text of what went wrong.
        const std::string result = Converges(pair, winner);
        // Logged before the assertion, which leaves the property when it fails; with shrinking
        // off, this is the world as it was drawn.
        RC_LOG() << "winner " << winner << "\n" << Describe(world) << result << "\n";
        RC_ASSERT(result.empty());
    }));
}

}  // namespace
