#include "demo/DemoRecords.h"

#include <ctime>

#include "platform/win/oletime.h"
#include "platform/win/strutil.h"

namespace qb::demo {
namespace {

// ---- days around the demo's day -------------------------------------------

class Calendar {
public:
    explicit Calendar(const SYSTEMTIME& today) : m_today(qb::time::DaysFromCivil(today.wYear, today.wMonth, today.wDay)) {}

    // The day `offset` days from the demo's day, at hour:minute.
    SYSTEMTIME Day(int offset, int hour = 0, int minute = 0) const { return At(m_today + offset, hour, minute); }
    // The given weekday (0 Sunday .. 6 Saturday) of the demo's week, which
    // starts on Monday.
    SYSTEMTIME WeekDay(int weekday, int hour, int minute) const {
        int64_t monday = m_today - (qb::time::WeekdayFromDays(m_today) + 6) % 7;
        return At(monday + (weekday + 6) % 7, hour, minute);
    }
    // Day `day` of the demo's month.
    SYSTEMTIME MonthDay(int day, int hour = 0, int minute = 0) const {
        SYSTEMTIME t = Day(0);
        return At(qb::time::DaysFromCivil(t.wYear, t.wMonth, static_cast<unsigned>(day)), hour, minute);
    }
    // The n-th given weekday of the demo's month.
    SYSTEMTIME NthWeekDayOfMonth(int n, int weekday, int hour, int minute) const {
        SYSTEMTIME t = Day(0);
        int64_t first = qb::time::DaysFromCivil(t.wYear, t.wMonth, 1);
        int64_t day = first + (weekday - qb::time::WeekdayFromDays(first) + 7) % 7 + 7 * (n - 1);
        return At(day, hour, minute);
    }
    // A day near `offset` that every year has (never 29 February).
    SYSTEMTIME YearlyDay(int offset) const {
        SYSTEMTIME d = Day(offset);
        return d.wMonth == 2 && d.wDay == 29 ? Day(offset + 1) : d;
    }
    // Local midnight of the day `offset` days away, as a 32-bit time value.
    int32_t DueDate(int offset) const {
        SYSTEMTIME d = Day(offset);
        std::tm tm{};
        tm.tm_year = d.wYear - 1900;
        tm.tm_mon = d.wMonth - 1;
        tm.tm_mday = d.wDay;
        tm.tm_isdst = -1;
        return static_cast<int32_t>(std::mktime(&tm));
    }

private:
    static SYSTEMTIME At(int64_t day, int hour, int minute) {
        int y;
        unsigned m, d;
        qb::time::CivilFromDays(day, &y, &m, &d);
        SYSTEMTIME st{};
        st.wYear = static_cast<WORD>(y);
        st.wMonth = static_cast<WORD>(m);
        st.wDay = static_cast<WORD>(d);
        st.wDayOfWeek = static_cast<WORD>(qb::time::WeekdayFromDays(day));
        st.wHour = static_cast<WORD>(hour);
        st.wMinute = static_cast<WORD>(minute);
        return st;
    }

