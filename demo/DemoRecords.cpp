/*
 * Builds the demo's records and works out how any two managers' copies of them compare. Calendar
 * turns day offsets into dates, small builder functions fill one record each, and the Add
 * functions pass one or more variants of a record to DemoList::Add with a pattern of holders.
 * DemoList::Add turns that pattern into one variant index per manager; Of and Counts then read the
 * indexes and never look inside the records. MakeDemoRecords runs all of this for a given day,
 * while PairCounts keeps one set of its own, made on first use, and adds the opportunities that no
 * list contains.
 */
#include "demo/DemoRecords.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/win/oletime.h"
#include "platform/win/strutil.h"

namespace qb::demo {
namespace {

// ---- days around the demo's day -------------------------------------------

class Calendar {
public:
    // Only year, month and day are read, so the time of day and the weekday in the argument have
    // no effect.
    explicit Calendar(const SYSTEMTIME& today) : m_today(qb::time::DaysFromCivil(today.wYear, today.wMonth, today.wDay)) {}

    // The day `offset` days from the demo's day, at hour:minute.
    SYSTEMTIME Day(int offset, int hour = 0, int minute = 0) const { return At(m_today + offset, hour, minute); }
    // The given weekday (0 Sunday .. 6 Saturday) of the demo's week, which
    // starts on Monday.
    SYSTEMTIME WeekDay(int weekday, int hour, int minute) const {
        // Adding 6 modulo 7 renumbers the weekdays so that Monday is 0 and Sunday 6. On a Friday
        // (5) this gives 4, so Monday lies four days back; on a Sunday (0) it gives 6, so the week
        // still begins on the Monday before and not on the next day.
        int64_t monday = m_today - (qb::time::WeekdayFromDays(m_today) + 6) % 7;
        // The same renumbering applies to the wanted weekday: Thursday (4) becomes 3, three days
        // after Monday, and Sunday ends the week. The result can lie before the demo's day.
        return At(monday + (weekday + 6) % 7, hour, minute);
    }
    // Day `day` of the demo's month.
    SYSTEMTIME MonthDay(int day, int hour = 0, int minute = 0) const {
        // Day(0) converts the day count back into a date to get at the year and month. The day
        // must exist in that month; the 1st always does.
        SYSTEMTIME t = Day(0);
        return At(qb::time::DaysFromCivil(t.wYear, t.wMonth, static_cast<unsigned>(day)), hour, minute);
    }
    // The n-th given weekday of the demo's month.
    SYSTEMTIME NthWeekDayOfMonth(int n, int weekday, int hour, int minute) const {
        SYSTEMTIME t = Day(0);
        int64_t first = qb::time::DaysFromCivil(t.wYear, t.wMonth, 1);
        // The modulo term is the distance from the 1st to the first such weekday, with 7 added to
        // keep it from going negative. For the second Tuesday (2) of a month starting on a
        // Wednesday (3) it is (2 - 3 + 7) % 7 = 6, plus 7 for n = 2, which makes 13 days after the
        // 1st: the 14th.
        int64_t day = first + (weekday - qb::time::WeekdayFromDays(first) + 7) % 7 + 7 * (n - 1);
        return At(day, hour, minute);
    }
    // A day near `offset` that every year has (never 29 February).
    SYSTEMTIME YearlyDay(int offset) const {
        SYSTEMTIME d = Day(offset);
        // When the offset lands on 29 February the day after is used, 1 March, because the date
        // becomes the start of a yearly repeat.
        return d.wMonth == 2 && d.wDay == 29 ? Day(offset + 1) : d;
    }
    // Local midnight of the day `offset` days away, as a 32-bit time value.
    int32_t DueDate(int offset) const {
        SYSTEMTIME d = Day(offset);
        // std::tm counts years from 1900 and months from 0, hence the two subtractions below.
        std::tm tm{};
        tm.tm_year = d.wYear - 1900;
        tm.tm_mon = d.wMonth - 1;
        tm.tm_mday = d.wDay;
        // A negative value lets mktime work out whether daylight saving time applies on that day.
        // A fixed 0 would shift the result away from local midnight for summer dates.
        tm.tm_isdst = -1;
        return static_cast<int32_t>(std::mktime(&tm));
    }

private:
    // Every SYSTEMTIME that Calendar hands out is made here. Seconds and milliseconds stay zero.
    static SYSTEMTIME At(int64_t day, int hour, int minute) {
        int y;
        unsigned m, d;
        qb::time::CivilFromDays(day, &y, &m, &d);
        SYSTEMTIME st{};
        st.wYear = static_cast<WORD>(y);
        st.wMonth = static_cast<WORD>(m);
        st.wDay = static_cast<WORD>(d);
        // The weekday has to be right, since Weekly and MonthlyByWeekday build their weekday mask
        // from this field.
        st.wDayOfWeek = static_cast<WORD>(qb::time::WeekdayFromDays(day));
        st.wHour = static_cast<WORD>(hour);
        st.wMinute = static_cast<WORD>(minute);
        return st;
    }

