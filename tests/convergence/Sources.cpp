/*
 * Fills a Pair's two stores with known starting data, so that one rule can be checked on many
 * different contents. Palm Desktop fillers write whole .dat files for the old and 4.1.x
 * generations and run SQL on the databases for generation 6. Outlook fillers either seed the store
 * from a text or put records through the connector. Nearly all input comes from the source tree
 * through SourceFile, and a filler that cannot finish returns false, in most cases with a reason
 * in error. The table at the end ties a name to a filler and to the generations it may run on.
 */
#include "tests/convergence/Sources.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "common/mapi/CxMAPIAddr.h"
#include "common/mapi/CxMAPIDate.h"
#include "common/mapi/CxMAPINote.h"
#include "common/mapi/CxMAPITask.h"
#include "demo/DemoRecords.h"
#include "platform/win/files.h"
#include "tests/palm/PalmFixtures.h"
#include "tests/palm41/Palm41Fixtures.h"
#include "tests/palmfacade/Palm6FixtureRows.h"
#include "tests/support/TempDir.h"

namespace convtest {

namespace {

// The corpus files of a folder below the source tree, sorted by name.
std::vector<std::string> CorpusFiles(const std::string& folder) {
    // The error_code form gives an empty list for a folder that cannot be opened, where the plain
    // form would throw.
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(QB_SOURCE_DIR) + "/" + folder, ec))
        if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    // Directory order is unspecified. Callers derive record ids and dates from the position in
    // this list, so sorting keeps them the same on every machine.
    std::sort(names.begin(), names.end());
    return names;
}

// ---- the Palm Desktop side ----

bool PalmFixture(Pair& pair, std::string* error) {
    switch (pair.Gen()) {
        case PalmGen::kOld: {
            // The order must follow Type (contacts, calendar, tasks, notes), because t picks the
            // builder, the path and the store to write. To-do therefore stands before memo.
            palmtest::OldFile (*make[kTypes])(const std::string&) = {palmtest::CanonicalAddr, palmtest::CanonicalDate,
                                                                    palmtest::CanonicalTodo, palmtest::CanonicalMemo};
            for (int t = 0; t < kTypes; ++t) pair.WritePalmFile(t, palmtest::OldFileBytes(make[t](pair.PalmFile(t))));
            return true;
        }
        case PalmGen::k41: {
            palm41::ExFile (*make[kTypes])(const std::string&) = {palm41::CanonicalAddr, palm41::CanonicalDate,
                                                                 palm41::CanonicalTodo, palm41::CanonicalMemo};
            for (int t = 0; t < kTypes; ++t) pair.WritePalmFile(t, palm41::ExFileBytes(make[t](pair.PalmFile(t))));
            return true;
        }
        case PalmGen::k6: {
            for (const facadetest::Palm6Rows& rows : facadetest::Palm6FixtureRows()) {
                // Whatever is not one of the three named databases is taken as notes.
                const int type = rows.db == qb::palm6::Database::kAddress    ? kContacts
                                 : rows.db == qb::palm6::Database::kDateBook ? kCalendar
                                 : rows.db == qb::palm6::Database::kTodolist ? kTasks
                                                                             : kNotes;
                // The first statement that fails ends the filling with the error Palm6Sql gave;
                // rows inserted before it stay in the databases.
                for (const std::string& sql : rows.statements)
                    if (!pair.Palm6Sql(type, sql, error)) return false;
            }
            return true;
        }
    }
    return false;
}

// The store files of the fuzz corpus of the pair's generation: address.dat,
// datebook.dat, memopad.dat and todo.dat (with alternative names the
// contacts file given by alt).
bool PalmCorpusStores(Pair& pair, const std::string& contactsFile, std::string* error) {
    // Only the old and 4.1.x generations have a folder here. PalmCorpus sends generation 6 to
    // Palm6CorpusTexts before it gets this far.
    const std::string folder = pair.Gen() == PalmGen::kOld ? "fuzz/corpus/palm_old/" : "fuzz/corpus/palm41/";
    const char* files[kTypes] = {contactsFile.c_str(), "datebook.dat", "todo.dat", "memopad.dat"};
    for (int t = 0; t < kTypes; ++t) {
        std::string bytes = SourceFile(folder + files[t]);
        // An empty result counts as a missing file, so a wrong name stops the source here and does
        // not leave a type with a zero-length store.
        if (bytes.empty()) {
            if (error) *error = "no corpus file " + folder + files[t];
            return false;
        }
        pair.WritePalmFile(t, bytes);
    }
    return true;
}

