/*
 * Exercises the calendar synchronization wizard without its dialogs: the date range arithmetic,
 * the texts built from the two side names, the log line formatting, and the path from event list
 * to transfer. That path runs in a fixed order: events are inserted on two fake sides, compared so
 * that they carry a status, listed by BuildEventRows, sorted into one transfer list per source by
 * CollectEvents, and written by RunCalendarTransfer. The fake sides append their writes and
 * submits to one shared journal, and FakePorts records log, progress and conflict questions, so a
 * test can check the exact order of effects. Settings reach the code through pointers to fixture
 * members, so assigning a member such as mode or confAction changes the next call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "common/forms/core/CalendarWizard.h"
#include "common/misc/CxList.h"
#include "common/model/SyncHistoryMgr.h"
#include "platform/win/oletime.h"
#include "platform/win/strutil.h"
#include "tests/support/FakeDateSides.h"
#include "tests/support/TempDir.h"

namespace {

using namespace qb::core;

// --- Range arithmetic -------------------------------------------------------

// OLE day numbers of the dates used below (days since 1899-12-30).
constexpr int32_t kWed2008_03_12 = 39519;

// Both ends of a preset range are inclusive day numbers. Wednesday 39519 is three days after
// Sunday 39516, and the week closes six days after that Sunday, on 39522. The week around 39813
// (31 December 2008) runs on to 39816, which is 3 January 2009, so a week is not cut at the year's
// end.
TEST(CalendarRange, PresetsCoverWholeDaysAroundToday) {
    struct Case {
        const char* what;
        int32_t kind;
        int32_t today;
        int32_t from, to;
    } cases[] = {
        {"today", kRangeToday, kWed2008_03_12, 39519, 39519},
        {"week of a Wednesday: Sunday to Saturday", kRangeThisWeek, kWed2008_03_12, 39516, 39522},
        {"week of a Sunday starts that day", kRangeThisWeek, 39516, 39516, 39522},
        {"week of a Saturday ends that day", kRangeThisWeek, 39522, 39516, 39522},
        {"week across the year's end", kRangeThisWeek, 39813, 39810, 39816},
        {"month of March", kRangeThisMonth, kWed2008_03_12, 39508, 39538},
        {"February of a leap year ends on the 29th", kRangeThisMonth, 39488, 39479, 39507},
        {"February of a common year ends on the 28th", kRangeThisMonth, 39858, 39845, 39872},
        {"month on its last day", kRangeThisMonth, 39538, 39508, 39538},
        {"year", kRangeThisYear, kWed2008_03_12, 39448, 39813},
        {"year on 31 December", kRangeThisYear, 39813, 39448, 39813},
    };
    for (const Case& c : cases) {
        // Starting from -1 makes a preset that returns true without filling both ends fail the
        // comparisons below.
        DayRange r{-1, -1};
        ASSERT_TRUE(PresetRange(c.kind, c.today, &r)) << c.what;
        EXPECT_EQ(r.from, c.from) << c.what;
        EXPECT_EQ(r.to, c.to) << c.what;
    }
    // Kinds without a preset, the custom range among them, are refused. The 7 and 8 put in
    // beforehand must survive, so a caller can keep the range it already has when the call returns
    // false.
    for (int32_t kind : {int32_t{kRangeCustom}, int32_t{5}, int32_t{-1}}) {
        DayRange r{7, 8};
        EXPECT_FALSE(PresetRange(kind, kWed2008_03_12, &r)) << kind;
        EXPECT_EQ(r.from, 7);
        EXPECT_EQ(r.to, 8);
    }
    EXPECT_FALSE(PresetRange(kRangeToday, kWed2008_03_12, nullptr));
}

// The two picked dates may come in either order and carry a time of day. 39519.75 and 39516.25 are
// swapped and cut down to 39516 and 39519.
TEST(CalendarRange, PickedDatesAreStoredAsWholeDaysEarlierFirst) {
    DayRange r = WholeDayRange(39519.75, 39516.25);
    EXPECT_EQ(r.from, 39516);
    EXPECT_EQ(r.to, 39519);
    // The fraction is dropped, not rounded: 39516.99 stays on day 39516, so two times on one day
    // give a range of that single day.
    r = WholeDayRange(39516.0, 39516.99);
    EXPECT_EQ(r.from, 39516);
    EXPECT_EQ(r.to, 39516);
}

// A kind of 0 does not switch the filter off by itself. One stored day, either the first or the
// last, is enough to keep it on.
TEST(CalendarRange, FilterIsOffOnlyWhenKindAndBothDaysAreZero) {
    EXPECT_FALSE(RangeFilterOn(0, 0, 0));
    EXPECT_TRUE(RangeFilterOn(2, 0, 0));
    EXPECT_TRUE(RangeFilterOn(0, 39516, 0));
    EXPECT_TRUE(RangeFilterOn(0, 0, 39516));
}

TEST(CalendarRange, DayNumbersBecomeMidnightDates) {
    // 39507 is 29 February 2008, twelve days before 39519, so the conversion has to get the leap
    // day right as well as the weekday, which SYSTEMTIME counts from Sunday as 0.
    SYSTEMTIME st = OleDayToSystemTime(39507);
    EXPECT_EQ(st.wYear, 2008);
    EXPECT_EQ(st.wMonth, 2);
    EXPECT_EQ(st.wDay, 29);
    EXPECT_EQ(st.wDayOfWeek, 5);  // Friday
    // The fields are unsigned, so a sum of 0 proves that hour, minute and second are each 0.
    EXPECT_EQ(st.wHour + st.wMinute + st.wSecond, 0);
}

TEST(CalendarRange, TodayIsTheLocalDate) {
    // The clock is read before TodayOleDay, so if midnight falls between the two, st already holds
    // the new day and now the old one. The second read further down then brings now up to the same
    // date.
    SYSTEMTIME now{};
    GetLocalTime(&now);
    SYSTEMTIME st = OleDayToSystemTime(TodayOleDay());
    if (st.wDay != now.wDay) GetLocalTime(&now);  // midnight passed between the two reads
    EXPECT_EQ(st.wYear, now.wYear);
    EXPECT_EQ(st.wMonth, now.wMonth);
    EXPECT_EQ(st.wDay, now.wDay);
}

// --- Texts ---------------------------------------------------------------

TEST(CalendarTexts, FormedFromTheSideNames) {
    // syncType and direction are indexed by the side an event comes from, while submitError and
    // submitOk are indexed by the side being updated. That is why index kSecond gives "Outlook to
    // Palm Desktop" in the one case and "updating Outlook" in the other.
    SyncDateTexts t = MakeSyncDateTexts("Palm Desktop", "Outlook", kSourcePalm, kSourceOutlook);
    EXPECT_EQ(t.syncType[kFirst], "Palm Desktop to Outlook");
    EXPECT_EQ(t.syncType[kSecond], "Outlook to Palm Desktop");
    ASSERT_EQ(t.actions.size(), 4u);
    // The number paired with each label is the conflict action that gets stored: 0 asks, 1 lets
    // the first side win, 2 lets the second side win and 3 writes nothing.
    EXPECT_EQ(t.actions[0], (std::pair<std::string, int32_t>{"Remind Me", 0}));
    EXPECT_EQ(t.actions[1], (std::pair<std::string, int32_t>{"Palm Desktop to Outlook", 1}));
    EXPECT_EQ(t.actions[2], (std::pair<std::string, int32_t>{"Outlook to Palm Desktop", 2}));
    EXPECT_EQ(t.actions[3], (std::pair<std::string, int32_t>{"Do Nothing", 3}));
    EXPECT_EQ(t.noneSelected,
              "No Palm Desktop or Outlook Calendar event is selected, synchronization can not proceed.");
    // The history texts are in mode order, one place lower than the mode number: mode 1 uses entry
    // 0 and the two-way mode 3 uses entry 2.
    EXPECT_EQ(t.history[0], "Transfer Palm Desktop Calendar information to Outlook.");
    EXPECT_EQ(t.history[1], "Transfer Outlook Calendar information to Palm Desktop.");
    EXPECT_EQ(t.history[2], "Perform two-way Calendar synchronization between Palm Desktop and Outlook.");
    EXPECT_EQ(t.direction[kFirst], "Synchronizing Calendar record from Palm Desktop to Outlook:");
    EXPECT_EQ(t.direction[kSecond], "Synchronizing Calendar record from Outlook to Palm Desktop:");
    EXPECT_EQ(t.submitError[kSecond], "Error occurred when updating Outlook Calendar: %s");
    EXPECT_EQ(t.submitOk[kSecond], "Update Outlook Calendar successfully.");

    // A program whose first side (Google) is listed second.
    t = MakeSyncDateTexts("Google", "Palm Desktop", kSourceGoogle, kSourcePalm, kSecond);
    // Listing the second side first changes the order of the labels, not the meaning of the
    // numbers. "Palm Desktop to Google" moves up to position 1 but keeps action 2, because Palm
    // Desktop is still the second side here.
    EXPECT_EQ(t.order[0], kSecond);
    EXPECT_EQ(t.actions[1], (std::pair<std::string, int32_t>{"Palm Desktop to Google", 2}));
    EXPECT_EQ(t.actions[2], (std::pair<std::string, int32_t>{"Google to Palm Desktop", 1}));
    EXPECT_EQ(t.noneSelected,
              "No Palm Desktop or Google Calendar event is selected, synchronization can not proceed.");
    // The one-way history texts still go by side, so entry 0 remains first to second, Google to
    // Palm Desktop. Only the texts that name both sides together follow the list order.
    EXPECT_EQ(t.history[0], "Transfer Google Calendar information to Palm Desktop.");
    EXPECT_EQ(t.history[2], "Perform two-way Calendar synchronization between Palm Desktop and Google.");
}

// Each successful call replaces the whole string instead of appending to it, with one tab per
// indent level. An empty and a null value both show as <empty>.
TEST(CalendarLog, FormatFieldIndentsAndMarksEmptyValues) {
    std::string out = "untouched";
    EXPECT_TRUE(FormatField(&out, 1, "Subject", "Lunch"));
    EXPECT_EQ(out, "\tSubject: Lunch");
    EXPECT_TRUE(FormatField(&out, 3, "Location", ""));
    EXPECT_EQ(out, "\t\t\tLocation: <empty>");
    EXPECT_TRUE(FormatField(&out, 0, "Note", nullptr));
    EXPECT_EQ(out, "Note: <empty>");
    out = "untouched";
    // Without a label there is no line to form: the call returns false and leaves the output as it
    // was.
    EXPECT_FALSE(FormatField(&out, 1, "", "x"));
    EXPECT_FALSE(FormatField(&out, 1, nullptr, "x"));
    EXPECT_EQ(out, "untouched");
    EXPECT_FALSE(FormatField(nullptr, 1, "Subject", "x"));
}

// The events made here fall in March 2008 on the given day, from 09:00:00 to 10:30:05, as the
// expected log lines show. Events with the same text and day on both sides therefore differ only
// in what a test passes in, such as the location.
tagCommDateRec Event(const char* text, int day, int32_t source, const char* location = "") {
    return qb::test::MarchEvent(text, day, source, location);
}

TEST(CalendarLog, RecordLinesNameSubjectTimesAndLocation) {
    // Missing values are worded differently by field: an empty location is logged as N/A, an empty
    // subject as <empty>.
    tagCommDateRec r = Event("Dentist", 12, kSourcePalm);
    EXPECT_EQ(RecordLogLines(r), (std::vector<std::string>{"\tSubject: Dentist", "\tStart Time: 03/12/2008 09:00:00",
                                                           "\tEnd Time: 03/12/2008 10:30:05", "\tLocation: N/A"}));
    qb::CopyText(r.szLocation, "Main Street 4");
    r.szDescription[0] = '\0';
    std::vector<std::string> lines = RecordLogLines(r);
    EXPECT_EQ(lines[0], "\tSubject: <empty>");
    EXPECT_EQ(lines[3], "\tLocation: Main Street 4");
}

// --- Event list, collection and transfer ----------------------------------

using qb::test::FakeDateSide;
using FakeParts = qb::test::FakeDateParts;

// Stands in for the wizard's window during a transfer. It records what it is told and answers
// conflict questions from a queue, in the order the test filled it.
class FakePorts : public TransferPorts {
public:
    void AddLog(const std::string& text) override { log.push_back(text); }
    void SetProgress(int p) override { progress.push_back(p); }
    void SetBusy(bool busy) override { busyChanges.push_back(busy); }
    void Pause() override { ++pauses; }
    // Both events are noted as description|location, first argument first, so a test can check
    // which events were shown and also on which side of the dialog each one stood.
    ConflictAnswer AskConflict(const tagCommDateRec* a, const tagCommDateRec* b) override {
        asked.push_back(std::string(a ? a->szDescription : "?") + "|" + (a ? a->szLocation : "") + " / " +
                        (b ? b->szDescription : "?") + "|" + (b ? b->szLocation : ""));
        // With the queue empty the dialog counts as cancelled, since the leading false means no
        // answer was given. The cancel test relies on this by queuing nothing, and an unexpected
        // extra question shows up as a cancel instead of a crash.
        if (answers.empty()) return ConflictAnswer{false, 1, false, false};
        ConflictAnswer r = answers.front();
        answers.pop_front();
        return r;
    }
    std::vector<std::string> log, asked;
    std::vector<int> progress;
    std::vector<bool> busyChanges;
    std::deque<ConflictAnswer> answers;
    int pauses = 0;
};

// Two sides joined by one context, fresh for each test. Palm Desktop is built as a side that saves
// on a later submit, Outlook as one that writes at once, so a normal run has "Palm Desktop submit"
// in the journal but no such entry for Outlook.
struct WizardFixture : public ::testing::Test {
    WizardFixture() : palm("Palm Desktop", true), outlook("Outlook", false) {
        // One journal for both sides keeps their writes and submits in a single sequence. With
        // separate journals the order between the sides could not be checked.
        palm.journal = outlook.journal = &journal;
        parts.first = &palm;
        parts.second = &outlook;
        ctx.texts = MakeSyncDateTexts("Palm Desktop", "Outlook", kSourcePalm, kSourceOutlook);
        // The binding holds addresses, not values. Tests change the settings by assigning the
        // members, and a transfer that stores a conflict action writes it back into confAction,
        // where the tests read it.
        ctx.binding = {&from, &to, &kind, &mode, &confAction, {&palmList, &outlookList}};
        ctx.history = &history;
        historyFile = dir.File("synchis.dat");
        // The context keeps a bare pointer into historyFile, so that string must not be changed
        // while the context is in use.
        ctx.historyFile = historyFile.c_str();
    }
    // Three Palm events (one new, one in conflict, one the same) and three
    // Outlook events (one new, the conflict's partner, the same).
    void Seed() {
        palm.Insert(Event("Palm new", 3, kSourcePalm));
        palm.Insert(Event("Meeting", 12, kSourcePalm, "Room 1"));
        palm.Insert(Event("Same", 20, kSourcePalm));
        outlook.Insert(Event("Same", 20, kSourceOutlook));
        outlook.Insert(Event("Meeting", 12, kSourceOutlook, "Room 2"));
        outlook.Insert(Event("Outlook new", 14, kSourceOutlook));
        Compare();
    }
    // The comparison is run from each side in turn, because the list and the transfer need a
    // status on Palm and Outlook events alike. It has to be repeated after inserting events that
    // should be matched.
    void Compare() {
        outlook.mgr.CompareAll(&palm.mgr);
        palm.mgr.CompareAll(&outlook.mgr);
    }
    // Flattens each row to one string, such as "P Meeting | Have Conflicts", so that side,
    // description, sync type and order are checked in one comparison.
    std::vector<std::string> Rows() {
        std::vector<std::string> out;
        for (const EventRow& r : BuildEventRows(parts, ctx))
            out.push_back(std::string(r.side == kFirst ? "P " : "O ") + r.cells[0] + " | " + r.syncType);
        return out;
    }
    // Collects every listed event, as when all rows stay ticked.
    void CollectAll() {
        // The rows depend on the mode and range in force at this moment, so a test must set those
        // before collecting.
        std::vector<tagCommDateRec*> ticked;
        for (const EventRow& r : BuildEventRows(parts, ctx)) ticked.push_back(r.rec);
        CollectEvents(ticked, ctx);
    }
    TransferResult Transfer() { return RunCalendarTransfer(parts, ctx, ports); }
    // Seeds afresh and transfers the conflicting "Meeting" event of one side
    // alone with this mode, stored action and answers; the writes it made.
    std::vector<std::string> TransferMeeting(Side listed, int withMode, int32_t stored,
                                             const std::vector<ConflictAnswer>& answers) {
        // The old events are cleared before seeding, otherwise each case would add a second
        // "Meeting". The journal is emptied only after seeding, so it holds nothing but the
        // effects of the transfer.
        palm.mgr.ClearAll();
        outlook.mgr.ClearAll();
        Seed();
        journal.clear();
        ports = FakePorts();
        mode = withMode;
        confAction = stored;
        ports.answers.assign(answers.begin(), answers.end());
        FakeDateSide& side = listed == kFirst ? palm : outlook;
        tagCommDateRec* rec = side.mgr.GetFirstRec();
        while (rec && std::string(rec->szDescription) != "Meeting") rec = side.mgr.GetNextRec();
        // An EXPECT is used because the ASSERT macros return without a value and cannot stand in a
        // function that returns one. The check on rec below does the early exit, with a marker
        // text that matches no expected list of writes.
        EXPECT_TRUE(rec && rec->nStatus == kStatusConflict && rec->pPartner);
        if (!rec) return {"<no Meeting>"};
        CollectEvents({rec}, ctx);
        Transfer();
        std::vector<std::string> writes;
        // Only entries of the form "side <- event" are kept, so the "Palm Desktop submit" that
        // follows a Palm write does not have to appear in every case table.
        for (const std::string& j : journal)
            if (j.find(" <- ") != std::string::npos) writes.push_back(j);
        return writes;
    }

    qb::test::TempDir dir;
    std::string historyFile;
    std::vector<std::string> journal;
    FakeDateSide palm, outlook;
    FakeParts parts;
    FakePorts ports;
    CxList palmList, outlookList;
    SyncHistoryMgr history;
    // The defaults give an unfiltered list, a two-way run and a question for each conflicting
    // pair. A test sets only what differs from that.
    int32_t from = 0, to = 0, kind = 0, mode = kModeTwoWay, confAction = kConflictAsk;
    SyncDateContext ctx;
};

// A one-way mode lists the events of its source side alone and labels a conflict like a new event,
// because the direction is already settled. "Same" is in no list, as it has nothing to transfer.
TEST_F(WizardFixture, EventListShowsTheSourceSidesNewAndConflictingEvents) {
    Seed();
    struct Case {
        int mode;
        std::vector<std::string> rows;
    } cases[] = {
        {kModeFirstToSecond, {"P Palm new | Palm Desktop to Outlook", "P Meeting | Palm Desktop to Outlook"}},
        {kModeSecondToFirst, {"O Meeting | Outlook to Palm Desktop", "O Outlook new | Outlook to Palm Desktop"}},
        // Two-way: a conflicting pair is listed once per side.
        {kModeTwoWay,
         {"P Palm new | Palm Desktop to Outlook", "P Meeting | Have Conflicts", "O Meeting | Have Conflicts",
          "O Outlook new | Outlook to Palm Desktop"}},
    };
    for (const Case& c : cases) {
        mode = c.mode;
        EXPECT_EQ(Rows(), c.rows) << "mode " << c.mode;
    }
    // The cells: description, date, start and end time.
    mode = kModeFirstToSecond;
    // The row carries the event itself besides its cells, and that pointer is what CollectEvents
    // is given later.
    std::vector<EventRow> rows = BuildEventRows(parts, ctx);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].cells[0], "Meeting");
    EXPECT_EQ(rows[1].cells[1], "03/12/2008");
    EXPECT_FALSE(rows[1].cells[2].empty());
    EXPECT_FALSE(rows[1].cells[3].empty());
    EXPECT_EQ(rows[1].rec->nStatus, kStatusConflict);
}

TEST_F(WizardFixture, EventListKeepsToTheRangeAndThePartsFilter) {
    Seed();
    // This week of Wednesday 2008-03-12: Sunday 9th to Saturday 15th.
    kind = kRangeThisWeek;
    // "Palm new" is on 3 March, day 39510, and drops out of the week. The events of the 12th and
    // 14th stay.
    from = 39516;
    to = 39522;
    EXPECT_EQ(Rows(), (std::vector<std::string>{"P Meeting | Have Conflicts", "O Meeting | Have Conflicts",
                                                "O Outlook new | Outlook to Palm Desktop"}));
    // A stored range alone filters too.
    kind = kRangeCustom;
    // Equal ends still cover one full day, since both are inclusive.
    from = to = 39510;  // 2008-03-03
    EXPECT_EQ(Rows(), (std::vector<std::string>{"P Palm new | Palm Desktop to Outlook"}));
    kind = from = to = 0;
    // An event the parts refuse is left out on both sides, so neither half of the "Meeting" pair
    // is listed.
    parts.rejected = {"Meeting"};
    EXPECT_EQ(Rows(), (std::vector<std::string>{"P Palm new | Palm Desktop to Outlook",
                                                "O Outlook new | Outlook to Palm Desktop"}));
    // Nothing while a side is not loaded.
    outlook.loaded = false;
    // One side that is not loaded empties the list completely. The Palm events are not shown
    // either, although their own side is still loaded.
    EXPECT_TRUE(Rows().empty());
}

TEST_F(WizardFixture, CollectionSortsTickedEventsBySourceAndNeverFreesThem) {
    Seed();
    // Its source is neither of the two sides of this context, so it belongs in no transfer list.
    tagCommDateRec stray = Event("Stray", 1, kSourceGoogle);
    palmList.Add(palm.mgr.GetFirstRec());  // left over from an earlier collection
    std::vector<tagCommDateRec*> ticked;
    for (const EventRow& r : BuildEventRows(parts, ctx)) ticked.push_back(r.rec);
    ticked.push_back(&stray);
    ticked.push_back(nullptr);
    // Six pointers go in and four are counted: two Palm and two Outlook events. The foreign event
    // and the null are passed over without an error. The Palm list ends at two, not three, because
    // it is emptied before it is filled.
    EXPECT_EQ(CollectEvents(ticked, ctx), 4);
    EXPECT_EQ(palmList.GetCount(), 2u);
    EXPECT_EQ(outlookList.GetCount(), 2u);
    EXPECT_STREQ(static_cast<tagCommDateRec*>(outlookList.GetFirst())->szDescription, "Meeting");
    EXPECT_EQ(CollectEvents({}, ctx), 0);
    EXPECT_EQ(palmList.GetCount(), 0u);
    // Emptying the lists leaves the side's three events in place. The lists only refer to events
    // that the managers hold.
    EXPECT_EQ(palm.mgr.GetRecCount(), 3);
    ctx.binding.transferList[kSecond] = nullptr;
    // A missing list for either side is reported as -1, which differs from the 0 for having
    // nothing to collect.
    EXPECT_EQ(CollectEvents(ticked, ctx), -1);
}

// One transfer of the conflicting "Meeting" event of one side alone: the
// mode, the stored action and the dialog's answers, and what follows.
struct MeetingCase {
    const char* what;
    Side listed;  // the side of the collected event
    int mode;
    int32_t stored;
    std::vector<ConflictAnswer> answers;
    std::vector<std::string> writes;
    int asked;
    int32_t storedAfter;
};
// In an answer the first value says whether the dialog was answered and the second is the chosen
// action. The third applies the choice to the rest of this run, the fourth stores it for later
// runs too.
const ConflictAnswer palmWins{true, 1, false, false}, outlookWins{true, 2, false, false},
    nothing{true, 3, false, false}, cancel{false, 1, false, false};

// The conflict rules, one Palm event in conflict with its Outlook partner
// (or the partner alone), by mode, stored action and the dialog's answer.
TEST_F(WizardFixture, ConflictsFollowModeStoredActionAndAnswer) {
    const ConflictAnswer palmWinsThis{true, 1, true, false}, nothingAll{true, 3, false, true};
    // In a one-way mode an event of the source side is written whatever the stored action says:
    // mode 1 with action 3 still gives "Outlook <- Meeting". The same mode given the Outlook event
    // is outside that rule, falls back to the action and asks when it is 0. In two-way mode a
    // stored winner is written only on the winner's own row, so a pair listed twice is written
    // once.
    const MeetingCase cases[] = {
        {"mode 1 writes the Palm event whatever is stored", kFirst, 1, 3, {}, {"Outlook <- Meeting"}, 0, 3},
        {"mode 2 writes the Outlook event whatever is stored", kSecond, 2, 1, {}, {"Palm Desktop <- Meeting"}, 0, 1},
        {"Palm wins", kFirst, 3, 1, {}, {"Outlook <- Meeting"}, 0, 1},
        {"Outlook wins: the Palm row writes nothing", kFirst, 3, 2, {}, {}, 0, 2},
        {"Outlook wins: the Outlook row writes", kSecond, 3, 2, {}, {"Palm Desktop <- Meeting"}, 0, 2},
        {"Palm wins: the Outlook row writes nothing", kSecond, 3, 1, {}, {}, 0, 1},
        {"do nothing", kFirst, 3, 3, {}, {}, 0, 3},
        {"an unknown action does nothing", kFirst, 3, 7, {}, {}, 0, 7},
        {"mode 1 listing an Outlook conflict asks", kSecond, 1, 0, {palmWins}, {"Outlook <- Meeting"}, 1, 0},
        {"asked, Palm wins", kFirst, 3, 0, {palmWins}, {"Outlook <- Meeting"}, 1, 0},
        {"asked, Outlook wins", kFirst, 3, 0, {outlookWins}, {"Palm Desktop <- Meeting"}, 1, 0},
        {"asked from the Outlook row, Palm wins", kSecond, 3, 0, {palmWins}, {"Outlook <- Meeting"}, 1, 0},
        {"asked, do nothing", kFirst, 3, 0, {nothing}, {}, 1, 0},
        {"asked, a rule for this run is not stored", kFirst, 3, 0, {palmWinsThis}, {"Outlook <- Meeting"}, 1, 0},
        {"asked, Palm wins for all is stored", kFirst, 3, 0, {{true, 1, false, true}}, {"Outlook <- Meeting"}, 1, 1},
        {"asked, do nothing for all is stored", kFirst, 3, 0, {nothingAll}, {}, 1, 3},
        {"cancelled: nothing, and do nothing is stored", kFirst, 3, 0, {cancel}, {}, 1, 3},
    };
    // TransferMeeting seeds anew and replaces the ports, so the questions counted below belong to
    // this case alone and no earlier answer carries over.
    for (const MeetingCase& c : cases) {
        EXPECT_EQ(TransferMeeting(c.listed, c.mode, c.stored, c.answers), c.writes) << c.what;
        EXPECT_EQ(static_cast<int>(ports.asked.size()), c.asked) << c.what;
        // The dialog always has the Palm event first.
        if (!ports.asked.empty()) {
            // The order holds even when the Outlook event is the one collected. Without it, "first
            // side wins" would mean a different event depending on the row.
            EXPECT_EQ(ports.asked[0], "Meeting|Room 1 / Meeting|Room 2") << c.what;
        }
        EXPECT_EQ(confAction, c.storedAfter) << c.what;
    }
}

// A conflicting pair listed from both sides is asked about once: the answer
// settles the pair, whatever it was, and the other event's turn neither asks
// again nor writes. Under both rule sets.
TEST_F(WizardFixture, TwoWayRunAsksOncePerPairAndCountsItOnce) {
    // An answered question differs from a stored winner: it settles the pair at once, even if the
    // winner's own row comes later. With "Outlook wins" the write to Palm Desktop happens on the
    // Palm row's turn, and the Outlook row then does nothing.
    const struct {
        const char* what;
        bool classic;
        ConflictAnswer answer;
        std::vector<std::string> writes;  // besides the two new events
        const char* settled;              // the event written over, now the same; null: none
    } cases[] = {
        {"Palm wins", false, {true, 1, false, false}, {"Outlook <- Meeting"}, "O"},
        {"Outlook wins", false, {true, 2, false, false}, {"Palm Desktop <- Meeting"}, "P"},
        {"do nothing", false, {true, 3, false, false}, {}, nullptr},
        {"classic, Palm wins", true, {true, 1, false, false}, {"Outlook <- Meeting"}, "O"},
        {"classic, Outlook wins", true, {true, 2, false, false}, {"Palm Desktop <- Meeting"}, "P"},
        {"classic, do nothing", true, {true, 3, false, false}, {}, nullptr},
    };
    for (const auto& c : cases) {
        palm.mgr.ClearAll();
        outlook.mgr.ClearAll();
        Seed();
        CollectAll();
        journal.clear();
        history.ClearAll();
        ports = FakePorts();
        confAction = kConflictAsk;
        ctx.rules.modeWritesConflicts = !c.classic;
        // A second answer would be the opposite one: it must never be asked.
        ports.answers = {c.answer, {true, c.answer.action == 1 ? 2 : 1, false, false}};
        // The second queued answer is a trap. If the Outlook row asked again, the opposite action
        // would cause a second write and the checks on questions and journal would both fail.
        TransferResult r = Transfer();
        EXPECT_EQ(ports.asked.size(), 1u) << c.what;
        // The Palm list runs first, so the pair is settled right after "Palm new" and before
        // "Outlook new". The submit comes after all the writes.
        std::vector<std::string> writes = {"Outlook <- Palm new"};
        writes.insert(writes.end(), c.writes.begin(), c.writes.end());
        writes.push_back("Palm Desktop <- Outlook new");
        writes.push_back("Palm Desktop submit");
        EXPECT_EQ(journal, writes) << c.what;
        // The two new events always count and the pair adds at most one: 3 when a side wins, 2 for
        // "do nothing".
        EXPECT_EQ(r.Synchronized(), 2 + static_cast<int>(c.writes.size())) << c.what;
        ASSERT_EQ(history.GetCount(), 1) << c.what;
        EXPECT_EQ(history.GetLastRec()->nRecords, r.Synchronized()) << c.what;
        // The skipped turn of the other event must not be logged as a failed write.
        EXPECT_EQ(std::count(ports.log.begin(), ports.log.end(), "Synchronization failed.\r\n"), 0) << c.what;
        // The event written over is now the same as its partner.
        for (FakeDateSide* side : {&palm, &outlook}) {
            for (tagCommDateRec* e = side->mgr.GetFirstRec(); e; e = side->mgr.GetNextRec()) {
                if (std::string(e->szDescription) != "Meeting") continue;
                // Only the event that was overwritten becomes the same. If Palm wins, the Outlook
                // "Meeting" changes status and the Palm one keeps its conflict status, and with no
                // write both keep it.
                const bool over = c.settled && (side == &palm) == (std::string(c.settled) == "P");
                EXPECT_EQ(e->nStatus, over ? kStatusSame : kStatusConflict) << c.what;
            }
        }
        ctx.rules = SyncDateRules{};
    }
}

// A rule chosen for the rest of the run ("this synchronization") answers
// the conflicts asked about after it, never a pair already answered; a
// cancelled dialog stops the asking.
TEST_F(WizardFixture, ARuleForThisRunDoesNotReachBackToAnsweredPairs) {
    // Meeting: "Do Nothing"; Review: Outlook wins for this synchronization,
    // or for all future ones (then stored).
    const struct {
        // The two answers choose the same winner and differ only in reach. Both must give the same
        // writes, and only the second may change the stored action.
        ConflictAnswer review;
        int32_t storedAfter;
    } cases[] = {{{true, 2, true, false}, kConflictAsk}, {{true, 2, false, true}, kConflictSecondWins}};
    for (const auto& c : cases) {
        palm.mgr.ClearAll();
        outlook.mgr.ClearAll();
        Seed();
        palm.Insert(Event("Review", 13, kSourcePalm, "Room A"));
        outlook.Insert(Event("Review", 13, kSourceOutlook, "Room B"));
        Compare();
        CollectAll();
        journal.clear();
        ports = FakePorts();
        confAction = kConflictAsk;
        ports.answers = {{true, 3, false, false}, c.review};
        Transfer();
        // "Meeting" is answered with "do nothing" before the rule is chosen at "Review". When the
        // Outlook "Meeting" has its turn the rule is already "Outlook wins", so a "Palm Desktop <-
        // Meeting" in the journal would mean the rule had reached back.
        EXPECT_EQ(ports.asked, (std::vector<std::string>{"Meeting|Room 1 / Meeting|Room 2",
                                                         "Review|Room A / Review|Room B"}));
        EXPECT_EQ(journal, (std::vector<std::string>{"Outlook <- Palm new", "Palm Desktop <- Review",
                                                     "Palm Desktop <- Outlook new", "Palm Desktop submit"}));
        EXPECT_EQ(confAction, c.storedAfter);
    }

    // Cancel: the run goes on, skipping the later conflicts.
    palm.mgr.ClearAll();
    outlook.mgr.ClearAll();
    Seed();
    CollectAll();
    journal.clear();
    ports = FakePorts();
    confAction = kConflictAsk;
    // No answer is queued, so the one question is answered as cancelled. That stores "do nothing"
    // and the new events are still written on both sides.
    TransferResult r = Transfer();
    EXPECT_EQ(ports.asked.size(), 1u);
    EXPECT_EQ(confAction, kConflictNothing);
    EXPECT_EQ(journal, (std::vector<std::string>{"Outlook <- Palm new", "Palm Desktop <- Outlook new",
                                                 "Palm Desktop submit"}));
    // The counts are kept by the side written to: "Outlook new" counts for Palm Desktop and "Palm
    // new" for Outlook.
    EXPECT_EQ(r.written[kFirst], 1);
    EXPECT_EQ(r.written[kSecond], 1);
}

// The rules of the programs without the mode's own conflict rule: a
// conflict follows the conflict action alone, whatever the mode, and an
// event is logged by its subject alone.
TEST_F(WizardFixture, ClassicRulesSettleConflictsByTheActionAlone) {
    // The first row shows the difference from the default rules. Mode 1 with Outlook winning
    // writes the Palm event there, but nothing here, because the action says that the Palm event
    // loses and the mode has no say.
    const MeetingCase cases[] = {
        {"mode 1 with Outlook winning writes nothing", kFirst, 1, 2, {}, {}, 0, 2},
        {"mode 1 with do nothing writes nothing", kFirst, 1, 3, {}, {}, 0, 3},
        {"mode 1 with Palm winning writes", kFirst, 1, 1, {}, {"Outlook <- Meeting"}, 0, 1},
        {"mode 1 asks", kFirst, 1, 0, {outlookWins}, {"Palm Desktop <- Meeting"}, 1, 0},
        {"mode 2 with Palm winning writes nothing", kSecond, 2, 1, {}, {}, 0, 1},
        {"mode 2 with Outlook winning writes", kSecond, 2, 2, {}, {"Palm Desktop <- Meeting"}, 0, 2},
        {"two-way, Palm wins: the Outlook row writes nothing", kSecond, 3, 1, {}, {}, 0, 1},
        {"an unknown action does nothing", kFirst, 3, 7, {}, {}, 0, 7},
        {"asked, Palm wins", kFirst, 3, 0, {palmWins}, {"Outlook <- Meeting"}, 1, 0},
        {"asked from the Outlook row, Palm wins", kSecond, 3, 0, {palmWins}, {"Outlook <- Meeting"}, 1, 0},
        {"asked, do nothing", kFirst, 3, 0, {nothing}, {}, 1, 0},
        {"cancelled", kSecond, 3, 0, {cancel}, {}, 1, 3},
    };
    ctx.rules.modeWritesConflicts = false;
    ctx.rules.logSubjectOnly = true;
    for (const MeetingCase& c : cases) {
        EXPECT_EQ(TransferMeeting(c.listed, c.mode, c.stored, c.answers), c.writes) << c.what;
        EXPECT_EQ(static_cast<int>(ports.asked.size()), c.asked) << c.what;
        EXPECT_EQ(confAction, c.storedAfter) << c.what;
        if (!c.writes.empty()) {
            // The subject alone.
            ASSERT_GE(ports.log.size(), 3u) << c.what;
            EXPECT_EQ(ports.log[1], "\tSubject: Meeting") << c.what;
            EXPECT_EQ(ports.log[2], "Synchronization succeeded.\r\n") << c.what;
        }
    }
}

// Follows one run through all its outputs. Each of the two events takes six log lines, namely
// direction, four fields and result, and two closing lines make fourteen.
TEST_F(WizardFixture, LogProgressAndHistoryOfARun) {
    Seed();
    mode = kModeFirstToSecond;
    confAction = kConflictFirstWins;
    CollectAll();
    TransferResult r = Transfer();
    EXPECT_EQ(r.total, 2);
    EXPECT_EQ(r.written[kSecond], 2);
    EXPECT_EQ(ports.log,
              (std::vector<std::string>{
                  "Synchronizing Calendar record from Palm Desktop to Outlook:", "\tSubject: Palm new",
                  "\tStart Time: 03/03/2008 09:00:00", "\tEnd Time: 03/03/2008 10:30:05", "\tLocation: N/A",
                  "Synchronization succeeded.\r\n", "Synchronizing Calendar record from Palm Desktop to Outlook:",
                  "\tSubject: Meeting", "\tStart Time: 03/12/2008 09:00:00", "\tEnd Time: 03/12/2008 10:30:05",
                  "\tLocation: Room 1", "Synchronization succeeded.\r\n",
                  "Synchronizing Calendar records finished:", "2 record(s) were synchronized"}));
    // One step for each event, 1 of 2 and 2 of 2, and a final 100 when the run ends. The pause
    // comes once for each event and not at the end.
    EXPECT_EQ(ports.progress, (std::vector<int>{50, 100, 100}));
    EXPECT_EQ(ports.pauses, 2);
    // Outlook writes at once: nothing to submit.
    EXPECT_EQ(journal, (std::vector<std::string>{"Outlook <- Palm new", "Outlook <- Meeting"}));
    ASSERT_EQ(history.GetCount(), 1);
    tagSyncHistoryRec* h = history.GetLastRec();
    EXPECT_STREQ(h->szDescription, "Transfer Palm Desktop Calendar information to Outlook.");
    EXPECT_EQ(h->nRecords, 2);
    // Day 39000 lies in 2006, so this only makes sure that a real clock time was stored instead of
    // zero.
    EXPECT_GT(h->dtStart, 39000.0);
    EXPECT_GE(h->dtEnd, h->dtStart);
    // Saved to the file.
    SyncHistoryMgr reread;
    // A second manager reads the file back, which shows that the transfer itself saved the history
    // and did not just add the record in memory.
    ASSERT_TRUE(reread.LoadFromFile(historyFile.c_str()));
    EXPECT_EQ(reread.GetCount(), 1);
}

// Counts of 0 and 1 take "was", 3 and 5 take "were". Only successful writes count, so A and B with
// A failing give 1, and a run that wrote nothing leaves no history record.
TEST_F(WizardFixture, CountWordsAndTheHistoryTextFollowTheRun) {
    struct Case {
        int mode;
        std::vector<const char*> writes;  // descriptions of the Palm events collected
        std::set<std::string> fail;
        const char* line;
        const char* history;  // null: no history record
    } cases[] = {
        {1, {"A"}, {}, "1 record(s) was synchronized", "Transfer Palm Desktop Calendar information to Outlook."},
        {3, {"A", "B", "C"}, {}, "3 record(s) were synchronized",
         "Perform two-way Calendar synchronization between Palm Desktop and Outlook."},
        {3, {"A", "B", "C", "D", "E"}, {}, "5 record(s) were synchronized",
         "Perform two-way Calendar synchronization between Palm Desktop and Outlook."},
        // A failed write is logged, not counted, and the run goes on.
        {3, {"A", "B"}, {"A"}, "1 record(s) was synchronized",
         "Perform two-way Calendar synchronization between Palm Desktop and Outlook."},
        {3, {"A"}, {"A"}, "0 record(s) was synchronized", nullptr},
    };
    for (const Case& c : cases) {
        palm.mgr.ClearAll();
        // The list still refers to events of the previous case that the manager has just dropped,
        // so it has to be emptied before the new ones are added.
        palmList.RemoveAll(false);
        history.ClearAll();
        ports = FakePorts();
        mode = c.mode;
        // Palm events are written to Outlook, so the failures are set on the receiving side.
        outlook.fail = c.fail;
        for (const char* name : c.writes) {
            tagCommDateRec* rec = palm.Insert(Event(name, 5, kSourcePalm));
            // There is no comparison in this test, so the status that makes the event count as new
            // is set by hand.
            rec->nStatus = kStatusNew;
            palmList.Add(rec);
        }
        Transfer();
        ASSERT_GE(ports.log.size(), 2u);
        EXPECT_EQ(ports.log.back(), c.line);
        if (!c.fail.empty()) {
            EXPECT_NE(std::find(ports.log.begin(), ports.log.end(), "Synchronization failed.\r\n"), ports.log.end());
        }
        if (c.history) {
            ASSERT_EQ(history.GetCount(), 1) << c.line;
            EXPECT_STREQ(history.GetLastRec()->szDescription, c.history);
            EXPECT_EQ(history.GetLastRec()->nRecords, static_cast<int32_t>(c.writes.size() - c.fail.size()));
        } else {
            EXPECT_EQ(history.GetCount(), 0) << c.line;
        }
    }
}

TEST_F(WizardFixture, NothingCollectedDoesNothing) {
    // The sides hold events to transfer but nothing was collected, so the run ends without even
    // the closing log lines or a history record.
    Seed();
    TransferResult r = Transfer();
    EXPECT_EQ(r.total, 0);
    EXPECT_TRUE(ports.log.empty());
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(history.GetCount(), 0);
}

TEST_F(WizardFixture, DeferredSidesAreSubmittedOnceAndAFailedSubmitCountsNothing) {
    // A second side that also saves on submit replaces the usual one, so both sides have a submit
    // after the writes.
    FakeDateSide mapi("Outlook", true);
    mapi.journal = &journal;
    parts.second = &mapi;
    tagCommDateRec* p = palm.Insert(Event("To Outlook", 5, kSourcePalm));
    p->nStatus = kStatusNew;
    tagCommDateRec* o = mapi.Insert(Event("To Palm", 6, kSourceOutlook));
    o->nStatus = kStatusNew;
    palmList.Add(p);
    outlookList.Add(o);

    mapi.submitResult = {false, "agent ended with an error"};
    TransferResult r = Transfer();
    // Both lists are written before either side is submitted, and the submits then go first side,
    // second side.
    EXPECT_EQ(journal, (std::vector<std::string>{"Outlook <- To Outlook", "Palm Desktop <- To Palm",
                                                 "Palm Desktop submit", "Outlook submit"}));
    EXPECT_TRUE(r.submitFailed[kSecond]);
    EXPECT_FALSE(r.submitFailed[kFirst]);
    // Two events were written, but the failed submit discards the one for Outlook, leaving 1. The
    // history record carries the same reduced number.
    EXPECT_EQ(r.Synchronized(), 1);
    EXPECT_NE(std::find(ports.log.begin(), ports.log.end(),
                        "\r\nError occurred when updating Outlook Calendar: agent ended with an error\r\n"),
              ports.log.end());
    EXPECT_EQ(ports.log.back(), "1 record(s) was synchronized");
    ASSERT_EQ(history.GetCount(), 1);
    EXPECT_EQ(history.GetLastRec()->nRecords, 1);
    // The busy state is switched on and off once for each of the two submits.
    EXPECT_EQ(ports.busyChanges, (std::vector<bool>{true, false, true, false}));

    // A failed Palm Desktop save is reported as well; nothing counted, no history.
    journal.clear();
    history.ClearAll();
    ports = FakePorts();
    palmList.RemoveAll(false);
    palm.submitResult = {false, "the file could not be written"};
    // The lists are not emptied by a run. "To Palm" is still in the Outlook list, so this run has
    // work for Palm Desktop only, and its failed submit brings the count to 0.
    r = Transfer();
    EXPECT_EQ(r.Synchronized(), 0);
    EXPECT_NE(std::find(ports.log.begin(), ports.log.end(),
                        "\r\nError occurred when updating Palm Desktop Calendar: the file could not be written\r\n"),
              ports.log.end());
    EXPECT_EQ(history.GetCount(), 0);
}

// A side whose every write failed (a database the user may not write) is
// still submitted, so the log says what failed and where; nothing counts.
TEST_F(WizardFixture, ASideWhoseWritesAllFailedIsSubmittedToSaySo) {
    tagCommDateRec* o = outlook.Insert(Event("To Palm", 6, kSourceOutlook));
    o->nStatus = kStatusNew;
    outlookList.Add(o);
    palm.fail = {"To Palm"};
    const std::string reason =
        "Palm Desktop calendar could not be written to \"/palm/DateBook.mdb\": attempt to write a readonly database";
    // The fake reports the reason on submit, not on the write itself. A run that skipped the
    // submit for lack of successful writes would log a failure without its cause.
    palm.submitResult = {false, reason};
    TransferResult r = Transfer();
    // The journal notes the attempted write even though it fails, and the submit follows all the
    // same.
    EXPECT_EQ(journal, (std::vector<std::string>{"Palm Desktop <- To Palm", "Palm Desktop submit"}));
    EXPECT_TRUE(r.submitFailed[kFirst]);
    EXPECT_EQ(r.Synchronized(), 0);
    EXPECT_NE(std::find(ports.log.begin(), ports.log.end(),
                        "\r\nError occurred when updating Palm Desktop Calendar: " + reason + "\r\n"),
              ports.log.end());
    EXPECT_EQ(history.GetCount(), 0);
}

TEST_F(WizardFixture, TransferFollowsTheListOrderOfTheTexts) {
    Seed();
    CollectAll();
    // The sides keep their numbers and only the order of the texts changes, yet the Outlook list
    // is now processed first. Compare the other two-way runs, where "Outlook <- Palm new" leads
    // the journal. "Do nothing" keeps the conflicting pair out, so just the two new events show
    // the order.
    ctx.texts = MakeSyncDateTexts("Palm Desktop", "Outlook", kSourcePalm, kSourceOutlook, kSecond);
    confAction = kConflictNothing;
    Transfer();
    EXPECT_EQ(journal, (std::vector<std::string>{"Palm Desktop <- Outlook new", "Outlook <- Palm new",
                                                 "Palm Desktop submit"}));
}

}  // namespace