    // A serial day number, so that offsets are plain additions and month or year ends need no
    // special care.
    int64_t m_today;
};

// An OLE date counts days from 30 December 1899, with the time of day as the fraction. The time is
// left at zero, so the result is a whole number: 12 June 1984 gives 30845. If the conversion
// fails, 0 is returned, the same as a contact without a birthday.
double OleDate(int year, int month, int day) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(year);
    st.wMonth = static_cast<WORD>(month);
    st.wDay = static_cast<WORD>(day);
    double v = 0;
    SystemTimeToVariantTime(&st, &v);
    return v;
}

// ---- contacts ---------------------------------------------------------------

struct ContactSpec {
    // The defaults let each contact name only the fields it has. Designated initializers must
    // follow the order of declaration, so moving a field here breaks the calls that use it.
    const char* first = "";
    const char* last = "";
    const char* email = "";
    const char* company = "";
    const char* title = "";
    const char* workPhone = "";
    const char* homePhone = "";
    const char* mobile = "";
    // The work address for business contacts, else the home address.
    const char* street = "";
    const char* city = "";
    const char* state = "";
    const char* postal = "";
    const char* country = "";
    const char* category = "";
    const char* note = "";
    double birthday = 0;
};

// The record starts zeroed, so fields the spec doesn't cover stay zero. The e-mail address goes
// into the first of the record's slots.
tagCommAddrRec Contact(const ContactSpec& s) {
    tagCommAddrRec r{};
    CopyText(r.szFirstName, s.first);
    CopyText(r.szLastName, s.last);
    CopyText(r.szEmail[0], s.email);
    CopyText(r.szCompany, s.company);
    CopyText(r.szTitle, s.title);
    CopyText(r.szWorkPhone, s.workPhone);
    CopyText(r.szHomePhone, s.homePhone);
    CopyText(r.szMobilePhone, s.mobile);
    // The company decides where the one address of the spec goes: with a company it is the work
    // address, without one the home address. An edit of the address must use the same slot.
    tagCommAddress& a = r.Address[*s.company ? kAddrWork : kAddrHome];
    CopyText(a.szStreet, s.street);
    CopyText(a.szCity, s.city);
    CopyText(a.szState, s.state);
    CopyText(a.szPostal, s.postal);
    CopyText(a.szCountry, s.country);
    CopyText(r.szCategory, s.category);
    CopyText(r.szNote, s.note);
    r.dtBirthday = s.birthday;
    return r;
}

// A copy of a record with an edit: Edited(r, [](auto& c) { ... }).
template <class Rec, class Edit>
Rec Edited(Rec r, Edit edit) {
    // The record came in by value, so the edit changes a copy and the shared base stays usable for
    // the next variant.
    edit(r);
    return r;
}

// The order of the Add calls is the order in which Of returns the records. Within a call the
// variants must be listed in the order of the pattern's groups, the base first.
void AddContacts(DemoList<tagCommAddrRec>& list) {
    // Alike wherever they are.
    list.Add("POGAN", {Contact({.first = "Anna", .last = "Berger", .email = "anna.berger@example.com",
                                .company = "Berger & Partner", .title = "Managing Director",
                                .workPhone = "+49 30 5550 1100", .mobile = "+49 170 555 0101",
                                .street = "Friedrichstr. 120", .city = "Berlin", .postal = "10117",
                                .country = "Germany", .category = "Business"})});
    list.Add("POGAN", {Contact({.first = "Tom", .last = "Hughes", .email = "tom.hughes@example.org",
                                .company = "Hughes Logistics", .title = "Sales Manager",
                                .workPhone = "+44 20 7946 0123", .street = "14 Wharf Road", .city = "London",
                                .postal = "N1 7GR", .country = "United Kingdom", .category = "Business"})});
    list.Add("POGAN", {Contact({.first = "Maria", .last = "Lopez", .email = "maria.lopez@example.net",
                                .homePhone = "+34 91 555 0142", .mobile = "+34 600 555 142",
                                .street = "Calle Mayor 8", .city = "Madrid", .postal = "28013", .country = "Spain",
                                .category = "Personal", .birthday = OleDate(1984, 6, 12)})});
    list.Add("POGA", {Contact({.first = "Kenji", .last = "Watanabe", .email = "k.watanabe@example.jp",
                               .company = "Sakura Electronics", .title = "Engineer", .workPhone = "+81 3 5550 2233",
                               .city = "Tokyo", .country = "Japan", .category = "Business"})});
    list.Add("POGN", {Contact({.first = "Sophie", .last = "Martin", .email = "sophie.martin@example.fr",
                               .mobile = "+33 6 55 50 12 34", .street = "5 rue des Lilas", .city = "Lyon",
                               .postal = "69003", .country = "France", .category = "Personal"})});
    list.Add("POAN", {Contact({.first = "David", .last = "Okafor", .email = "david.okafor@example.com",
                               .company = "Northwind Traders", .title = "Buyer", .workPhone = "+1 206 555 0175",
                               .street = "400 Pine Street", .city = "Seattle", .state = "WA", .postal = "98101",
                               .country = "USA", .category = "Business", .note = "Prefers calls in the morning."})});
    // The umlauts are single bytes, not UTF-8. A hex escape takes in every hex digit that follows,
    // which does no harm here as the next letters, r, l and n, are not hex digits.
    list.Add("POGAN", {Contact({.first = "J\xFCrgen", .last = "M\xFCller", .email = "juergen.mueller@example.de",
                                .homePhone = "+49 89 555 0177", .street = "Lindenweg 3", .city = "M\xFCnchen",
                                .postal = "80331", .country = "Germany", .category = "Personal",
                                .birthday = OleDate(1971, 11, 3)})});

    // Edited differently in different places.
    const tagCommAddrRec peter = Contact({.first = "Peter", .last = "Novak", .email = "peter.novak@example.com",
                                          .company = "Contoso Ltd.", .title = "Project Manager",
                                          .workPhone = "+1 425 555 0142", .street = "1 Microsoft Way",
                                          .city = "Redmond", .state = "WA", .postal = "98052", .country = "USA",
                                          .category = "Business"});
    // Four groups need four variants: P and A share the base, O has another work phone, G an added
    // mobile number and N another title. So P against A counts as the same, and each other pair as
    // a conflict.
    list.Add("PA|O|G|N", {peter,
                          Edited(peter, [](auto& c) { CopyText(c.szWorkPhone, "+1 425 555 0199"); }),  // a new desk
                          Edited(peter, [](auto& c) { CopyText(c.szMobilePhone, "+1 425 555 0123"); }),
                          Edited(peter, [](auto& c) { CopyText(c.szTitle, "Senior Project Manager"); })});
    const tagCommAddrRec emma = Contact({.first = "Emma", .last = "Schulz", .email = "emma.schulz@example.de",
                                         .company = "Fabrikam GmbH", .title = "Project Lead",
                                         .workPhone = "+49 40 5550 3300", .city = "Hamburg", .country = "Germany",
                                         .category = "Business"});
    // The three managers of the middle group share one edited title, so they agree with each other
    // and conflict with both P and A, which in turn conflict with each other.
    list.Add("P|OGN|A", {emma, Edited(emma, [](auto& c) { CopyText(c.szTitle, "Head of Projects"); }),
                         Edited(emma, [](auto& c) { CopyText(c.szWorkPhone, "+49 40 5550 3311"); })});
    const tagCommAddrRec lucas = Contact({.first = "Lucas", .last = "Moreau", .email = "lucas@example.fr",
                                          .company = "Moreau Design", .title = "Designer",
                                          .mobile = "+33 6 55 50 98 76", .street = "22 quai de la Loire",
                                          .city = "Paris", .postal = "75019", .country = "France",
                                          .category = "Business"});
    list.Add("PAG|ON", {lucas, Edited(lucas, [](auto& c) {
                            CopyText(c.szCompany, "Moreau Design Studio");
                            // This contact has a company, so Contact put its address into the work
                            // slot, and the edit must go there too.
                            CopyText(c.Address[kAddrWork].szStreet, "8 rue Oberkampf");
                            CopyText(c.Address[kAddrWork].szPostal, "75011");
                        })});

    // In some places only.
    list.Add("PA", {Contact({.first = "Jack", .last = "Turner", .email = "jack.turner@example.com",
                             .company = "Blue Yonder Airlines", .title = "Pilot", .mobile = "+1 312 555 0148",
                             .city = "Chicago", .state = "IL", .country = "USA", .category = "Business",
                             .note = "Met at the trade fair."})});
    // A single letter makes the record new on that manager's side in every pair it takes part in;
    // pairs of two other managers don't count it at all.
    list.Add("P", {Contact({.first = "Nora", .last = "Lindqvist", .email = "nora.lindqvist@example.se",
                            .homePhone = "+46 8 555 012 34", .city = "Stockholm", .country = "Sweden",
                            .category = "Personal"})});
    list.Add("PAN", {Contact({.first = "Oliver", .last = "Grant", .email = "oliver.grant@example.co.uk",
                              .company = "Grant Architects", .title = "Architect", .workPhone = "+44 161 555 0166",
                              .city = "Manchester", .country = "United Kingdom", .category = "Business"})});
    list.Add("O", {Contact({.first = "Chlo\xE9", .last = "Dubois", .email = "chloe.dubois@example.fr",
                            .company = "Litware SA", .title = "Accountant", .workPhone = "+33 1 55 50 44 00",
                            .city = "Paris", .country = "France", .category = "Business"})});
    list.Add("OG", {Contact({.first = "Ravi", .last = "Patel", .email = "ravi.patel@example.in",
                             .company = "Adventure Works", .title = "Developer", .mobile = "+91 98765 55012",
                             .city = "Bengaluru", .country = "India", .category = "Business"})});
    list.Add("OGN", {Contact({.first = "Zoe", .last = "Carter", .email = "zoe.carter@example.com",
                              .homePhone = "+1 617 555 0139", .street = "27 Elm Street", .city = "Boston",
                              .state = "MA", .postal = "02108", .country = "USA", .category = "Personal",
                              .birthday = OleDate(1990, 2, 14)})});
    list.Add("G", {Contact({.first = "Mia", .last = "Kowalski", .email = "mia.kowalski@example.pl",
                            .mobile = "+48 601 555 017", .city = "Krak\xF3w", .country = "Poland",
                            .category = "Personal"})});
    list.Add("A", {Contact({.first = "Grace", .last = "Liu", .email = "grace.liu@example.com",
                            .company = "Harbor Freight", .title = "Purchasing Manager",
                            .workPhone = "+1 562 555 0110", .street = "200 Ocean Blvd", .city = "Long Beach",
                            .state = "CA", .postal = "90802", .country = "USA", .category = "Business"})});
    list.Add("N", {Contact({.first = "Sam", .last = "Taylor", .email = "sam.taylor@example.com",
                            .company = "Quellbright", .title = "Mail Administrator", .workPhone = "+44 20 7946 0777",
                            .city = "London", .country = "United Kingdom", .category = "Business"})});
}

// ---- calendar ---------------------------------------------------------------

tagCommDateRec Event(const char* what, const SYSTEMTIME& start, int minutes, const char* where,
                     const char* category = "") {
    // The start is stored as given, with its weekday, and the end is worked out from the length.
    tagCommDateRec r{};
    CopyText(r.szDescription, what);
    CopyText(r.szLocation, where);
    CopyText(r.szCategory, category);
    r.stStart = start;
    double v = 0;
    SystemTimeToVariantTime(&start, &v);
    // An OLE date counts in days, so minutes are divided by the 1440 in a day. A start at 07:15
    // with 155 minutes ends at 09:50, and an event running past midnight would carry into the next
    // date by itself.
    VariantTimeToSystemTime(v + minutes / 1440.0, &r.stEnd);
    r.nDuration = minutes;
    return r;
}

tagCommDateRec AllDay(const char* what, const SYSTEMTIME& day, const char* category = "") {
    // A length of zero makes the end equal to the start, so the flag alone marks the event as
    // lasting all day. Callers pass a day at midnight.
    tagCommDateRec r = Event(what, day, 0, "", category);
    r.nAllDay = 1;
    return r;
}

// Unlike the helpers below, this one changes the caller's record and returns a reference to it. It
// needs a named variable, as a temporary can't bind to the parameter; DemoList::Add then copies
// the result.
tagCommDateRec& WithAlarm(tagCommDateRec& r, int minutes) {
    r.nAlarm = 1;
    r.nAlarmAdvanceSet = 1;
    r.nAlarmAdvance = minutes;
    r.nAlarmAdvanceUnit = 1;
    return r;
}

tagCommDateRec Weekly(tagCommDateRec r) {
    r.Repeat.nType = kRepeatWeekly;
    r.Repeat.nInterval = 1;
    // One bit for each weekday, Sunday being bit 0: a Monday start gives 2, a Wednesday 8 and a
    // Thursday 16. The weekday is taken from the start, so the first occurrence always fits the
    // rule.
    r.Repeat.nWeekDays = 1 << r.stStart.wDayOfWeek;
    r.Repeat.stRangeStart = r.stStart;
    return r;
}

tagCommDateRec MonthlyByDate(tagCommDateRec r) {
    r.Repeat.nType = kRepeatMonthlyByDate;
    r.Repeat.nInterval = 1;
    // The day comes from the start, so an event starting on the 1st repeats on the 1st.
    r.Repeat.nDayOfMonth = r.stStart.wDay;
    r.Repeat.stRangeStart = r.stStart;
    return r;
}

// The week must be the n with which the start was computed, since nothing here checks that the
// start really is that weekday of its month.
tagCommDateRec MonthlyByWeekday(tagCommDateRec r, int week) {
    r.Repeat.nType = kRepeatMonthlyByWeekday;
    r.Repeat.nInterval = 1;
    r.Repeat.nWeekDays = 1 << r.stStart.wDayOfWeek;
    r.Repeat.nWeekOfMonth = week;
    r.Repeat.stRangeStart = r.stStart;
    return r;
}

// Day and month come from the start. Callers take it from Calendar::YearlyDay, so the repeat never
// falls on 29 February.
tagCommDateRec Yearly(tagCommDateRec r) {
    r.Repeat.nType = kRepeatYearlyByDate;
    r.Repeat.nInterval = 1;
    r.Repeat.nDayOfMonth = r.stStart.wDay;
    r.Repeat.nMonth = r.stStart.wMonth;
    r.Repeat.stRangeStart = r.stStart;
    return r;
}

// Takes and returns a copy, so it can wrap the other builders in one expression. An overload
// further down does the same for tasks.
tagCommDateRec Private(tagCommDateRec r) {
    r.nPrivate = 1;
    return r;
}

tagCommDateRec WithLocation(tagCommDateRec r, const char* where) {
    CopyText(r.szLocation, where);
    return r;
}

// Events placed by weekday fall in the demo's week and may already be past, while the others sit
// at fixed offsets from the demo's day, negative ones before it. Variants of an event share their
// start and differ in location only.
void AddEvents(DemoList<tagCommDateRec>& list, const Calendar& cal) {
    constexpr int kMonday = 1, kTuesday = 2, kThursday = 4;

    // Alike wherever they are.
    tagCommDateRec team = Weekly(Event("Team meeting", cal.WeekDay(kMonday, 9, 0), 60, "Room 2.14", "Business"));
    list.Add("POGAN", {WithAlarm(team, 15)});
    list.Add("POGAN", {Event("Lunch with Anna", cal.Day(0, 12, 30), 60, "Caf\xE9 Central", "Personal")});
    tagCommDateRec dentist = Private(Event("Dentist", cal.Day(3, 14, 0), 45, "Dr. Weiss, Lindenstr. 4", "Personal"));
    list.Add("POGAN", {WithAlarm(dentist, 30)});
    list.Add("POGAN", {MonthlyByDate(AllDay("Rent due", cal.MonthDay(1), "Personal"))});
    list.Add("POGAN", {Yearly(AllDay("Mum's birthday", cal.YearlyDay(9), "Personal"))});

    // Moved to another place, differently in different places.
    const tagCommDateRec review = Event("Project review", cal.Day(2, 10, 0), 90, "Room 1.02", "Business");
    list.Add("PA|O|G|N", {review, WithLocation(review, "Board room"), WithLocation(review, "Video call"),
                          WithLocation(review, "Room 3.12")});
    const tagCommDateRec yoga =
        Weekly(Event("Yoga class", cal.WeekDay(kThursday, 18, 30), 60, "Studio Nord", "Personal"));
    // The literal is split because "d" is a hex digit: written in one piece, the escape would read
    // on as \xFCd, which doesn't fit in a char.
    list.Add("P|OGN|A", {yoga, WithLocation(yoga, "Studio S\xFC" "d"), WithLocation(yoga, "Studio Ost")});

    // In some places only.
    list.Add("P", {Private(Event("Car service", cal.Day(6, 8, 0), 60, "Garage Schmidt", "Personal"))});
    // The 2 appears twice, once to find the first date and once for the repeat rule, and both must
    // agree. For a demo day of 1 January 2025 the first meeting is on Tuesday the 14th.
    list.Add("PA", {MonthlyByWeekday(Event("Book club", cal.NthWeekDayOfMonth(2, kTuesday, 19, 0), 120,
                                           "City library", "Personal"),
                                     2)});
    list.Add("PAN", {Event("Flight to Lisbon", cal.Day(12, 7, 15), 155, "Airport, Terminal 1", "Business")});
    list.Add("OGN", {Event("Quarterly planning", cal.Day(4, 9, 0), 180, "Board room", "Business")});
    list.Add("O", {Event("Budget call", cal.Day(-1, 16, 0), 30, "Phone", "Business")});
    list.Add("OGA", {Yearly(AllDay("Wedding anniversary", cal.YearlyDay(16), "Personal"))});
    list.Add("G", {Event("Call with the bank", cal.Day(1, 11, 0), 30, "Phone", "Personal")});
    list.Add("A", {Event("Client visit at Harbor Freight", cal.Day(8, 14, 0), 120, "Harbor Freight, Long Beach",
                         "Business")});
    list.Add("N", {Private(Event("Lunch with Sam", cal.Day(-2, 12, 0), 60, "Canteen", "Business"))});
}

// These go into a plain vector rather than a DemoList, so they have no holders and PairCounts
// leaves them out.
void AddTeamEvents(std::vector<tagCommDateRec>& list, const Calendar& cal) {
    constexpr int kWednesday = 3;
    list.push_back(Weekly(Event("Stand-up", cal.WeekDay(kWednesday, 9, 30), 15, "Team room", "Business")));
    list.push_back(Event("Release party", cal.Day(5, 17, 0), 120, "Roof terrace", "Business"));
    list.push_back(AllDay("Office closed", cal.Day(8), "Business"));
}

// ---- tasks ------------------------------------------------------------------

// Priority: 1 high, 2 low, 0 normal. A due date of 0 is none.
tagCommTaskRec Task(const char* subject, int32_t due, int priority, const char* category, const char* note = "") {
    tagCommTaskRec r{};
    CopyText(r.szSubject, subject);
    CopyText(r.szNote, note);
    CopyText(r.szCategory, category);
    r.tmDueDate = due;
    r.nPriority = priority;
    return r;
}

tagCommTaskRec Private(tagCommTaskRec r) {
    r.bPrivate = 1;
    return r;
}

// No pattern here or in AddNotes contains G, in line with Holds, which denies Google both types.
// Adding one would give Google records that PairCounts never reports.
void AddTasks(DemoList<tagCommTaskRec>& list, const Calendar& cal) {
    // Alike wherever they are.
    list.Add("POAN", {Private(Task("Renew passport", cal.DueDate(20), 1, "Personal", "Photos are in the desk drawer."))});
    // A task that is already done, with a due date two days before the demo's day.
    tagCommTaskRec invoice = Task("Send invoice 1042", cal.DueDate(-2), 0, "Business");
    invoice.bCompleted = 1;
    list.Add("POAN", {invoice});

    // Edited differently in different places (tasks compare by priority).
    const tagCommTaskRec hotel = Task("Book hotel for the conference", cal.DueDate(10), 0, "Business");
    list.Add("PON|A", {hotel, Edited(hotel, [](auto& t) { t.nPriority = 1; })});
    const tagCommTaskRec slides = Task("Prepare slides for the review", cal.DueDate(1), 1, "Business");
    // The priorities are 1, 0 and 2, so each of the three groups differs in the field that tasks
    // are compared by. The second variant is also due a day later.
    list.Add("PA|O|N", {slides, Task("Prepare slides for the review", cal.DueDate(2), 0, "Business"),
                        Edited(slides, [](auto& t) { t.nPriority = 2; })});

    // In some places only.
    list.Add("PAN", {Task("Buy a birthday present for Mum", cal.DueDate(7), 0, "Personal")});
    // The due date of 0 leaves this task without one, so it is the same on every demo day.
    list.Add("P", {Task("Water the plants", 0, 2, "Personal")});
    list.Add("OA", {Task("Update the customer list", cal.DueDate(5), 0, "Business")});
    list.Add("O", {Private(Task("Submit expense report", cal.DueDate(3), 1, "Business"))});
    list.Add("A", {Task("Send the renewal offer to Harbor Freight", cal.DueDate(6), 1, "Business")});
    list.Add("N", {Task("Clean up the mail file", cal.DueDate(14), 2, "Business")});
}

// ---- notes ------------------------------------------------------------------

// The subject is the first line of the text.
tagCommNoteRec Note(const char* text, const char* category) {
    tagCommNoteRec r{};
    CopyText(r.szNote, text);
    const char* end = text;
    while (*end && *end != '\r' && *end != '\n') ++end;
    // The scan stops at the first line break or at the end of the text, so a text of one line is
    // its own subject. "Shopping list\r\nMilk" yields the 13 characters before the break. The
    // length is passed along because the subject has no terminator of its own.
    CopyText(r.szSubject, std::string_view(text, static_cast<size_t>(end - text)));
    CopyText(r.szCategory, category);
    return r;
}

// The variants of a note all begin with the same line, so they keep the same subject and differ
// only in the text below it.
void AddNotes(DemoList<tagCommNoteRec>& list) {
    // Alike wherever they are.
    list.Add("POAN", {Note("Shopping list\r\nMilk\r\nBread\r\nApples\r\nCoffee", "Personal")});

    // Edited differently in different places.
    list.Add("PON|A", {Note("Gift ideas\r\nMum: a garden book\r\nTom: concert tickets", "Personal"),
                       Note("Gift ideas\r\nMum: a garden book\r\nTom: concert tickets\r\nAnna: a silk scarf",
                            "Personal")});
    list.Add("PA|O|N", {Note("Packing list\r\nPassport\r\nCharger\r\nUmbrella", "Personal"),
                        Note("Packing list\r\nPassport\r\nCharger\r\nSunglasses\r\nSun cream", "Personal"),
                        Note("Packing list\r\nPassport\r\nCharger\r\nTravel adapter", "Personal")});

    // In some places only.
    list.Add("PN", {Note("Books to read\r\nThe Old Man and the Sea\r\nA Brief History of Time", "Personal")});
    list.Add("P", {Note("Garden plan\r\nTomatoes by the south wall\r\nHerbs in the window boxes", "Personal")});
    list.Add("OA", {Note("Review notes\r\nMove the launch by one week\r\nAsk Emma about the budget", "Business")});
    list.Add("O", {Note("Lemon cake\r\n200 g flour, 200 g sugar, 200 g butter\r\n4 eggs, 2 lemons", "Personal")});
    list.Add("A", {Note("Call with Harbor Freight\r\nThey want a three-year contract\r\nSend the offer by Friday",
                        "Business")});
    list.Add("N", {Note("Meeting minutes\r\nThe new mail server comes in May\r\nEveryone keeps their mail file",
                        "Business")});
}

}  // namespace