// Makes an SQL text literal: the text goes between single quotes and each quote inside is doubled,
// so it's becomes 'it''s'. Corpus files may hold any bytes, so the copy stops at the first zero
// byte and none gets into the statement.
std::string Sql(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\0') break;
        out += c;
        if (c == '\'') out += '\'';
    }
    return out + "'";
}

// Palm Desktop 6: each text of the database corpus as a contact, an event
// and a to-do repeating by it, and a memo.
bool Palm6CorpusTexts(Pair& pair, std::string* error) {
    // One id serves all four inserts of a text, as both Record ID and Placement; each type has its
    // own database, so they do not collide.
    int id = 1;
    for (const std::string& name : CorpusFiles("fuzz/corpus/palm6")) {
        const std::string text = SourceFile("fuzz/corpus/palm6/" + name);
        const std::string n = std::to_string(id);
        // The text is cut before quoting. Cutting the finished literal could split a doubled quote
        // or lose the closing one.
        const std::string title = Sql(name + ": " + text.substr(0, 40));
        // Each text gets its own day: id 1 starts at 1205398800, one day after the base.
        const int32_t start = 1205312400 + id * 86400;  // around March 2008
        // The id also varies the rows. Id 1 gives birthday 129110609, anniversary 0, a timed event
        // and priority 2; id 6 gives a set anniversary, an untimed event and again priority 2. The
        // || chain stops at the first insert that fails.
        if (!pair.Palm6Sql(kContacts,
                           "INSERT INTO Main ([Record ID], [Status], [Placement], [Private], [Category], [Note], "
                           "[First Name], [Last Name], [Birthday], [Anniversary]) VALUES (" +
                               n + ", 0, " + n + ", 0, '0', " + Sql(text) + ", " + Sql(name) + ", " +
                               Sql(text.substr(0, 60)) + ", " + std::to_string(129080608 + 30000 + id) + ", " +
                               (id % 2 ? "0" : "129080608") + ")",
                           error) ||
            !pair.Palm6Sql(kCalendar,
                           "INSERT INTO Main ([Record ID], [Status], [Placement], [Private], [Category], [Note], "
                           "[Start Time], [End Time], [Untimed], [Time Zone], [Location], [Summary], [Alarm], "
                           "[Alarm Advance], [Alarm Unit], [Repeated Event]) VALUES (" +
                               n + ", 0, " + n + ", 0, '0', " + Sql(text) + ", '" + std::to_string(start) + "', '" +
                               std::to_string(start + 3600) + "', " + (id % 3 == 0 ? "1" : "0") + ", '', '', " +
                               title + ", 0, 0, 0, " + Sql(text) + ")",
                           error) ||
            !pair.Palm6Sql(kTasks,
                           "INSERT INTO Main ([Record ID], [Status], [Placement], [Private], [Category], [Note], "
                           "[Description], [Due Date], [Completed], [Priority], [Repeat On Complete Date], "
                           "[Complete Date], [Alarm Set], [Alarm Time], [Alarm Advance], [Repeat Start Date], "
                           "[Repeat Info]) VALUES (" +
                               n + ", 0, " + n + ", 0, '0', " + Sql(text) + ", " + title + ", '" +
                               std::to_string(start) + "', 0, " + std::to_string(1 + id % 5) +
                               ", 0, '0', 0, '0', 0, '0', " + Sql(text) + ")",
                           error) ||
            !pair.Palm6Sql(kNotes,
                           "INSERT INTO Main ([Record ID], [Status], [Placement], [Private], [Category], [Note]) "
                           "VALUES (" +
                               n + ", 0, " + n + ", 0, '0', " + Sql(name + "\r\n" + text) + ")",
                           error))
            return false;
        ++id;
    }
    return true;
}

