// Load and save of old-generation and 4.1.x Palm Desktop files of 10,000
// records, against a plain read and write of the same bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "common/palm/PalmAddr.h"
#include "common/palm/PalmAddrEx.h"
#include "common/palm/PalmDate.h"
#include "platform/win/files.h"

namespace {

// Times loading and saving of generated Palm Desktop files and compares this with plain copying of
// the same bytes. Each file is built on first use and kept in a function-local static path, so the
// benchmarks of one process share it. The templates take the store class and the path, and the
// small BM_ functions pair the two. Building happens while the path argument is evaluated, before
// any timed loop starts.
constexpr int kRecords = 10000;

// Makes one folder per process and returns it without a trailing slash, so callers add their own.
// If no folder can be made, "/tmp" is used.
std::string Folder() {
    static std::string folder = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "qbbench.XXXXXX").string();
        // mkdtemp replaces the X characters in place, so the template has to be a writable string.
        char* made = mkdtemp(tmpl.data());
        return std::string(made ? made : "/tmp");
    }();
    return folder;
}

// Creates the file or empties an existing one; the builders call it before SaveAs, so that the
// path already exists.
void Touch(const std::string& path) {
    if (FILE* f = std::fopen(path.c_str(), "wb")) std::fclose(f);
}

// Fills a store's manager with the records and writes them all with one SaveAs. The returned
// reference stays valid because the path is static.
const std::string& ContactsFile() {
    static std::string path = [] {
        std::string p = Folder() + "/address.dat";
        Touch(p);
        PmAddrUtil util;
        const char* cats[] = {"Business", "Personal", "QuickList"};
        for (int i = 0; i < kRecords; ++i) {
            // Zeroed anew for every record, so fields not set below are empty and nothing carries
            // over from the record before.
            tagPmAddrRec r{};
            r.nRecordID = 1000 + i;
            r.nPosition = i;
            std::snprintf(r.szLastName, sizeof r.szLastName, "Lastname%05d", i);
            std::snprintf(r.szFirstName, sizeof r.szFirstName, "First%05d", i);
            std::strcpy(r.szTitle, "Manager");
            std::snprintf(r.szCompany, sizeof r.szCompany, "Company %d Ltd.", i % 500);
            for (int s = 0; s < 5; ++s) r.nPhoneLabel[s] = s;
            std::snprintf(r.szPhone[0], 32, "+49 30 %07d", i);
            std::snprintf(r.szPhone[1], 32, "+49 89 %07d", i * 7);
            // Slot 4 holds an e-mail address instead of a number; slots 2 and 3 have labels but no
            // text.
            std::snprintf(r.szPhone[4], 32, "first%05d@example.com", i);
            std::snprintf(r.szAddress, sizeof r.szAddress, "%d Main Street", i % 300);
            std::strcpy(r.szCity, "Springfield");
            std::strcpy(r.szState, "IL");
            // Runs from 10000 to 19999, so it is five digits without padding.
            std::snprintf(r.szZip, sizeof r.szZip, "%05d", 10000 + i);
            std::strcpy(r.szCountry, "USA");
            std::snprintf(r.szNote, sizeof r.szNote, "Met at the trade fair in %d; call back in spring.", 1990 + i % 20);
            int32_t id = 0;
            // The id is taken from the same store that saves the record. The names go round by
            // threes: record 4 gets cats[1], "Personal".
            util.GetCategoryID(cats[i % 3], &id, true);
            r.nCategoryID = id;
            util.GetDataMgr()->Add(&r);
        }
        util.SaveAs(p.c_str());
        return p;
    }();
    return path;
}

