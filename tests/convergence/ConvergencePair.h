// A pair of real stores for the convergence tests, the way a file-sync
// client tests its engine: the pair owns both stores below one temporary
// folder (a Palm Desktop user of one storage generation, and the stand-in
// Outlook store reached through the object model or through the MAPI
// agents) and runs the Outlook / Palm Desktop program's own pair on them:
// its side adapters and its program core, without the window (the lists are
// kept in memory). It offers
//   - Put: records written into one side through that side's own connector;
//   - SyncOnce: Sync All, a two-way pass of every data type with a fixed
//     winner, as the program's Sync All runs it;
//   - Reload: every in-memory object dropped, both stores loaded from disk as
//     a fresh start does, and compared as the program compares them;
//   - SidesEqual: the first record the program shows as not "same";
//   - Shown: what the program shows of every data type (counts and lists);
//   - Files: the bytes of every store file, to see that a pass wrote nothing.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/forms/core/SyncEngine.h"
#include "common/model/CommAddrMgr.h"
#include "common/model/CommDateMgr.h"
#include "common/model/CommNoteMgr.h"
#include "common/model/CommTaskMgr.h"
#include "tests/support/TempDir.h"

namespace qb::test {
class ScopedEnv;
}
namespace qb::core {
class PairCore;
struct PairSpec;
}
class TdmMain;

namespace convtest {

enum class PalmGen { kOld, k41, k6 };
enum class OlPath { kObjectModel, kMapi };

const char* GenName(PalmGen gen);
const char* PathName(OlPath path);

// The data types, in the order Sync All runs them.
enum Type : int { kContacts = 0, kCalendar = 1, kTasks = 2, kNotes = 3 };
constexpr int kTypes = 4;
const char* TypeName(int type);

// The records of all four types for one side.
struct Records {
    std::vector<tagCommAddrRec> contacts;
    std::vector<tagCommDateRec> events;
    std::vector<tagCommTaskRec> tasks;
    std::vector<tagCommNoteRec> notes;
    bool Empty() const { return contacts.empty() && events.empty() && tasks.empty() && notes.empty(); }
};

class Pair {
public:
    // Empty stores of both sides.
    Pair(PalmGen gen, OlPath path);
    ~Pair();
    Pair(const Pair&) = delete;
    Pair& operator=(const Pair&) = delete;

    PalmGen Gen() const { return m_gen; }
    OlPath Path() const { return m_path; }

    // ---- the stores, before the first Load ----
    // The Palm Desktop user's folder (with a trailing '/').
    std::string PalmUserFolder() const;
    // The store file of a data type in the Palm Desktop user's folder.
    std::string PalmFile(int type) const;
    std::string OutlookStore() const;
    // Replaces a Palm Desktop .dat store with these bytes (old and 4.1.x).
    void WritePalmFile(int type, const std::string& bytes);
    // Runs SQL on a Palm Desktop 6 database of a data type.
    bool Palm6Sql(int type, const std::string& sql, std::string* error);
    // Adds the items of a stand-in seed text to the Outlook store.
    bool SeedOutlook(const std::string& text, std::string* error);

    // ---- the sides ----
    // Loads both sides from their stores (a fresh start); false with the
    // reason when a side did not load.
    bool Load(std::string* error);
    // Drops everything in memory and loads again.
    bool Reload(std::string* error) { return Load(error); }
    // Writes records into one side (0 Palm Desktop, 1 Outlook) through its
    // connector and submits them; the sides are loaded again afterwards.
    bool Put(int side, const Records& records, std::string* error);
    // Sync All: a two-way pass of every data type, conflicts settled for the
    // winner (qb::core::kConflictFirstWins: Palm Desktop). The records
    // written per type; false with the reason when a pass reported a failure.
    bool SyncOnce(int winner, int written[kTypes], std::string* error);
    // Describes the first record that the program, as it stands, shows as
    // not "same" ("" when every record is).
    std::string SidesEqual();
    // What the program shows of every data type: the counts of its pie and
    // each list's rows with their state, one line each.
    std::string Shown();
    // Every record of either side, copied (blobs and partners left out).
    Records Snapshot(int side);
    // The record counts of a side per type.
    std::vector<int> Counts(int side);
    // The keys of these records that neither side holds any more ("" when
    // every one is on both sides).
    std::string Missing(const Records& records);

    // The bytes of every store file (the Palm Desktop folder and the Outlook
    // store), by path.
    std::map<std::string, std::string> Files() const;

    class View;

private:
    void WriteRegistry();
    void WriteEmptyPalmStores();
    void Free();

    PalmGen m_gen;
    OlPath m_path;
    qb::test::TempDir m_dir;
    std::vector<std::unique_ptr<qb::test::ScopedEnv>> m_env;
    std::unique_ptr<TdmMain> m_dataModule;
    bool m_comInitialised = false;
    bool m_palmPrepared = false;
    std::unique_ptr<qb::core::PairSpec> m_program;  // the Outlook / Palm Desktop program as data
    std::unique_ptr<View> m_view;
    std::unique_ptr<qb::core::PairCore> m_core;
};

// The first difference between two sets of store files ("" when none).
std::string DiffFiles(const std::map<std::string, std::string>& before,
                      const std::map<std::string, std::string>& after);

// One line per record, for messages.
std::string Describe(const tagCommAddrRec& r);
std::string Describe(const tagCommDateRec& r);
std::string Describe(const tagCommTaskRec& r);
std::string Describe(const tagCommNoteRec& r);

}  // namespace convtest