bool PalmCorpus(Pair& pair, std::string* error) {
    if (pair.Gen() == PalmGen::k6) return Palm6CorpusTexts(pair, error);
    return PalmCorpusStores(pair, "address.dat", error);
}

// Only the contacts file differs from PalmCorpus; the other three stores are the same.
bool PalmCorpusOtherContacts(Pair& pair, std::string* error) {
    return PalmCorpusStores(pair, pair.Gen() == PalmGen::kOld ? "address-long.dat" : "address-short-rows.dat",
                            error);
}

// A calendar with one event per repeat object of the corpus.
bool PalmRepeatObjects(Pair& pair, std::string* error) {
    const std::vector<std::string> names = CorpusFiles("fuzz/corpus/palm_repeat");
    // Without this check a missing folder would give an empty calendar that passes as a filled
    // one.
    if (names.empty()) {
        if (error) *error = "no repeat corpus";
        return false;
    }
    const int32_t start = 1205312400;  // 12 March 2008, 10:00 in Berlin
    if (pair.Gen() == PalmGen::kOld) {
        // The canonical file supplies everything around the rows; only its rows are replaced.
        palmtest::OldFile f = palmtest::CanonicalDate(pair.PalmFile(kCalendar));
        f.rows.clear();
        for (size_t i = 0; i < names.size(); ++i) {
            palmtest::DateRow r;
            r.id = static_cast<int32_t>(i + 1);
            r.position = static_cast<int32_t>(i);
            // Events lie one day apart and last an hour, so no two first occurrences overlap: i =
            // 1 starts at 1205398800.
            r.start = start + static_cast<int32_t>(i) * 86400;
            r.end = r.start + 3600;
            r.description = "Repeat " + names[i];
            // The corpus bytes go in unchanged as the repeat field, which is what this source is
            // meant to exercise.
            r.repeat = SourceFile("fuzz/corpus/palm_repeat/" + names[i]);
            f.rows.push_back(palmtest::DateFields(r));
        }
        pair.WritePalmFile(kCalendar, palmtest::OldFileBytes(f));
        return true;
    }
    palm41::ExFile f = palm41::CanonicalDate(pair.PalmFile(kCalendar));
    f.rows.clear();
    for (size_t i = 0; i < names.size(); ++i) {
        palm41::DateRow r;
        r.h.id = static_cast<int32_t>(i + 1);
        r.h.serial = 4096 + static_cast<int32_t>(i);
        // Position of the row's first field counted over the whole file: with n fields per row,
        // the rows start at 0, n, 2n. It holds only while rows are appended in this order.
        r.h.fieldIndex = static_cast<int32_t>(i * f.schema.fieldsPerRow);
        r.h.category = 0;
        r.start = start + static_cast<int32_t>(i) * 86400;
        r.end = r.start + 3600;
        r.description = "Repeat " + names[i];
        r.repeat = SourceFile("fuzz/corpus/palm_repeat/" + names[i]);
        f.rows.push_back(palm41::DateFields(r));
    }
    pair.WritePalmFile(kCalendar, palm41::ExFileBytes(f));
    return true;
}

// ---- the Outlook side ----

bool OutlookSeed(Pair& pair, std::string* error) {
    return pair.SeedOutlook(SourceFile("tests/standins/data/outlook_seed.txt"), error);
}

// The records of an agent data file of the corpus (its first byte picks
// the data type, the rest is the file).
template <class Conn, class Rec>
bool AgentRecords(const std::string& name, std::vector<Rec>* out, std::string* error) {
    // The connector loads by file name from its temp folder, so the corpus data is copied into one
    // first. Declared before conn, the folder outlives it.
    qb::test::TempDir dir;
    const std::string bytes = SourceFile("fuzz/corpus/mapi_records/" + name);
    // This also guards substr(1) below, which needs at least one byte.
    if (bytes.empty()) {
        if (error) *error = "no corpus file " + name;
        return false;
    }
    qb::fs::WriteFileAtomic(dir.File("seed.dat"), bytes.substr(1));
    Conn conn;
    conn.SetTempFilePath(dir.Folder().c_str());
    if (!conn.LoadFromFile("seed.dat")) {
        if (error) *error = "the corpus file " + name + " did not load";
        return false;
    }
    for (Rec* r = conn.GetDataMgr()->GetFirstRec(); r; r = conn.GetDataMgr()->GetNextRec()) {
        Rec copy = *r;
        // The records outlive conn and its manager, so no pointer to a blob or partner may go
        // along with them.
        copy.pBlob = nullptr;
        copy.dwBlobSize = 0;
        copy.pPartner = nullptr;
        out->push_back(copy);
    }
    return true;
}

