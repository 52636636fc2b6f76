/*
 * Checks the four record managers for contacts, dates, notes and tasks: matching, comparing two
 * lists, updating, blob ownership and field texts. Records are built zeroed on the heap and handed
 * to AddRec, which lists a copy of its own, so later checks go through the returned pointers.
 * MatchRec looks for a listed record by key fields first and then judges it by compare fields, and
 * CompareAll does so for a whole list against another manager, leaving a status and a partner in
 * the records of the side it is called on. Tables of cases hold the rules, with SCOPED_TRACE
 * naming the row that fails.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "common/model/CommAddrMgr.h"
#include "common/model/CommDateMgr.h"
#include "common/model/CommNoteMgr.h"
#include "common/model/CommTaskMgr.h"
#include "platform/win/strutil.h"

namespace {

// Records are large; tests keep them on the heap, zeroed as connectors do.
template <class Rec>
std::unique_ptr<Rec> Fresh() {
    auto r = std::make_unique<Rec>();
    // After this, texts a test does not set are empty strings and its numbers are 0. Many cases
    // rely on that, among them those where an empty text or a zero meets a filled field.
    std::memset(static_cast<void*>(r.get()), 0, sizeof(Rec));
    return r;
}

// Fills what the default keys look at, namely first name, last name and first e-mail address
// (fields 1, 3 and 41), and the home phone, which is compared but is no key.
std::unique_ptr<tagCommAddrRec> Contact(const char* first, const char* last, const char* email,
                                        const char* homePhone = "") {
    auto r = Fresh<tagCommAddrRec>();
    qb::CopyText(r->szFirstName, first);
    qb::CopyText(r->szLastName, last);
    qb::CopyText(r->szEmail[0], email);
    qb::CopyText(r->szHomePhone, homePhone);
    return r;
}

// Minutes, seconds and the day of the week stay 0, so without an hour the result is midnight.
SYSTEMTIME Day(int y, int m, int d, int hour = 0) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(m);
    st.wDay = static_cast<WORD>(d);
    st.wHour = static_cast<WORD>(hour);
    return st;
}

// ---- MatchRec ----

struct MatchCase {
    // The result codes as the tests use them: 1 for a record that is the same, 2 for a new one, 3
    // for one with equal keys but other contents, and -1 for a null record.
    const char* name;
    bool aCompareEqual;  // record A (position 2) has the probe's home phone
    bool bCompareEqual;  // record B (position 5) has it
    int result;
    int index;
};

TEST(CommAddrMgr, MatchRecTable) {
    const MatchCase cases[] = {
        {"both differ: the last key-equal wins", false, false, 3, 5},
        {"B compare-equal", false, true, 1, 5},
        {"A compare-equal: returned without looking at B", true, true, 1, 2},
        {"A compare-equal, B not", true, false, 1, 2},
    };
    // The walk ends at the first record equal in keys and contents, but goes on past one that is
    // equal in keys only. With phones 111 at position 2 and 222 at position 5 against 555, neither
    // is the same, and the later one is reported as 3 at index 5.
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        CommAddrMgr mgr;
        std::vector<tagCommAddrRec*> listed;
        for (int pos = 0; pos < 7; ++pos) {
            std::unique_ptr<tagCommAddrRec> r;
            // A and B differ from the probe in the case of their letters, which shows that keys
            // ignore case. The other five records have other names and never come into question.
            if (pos == 2) r = Contact("Ann", "Smith", "ann@x", c.aCompareEqual ? "555" : "111");
            else if (pos == 5) r = Contact("ANN", "smith", "Ann@X", c.bCompareEqual ? "555" : "222");
            else r = Contact("Other", std::to_string(pos).c_str(), "o@x");
            listed.push_back(mgr.AddRec(r.get()));
        }
        auto probe = Contact("ann", "SMITH", "ann@x", "555");
        // Null and -1 are values that no row expects, so a call that left its outputs alone would
        // fail the checks.
        tagCommAddrRec* match = nullptr;
        int index = -1;
        EXPECT_EQ(mgr.MatchRec(probe.get(), &match, &index), c.result);
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(match, listed[c.index]);
    }
}

TEST(CommAddrMgr, MatchRecOwnRecordNoMatchAndNull) {
    CommAddrMgr mgr;
    auto a = Contact("Ann", "Smith", "a@x");
    auto b = Contact("Bob", "Jones", "b@x");
    mgr.AddRec(a.get());
    tagCommAddrRec* own = mgr.AddRec(b.get());
    tagCommAddrRec* match = nullptr;
    int index = -1;
    // A listed record matches itself, before any key comparison.
    EXPECT_EQ(mgr.MatchRec(own, &match, &index), 1);
    EXPECT_EQ(match, own);
    EXPECT_EQ(index, 1);
    // No key-equal record: new, null match, index = the count.
    auto stranger = Contact("Cid", "Moore", "c@x");
    // Holds an old pointer on purpose: the null afterwards shows that MatchRec clears the match
    // when it finds nothing.
    match = own;
    EXPECT_EQ(mgr.MatchRec(stranger.get(), &match, &index), 2);
    EXPECT_EQ(match, nullptr);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(mgr.MatchRec(nullptr, &match, &index), -1);
    // An empty manager: new at index 0.
    CommAddrMgr empty;
    EXPECT_EQ(empty.MatchRec(stranger.get(), &match, &index), 2);
    EXPECT_EQ(index, 0);
}

TEST(CommAddrMgr, OwnRecordAfterAnEarlierSameRecordReturnsTheEarlierOne) {
    // The walk meets the earlier key- and compare-equal record first.
    CommAddrMgr mgr;
    auto a = Contact("Ann", "Smith", "a@x");
    tagCommAddrRec* first = mgr.AddRec(a.get());
    // The same source added twice gives two listed records with equal contents at different
    // addresses.
    tagCommAddrRec* second = mgr.AddRec(a.get());
    tagCommAddrRec* match = nullptr;
    int index = -1;
    // Asked about the record at position 1, the walk stops at position 0, because an equal record
    // met earlier wins over the record itself.
    EXPECT_EQ(mgr.MatchRec(second, &match, &index), 1);
    EXPECT_EQ(match, first);
    EXPECT_EQ(index, 0);
}

TEST(CommAddrMgr, SetKeyFieldsAndDefaults) {
    CommAddrMgr mgr;
    auto listed = Contact("Ann", "Smith", "a@x");
    qb::CopyText(listed->szMiddleName, "Q");
    mgr.AddRec(listed.get());
    auto probe = Contact("Ann", "Smith", "a@x");
    qb::CopyText(probe->szMiddleName, "R");
    tagCommAddrRec* match = nullptr;
    int index = -1;
    // The middle names Q and R differ and the result is still 1, so field 2 is neither a key nor a
    // compare field by default. As a compare field it would have given 3.
    EXPECT_EQ(mgr.MatchRec(probe.get(), &match, &index), 1);

    const int32_t keys[] = {1, 2, 3, 41};
    mgr.SetKeyFields(keys, 4);
    int n = 0;
    const int32_t* now = mgr.GetKeyFields(&n);
    ASSERT_EQ(n, 4);
    EXPECT_EQ(now[1], 2);
    EXPECT_EQ(mgr.MatchRec(probe.get(), &match, &index), 2);  // the middle name is a key now

    // A null list with count 0 brings back the default keys 1, 3 and 41; it does not leave the
    // manager without keys.
    mgr.SetKeyFields(nullptr, 0);
    now = mgr.GetKeyFields(&n);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(now[0], 1);
    EXPECT_EQ(now[1], 3);
    EXPECT_EQ(now[2], 41);
    EXPECT_EQ(mgr.MatchRec(probe.get(), &match, &index), 1);

    mgr.GetCompareFields(&n);
    EXPECT_EQ(n, 24);
    // More entries than the list has room for: the count read back is kFieldCount, not 200.
    std::vector<int32_t> many(200, 1);
    mgr.SetCompareFields(many.data(), 200);
    mgr.GetCompareFields(&n);
    EXPECT_EQ(n, CommAddrMgr::kFieldCount);  // cut to the room
}

// ---- text rules ----

struct TextCase {
    const char* a;
    const char* b;
    bool equal;
};

TEST(CommAddrMgr, LineBreakBlindComparison) {
    // Line breaks before or between other characters are skipped, and ASCII letters are compared
    // without case. At the end of a text it matters whether a break is there, but not which or how
    // many: "ab\r\n" equals "AB\n", while "abcd\r\n" does not equal "abcd".
    const TextCase cases[] = {
        {"Smith\r\n", "SMITH", false},  // the break ends one text only
        {"Smith", "SMITH", true},
        {"ab\r\ncd", "abcd", true},
        {"ab\r\ncd", "ABCD", true},
        {"abcd\r\n", "abcd", false},
        {"\r\nabcd", "abcd", true},
        {"ab\r\n", "AB\n", true},
        {"a\rb\nc", "a\n\nbc", true},
        {"\r\n", "", false},
        {"\r", "\n\n", true},
        {"", "", true},
        {"abc", "abd", false},
        {"ab", "abc", false},
        {"\xe9t\xe9", "\xc9T\xc9", false},  // only ASCII letters fold
    };
    const int32_t lastName[] = {3};
    for (const TextCase& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " | " + c.b);
        auto a = Contact("", c.a, "");
        auto b = Contact("", c.b, "");
        EXPECT_EQ(CommAddrMgr::CompareFields(a.get(), b.get(), lastName, 1), c.equal);
        // The same pair the other way round, as the answer must not depend on which text carries
        // the breaks.
        EXPECT_EQ(CommAddrMgr::CompareFields(b.get(), a.get(), lastName, 1), c.equal);
    }
    auto a = Contact("", "Smith", "");
    auto b = Contact("", "SMITH", "");
    // The fifth argument turns on case-sensitive comparison. In the two calls after it, an empty
    // field list and a null record count as not equal, so nothing matches merely because there was
    // nothing to compare.
    EXPECT_FALSE(CommAddrMgr::CompareFields(a.get(), b.get(), lastName, 1, true));
    EXPECT_FALSE(CommAddrMgr::CompareFields(a.get(), b.get(), lastName, 0));
    EXPECT_FALSE(CommAddrMgr::CompareFields(a.get(), nullptr, lastName, 1));
}

TEST(CommAddrMgr, CaseSensitiveSwitchReachesMatching) {
    CommAddrMgr mgr;
    auto listed = Contact("Ann", "Smith", "a@x");
    mgr.AddRec(listed.get());
    auto probe = Contact("ANN", "Smith", "a@x");
    tagCommAddrRec* match = nullptr;
    int index = -1;
    EXPECT_EQ(mgr.MatchRec(probe.get(), &match, &index), 1);
    mgr.SetCaseSensitive(true);
    // With case switched on, ANN and Ann are different keys, so the record is new (2) and not
    // merely changed (3).
    EXPECT_EQ(mgr.MatchRec(probe.get(), &match, &index), 2);
}

TEST(CommAddrMgr, OtherFieldRulesAndTheOtherStreet) {
    auto a = Contact("A", "B", "c");
    auto b = Contact("A", "B", "c");
    const int32_t street23[] = {23}, birthday[] = {84}, gender[] = {8}, children[] = {78};
    qb::CopyText(a->Address[kAddrOther].szStreet, "1 High St");
    qb::CopyText(b->Address[kAddrOther].szStreet, "1 HIGH ST");
    EXPECT_TRUE(CommAddrMgr::CompareFields(a.get(), b.get(), street23, 1));
    qb::CopyText(b->Address[kAddrOther].szStreet, "2 High St");
    EXPECT_FALSE(CommAddrMgr::CompareFields(a.get(), b.get(), street23, 1));
    // Same day, noon against six in the morning: birthdays are compared with their time of day.
    a->dtBirthday = 39000.5;
    b->dtBirthday = 39000.25;
    EXPECT_FALSE(CommAddrMgr::CompareFields(a.get(), b.get(), birthday, 1));
    // Gender is now 1 against 0, and one side alone names a child. Fields 8 and 78 still come out
    // equal, so listing such a field as a key or compare field does not tell records apart.
    a->nGender = 1;
    qb::CopyText(a->szChildrenNames, "Kim");
    EXPECT_TRUE(CommAddrMgr::CompareFields(a.get(), b.get(), gender, 1));  // no rule: equal
    EXPECT_TRUE(CommAddrMgr::CompareFields(a.get(), b.get(), children, 1));
}

// ---- CompareAll per type ----

TEST(CommAddrMgr, CompareAllStatusesAndPartners) {
    CommAddrMgr left, right;
    auto same = Contact("Ann", "Smith", "a@x", "1");
    auto conflictL = Contact("Bob", "Jones", "b@x", "2");
    auto conflictR = Contact("Bob", "Jones", "b@x", "3");
    auto onlyLeft = Contact("Cid", "Moore", "c@x");
    tagCommAddrRec* l0 = left.AddRec(same.get());
    tagCommAddrRec* l1 = left.AddRec(conflictL.get());
    tagCommAddrRec* l2 = left.AddRec(onlyLeft.get());
    // The right side lists its records in another order, so a partner has to be found by its keys
    // and not by its position.
    tagCommAddrRec* r0 = right.AddRec(conflictR.get());
    tagCommAddrRec* r1 = right.AddRec(same.get());
    // A call writes to the records of its own manager, so both directions are run before the
    // statuses of the two sides are read.
    EXPECT_TRUE(left.CompareAll(&right));
    EXPECT_TRUE(right.CompareAll(&left));
    EXPECT_FALSE(left.CompareAll(nullptr));
    EXPECT_EQ(l0->nStatus, kStatusSame);
    EXPECT_EQ(l0->pPartner, r1);
    EXPECT_EQ(l1->nStatus, kStatusConflict);
    EXPECT_EQ(l1->pPartner, r0);
    EXPECT_EQ(l2->nStatus, kStatusNew);
    EXPECT_EQ(l2->pPartner, nullptr);
    EXPECT_EQ(r0->nStatus, kStatusConflict);
    EXPECT_EQ(r0->pPartner, l1);
    EXPECT_EQ(r1->nStatus, kStatusSame);
}

TEST(CommAddrMgr, MembersWrittenInPlaceByConnectorsLeaveMatchingAlone) {
    // Connectors attach blobs and set the source after AddRec; CompareAll
    // writes status and partner. None of these is a key or compare field.
    CommAddrMgr left, right;
    auto a = Contact("Ann", "Smith", "a@x");
    tagCommAddrRec* l = left.AddRec(a.get());
    tagCommAddrRec* r = right.AddRec(a.get());
    char blob[4] = "abc";
    r->pBlob = blob;
    // Size 0 marks the blob as borrowed. The manager must not free it, since it lies on the stack.
    r->dwBlobSize = 0;
    r->nSourceType = kSourceGoogle;
    r->nStatus = kStatusConflict;
    left.CompareAll(&right);
    EXPECT_EQ(l->nStatus, kStatusSame);
    EXPECT_EQ(l->pPartner, r);
}

TEST(CommAddrMgr, AnAdoptedRecordIsListedAsItIsAndMatchesLikeACopy) {
    // A record of the C heap with an owned blob: the manager keeps that very
    // record (and frees it with its blob); it matches as an added copy does.
    CommAddrMgr mgr;
    auto a = Contact("Ann", "Smith", "a@x");
    mgr.AddRec(a.get());
    // The manager releases an adopted record itself, so it must come from the C heap and the test
    // must not free it.
    auto* own = static_cast<tagCommAddrRec*>(std::calloc(1, sizeof(tagCommAddrRec)));
    ASSERT_NE(own, nullptr);
    qb::CopyText(own->szFirstName, "Bea");
    qb::CopyText(own->szLastName, "Jones");
    own->pBlob = std::malloc(16);
    own->dwBlobSize = 16;
    EXPECT_EQ(mgr.AdoptRec(own), own);
    EXPECT_EQ(mgr.AdoptRec(nullptr), nullptr);
    EXPECT_EQ(mgr.GetRecAt(1), own);
    EXPECT_EQ(mgr.GetRecAt(2), nullptr);
    // This probe has no blob while the listed record has one of 16 bytes, and the result is still
    // 1: blobs play no part in matching.
    auto b = Contact("Bea", "Jones", "");
    tagCommAddrRec* match = nullptr;
    int index = -1;
    EXPECT_EQ(mgr.MatchRec(b.get(), &match, &index), 1);
    EXPECT_EQ(match, own);
    EXPECT_EQ(index, 1);
    // Added after it, a copy is found after it too.
    tagCommAddrRec* copy = mgr.AddRec(b.get());
    EXPECT_NE(copy, b.get());
    // The copy stands at position 2, yet the search for it ends at the equal adopted record at
    // position 1.
    EXPECT_EQ(mgr.MatchRec(copy, &match, &index), 1);
    EXPECT_EQ(match, own);
}

TEST(CommAddrMgr, DifferentListsOnTheTwoSides) {
    // The other side's lists decide; a key list of this side is not used.
    CommAddrMgr left, right;
    auto a = Contact("Ann", "Smith", "a@x", "1");
    auto b = Contact("Ann", "Smith", "other@x", "2");
    tagCommAddrRec* l = left.AddRec(a.get());
    right.AddRec(b.get());
    const int32_t names[] = {1, 3};
    right.SetKeyFields(names, 2);
    // Compared under the right side's keys, the two names, the records belong together, and the
    // differing phones make a conflict.
    left.CompareAll(&right);
    EXPECT_EQ(l->nStatus, kStatusConflict);
    // Now the left side's lists apply. They still include the e-mail address, a@x against other@x,
    // so the keys differ and the record is new.
    right.CompareAll(&left);  // left still keys on the e-mail too
    EXPECT_EQ(right.GetFirstRec()->nStatus, kStatusNew);
}

std::unique_ptr<tagCommDateRec> Event(const char* description, SYSTEMTIME start, SYSTEMTIME end,
                                      const char* location) {
    auto r = Fresh<tagCommDateRec>();
    qb::CopyText(r->szDescription, description);
    qb::CopyText(r->szLocation, location);
    r->stStart = start;
    r->stEnd = end;
    return r;
}

TEST(CommDateMgr, CompareAllByDayCaseAndLocation) {
    struct Case {
        const char* name;
        const char* description;
        SYSTEMTIME start;
        const char* location;
        int32_t allDay;
        int32_t status;
    };
    // Description, day of the start and all-day flag decide whether two events belong together;
    // the location decides between same and conflict. The first row differs in letter case, start
    // hour (14 against 9) and end hour (23 against 10) and is still the same event.
    const Case cases[] = {
        {"other case, other hours, same day", "TEAM MEETING", Day(2008, 3, 5, 14), "Room 1", 0, kStatusSame},
        {"location differs", "team meeting", Day(2008, 3, 5, 9), "Room 2", 0, kStatusConflict},
        {"location differs only in case", "team meeting", Day(2008, 3, 5, 9), "ROOM 1", 0, kStatusSame},
        {"another day", "team meeting", Day(2008, 3, 6, 9), "Room 1", 0, kStatusNew},
        {"all-day flag differs", "team meeting", Day(2008, 3, 5, 9), "Room 1", 1, kStatusNew},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommDateMgr left, right;
        auto l = Event("Team Meeting", Day(2008, 3, 5, 9), Day(2008, 3, 5, 10), "Room 1");
        auto r = Event(c.description, c.start, Day(2008, 3, 5, 23), c.location);
        r->nAllDay = c.allDay;
        tagCommDateRec* listed = left.AddRec(l.get());
        right.AddRec(r.get());
        left.CompareAll(&right);
        EXPECT_EQ(listed->nStatus, c.status);
        EXPECT_EQ(left.GetRecCount(), 1);
    }
}

TEST(CommDateMgr, AllDayEventEndingAtTheNextMidnightMatchesOneEndingOnItsDay) {
    // Palm Desktop's all-day event ends on its day; the other side's as given.
    struct Case {
        const char* name;
        int32_t allDay;
        SYSTEMTIME end;
        int32_t status;
    };
    // For an all-day event, an end at 00:00 on 6 March counts as 5 March. One hour later it counts
    // as 6 March, and a timed event gets no such treatment.
    const Case cases[] = {
        {"next midnight (Outlook)", 1, Day(2008, 3, 6), kStatusSame},
        {"same day", 1, Day(2008, 3, 5), kStatusSame},
        {"next day at one", 1, Day(2008, 3, 6, 1), kStatusNew},
        {"two days on", 1, Day(2008, 3, 7), kStatusNew},
        {"timed, next midnight", 0, Day(2008, 3, 6), kStatusNew},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommDateMgr palm, other;
        auto p = Event("Holiday", Day(2008, 3, 5), Day(2008, 3, 5), "");
        p->nAllDay = c.allDay;
        auto o = Event("Holiday", Day(2008, 3, 5), c.end, "");
        o->nAllDay = c.allDay;
        tagCommDateRec* listed = palm.AddRec(p.get());
        other.AddRec(o.get());
        palm.CompareAll(&other);
        EXPECT_EQ(listed->nStatus, c.status);
        // The rule must hold whichever side has the midnight, so the comparison and the match are
        // repeated from the other manager.
        other.CompareAll(&palm);
        EXPECT_EQ(other.GetFirstRec()->nStatus, c.status);
        tagCommDateRec* match = nullptr;
        int index = -1;
        EXPECT_EQ(other.MatchRec(p.get(), &match, &index), c.status == kStatusSame ? 1 : 2);
    }
}

TEST(CommDateMgr, AllDaySpanRunsFromMidnightToTheMidnightAfterTheLastDay) {
    struct Case {
        const char* name;
        SYSTEMTIME start, end;
        SYSTEMTIME spanStart, spanEnd;
    };
    // The start goes back to midnight. An end inside a day moves on to the next midnight, as 11
    // March 12:00 becomes 12 March, while an end at midnight on a later day stays. An end before
    // the start gives a span of one day, and 31 December runs over into the next year.
    const Case cases[] = {
        {"clock times on one day", Day(2004, 3, 11, 11), Day(2004, 3, 11, 12), Day(2004, 3, 11), Day(2004, 3, 12)},
        {"ends as it starts", Day(2004, 3, 11, 11), Day(2004, 3, 11, 11), Day(2004, 3, 11), Day(2004, 3, 12)},
        {"next midnight already", Day(2004, 3, 11), Day(2004, 3, 12), Day(2004, 3, 11), Day(2004, 3, 12)},
        {"three days", Day(2004, 3, 11), Day(2004, 3, 14), Day(2004, 3, 11), Day(2004, 3, 14)},
        {"ends before it starts", Day(2004, 3, 11, 9), Day(2004, 3, 10, 9), Day(2004, 3, 11), Day(2004, 3, 12)},
        {"year end", Day(2004, 12, 31, 8), Day(2004, 12, 31, 8), Day(2004, 12, 31), Day(2005, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = Event("Rent", c.start, c.end, "");
        e->nAllDay = 1;
        SYSTEMTIME start{}, end{};
        ASSERT_TRUE(CommDateMgr::GetAllDaySpan(e.get(), &start, &end));
        for (auto [got, want] : {std::pair{start, c.spanStart}, std::pair{end, c.spanEnd}}) {
            EXPECT_EQ(got.wYear, want.wYear);
            EXPECT_EQ(got.wMonth, want.wMonth);
            EXPECT_EQ(got.wDay, want.wDay);
            EXPECT_EQ(got.wHour, 0);
            EXPECT_EQ(got.wMinute, 0);
            EXPECT_EQ(got.wSecond, 0);
        }
        // The span matches the event it came from (one that ends before
        // it starts has no such twin).
        if (c.end.wDay < c.start.wDay) continue;
        CommDateMgr palm, outlook;
        palm.AddRec(e.get());
        // Builds the event the other side would hold for this span and expects the two to match.
        // In the first row the original ends on 11 March at 12:00 and the twin on 12 March at
        // 00:00, which count as the same last day.
        auto o = Event("Rent", start, end, "");
        o->nAllDay = 1;
        outlook.AddRec(o.get());
        palm.CompareAll(&outlook);
        EXPECT_EQ(palm.GetFirstRec()->nStatus, kStatusSame);
    }
    auto timed = Event("Rent", Day(2004, 3, 11, 11), Day(2004, 3, 11, 12), "");
    // Year 1 is a marker: a timed event is refused and the start passed in keeps its old value.
    SYSTEMTIME start = Day(1, 1, 1), end = Day(1, 1, 1);
    EXPECT_FALSE(CommDateMgr::GetAllDaySpan(timed.get(), &start, &end));
    EXPECT_EQ(start.wYear, 1);
}

TEST(CommAddrMgr, FieldLimitsCompareWhatBothStoresHold) {
    // Palm Desktop keeps an e-mail address in 31 characters and, in its
    // oldest files, no home address; the other side keeps both whole.
    const int32_t keys[] = {1, 3, 41};
    const int32_t compare[] = {17};  // home city
    struct Case {
        const char* name;
        const char* palmEmail;
        const char* palmCity;
        const char* outlookEmail;
        const char* outlookCity;
        int32_t status;
    };
    const std::string longEmail = "ann.lee.longname@subdomain.example.com";
    const std::string cut = longEmail.substr(0, 31);
    // In the first row the addresses agree in their first 31 characters, and the missing city is
    // ignored, so the contacts are the same. In the second they differ from the first character
    // on, which the limit does not excuse.
    const Case cases[] = {
        {"e-mail cut to 31", cut.c_str(), "", longEmail.c_str(), "Berlin", kStatusSame},
        {"e-mail differs within 31", "bob@example.com", "", longEmail.c_str(), "", kStatusNew},
        {"both short", "ann@example.com", "", "ann@example.com", "Paris", kStatusSame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommAddrMgr palm, outlook;
        for (CommAddrMgr* m : {&palm, &outlook}) {
            m->SetKeyFields(keys, 3);
            m->SetCompareFields(compare, 1);
        }
        palm.SetFieldLimit(41, 31);
        // A limit of 0 takes the field out of the comparison: an empty city and Berlin then count
        // as equal.
        palm.SetFieldLimit(17, 0);
        auto p = Contact("Ann", "Lee", c.palmEmail);
        qb::CopyText(p->Address[kAddrHome].szCity, c.palmCity);
        auto o = Contact("Ann", "Lee", c.outlookEmail);
        qb::CopyText(o->Address[kAddrHome].szCity, c.outlookCity);
        palm.AddRec(p.get());
        outlook.AddRec(o.get());
        // Before the two are compared, each side knows its own limits only.
        tagCommAddrRec* match = nullptr;
        int index = -1;
        EXPECT_EQ(outlook.FieldLimit(41), qb::model::CommRecList<CommAddrTraits>::kWhole);
        palm.CompareAll(&outlook);
        outlook.CompareAll(&palm);
        // Comparing has handed the limit of 31 to the other manager, which had none of its own.
        // Its MatchRec calls below depend on that.
        EXPECT_EQ(outlook.FieldLimit(41), 31);
        EXPECT_EQ(palm.GetFirstRec()->nStatus, c.status);
        EXPECT_EQ(outlook.GetFirstRec()->nStatus, c.status);
        // Matching a record of one side in the other follows the same rule.
        EXPECT_EQ(outlook.MatchRec(palm.GetFirstRec(), &match, &index), c.status == kStatusSame ? 1 : 2);
        EXPECT_EQ(palm.MatchRec(outlook.GetFirstRec(), &match, &index), c.status == kStatusSame ? 1 : 2);
    }
    // A real difference in what both hold stays one.
    CommAddrMgr palm, outlook;
    for (CommAddrMgr* m : {&palm, &outlook}) {
        m->SetKeyFields(keys, 3);
        m->SetCompareFields(compare, 1);
    }
    // The e-mail address is limited here but the city is not, so Rome against Paris counts and
    // gives a conflict.
    palm.SetFieldLimit(41, 31);
    auto p = Contact("Ann", "Lee", "ann@example.com");
    qb::CopyText(p->Address[kAddrHome].szCity, "Rome");
    auto o = Contact("Ann", "Lee", "ann@example.com");
    qb::CopyText(o->Address[kAddrHome].szCity, "Paris");
    palm.AddRec(p.get());
    outlook.AddRec(o.get());
    palm.CompareAll(&outlook);
    EXPECT_EQ(palm.GetFirstRec()->nStatus, kStatusConflict);
    palm.ClearFieldLimits();
    EXPECT_EQ(palm.FieldLimit(41), (qb::model::CommRecList<CommAddrTraits>::kWhole));
}

TEST(CommDateMgr, NoteIsLineBreakBlindAndRepeatIgnoresItsDates) {
    auto a = Event("x", Day(2008, 1, 1), Day(2008, 1, 1), "");
    auto b = Event("x", Day(2008, 1, 1), Day(2008, 1, 1), "");
    qb::CopyText(a->szNote, "line one\r\nline two");
    // Without its line break the first note reads as the second does, apart from letter case.
    qb::CopyText(b->szNote, "LINE ONELINE TWO");
    const int32_t note[] = {7}, repeat[] = {14}, importance[] = {10};
    EXPECT_TRUE(CommDateMgr::CompareFields(a.get(), b.get(), note, 1));
    // Type and interval agree, while one side has an end date and the other a range start. Those
    // dates are left out of the comparison; the weekdays set further down are not.
    a->Repeat.nType = b->Repeat.nType = kRepeatWeekly;
    a->Repeat.nInterval = b->Repeat.nInterval = 1;
    a->Repeat.bHasEnd = 1;
    a->Repeat.stEndDate = Day(2009, 1, 1);
    b->Repeat.stRangeStart = Day(2008, 1, 1);
    EXPECT_TRUE(IsSameRepeat(a->Repeat, b->Repeat));
    EXPECT_TRUE(CommDateMgr::CompareFields(a.get(), b.get(), repeat, 1));
    b->Repeat.nWeekDays = 2;
    EXPECT_FALSE(CommDateMgr::CompareFields(a.get(), b.get(), repeat, 1));
    b->nImportance = 2;
    EXPECT_FALSE(CommDateMgr::CompareFields(a.get(), b.get(), importance, 1));
}

TEST(CommNoteMgr, CompareAllOverTheTextPrefixes) {
    struct Case {
        const char* name;
        size_t differAt;  // index of the first differing body character
        const char* subject;
        int32_t status;
    };
    // Bodies are compared over their first 20479 characters, index 0 to 20478. A difference at
    // index 20478 is the last one seen and gives a conflict; one at 20479 goes unnoticed. The
    // subject is the key, so another one makes the note new.
    const Case cases[] = {
        {"bodies differ after character 20479", 20479, "Shopping", kStatusSame},
        {"bodies differ at character 20478", 20478, "Shopping", kStatusConflict},
        {"subject in other case", 20479, "SHOPPING", kStatusSame},
        {"other subject", 20479, "Groceries", kStatusNew},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = Fresh<tagCommNoteRec>();
        auto b = Fresh<tagCommNoteRec>();
        qb::CopyText(a->szSubject, "Shopping");
        qb::CopyText(b->szSubject, c.subject);
        // Fills all but the last byte, which is still 0 from Fresh and ends the text.
        std::memset(a->szNote, 'a', sizeof a->szNote - 1);
        std::memset(b->szNote, 'a', sizeof b->szNote - 1);
        b->szNote[c.differAt] = 'b';
        CommNoteMgr left, right;
        tagCommNoteRec* l = left.AddRec(a.get());
        right.AddRec(b.get());
        left.CompareAll(&right);
        EXPECT_EQ(l->nStatus, c.status);
    }
}

TEST(CommTaskMgr, CompareAllUnderTheDefaultLists) {
    struct Case {
        const char* name;
        const char* subject;
        int32_t priority;
        int32_t due;
        int32_t status;
    };
    // The subject is the key, and the priority decides between same and conflict. The due date is
    // moved by 100 million seconds, more than three years, without any effect on the status.
    const Case cases[] = {
        {"due date changed only", "Call Bob", 1, 1300000000, kStatusSame},
        {"subject in other case", "CALL BOB", 1, 1200000000, kStatusSame},
        {"priority changed", "Call Bob", 2, 1200000000, kStatusConflict},
        {"other subject", "Call Ann", 1, 1200000000, kStatusNew},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = Fresh<tagCommTaskRec>();
        auto b = Fresh<tagCommTaskRec>();
        qb::CopyText(a->szSubject, "Call Bob");
        a->nPriority = 1;
        a->tmDueDate = 1200000000;
        qb::CopyText(b->szSubject, c.subject);
        b->nPriority = c.priority;
        b->tmDueDate = c.due;
        CommTaskMgr left, right;
        tagCommTaskRec* l = left.AddRec(a.get());
        right.AddRec(b.get());
        left.CompareAll(&right);
        EXPECT_EQ(l->nStatus, c.status);
    }
    int n = 0;
    CommTaskMgr mgr;
    const int32_t* compare = mgr.GetCompareFields(&n);
    // Field 4 is the due date in the field texts further down. It is on the default compare list,
    // yet the first row shows that a changed due date still compares as the same.
    ASSERT_EQ(n, 4);
    EXPECT_EQ(compare[0], 2);
    EXPECT_EQ(compare[1], 4);
}

// ---- blobs ----

TEST(CommRecords, BlobOwnership) {
    CommAddrMgr mgr;
    auto r = Contact("Ann", "Smith", "a@x");
    // Owned: size > 0, deep-copied, freed by ClearAll (ASan sees a leak or a
    // double free otherwise).
    char* owned = static_cast<char*>(std::malloc(16));
    std::memcpy(owned, "0123456789abcde", 16);
    r->pBlob = owned;
    r->dwBlobSize = 16;
    tagCommAddrRec* copy = mgr.AddRec(r.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->pBlob, owned);
    EXPECT_EQ(std::memcmp(copy->pBlob, owned, 16), 0);
    // Changes the source after the add: the listed blob still begins with 0, so it has memory of
    // its own. That is also why the test has to free its buffer itself.
    owned[0] = 'X';
    EXPECT_EQ(static_cast<char*>(copy->pBlob)[0], '0');
    std::free(owned);
    // Borrowed: size 0, the pointer is shared and never freed (a stack
    // buffer: freeing it would fail under ASan).
    char borrowed[8] = "stack";
    r->pBlob = borrowed;
    r->dwBlobSize = 0;
    tagCommAddrRec* shared = mgr.AddRec(r.get());
    EXPECT_EQ(shared->pBlob, borrowed);
    // A pointer without a size and a size without a pointer: no copy.
    r->pBlob = nullptr;
    r->dwBlobSize = 32;
    EXPECT_EQ(mgr.AddRec(r.get())->pBlob, nullptr);
    // Ends the records behind copy and shared too, so neither pointer may be used after this call.
    mgr.ClearAll();
    EXPECT_EQ(mgr.GetFirstRec(), nullptr);
    EXPECT_STREQ(borrowed, "stack");
}

TEST(CommRecords, DelRecFreesOnlyOwnedBlobsAndKeepsMatchingInStep) {
    CommTaskMgr mgr;
    // One record serves as the source for three adds. This works because each add takes a copy,
    // and the subject and blob can then be changed for the next.
    auto t = Fresh<tagCommTaskRec>();
    char borrowed[4] = "abc";
    qb::CopyText(t->szSubject, "one");
    t->pBlob = borrowed;
    tagCommTaskRec* one = mgr.AddRec(t.get());
    qb::CopyText(t->szSubject, "two");
    t->pBlob = std::malloc(8);
    t->dwBlobSize = 8;
    std::memset(t->pBlob, 0, 8);
    tagCommTaskRec* two = mgr.AddRec(t.get());
    // Frees the test's own buffer. The listed record has a copy, which DelRec(two) releases later.
    std::free(t->pBlob);
    qb::CopyText(t->szSubject, "three");
    t->pBlob = nullptr;
    t->dwBlobSize = 0;
    mgr.AddRec(t.get());

    // This record's blob is borrowed from the stack, so deleting the record must leave the blob
    // alone.
    EXPECT_TRUE(mgr.DelRec(one));
    EXPECT_FALSE(mgr.DelRec(t.get()));  // not listed: left alone
    EXPECT_FALSE(mgr.DelRec(nullptr));
    tagCommTaskRec* match = nullptr;
    int index = -1;
    // The source still carries the subject "three". That record was added at position 2 and moves
    // up by one with each deletion before it, so the search has to report 1 and then 0.
    EXPECT_EQ(mgr.MatchRec(t.get(), &match, &index), 1);  // "three" moved to position 1
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(mgr.DelRec(two));
    EXPECT_EQ(mgr.MatchRec(t.get(), &match, &index), 1);
    EXPECT_EQ(index, 0);
}

// ---- UpdateRec ----

TEST(CommAddrMgr, UpdateRecCopiesNonEmptyTextsAndTheAlwaysFields) {
    CommAddrMgr mgr;
    auto listed = Contact("Ann", "Smith", "a@x", "111");
    qb::CopyText(listed->szCompany, "Acme");
    qb::CopyText(listed->Address[kAddrHome].szPOBox, "PO 7");
    qb::CopyText(listed->szID, "id-1");
    listed->nGender = 2;
    listed->dtBirthday = 1000;
    listed->nSourceType = kSourceOutlook;
    mgr.AddRec(listed.get());
    // Empty first name and e-mail address, a new last name and phone, and zeros for gender and
    // birthday: each kind of field meets its rule in the one update below.
    auto given = Contact("", "Smythe", "", "222");
    qb::CopyText(given->szID, "id-2");
    qb::CopyText(given->szMappedCustom[9], "mapped");
    given->nSourceType = kSourcePalm;
    EXPECT_TRUE(mgr.UpdateRec(given.get(), 0));
    tagCommAddrRec* r = mgr.GetFirstRec();
    EXPECT_STREQ(r->szFirstName, "Ann");
    EXPECT_STREQ(r->szLastName, "Smythe");
    EXPECT_STREQ(r->szHomePhone, "222");
    EXPECT_STREQ(r->szCompany, "Acme");
    EXPECT_STREQ(r->Address[kAddrHome].szPOBox, "PO 7");
    EXPECT_STREQ(r->szMappedCustom[9], "mapped");
    // The ID and the source type stay as listed although the given record has others, while gender
    // and birthday are overwritten even with 0.
    EXPECT_STREQ(r->szID, "id-1");
    EXPECT_EQ(r->nSourceType, kSourceOutlook);
    EXPECT_EQ(r->nGender, 0);
    EXPECT_EQ(r->dtBirthday, 0);
    EXPECT_FALSE(mgr.UpdateRec(given.get(), 1));
    EXPECT_FALSE(mgr.UpdateRec(given.get(), -1));
    EXPECT_FALSE(mgr.UpdateRec(nullptr, 0));
    EXPECT_TRUE(mgr.UpdateRec(r, 0));  // from itself: nothing changes

    // The index follows: the old key is gone, the new one is found.
    tagCommAddrRec* match = nullptr;
    int index = -1;
    auto oldKey = Contact("Ann", "Smith", "a@x");
    // The e-mail address was empty in the given record, so the listed a@x stayed and belongs to
    // the new key. The company Acme stayed as well; the probe has none, hence 3 and not 1.
    auto newKey = Contact("Ann", "Smythe", "a@x", "222");
    EXPECT_EQ(mgr.MatchRec(oldKey.get(), &match, &index), 2);
    EXPECT_EQ(mgr.MatchRec(newKey.get(), &match, &index), 3);  // key-equal; the company differs
    EXPECT_EQ(match, r);

    // From here on empty texts are copied too, so the same given record now clears the first name
    // and the company. The pointer r stays valid, as the record is updated in place.
    mgr.SetCopyEmpty(true);
    EXPECT_TRUE(mgr.UpdateRec(given.get(), 0));
    EXPECT_STREQ(r->szFirstName, "");
    EXPECT_STREQ(r->szCompany, "");
}

TEST(CommDateMgr, UpdateRecRules) {
    CommDateMgr mgr;
    auto listed = Event("Lunch", Day(2008, 1, 1, 12), Day(2008, 1, 1, 13), "Cafe");
    qb::CopyText(listed->szReserved, "keep");
    listed->nAlarmAdvance = 15;
    listed->nDuration = 60;
    mgr.AddRec(listed.get());
    // The empty texts leave Lunch and Cafe in place, while the times, the repeat and the alarm
    // flag are taken over. The alarm advance of 30 and the duration of 0 are not: the listed 15
    // and 60 remain.
    auto given = Event("", Day(2008, 1, 2, 12), Day(2008, 1, 2, 14), "");
    given->Repeat.nType = kRepeatDaily;
    given->Repeat.nInterval = 1;
    given->nAlarm = 1;
    given->nAlarmAdvance = 30;
    ASSERT_TRUE(mgr.UpdateRec(given.get(), 0));
    tagCommDateRec* r = mgr.GetFirstRec();
    EXPECT_STREQ(r->szDescription, "Lunch");
    EXPECT_STREQ(r->szLocation, "Cafe");
    EXPECT_STREQ(r->szReserved, "keep");
    EXPECT_EQ(r->stStart.wDay, 2);
    EXPECT_EQ(r->Repeat.nType, kRepeatDaily);
    EXPECT_EQ(r->nAlarm, 1);
    EXPECT_EQ(r->nAlarmAdvance, 15);
    EXPECT_EQ(r->nDuration, 60);
}

TEST(CommNoteMgr, UpdateRecKeepsTextsForEmptyOnesAndClearsTheStatus) {
    CommNoteMgr mgr;
    auto listed = Fresh<tagCommNoteRec>();
    qb::CopyText(listed->szSubject, "Subject");
    qb::CopyText(listed->szNote, "Body");
    // The update has to replace this status by kStatusSame, so that a resolved conflict is not
    // still shown as one.
    listed->nStatus = kStatusConflict;
    mgr.AddRec(listed.get());
    auto given = Fresh<tagCommNoteRec>();
    given->nColor = 0xFF;
    qb::CopyText(given->szNote, "New body");
    ASSERT_TRUE(mgr.UpdateRec(given.get(), 0));
    tagCommNoteRec* r = mgr.GetFirstRec();
    EXPECT_STREQ(r->szSubject, "Subject");
    EXPECT_STREQ(r->szNote, "New body");
    EXPECT_EQ(r->nColor, 0xFF);
    EXPECT_EQ(r->nStatus, kStatusSame);
    mgr.SetCopyEmpty(true);
    ASSERT_TRUE(mgr.UpdateRec(given.get(), 0));
    EXPECT_STREQ(r->szSubject, "");
}

TEST(CommTaskMgr, UpdateRecLeavesCategoryAndTheOutlookBlock) {
    CommTaskMgr mgr;
    auto listed = Fresh<tagCommTaskRec>();
    qb::CopyText(listed->szSubject, "Task");
    qb::CopyText(listed->szCategory, "Work");
    listed->nSensitivity = 3;
    listed->nPriority = 1;
    mgr.AddRec(listed.get());
    auto given = Fresh<tagCommTaskRec>();
    // A category that is not empty and yet is not copied, unlike the other texts. The sensitivity
    // keeps its 3 as well, whereas the priority is overwritten with the given 0.
    qb::CopyText(given->szCategory, "Home");
    given->tmDueDate = 1200000000;
    given->bCompleted = 1;
    ASSERT_TRUE(mgr.UpdateRec(given.get(), 0));
    tagCommTaskRec* r = mgr.GetFirstRec();
    EXPECT_STREQ(r->szSubject, "Task");
    EXPECT_STREQ(r->szCategory, "Work");
    EXPECT_EQ(r->nSensitivity, 3);
    EXPECT_EQ(r->nPriority, 0);
    EXPECT_EQ(r->tmDueDate, 1200000000);
    EXPECT_EQ(r->bCompleted, 1);
}

// ---- field texts ----

TEST(CommAddrMgr, GetFieldTextBounds) {
    auto r = Contact("Ann", "Smith", "ann@example.com");
    tagCommFieldInfo email{};
    ASSERT_TRUE(CommAddrMgr::GetFieldInfo(41, &email));
    EXPECT_EQ(email.nSize, 64);
    char buf[64];
    EXPECT_TRUE(CommAddrMgr::GetFieldText(r.get(), &email, buf, 64));
    EXPECT_STREQ(buf, "ann@example.com");
    std::memcpy(buf, "untouched", 10);
    // The buffer must be as large as the field, not just as the text: 63 bytes would hold these 15
    // characters with ease, but the field's size is 64. The refusal leaves the buffer as it was.
    EXPECT_FALSE(CommAddrMgr::GetFieldText(r.get(), &email, buf, 63));
    EXPECT_STREQ(buf, "untouched");
    EXPECT_FALSE(CommAddrMgr::GetFieldText(nullptr, &email, buf, 64));
    EXPECT_FALSE(CommAddrMgr::GetFieldText(r.get(), nullptr, buf, 64));
    EXPECT_FALSE(CommAddrMgr::GetFieldText(r.get(), &email, nullptr, 64));

    struct Case {
        int id;
        bool ok;
        const char* text;
    };
    r->nSourceType = kSourcePalm412;
    r->dtBirthday = 39511.5;  // 2008-03-04 12:00
    qb::CopyText(r->szEmail[1], "second@x");
    qb::CopyText(r->szSpouseName, "Sam");
    qb::CopyText(r->szCategory, "Friends");
    const Case cases[] = {
        {3, true, "Smith"},      {8, true, ""},  {84, true, "03/04/2008 12:00:00"},
        {95, true, "Palm(4.1.2 and aboves)"}, {92, true, "Friends"}, {42, false, ""},
        {43, false, ""},         {77, false, ""}, {78, false, ""}, {96, false, ""},
        {97, false, ""},         {98, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        tagCommFieldInfo info{};
        ASSERT_TRUE(CommAddrMgr::GetFieldInfo(c.id, &info));
        // Starts as "x" to show that ids which cannot be given as text empty the buffer as well as
        // returning false. A buffer that is too small is left untouched instead.
        char text[300] = "x";
        EXPECT_EQ(CommAddrMgr::GetFieldText(r.get(), &info, text, sizeof text), c.ok);
        EXPECT_STREQ(text, c.text);
    }
    tagCommFieldInfo source{};
    CommAddrMgr::GetFieldInfo(95, &source);
    r->nSourceType = 16;
    EXPECT_FALSE(CommAddrMgr::GetFieldText(r.get(), &source, buf, sizeof buf));
}

TEST(CommRecords, OtherTypesGetFieldText) {
    char buf[64];
    tagCommFieldInfo info{};
    auto ev = Event("A rather long description", Day(2008, 3, 5, 9), Day(2008, 3, 6, 17), "");
    ev->stStart.wMinute = 30;
    ev->nPrivate = 1;
    struct DateCase {
        int id;
        int size;
        const char* text;
    };
    // The first row cuts the description to six characters and the terminator for a buffer of 7,
    // where contacts refuse a short buffer. Fields 2 and 3 give the time alone, 4 and 5 the date
    // with the time, and 6 the date alone.
    const DateCase dateCases[] = {
        {1, 7, "A rath"},   {2, 64, "09:30:00"}, {3, 64, "17:00:00"}, {4, 64, "03/05/2008 09:30:00"},
        {5, 64, "03/06/2008 17:00:00"}, {6, 64, "03/05/2008"}, {8, 64, "Yes"}, {12, 64, "No"},
        {13, 64, "No"},     {14, 64, "Repeat Info"}, {10, 64, ""},
    };
    for (const DateCase& c : dateCases) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(CommDateMgr::GetFieldInfo(c.id, &info));
        EXPECT_TRUE(CommDateMgr::GetFieldText(ev.get(), &info, buf, c.size));
        EXPECT_STREQ(buf, c.text);
    }
    // An id that dates do not know gives an empty text and still returns true.
    info.nID = 99;
    EXPECT_TRUE(CommDateMgr::GetFieldText(ev.get(), &info, buf, sizeof buf));
    EXPECT_STREQ(buf, "");

    auto note = Fresh<tagCommNoteRec>();
    note->nColor = 0xFF8000;
    // The whole part counts days and the half is noon. Notes print the date with dashes, contacts
    // and dates with slashes.
    note->dtCreationTime = 39511.5;
    ASSERT_TRUE(CommNoteMgr::GetFieldInfo(0, &info));
    EXPECT_TRUE(CommNoteMgr::GetFieldText(note.get(), &info, buf, sizeof buf));
    EXPECT_STREQ(buf, "#ff8000");
    ASSERT_TRUE(CommNoteMgr::GetFieldInfo(5, &info));
    EXPECT_TRUE(CommNoteMgr::GetFieldText(note.get(), &info, buf, sizeof buf));
    EXPECT_STREQ(buf, "03-04-2008 12:00:00");
    ASSERT_TRUE(CommNoteMgr::GetFieldInfo(1, &info));
    EXPECT_TRUE(CommNoteMgr::GetFieldText(note.get(), &info, buf, sizeof buf));
    EXPECT_STREQ(buf, "No");

    auto task = Fresh<tagCommTaskRec>();
    struct TaskCase {
        int id;
        int32_t priority;
        int year;  // due date at noon on 15 January of this year; 0 for none
        const char* text;
    };
    // Priority 1 is High and 2 is Low; 0 and the unknown 7 read Normal. A due date of 0 and one in
    // 1999 give N/A, while 2000 is printed.
    const TaskCase taskCases[] = {
        {2, 1, 0, "High"},           {2, 2, 0, "Low"},           {2, 0, 0, "Normal"},
        {2, 7, 0, "Normal"},         {4, 0, 0, "N/A"},           {4, 0, 1999, "N/A"},
        {4, 0, 2000, "01/15/2000"},  {4, 0, 2021, "01/15/2021"},  {4, 0, 2030, "01/15/2030"},
    };
    for (const TaskCase& c : taskCases) {
        SCOPED_TRACE(c.year);
        task->nPriority = c.priority;
        task->tmDueDate = 0;
        if (c.year) {
            tm parts{};
            parts.tm_year = c.year - 1900;
            parts.tm_mon = 0;
            parts.tm_mday = 15;
            parts.tm_hour = 12;
            // Lets mktime work out whether daylight saving time applies. Noon local time also
            // keeps the printed day at the 15th should the clock be an hour off.
            parts.tm_isdst = -1;
            // A 32-bit time reaches into January 2038, so the latest year in the table, 2030,
            // still fits.
            task->tmDueDate = static_cast<int32_t>(mktime(&parts));
        }
        ASSERT_TRUE(CommTaskMgr::GetFieldInfo(c.id, &info));
        EXPECT_TRUE(CommTaskMgr::GetFieldText(task.get(), &info, buf, sizeof buf));
        EXPECT_STREQ(buf, c.text);
    }
}

}  // namespace