// The names stand in the order of the Manager values, which index them. A value outside the range
// gets an empty name instead of a read past the array.
const char* ManagerName(Manager m) {
    static const char* const names[kManagers] = {"Palm Desktop", "Outlook", "Google", "ACT!", "Lotus Notes"};
    return m >= 0 && m < kManagers ? names[m] : "";
}

bool Holds(Manager m, DemoType t) {
    // The range checks also protect callers that go on to use the manager as an index, as
    // PairCounts does.
    return m >= 0 && m < kManagers && t >= 0 && t < kDemoTypes && (m != kGoogle || t == kDemoContacts || t == kDemoCalendar);
}

template <class Rec>
void DemoList<Rec>::Add(const char* holders, std::initializer_list<Rec> variants) {
    // A letter's position is its Manager value, P being 0 and N being 4, so this string must keep
    // the order of the enum.
    static const char kLetters[kManagers + 1] = "POGAN";
    DemoEntry<Rec> entry;
    entry.variants.assign(variants.begin(), variants.end());
    int group = 0;
    for (const char* c = holders; *c; ++c) {
        if (*c == '|') {
            ++group;
            continue;
        }
        const char* at = std::strchr(kLetters, *c);
        const int m = at ? static_cast<int>(at - kLetters) : -1;
        // Rejects an unknown letter and also one that occurs twice, as in "PO|P", since a manager
        // can hold only one variant of a record.
        if (m < 0 || entry.variant[m] >= 0) {
            std::fprintf(stderr, "qb-demo: bad holder pattern \"%s\"\n", holders);
            std::abort();
        }
        entry.variant[m] = static_cast<int8_t>(group);
    }
    // Each bar starts a further group, so there is one group more than there are bars: "PA|O" ends
    // with group at 1 and needs exactly two variants. This keeps every stored index within the
    // variants.
    if (static_cast<size_t>(group) + 1 != entry.variants.size()) {
        std::fprintf(stderr, "qb-demo: \"%s\" names %d variants, %zu given\n", holders, group + 1,
                     entry.variants.size());
        std::abort();
    }
    entries.push_back(std::move(entry));
}