bool OutlookAgentRecords(Pair& pair, std::string* error) {
    Records r;
    // Only the connector type is named; the record type follows from the vector. Put runs after
    // all four files have loaded, so a bad one leaves the Outlook store untouched.
    if (!AgentRecords<CxMAPIAddrUtil>("contacts.dat", &r.contacts, error) ||
        !AgentRecords<CxMAPIDateUtil>("calendar.dat", &r.events, error) ||
        !AgentRecords<CxMAPITaskUtil>("tasks.dat", &r.tasks, error) ||
        !AgentRecords<CxMAPINoteUtil>("notes.dat", &r.notes, error))
        return false;
    return pair.Put(1, r, error);
}

// ---- both sides ----

bool FixtureAndSeed(Pair& pair, std::string* error) { return PalmFixture(pair, error) && OutlookSeed(pair, error); }

bool Demo(Pair& pair, std::string* error) {
    // A fixed day keeps the demo records independent of the date of the run.
    SYSTEMTIME today{};
    today.wYear = 2024;
    today.wMonth = 3;
    today.wDay = 12;
    const qb::demo::DemoRecords demo = qb::demo::MakeDemoRecords(today);
    // Side 0 is Palm Desktop, side 1 Outlook.
    Records side[2];
    // The index is the side number that Put expects, so this order must match it.
    const qb::demo::Manager managers[2] = {qb::demo::kPalmDesktop, qb::demo::kOutlook};
    for (int s = 0; s < 2; ++s) {
        side[s].contacts = demo.contacts.Of(managers[s]);
        side[s].events = demo.events.Of(managers[s]);
        side[s].tasks = demo.tasks.Of(managers[s]);
        side[s].notes = demo.notes.Of(managers[s]);
    }
    // If the Palm Desktop side fails, Outlook is not written.
    return pair.Put(0, side[0], error) && pair.Put(1, side[1], error);
}

// Succeeds without touching the pair, which keeps the empty stores its constructor made.
bool Nothing(Pair&, std::string*) { return true; }

}  // namespace

// The outcome of the read is not reported; callers that need the file test for an empty result.
std::string SourceFile(const std::string& relative) {
    std::string bytes;
    qb::fs::ReadWholeFile(std::string(QB_SOURCE_DIR) + "/" + relative, &bytes);
    return bytes;
}

const std::vector<Source>& AllSources() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Fillers that write only .dat files must not list k6 here, since they do not check for
    // it themselves.
    static const std::vector<Source> sources = {
        {"FixtureStores", FixtureAndSeed, {PalmGen::kOld, PalmGen::k41, PalmGen::k6}},
        {"OnlyPalmFixture", PalmFixture, {PalmGen::kOld, PalmGen::k41, PalmGen::k6}},
        {"OnlyOutlookSeed", OutlookSeed, {PalmGen::kOld, PalmGen::k41, PalmGen::k6}},
        {"PalmCorpus", PalmCorpus, {PalmGen::kOld, PalmGen::k41, PalmGen::k6}},
        {"PalmCorpusContacts", PalmCorpusOtherContacts, {PalmGen::kOld, PalmGen::k41}},
        {"RepeatCorpus", PalmRepeatObjects, {PalmGen::kOld, PalmGen::k41}},
        {"AgentCorpus", OutlookAgentRecords, {PalmGen::kOld, PalmGen::k41, PalmGen::k6}},
        {"Demo", Demo, {PalmGen::kOld, PalmGen::k41, PalmGen::k6}},
        {"Empty", Nothing, {PalmGen::k41}},
    };
    return sources;
}

}  // namespace convtest