// Builds the calendar like the contacts, but mixes plain events with ones that have notes, alarms
// or repeats, so that rows differ in content.
const std::string& CalendarFile() {
    static std::string path = [] {
        std::string p = Folder() + "/datebook.dat";
        Touch(p);
        PmDateUtil util;
        for (int i = 0; i < kRecords; ++i) {
            tagPmDateRec r{};
            r.nRecordID = 5000 + i;
            r.nPosition = i;
            // Starts lie an hour apart and each event lasts half an hour, so none overlap before
            // repeats. The last start is 1078646700 + 9999 * 3600 = 1114643100, still within a
            // signed 32-bit value.
            r.tStartTime = 1078646700 + i * 3600;
            r.tEndTime = r.tStartTime + 1800;
            std::snprintf(r.szDescription, sizeof r.szDescription, "Meeting number %d", i);
            // A quarter of the events, 2,500, get a note; the others keep the empty one.
            if (i % 4 == 0) std::strcpy(r.szNote, "Bring the minutes of the last meeting.");
            r.bAlarmSet = i % 2;
            r.nAlarmAdvance = 15;
            // Every fifth event repeats, 2,000 in all. Those with i divisible by 20 have both a
            // note and a repeat.
            if (i % 5 == 0) {
                r.Repeat.nRepeatType = 2;
                r.Repeat.nInterval = 1;
                r.Repeat.tEndDate = 0x749DCEFF;
                r.Repeat.nDayIndex = 1;
                r.Repeat.byDays = 0x22;
            }
            util.GetDataMgr()->Add(&r);
        }
        util.SaveAs(p.c_str());
        return p;
    }();
    return path;
}

// A 4.1.x contacts file: 73 fields per row.
const std::string& ContactsExFile() {
    // Uses the same names, companies and categories as ContactsFile, so the two formats are
    // measured on similar data.
    static std::string path = [] {
        std::string p = Folder() + "/address41.dat";
        Touch(p);
        PmAddrExUtil util;
        const char* cats[] = {"Business", "Personal", "QuickList"};
        for (int i = 0; i < kRecords; ++i) {
            tagPmAddrExRec r{};
            r.nRecordID = 1000 + i;
            r.nSerial = 4096 + i;
            // Counts fields over the whole file, 73 to a record: record 2 has 146, and the last
            // one 729927. A different number of fields per row must change this factor too.
            r.nFieldIndex = i * 73;
            r.nPlacement = 0x7FFFFFFF;
            for (int b = 0; b < 4; ++b) r.Blob[b].dwType = 64 + b;
            std::snprintf(r.szLastName, sizeof r.szLastName, "Lastname%05d", i);
            std::snprintf(r.szFirstName, sizeof r.szFirstName, "First%05d", i);
            std::strcpy(r.szJobTitle, "Manager");
            std::snprintf(r.szCompany, sizeof r.szCompany, "Company %d Ltd.", i % 500);
            // All seven slots get a label, though only 0, 1 and 4 get text.
            for (int s = 0; s < 7; ++s) r.nPhoneLabel[s] = s;
            std::snprintf(r.szPhone[0], 32, "+49 30 %07d", i);
            std::snprintf(r.szPhone[1], 32, "+49 89 %07d", i * 7);
            std::snprintf(r.szPhone[4], 32, "first%05d@example.com", i);
            // All three addresses are labelled, but only the first is filled.
            for (int a = 0; a < 3; ++a) r.Address[a].nAddrLabel = a;
            std::snprintf(r.Address[0].szStreet, 256, "%d Main Street", i % 300);
            std::strcpy(r.Address[0].szCity, "Springfield");
            std::strcpy(r.Address[0].szState, "IL");
            std::snprintf(r.Address[0].szZip, 32, "%05d", 10000 + i);
            std::strcpy(r.Address[0].szCountry, "USA");
            std::snprintf(r.szNote, sizeof r.szNote, "Met at the trade fair in %d; call back in spring.", 1990 + i % 20);
            r.dBirthday = 129080608.0 + i;
            int32_t id = 0;
            util.GetCategoryID(cats[i % 3], &id, true);
            r.nCategory = id;
            util.GetDataMgr()->Add(&r);
        }
        util.SaveAs(p.c_str());
        return p;
    }();
    return path;
}

// One store serves all iterations, so memory it keeps from an earlier load can be used again;
// LoadSaveFreshStore shows the cost without that. A failed load skips the save.
template <typename Util>
void LoadSave(benchmark::State& state, const std::string& path) {
    Util util;
    for (auto _ : state) {
        if (!util.Load(path.c_str()) || !util.Save()) state.SkipWithError("load or save failed");
        // Keeps the compiler from dropping the count as an unused result.
        benchmark::DoNotOptimize(util.GetRecords()->GetCount());
    }
    // Read after the loop, so it is the size of the file as it stands after the saves.
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}

template <typename Util>
void LoadOnly(benchmark::State& state, const std::string& path) {
    Util util;
    for (auto _ : state) {
        if (!util.Load(path.c_str())) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(util.GetRecords()->GetCount());
    }
}