    int64_t m_today;
};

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

void AddContacts(DemoList<tagCommAddrRec>& list) {
    // The same on both sides.
    list.Same(Contact({.first = "Anna", .last = "Berger", .email = "anna.berger@example.com",
                       .company = "Berger & Partner", .title = "Managing Director", .workPhone = "+49 30 5550 1100",
                       .mobile = "+49 170 555 0101", .street = "Friedrichstr. 120", .city = "Berlin",
                       .postal = "10117", .country = "Germany", .category = "Business"}));
    list.Same(Contact({.first = "Tom", .last = "Hughes", .email = "tom.hughes@example.org",
                       .company = "Hughes Logistics", .title = "Sales Manager", .workPhone = "+44 20 7946 0123",
                       .street = "14 Wharf Road", .city = "London", .postal = "N1 7GR", .country = "United Kingdom",
                       .category = "Business"}));
    list.Same(Contact({.first = "Maria", .last = "Lopez", .email = "maria.lopez@example.net",
                       .homePhone = "+34 91 555 0142", .mobile = "+34 600 555 142", .street = "Calle Mayor 8",
                       .city = "Madrid", .postal = "28013", .country = "Spain", .category = "Personal",
                       .birthday = OleDate(1984, 6, 12)}));
    list.Same(Contact({.first = "Kenji", .last = "Watanabe", .email = "k.watanabe@example.jp",
                       .company = "Sakura Electronics", .title = "Engineer", .workPhone = "+81 3 5550 2233",
                       .city = "Tokyo", .country = "Japan", .category = "Business"}));
    list.Same(Contact({.first = "Sophie", .last = "Martin", .email = "sophie.martin@example.fr",
                       .mobile = "+33 6 55 50 12 34", .street = "5 rue des Lilas", .city = "Lyon",
                       .postal = "69003", .country = "France", .category = "Personal"}));
    list.Same(Contact({.first = "David", .last = "Okafor", .email = "david.okafor@example.com",
                       .company = "Northwind Traders", .title = "Buyer", .workPhone = "+1 206 555 0175",
                       .street = "400 Pine Street", .city = "Seattle", .state = "WA", .postal = "98101",
                       .country = "USA", .category = "Business", .note = "Prefers calls in the morning."}));
    list.Same(Contact({.first = "J\xFCrgen", .last = "M\xFCller", .email = "juergen.mueller@example.de",
                       .homePhone = "+49 89 555 0177", .street = "Lindenweg 3", .city = "M\xFCnchen",
                       .postal = "80331", .country = "Germany", .category = "Personal",
                       .birthday = OleDate(1971, 11, 3)}));

    // On both sides with a difference.
    ContactSpec peter{.first = "Peter", .last = "Novak", .email = "peter.novak@example.com",
                      .company = "Contoso Ltd.", .title = "Project Manager", .workPhone = "+1 425 555 0142",
                      .street = "1 Microsoft Way", .city = "Redmond", .state = "WA", .postal = "98052",
                      .country = "USA", .category = "Business"};
    ContactSpec peterMoved = peter;
    peterMoved.workPhone = "+1 425 555 0199";  // a new desk
    list.Conflict(Contact(peter), Contact(peterMoved));

    ContactSpec emma{.first = "Emma", .last = "Schulz", .email = "emma.schulz@example.de",
                     .company = "Fabrikam GmbH", .title = "Project Lead", .workPhone = "+49 40 5550 3300",
                     .city = "Hamburg", .country = "Germany", .category = "Business"};
    ContactSpec emmaPromoted = emma;
    emmaPromoted.title = "Head of Projects";
    list.Conflict(Contact(emma), Contact(emmaPromoted));

    ContactSpec lucas{.first = "Lucas", .last = "Moreau", .email = "lucas@example.fr", .company = "Moreau Design",
                      .title = "Designer", .mobile = "+33 6 55 50 98 76", .street = "22 quai de la Loire",
                      .city = "Paris", .postal = "75019", .country = "France", .category = "Business"};
    ContactSpec lucasRenamed = lucas;
    lucasRenamed.company = "Moreau Design Studio";
    lucasRenamed.street = "8 rue Oberkampf";
    lucasRenamed.postal = "75011";
    list.Conflict(Contact(lucas), Contact(lucasRenamed));

    // Only in Palm Desktop.
    list.PalmOnly(Contact({.first = "Jack", .last = "Turner", .email = "jack.turner@example.com",
                           .company = "Blue Yonder Airlines", .title = "Pilot", .mobile = "+1 312 555 0148",
                           .city = "Chicago", .state = "IL", .country = "USA", .category = "Business",
                           .note = "Met at the trade fair."}));
    list.PalmOnly(Contact({.first = "Nora", .last = "Lindqvist", .email = "nora.lindqvist@example.se",
                           .homePhone = "+46 8 555 012 34", .city = "Stockholm", .country = "Sweden",
                           .category = "Personal"}));
    list.PalmOnly(Contact({.first = "Oliver", .last = "Grant", .email = "oliver.grant@example.co.uk",
                           .company = "Grant Architects", .title = "Architect", .workPhone = "+44 161 555 0166",
                           .city = "Manchester", .country = "United Kingdom", .category = "Business"}));

    // Only in Outlook.
    list.OutlookOnly(Contact({.first = "Chlo\xE9", .last = "Dubois", .email = "chloe.dubois@example.fr",
                              .company = "Litware SA", .title = "Accountant", .workPhone = "+33 1 55 50 44 00",
                              .city = "Paris", .country = "France", .category = "Business"}));
    list.OutlookOnly(Contact({.first = "Ravi", .last = "Patel", .email = "ravi.patel@example.in",
                              .company = "Adventure Works", .title = "Developer", .mobile = "+91 98765 55012",
                              .city = "Bengaluru", .country = "India", .category = "Business"}));
    list.OutlookOnly(Contact({.first = "Zoe", .last = "Carter", .email = "zoe.carter@example.com",
                              .homePhone = "+1 617 555 0139", .street = "27 Elm Street", .city = "Boston",
                              .state = "MA", .postal = "02108", .country = "USA", .category = "Personal",
                              .birthday = OleDate(1990, 2, 14)}));
}

// ---- calendar ---------------------------------------------------------------

tagCommDateRec Event(const char* what, const SYSTEMTIME& start, int minutes, const char* where,
                     const char* category = "") {
    tagCommDateRec r{};
    CopyText(r.szDescription, what);
    CopyText(r.szLocation, where);
    CopyText(r.szCategory, category);
    r.stStart = start;
    double v = 0;
    SystemTimeToVariantTime(&start, &v);
    VariantTimeToSystemTime(v + minutes / 1440.0, &r.stEnd);
    r.nDuration = minutes;
    return r;
}

tagCommDateRec AllDay(const char* what, const SYSTEMTIME& day, const char* category = "") {
    tagCommDateRec r = Event(what, day, 0, "", category);
    r.nAllDay = 1;
    return r;
}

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
    r.Repeat.nWeekDays = 1 << r.stStart.wDayOfWeek;
    r.Repeat.stRangeStart = r.stStart;
    return r;
}

tagCommDateRec MonthlyByDate(tagCommDateRec r) {
    r.Repeat.nType = kRepeatMonthlyByDate;
    r.Repeat.nInterval = 1;
    r.Repeat.nDayOfMonth = r.stStart.wDay;
    r.Repeat.stRangeStart = r.stStart;
    return r;
}

tagCommDateRec MonthlyByWeekday(tagCommDateRec r, int week) {
    r.Repeat.nType = kRepeatMonthlyByWeekday;
    r.Repeat.nInterval = 1;
    r.Repeat.nWeekDays = 1 << r.stStart.wDayOfWeek;
    r.Repeat.nWeekOfMonth = week;
    r.Repeat.stRangeStart = r.stStart;
    return r;
}

tagCommDateRec Yearly(tagCommDateRec r) {
    r.Repeat.nType = kRepeatYearlyByDate;
    r.Repeat.nInterval = 1;
    r.Repeat.nDayOfMonth = r.stStart.wDay;
    r.Repeat.nMonth = r.stStart.wMonth;
    r.Repeat.stRangeStart = r.stStart;
    return r;
}

void AddEvents(DemoList<tagCommDateRec>& list, const Calendar& cal) {
    constexpr int kMonday = 1, kTuesday = 2, kThursday = 4;

    // The same on both sides.
    tagCommDateRec team = Weekly(Event("Team meeting", cal.WeekDay(kMonday, 9, 0), 60, "Room 2.14", "Business"));
    list.Same(WithAlarm(team, 15));
    list.Same(Event("Lunch with Anna", cal.Day(0, 12, 30), 60, "Caf\xE9 Central", "Personal"));
    tagCommDateRec dentist = Event("Dentist", cal.Day(3, 14, 0), 45, "Dr. Weiss, Lindenstr. 4", "Personal");
    list.Same(WithAlarm(dentist, 30));
    list.Same(MonthlyByDate(AllDay("Rent due", cal.MonthDay(1), "Personal")));
    list.Same(Yearly(AllDay("Mum's birthday", cal.YearlyDay(9), "Personal")));

    // On both sides with a different place.
    list.Conflict(Event("Project review", cal.Day(2, 10, 0), 90, "Room 1.02", "Business"),
                  Event("Project review", cal.Day(2, 10, 0), 90, "Board room", "Business"));
    list.Conflict(Weekly(Event("Yoga class", cal.WeekDay(kThursday, 18, 30), 60, "Studio Nord", "Personal")),
                  Weekly(Event("Yoga class", cal.WeekDay(kThursday, 18, 30), 60, "Studio S\xFC" "d", "Personal")));

    // Only in Palm Desktop.
    list.PalmOnly(Event("Car service", cal.Day(6, 8, 0), 60, "Garage Schmidt", "Personal"));
    list.PalmOnly(MonthlyByWeekday(Event("Book club", cal.NthWeekDayOfMonth(2, kTuesday, 19, 0), 120, "City library",
                                         "Personal"),
                                   2));
    list.PalmOnly(Event("Flight to Lisbon", cal.Day(12, 7, 15), 155, "Airport, Terminal 1", "Business"));

    // Only in Outlook.
    list.OutlookOnly(Event("Quarterly planning", cal.Day(4, 9, 0), 180, "Board room", "Business"));
    list.OutlookOnly(Event("Budget call", cal.Day(-1, 16, 0), 30, "Phone", "Business"));
    list.OutlookOnly(Yearly(AllDay("Wedding anniversary", cal.YearlyDay(16), "Personal")));
}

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

void AddTasks(DemoList<tagCommTaskRec>& list, const Calendar& cal) {
    list.Same(Task("Renew passport", cal.DueDate(20), 1, "Personal", "Photos are in the desk drawer."));
    tagCommTaskRec invoice = Task("Send invoice 1042", cal.DueDate(-2), 0, "Business");
    invoice.bCompleted = 1;
    list.Same(invoice);
    list.Same(Task("Book hotel for the conference", cal.DueDate(10), 0, "Business"));

    list.Conflict(Task("Prepare slides for the review", cal.DueDate(1), 1, "Business"),
                  Task("Prepare slides for the review", cal.DueDate(2), 0, "Business"));

    list.PalmOnly(Task("Buy a birthday present for Mum", cal.DueDate(7), 0, "Personal"));
    list.PalmOnly(Task("Water the plants", 0, 2, "Personal"));

    list.OutlookOnly(Task("Update the customer list", cal.DueDate(5), 0, "Business"));
    list.OutlookOnly(Task("Submit expense report", cal.DueDate(3), 1, "Business"));
}

// ---- notes ------------------------------------------------------------------

// The subject is the first line of the text.
tagCommNoteRec Note(const char* text, const char* category) {
    tagCommNoteRec r{};
    CopyText(r.szNote, text);
    const char* end = text;
    while (*end && *end != '\r' && *end != '\n') ++end;
    CopyText(r.szSubject, std::string_view(text, static_cast<size_t>(end - text)));
    CopyText(r.szCategory, category);
    return r;
}

void AddNotes(DemoList<tagCommNoteRec>& list) {
    list.Same(Note("Shopping list\r\nMilk\r\nBread\r\nApples\r\nCoffee", "Personal"));
    list.Same(Note("Gift ideas\r\nMum: a garden book\r\nTom: concert tickets", "Personal"));

    list.Conflict(Note("Packing list\r\nPassport\r\nCharger\r\nUmbrella", "Personal"),
                  Note("Packing list\r\nPassport\r\nCharger\r\nSunglasses\r\nSun cream", "Personal"));

    list.PalmOnly(Note("Books to read\r\nThe Old Man and the Sea\r\nA Brief History of Time", "Personal"));
    list.PalmOnly(Note("Garden plan\r\nTomatoes by the south wall\r\nHerbs in the window boxes", "Personal"));

    list.OutlookOnly(Note("Review notes\r\nMove the launch by one week\r\nAsk Emma about the budget", "Business"));
    list.OutlookOnly(Note("Lemon cake\r\n200 g flour, 200 g sugar, 200 g butter\r\n4 eggs, 2 lemons", "Personal"));
}

}  // namespace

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

}  // namespace qb::demo