template <class Rec>
std::vector<Rec> DemoList<Rec>::Of(Manager m) const {
    // Managers without the record have -1 and are skipped, so the result may be empty. The records
    // are copies. The manager is used as an index unchecked and must be one of the five.
    std::vector<Rec> out;
    for (const DemoEntry<Rec>& e : entries)
        if (e.variant[m] >= 0) out.push_back(e.variants[static_cast<size_t>(e.variant[m])]);
    return out;
}

template <class Rec>
DemoCounts DemoList<Rec>::Counts(Manager first, Manager second) const {
    DemoCounts c;
    for (const DemoEntry<Rec>& e : entries) {
        // Variants are compared by index, not by content, so two variants given to Add must really
        // differ in a compared field or the counts will not match what a comparison finds. For
        // "PA|O|G|N", P and A both have 0 and count as the same, while P and O have 0 and 1 and
        // conflict. A record held by neither is not counted.
        const int a = e.variant[first], b = e.variant[second];
        if (a >= 0 && b >= 0) ++(a == b ? c.same : c.conflict);
        else if (a >= 0) ++c.newFirst;
        else if (b >= 0) ++c.newSecond;
    }
    return c;
}

// The member functions are defined in this source file, so other files can link only to the
// instantiations made here. A list of another record type needs its own line, placed after the
// definitions.
template struct DemoList<tagCommAddrRec>;
template struct DemoList<tagCommDateRec>;
template struct DemoList<tagCommTaskRec>;
template struct DemoList<tagCommNoteRec>;