// The load comes before the timed loop, so each iteration writes the same records and only the
// saving is measured.
template <typename Util>
void SaveOnly(benchmark::State& state, const std::string& path) {
    Util util;
    util.Load(path.c_str());
    for (auto _ : state) {
        if (!util.Save()) state.SkipWithError("save failed");
    }
}

// A fresh store object per iteration: the record memory is new each time.
template <typename Util>
void LoadSaveFreshStore(benchmark::State& state, const std::string& path) {
    for (auto _ : state) {
        // Built and destroyed inside the loop, so the time includes setting up the store and
        // freeing its records.
        Util util;
        if (!util.Load(path.c_str()) || !util.Save()) state.SkipWithError("load or save failed");
        benchmark::DoNotOptimize(util.GetRecords()->GetCount());
    }
}

// The floor: the same bytes read and written again, once plainly, once the
// way the stores write (temporary file, flush to disk, rename).
void PlainReadWrite(benchmark::State& state, const std::string& path, bool atomic) {
    // Writing goes to a copy beside the original, which the other benchmarks still need unchanged.
    std::string copy = path + ".copy";
    for (auto _ : state) {
        // A new string each time, so allocating the buffer counts towards the floor as well.
        std::string data;
        qb::fs::ReadWholeFile(path, &data);
        if (atomic) {
            qb::fs::WriteFileAtomic(copy, data);
        } else if (FILE* f = std::fopen(copy.c_str(), "wb")) {
            std::fwrite(data.data(), 1, data.size(), f);
            std::fclose(f);
        }
    }
}

// The store class must match the format of the file: PmAddrUtil for address.dat, PmAddrExUtil for
// address41.dat and PmDateUtil for datebook.dat.
void BM_ContactsLoadSave(benchmark::State& s) { LoadSave<PmAddrUtil>(s, ContactsFile()); }
void BM_ContactsLoad(benchmark::State& s) { LoadOnly<PmAddrUtil>(s, ContactsFile()); }
void BM_ContactsSave(benchmark::State& s) { SaveOnly<PmAddrUtil>(s, ContactsFile()); }
void BM_ContactsLoadSaveFreshStore(benchmark::State& s) { LoadSaveFreshStore<PmAddrUtil>(s, ContactsFile()); }
void BM_ContactsPlainReadWrite(benchmark::State& s) { PlainReadWrite(s, ContactsFile(), false); }
void BM_ContactsPlainReadAtomicWrite(benchmark::State& s) { PlainReadWrite(s, ContactsFile(), true); }
void BM_ContactsExLoadSave(benchmark::State& s) { LoadSave<PmAddrExUtil>(s, ContactsExFile()); }
void BM_ContactsExLoad(benchmark::State& s) { LoadOnly<PmAddrExUtil>(s, ContactsExFile()); }
void BM_ContactsExSave(benchmark::State& s) { SaveOnly<PmAddrExUtil>(s, ContactsExFile()); }
void BM_ContactsExLoadSaveFreshStore(benchmark::State& s) { LoadSaveFreshStore<PmAddrExUtil>(s, ContactsExFile()); }
void BM_ContactsExPlainReadWrite(benchmark::State& s) { PlainReadWrite(s, ContactsExFile(), false); }
void BM_ContactsExPlainReadAtomicWrite(benchmark::State& s) { PlainReadWrite(s, ContactsExFile(), true); }
void BM_CalendarLoadSave(benchmark::State& s) { LoadSave<PmDateUtil>(s, CalendarFile()); }
void BM_CalendarLoadSaveFreshStore(benchmark::State& s) { LoadSaveFreshStore<PmDateUtil>(s, CalendarFile()); }
void BM_CalendarPlainReadWrite(benchmark::State& s) { PlainReadWrite(s, CalendarFile(), false); }
void BM_CalendarPlainReadAtomicWrite(benchmark::State& s) { PlainReadWrite(s, CalendarFile(), true); }

}  // namespace

// When a filter selects only some of these, only the files they ask for are built.
BENCHMARK(BM_ContactsLoadSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContactsLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContactsSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContactsLoadSaveFreshStore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContactsPlainReadWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContactsPlainReadAtomicWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContactsExLoadSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContactsExLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContactsExSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContactsExLoadSaveFreshStore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContactsExPlainReadWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContactsExPlainReadAtomicWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalendarLoadSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalendarLoadSaveFreshStore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalendarPlainReadWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalendarPlainReadAtomicWrite)->Unit(benchmark::kMillisecond);