// Contacts and notes take no calendar, as nothing in them depends on the day.
DemoRecords MakeDemoRecords(const SYSTEMTIME& today) {
    Calendar cal(today);
    DemoRecords r;
    AddContacts(r.contacts);
    AddEvents(r.events, cal);
    AddTeamEvents(r.teamEvents, cal);
    AddTasks(r.tasks, cal);
    AddNotes(r.notes);
    return r;
}

// The records are built once, on the first call that gets past the check, and shared by later
// calls. Their day is 1 January 2025: SYSTEMTIME puts the weekday, here 3, before the day of the
// month.
DemoCounts PairCounts(Manager first, Manager second, DemoType type) {
    // Besides giving zeros for pairs without common data, this keeps managers that are out of
    // range away from Counts, which would index with them.
    if (first == second || !Holds(first, type) || !Holds(second, type)) return {};
    // Which records each manager holds does not depend on the day.
    static const DemoRecords records = MakeDemoRecords(SYSTEMTIME{2025, 1, 3, 1, 0, 0, 0, 0});
    DemoCounts c;
    switch (type) {
        case kDemoContacts: c = records.contacts.Counts(first, second); break;
        case kDemoCalendar: c = records.events.Counts(first, second); break;
        case kDemoTasks: c = records.tasks.Counts(first, second); break;
        case kDemoNotes: c = records.notes.Counts(first, second); break;
    }
    // The opportunities are in no DemoList and are added here, at most on one side as the managers
    // differ. For tasks of Palm Desktop against ACT! the lists give 4 the same, 1 in conflict, 1
    // new on the first side and 2 on the second, which becomes 3.
    if (type == kDemoTasks) {
        if (first == kACT) c.newFirst += kDemoOpportunities;
        if (second == kACT) c.newSecond += kDemoOpportunities;
    }
    return c;
}

}  // namespace qb::demo
