/*
 * Sets up a complete Palm Desktop and Outlook pair in a temporary folder and runs the program's
 * sync core on it without a window. The constructor writes the registry and empty stores, points
 * the program's globals at them and selects two-way sync; Load then builds the core, reads both
 * sides and compares them. Put and SyncOnce change the stores through the core and load first when
 * no core exists, while the reporting methods read what the last load left. After SyncOnce a new
 * Load is needed to judge what was really stored. Settings, environment variables and the Palm
 * library state are process-wide, so two pairs must not be alive at the same time.
 */
#include "tests/convergence/ConvergencePair.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "QuellbrightOLPD/src/AppSettings.h"
#include "QuellbrightOLPD/src/Olpd.h"
#include "common/agent/CxAgentDataReader.h"
#include "common/forms/PalmUsers.h"
#include "common/forms/core/AppGlobals.h"
#include "common/forms/core/PairCore.h"
#include "common/misc/CxList.h"
#include "common/palm/PalmAddrInfo.h"
#include "common/palm/PalmComm.h"
#include "common/palm/PalmDataModule.h"
#include "platform/com/activation.h"
#include "platform/win/files.h"
#include "standins/outlook/OutlookSeed.h"
#include "standins/outlook/OutlookStore.h"
#include "standins/outlookapp/OutlookApp.h"
#include "tests/mapi/MapiTestSupport.h"
#include "tests/support/MemoryPairView.h"
#include "tests/palm/PalmFixtures.h"
#include "tests/palm41/Palm41Fixtures.h"
#include "tests/palm6/Palm6Fixture.h"
#include "tools/palm6db/Palm6Schema.h"

namespace convtest {

namespace {

// Names the folder below Palm that holds the data files.
constexpr const char kUser[] = "Smith";

// What the pair needs to know of each data type.
struct AddrKind {
    using Rec = tagCommAddrRec;
    using Mgr = CommAddrMgr;
    using Traits = CommAddrTraits;
    // Serves as the DataType value for the core as well as the index into the name and file
    // tables, so the numbering has to agree in all of them.
    static constexpr int kType = kContacts;
};
struct DateKind {
    using Rec = tagCommDateRec;
    using Mgr = CommDateMgr;
    using Traits = CommDateTraits;
    static constexpr int kType = kCalendar;
};
struct TaskKind {
    using Rec = tagCommTaskRec;
    using Mgr = CommTaskMgr;
    using Traits = CommTaskTraits;
    static constexpr int kType = kTasks;
};
struct NoteKind {
    using Rec = tagCommNoteRec;
    using Mgr = CommNoteMgr;
    using Traits = CommNoteTraits;
    static constexpr int kType = kNotes;
};

// The typed connector of a kind, needed to reach its record manager and AddRecord; the core hands
// out a general connector.
template <class Kind>
using Connector = qb::core::SideConnector<typename Kind::Rec, typename Kind::Mgr>;

// The kind argument carries no data. It selects the overload, so that one generic lambda run by
// ForEachKind can reach the matching list.
std::vector<tagCommAddrRec>& ListOf(Records& r, AddrKind) { return r.contacts; }
std::vector<tagCommDateRec>& ListOf(Records& r, DateKind) { return r.events; }
std::vector<tagCommTaskRec>& ListOf(Records& r, TaskKind) { return r.tasks; }
std::vector<tagCommNoteRec>& ListOf(Records& r, NoteKind) { return r.notes; }
const std::vector<tagCommAddrRec>& ListOf(const Records& r, AddrKind) { return r.contacts; }
const std::vector<tagCommDateRec>& ListOf(const Records& r, DateKind) { return r.events; }
const std::vector<tagCommTaskRec>& ListOf(const Records& r, TaskKind) { return r.tasks; }
const std::vector<tagCommNoteRec>& ListOf(const Records& r, NoteKind) { return r.notes; }

// Goes into the registry as PDVersion, from which the program is to recognise the generation. The
// zero after the switch is for a value outside the enum.
int32_t VersionOf(PalmGen gen) {
    switch (gen) {
        case PalmGen::kOld: return 40000;
        case PalmGen::k41: return 40102;
        case PalmGen::k6: return 60000;
    }
    return 0;
}

// Notes take the default branch, and so would an unknown type.
qb::palm6::Database DatabaseOf(int type) {
    switch (type) {
        case kContacts: return qb::palm6::Database::kAddress;
        case kCalendar: return qb::palm6::Database::kDateBook;
        case kTasks: return qb::palm6::Database::kTodolist;
        default: return qb::palm6::Database::kMemoPad;
    }
}

}  // namespace

// What the window does for the program core, without a window; the conflict
// dialog answers for the stored winner.
class Pair::View : public qb::test::MemoryPairView {
public:
    // Passes the address of the setting, not its value, so a winner stored later by SyncOnce is
    // seen through the same pointer.
    View() : MemoryPairView(&AppSettings.ConfAction) {}
};

namespace {

// A side's connector of a data type as the program core holds it.
template <class Kind>
Connector<Kind>* ConnectorOf(const qb::core::PairCore& core, int side) {
    // Yields null when the core holds no connector or one of another record type, since the cast
    // is checked at run time.
    return dynamic_cast<Connector<Kind>*>(core.Connector(static_cast<qb::core::DataType>(Kind::kType),
                                                         static_cast<qb::core::Side>(side)));
}

template <class Kind>
typename Kind::Mgr* ManagerOf(const qb::core::PairCore& core, int side) {
    // Passes a missing connector on as null instead of calling through it.
    Connector<Kind>* c = ConnectorOf<Kind>(core, side);
    return c ? c->Manager() : nullptr;
}

template <class Kind>
std::string FieldName(int id) {
    tagCommFieldInfo info{};
    // An id unknown to the manager still gives a usable name, such as "field 12", so a failure
    // message keeps its clue.
    if (Kind::Mgr::GetFieldInfo(id, &info)) return info.szName;
    return "field " + std::to_string(id);
}

template <class Kind>
std::string FieldText(const typename Kind::Rec& r, int id) {
    tagCommFieldInfo info{};
    if (!Kind::Mgr::GetFieldInfo(id, &info)) return "?";
    // Kept on the heap because note texts can be long and 32768 bytes would weigh on the stack.
    std::vector<char> buffer(32768);
    Kind::Mgr::GetFieldText(&r, &info, buffer.data(), static_cast<int>(buffer.size()));
    std::string text = buffer.data();
    // The right-hand side is evaluated before the assignment, so the number shown is the full
    // length, not 80.
    if (text.size() > 80) text = text.substr(0, 80) + "...(" + std::to_string(text.size()) + " chars)";
    return text;
}

// The first key or compare field of the manager's lists in which a and b differ.
template <class Kind>
std::string FirstFieldDifference(typename Kind::Mgr* mgr, const typename Kind::Rec& a, const typename Kind::Rec& b) {
    int counts[2] = {0, 0};
    // The two calls run from left to right and each fills its own count, so lists[l] and counts[l]
    // belong together.
    const int32_t* lists[2] = {mgr->GetKeyFields(&counts[0]), mgr->GetCompareFields(&counts[1])};
    for (int l = 0; l < 2; ++l)
        for (int k = 0; k < counts[l]; ++k) {
            const int id = lists[l][k];
            // A true result means that the field is equal.
            if (!Kind::Traits::CompareField(a, b, id, false))
                return FieldName<Kind>(id) + " differs: \"" + FieldText<Kind>(a, id) + "\" / \"" +
                       FieldText<Kind>(b, id) + "\"";
        }
    // Tells the reader that the record's status and the field comparison disagree, where an empty
    // string would hide it.
    return "no field of the lists differs";
}

// Fixes the meaning of the side numbers in this code: 0 is Palm Desktop, and the other side is
// Outlook.
const char* SideName(int side) { return side == 0 ? "Palm Desktop" : "Outlook"; }

std::string Date(const SYSTEMTIME& st) {
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", st.wYear, st.wMonth, st.wDay, st.wHour,
                  st.wMinute, st.wSecond);
    return text;
}

std::string Cut(const char* text, size_t n = 60) {
    std::string s = text;
    // As in FieldText, the length appended is that of the uncut text.
    if (s.size() > n) s = s.substr(0, n) + "...(" + std::to_string(s.size()) + " chars)";
    return s;
}

}  // namespace

// Falls back to "?" for a value outside the enum, so messages can be built without a check by the
// caller.
const char* GenName(PalmGen gen) {
    switch (gen) {
        case PalmGen::kOld: return "PalmOld";
        case PalmGen::k41: return "Palm41";
        case PalmGen::k6: return "Palm6";
    }
    return "?";
}

const char* PathName(OlPath path) { return path == OlPath::kObjectModel ? "ObjectModel" : "MapiAgents"; }

const char* TypeName(int type) {
    // Indexed by type number; the order has to match the kType values.
    static const char* const kNames[kTypes] = {"contacts", "calendar", "tasks", "notes"};
    return type >= 0 && type < kTypes ? kNames[type] : "?";
}

std::string Describe(const tagCommAddrRec& r) {
    return std::string("contact \"") + Cut(r.szFirstName) + "\" \"" + Cut(r.szLastName) + "\" <" + Cut(r.szEmail[0]) +
           ">";
}

// Shows the repeat as type/interval and adds the end date when bHasEnd is set, because stEndDate
// has no meaning otherwise.
std::string Describe(const tagCommDateRec& r) {
    std::ostringstream os;
    os << "event \"" << Cut(r.szDescription) << "\" " << Date(r.stStart) << " - " << Date(r.stEnd)
       << (r.nAllDay ? " all day" : "") << " repeat " << r.Repeat.nType << "/" << r.Repeat.nInterval;
    if (r.Repeat.bHasEnd) os << " until " << Date(r.Repeat.stEndDate);
    return os.str();
}

std::string Describe(const tagCommTaskRec& r) {
    std::ostringstream os;
    os << "task \"" << Cut(r.szSubject) << "\" priority " << r.nPriority << " due " << r.tmDueDate;
    return os.str();
}

std::string Describe(const tagCommNoteRec& r) {
    // The count stops at the size of the array, so a text that fills it without a terminator is
    // not read past its end.
    return std::string("note \"") + Cut(r.szSubject) + "\" (" + std::to_string(strnlen(r.szNote, sizeof r.szNote)) +
           " chars" + (r.nPrivate ? ", private" : "") + ", category \"" + Cut(r.szCategory) + "\")";
}

// ---- the sides ----------------------------------------------------------------

namespace {

// Runs fn for each data type's kind.
template <class Fn>
void ForEachKind(Fn&& fn) {
    fn(AddrKind{});
    fn(DateKind{});
    fn(TaskKind{});
    fn(NoteKind{});
}

}  // namespace

// The order matters: the environment variables come first because the registry and store lookups
// of the later steps go through them, and the Palm stores must exist before a load. Settings are
// adjusted last, on top of the loaded defaults.
Pair::Pair(PalmGen gen, OlPath path) : m_gen(gen), m_path(path) {
    const std::string root = m_dir.Path();
    qb::fs::CreateDirectories(root + "/data");
    m_env.push_back(std::make_unique<qb::test::ScopedEnv>("QB_REGISTRY_FILE", root + "/registry.ini"));
    m_env.push_back(std::make_unique<qb::test::ScopedEnv>("QB_OUTLOOK_STORE", OutlookStore()));
    m_env.push_back(std::make_unique<qb::test::ScopedEnv>("QB_COMMON_APPDATA", root + "/data"));
    WriteRegistry();
    WriteEmptyPalmStores();
    {
        // The inner scope ends this use of the store before the program's own connectors open the
        // same file.
        qb::standin::OutlookStore store;
        store.Open(OutlookStore());
        store.Close();
    }
    SetPalmPathOverrideFile("");  // Palm Desktop's folder from the registry store only
    // Drops the generation remembered from an earlier pair, which may have been a different one in
    // the same process.
    PmAddrInfo::ResetAddrGeneration();
    if (m_path == OlPath::kObjectModel) {
        // A success code, S_FALSE included, has to be balanced by CoUninitialize, while a failure
        // must not be. The destructor reads this flag to decide.
        m_comInitialised = SUCCEEDED(CoInitialize(nullptr));
        qb::standin::olapp::Register();
        qb::standin::olapp::ResetTestState();
    } else {
        // The agents are taken from the folder fixed at build time, since the temporary folder has
        // none.
        CxAgentDataReader::SetAgentFolder(QB_AGENT_DIR);
    }
    // The program's settings as a fresh install has them, then two-way Sync
    // All of every data type, and Outlook reached the way the pair says.
    qb::core::InitAppGlobals(MakeOlpdProfile());
    // Must run before the assignments below, which it would otherwise overwrite with stored or
    // default values.
    LoadSettings();
    AppSettings.ShowWizard = 0;
    // 1 selects the object model and 2 the agents; this has to fit the set-up chosen above for the
    // same path.
    AppSettings.OLMode = m_path == OlPath::kObjectModel ? 1 : 2;
    AppSettings.SyncAddr = AppSettings.SyncDate = AppSettings.SyncTask = AppSettings.SyncNote = 1;
    AppSettings.AddrSyncMode = AppSettings.DateSyncMode = AppSettings.TaskSyncMode = AppSettings.NoteSyncMode =
        qb::core::kModeTwoWay;
    m_program = std::make_unique<qb::core::PairSpec>(MakeOlpdSpec());
    m_view = std::make_unique<View>();
}

// Undoes the constructor roughly in reverse. The core goes first, while the view, the program
// description and the globals that it was built on still exist, and the class registration is
// withdrawn before COM is closed.
Pair::~Pair() {
    Free();
    m_view.reset();
    m_program.reset();
    qb::core::FreeAppGlobals();
    // Null takes the override away, whereas the constructor's empty string was itself an override.
    SetPalmPathOverrideFile(nullptr);
    PmAddrInfo::ResetAddrGeneration();
    if (m_path == OlPath::kObjectModel) {
        qb::standin::olapp::Unregister();
        qb::standin::olapp::ResetTestState();
        if (m_comInitialised) CoUninitialize();
    } else {
        CxAgentDataReader::SetAgentFolder(nullptr);
    }
    // Comes last, so the clean-up above still runs with the variables pointing into this pair's
    // folder.
    m_env.clear();
}

// Takes down what Load built, in the opposite order: the core with its connectors, then the Palm
// library, then the data module. It may be called repeatedly, and before the first Load, because
// the flag guards the release.
void Pair::Free() {
    m_core.reset();
    if (m_palmPrepared && m_program->side[qb::core::kFirst].release) m_program->side[qb::core::kFirst].release();
    m_palmPrepared = false;
    m_dataModule.reset();
}

// Ends with a slash, so callers append a relative name directly.
std::string Pair::PalmUserFolder() const { return m_dir.Path() + "/Palm/" + kUser + "/"; }

// Palm 6 names come from its schema helpers. The two older generations share one table of relative
// paths, indexed by type number and different only in the file contents.
std::string Pair::PalmFile(int type) const {
    if (m_gen == PalmGen::k6) {
        const auto db = DatabaseOf(type);
        return PalmUserFolder() + qb::palm6::SubFolderOf(db) + "/" + qb::palm6::FileNameOf(db);
    }
    static const char* const kFiles[kTypes] = {"address/address.dat", "datebook/datebook.dat", "todo/todo.dat",
                                               "memopad/memopad.dat"};
    return PalmUserFolder() + kFiles[type];
}

std::string Pair::OutlookStore() const { return m_dir.Path() + "/Outlook.db"; }

void Pair::WriteRegistry() {
    const std::string root = m_dir.Path();
    // Stands for the Outlook installation: an empty program file with a text file beside it that
    // carries the version. The App Paths entry written below leads here.
    const std::string office = root + "/office";
    qb::fs::CreateDirectories(office);
    qb::fs::WriteFileAtomic(office + "/OUTLOOK.EXE", "");
    qb::fs::WriteFileAtomic(office + "/OUTLOOK.EXE.version", "16.0.4266.1001\n");
    std::string text;
    text += "[HKEY_CURRENT_USER\\Software\\U.S. Robotics\\Pilot Desktop\\Core]\r\n";
    // Names the folder above the user folder, so the user has to be found below it.
    text += "DesktopPath=" + root + "/Palm\r\n";
    text += "PDVersion=" + std::to_string(VersionOf(m_gen)) + "\r\n";
    text += "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\OUTLOOK.EXE]\r\n";
    text += "Path=" + office + "/\r\n";
    qb::fs::WriteFileAtomic(root + "/registry.ini", text);
}

void Pair::WriteEmptyPalmStores() {
    qb::fs::CreateDirectories(PalmUserFolder());
    if (m_gen == PalmGen::k6) {
        std::string error;
        qb::palm6::CreateDatabaseSet(PalmUserFolder(), true, &error);
        // The one call covers the four databases; the loop below is for the generations that keep
        // a separate binary file for each type.
        return;
    }
    for (int type = 0; type < kTypes; ++type) {
        const std::string path = PalmFile(type);
        if (m_gen == PalmGen::kOld) {
            // Makers indexed by type number, so their order has to follow that of the types.
            palmtest::OldFile (*make[kTypes])(const std::string&) = {palmtest::CanonicalAddr, palmtest::CanonicalDate,
                                                                    palmtest::CanonicalTodo, palmtest::CanonicalMemo};
            palmtest::OldFile f = make[type](path);
            // Dropping the rows of a complete sample file keeps its remaining structure, so the
            // program meets a well-formed store without records rather than a file of zero length.
            f.rows.clear();
            WritePalmFile(type, palmtest::OldFileBytes(f));
        } else {
            palm41::ExFile (*make[kTypes])(const std::string&) = {palm41::CanonicalAddr, palm41::CanonicalDate,
                                                                 palm41::CanonicalTodo, palm41::CanonicalMemo};
            palm41::ExFile f = make[type](path);
            f.rows.clear();
            WritePalmFile(type, palm41::ExFileBytes(f));
        }
    }
}

void Pair::WritePalmFile(int type, const std::string& bytes) {
    const std::string path = PalmFile(type);
    // The user folder exists by now, but subfolders such as address/ do not. The path contains a
    // slash in every case, because PalmFile starts with the user folder.
    qb::fs::CreateDirectories(path.substr(0, path.rfind('/')));
    palmtest::WriteFile(path, bytes);
}

// Works on the database file directly, past the program, and needs a Palm 6 pair, as the other
// generations have no SQL file. A core already loaded has to be loaded again to take the change
// in.
bool Pair::Palm6Sql(int type, const std::string& sql, std::string* error) {
    qb::test::RawDb db(PalmFile(type));
    if (db.Exec(sql)) return true;
    if (error) *error = db.LastError();
    return false;
}

// Writes to the store past the program, so the records show up in the core after the next Load.
// The store is closed even when seeding fails, and the error text then comes from the seeding.
bool Pair::SeedOutlook(const std::string& text, std::string* error) {
    qb::standin::OutlookStore store;
    if (!store.Open(OutlookStore())) {
        if (error) *error = store.LastError();
        return false;
    }
    bool ok = qb::standin::SeedFromText(store, text, error);
    store.Close();
    return ok;
}

bool Pair::Load(std::string* error) {
    using qb::core::DataType;
    using qb::core::Side;
    // A fresh start: no connector, no data module, no Palm Desktop library
    // and no contacts generation survive from before; then the program's
    // start-up load, as its window runs it.
    Free();
    // Comes after Free and before prepare, so that the generation is worked out anew from this
    // pair's registry.
    PmAddrInfo::ResetAddrGeneration();
    // Messages of an earlier run would otherwise count as a start-up failure at the end of this
    // load.
    m_view->messages.clear();
    m_dataModule = std::make_unique<TdmMain>();
    const qb::core::SideSpec& palm = m_program->side[qb::core::kFirst];
    if (palm.prepare) palm.prepare();
    // Set even when there is no prepare hook; Free tests the release hook separately.
    m_palmPrepared = true;
    CxList* users = GetPalmUserList();
    // Exactly one user is expected, the one whose folder the constructor made. More than one would
    // mean that data from outside this pair is being read.
    if (!users || users->GetCount() != 1) {
        if (error) *error = "the Palm Desktop user was not found";
        return false;
    }
    const auto user = static_cast<int32_t>(static_cast<tagPmUserInfo*>(users->GetAt(0))->nUserID);
    // The user has to be chosen before the core is built and the sides are loaded, because the
    // settings tell the Palm side whose data to read.
    AppSettings.PDAddrUserID = AppSettings.PDDateUserID = AppSettings.PDTaskUserID = AppSettings.PDNoteUserID = user;
    m_core = std::make_unique<qb::core::PairCore>(*m_program, *m_view);
    bool ok = true;
    for (int t = 0; t < kTypes && ok; ++t) {
        const auto type = static_cast<DataType>(t);
        m_core->InitType(type);
        // Follows the program's own order, left side first, whichever product stands on the left.
        for (Side s : {m_program->left, qb::core::Other(m_program->left)}) m_core->LoadSide(type, s, true);
        m_core->Compare(type);
        for (int s = 0; s < 2 && ok; ++s) {
            // A failed side ends both loops, so the error names the first failure in type order
            // and is not replaced by a later one.
            if (m_core->Loaded(type, static_cast<Side>(s))) continue;
            ok = false;
            if (error)
                *error = std::string(SideName(s)) + " " + TypeName(t) + " did not load: " +
                         m_core->Connector(type, static_cast<Side>(s))->LastError();
        }
    }
    // With no window to show it, a message during start-up counts as a failure even if both sides
    // report that they are loaded.
    if (ok && !m_view->messages.empty()) {
        ok = false;
        if (error) *error = "the start-up said: " + m_view->messages.front();
    }
    return ok;
}

// Adds the records through the program's own connectors and then loads again, so what the caller
// sees afterwards has been through the store. Existing records stay; nothing is replaced.
bool Pair::Put(int side, const Records& records, std::string* error) {
    if (!m_core && !Load(error)) return false;
    bool ok = true;
    ForEachKind([&](auto kind) {
        using Kind = decltype(kind);
        Connector<Kind>* connector = ConnectorOf<Kind>(*m_core, side);
        const auto& list = ListOf(records, kind);
        // Once an addition has failed, the remaining types are passed over and the first error is
        // kept.
        if (list.empty() || !ok) return;
        for (const auto& rec : list) {
            typename Kind::Rec copy = rec;
            // The blob and partner pointers refer to data held elsewhere, possibly by a manager
            // that has since been freed. The copy must not bring them into another side.
            copy.pBlob = nullptr;
            copy.dwBlobSize = 0;
            copy.pPartner = nullptr;
            if (!connector->AddRecord(&copy)) {
                ok = false;
                if (error) *error = std::string("could not add ") + Describe(rec) + " to " + SideName(side);
                return;
            }
        }
        // Such a connector collects the additions, so they are submitted together after the whole
        // list; without this step they would be lost at the reload.
        if (connector->DefersWrites()) {
            qb::core::SubmitResult r = connector->SubmitChanges();
            if (!r.ok) {
                ok = false;
                if (error) *error = std::string("submit to ") + SideName(side) + " failed: " + r.error;
            }
        }
    });
    // After a failure the reload is skipped, which keeps the error text of the addition.
    return ok && Load(error);
}

// Runs the sync for the data types with the given winner for conflicts. The array is filled even
// when the sync fails, so the caller can see how far it got. The lists are not reloaded here.
bool Pair::SyncOnce(int winner, int written[kTypes], std::string* error) {
    if (!m_core && !Load(error)) return false;
    // The view reads this setting through its pointer, so it has to be stored before SyncAll can
    // raise a conflict.
    AppSettings.ConfAction = winner;
    m_view->messages.clear();
    const qb::core::SyncAllResult result = m_core->SyncAll();
    for (int t = 0; t < kTypes; ++t) written[t] = m_core->Synced(static_cast<qb::core::DataType>(t));
    // Checked ahead of the result, so the text that a user would have seen is preferred as the
    // error, and a message fails the sync even when the result says ok.
    if (!m_view->messages.empty()) {
        if (error) *error = m_view->messages.front();
        return false;
    }
    if (!result.ok) {
        if (error) *error = result.text;
        return false;
    }
    return true;
}

// Returns an empty string when the records on both sides are marked the same, otherwise a
// description of the first one that is not. It relies on the status and partner set by the
// comparison in Load and does not compare the sides anew.
std::string Pair::SidesEqual() {
    if (!m_core) return "the sides are not loaded";
    std::string first;
    ForEachKind([&](auto kind) {
        using Kind = decltype(kind);
        if (!first.empty()) return;
        typename Kind::Mgr* mgr[2] = {ManagerOf<Kind>(*m_core, 0), ManagerOf<Kind>(*m_core, 1)};
        // Both sides are walked because a new record has no counterpart and shows up on its own
        // side alone.
        for (int s = 0; s < 2 && first.empty(); ++s) {
            for (auto* r = mgr[s]->GetFirstRec(); r; r = mgr[s]->GetNextRec()) {
                if (r->nStatus == kStatusSame) continue;
                first = std::string(TypeName(Kind::kType)) + ": " + SideName(s) + " " + Describe(*r);
                // The partner test also protects the other branch, which reads through pPartner.
                if (r->nStatus == kStatusNew || !r->pPartner)
                    first += " is new";
                else
                    first += std::string(" is in conflict with ") + SideName(1 - s) + " " + Describe(*r->pPartner) + ": " +
                             FirstFieldDifference<Kind>(mgr[s], *r, *r->pPartner);
                break;
            }
        }
    });
    return first;
}

// Renders the two lists of each type as text for failure messages. A row starts with = for the
// same, + for new and ~ for another status, which is a conflict.
std::string Pair::Shown() {
    if (!m_core) return "the sides are not loaded";
    std::string out;
    for (int t = 0; t < kTypes; ++t) {
        // The four entries are, in this order, same, conflict, new on the left and new on the
        // right.
        const int* c = m_core->Counts(static_cast<qb::core::DataType>(t));
        out += std::string(TypeName(t)) + ": same " + std::to_string(c[0]) + ", conflict " + std::to_string(c[1]) +
               ", new left " + std::to_string(c[2]) + ", new right " + std::to_string(c[3]) + "\n";
        for (int s = 0; s < 2; ++s)
            for (const auto& row : m_view->lists[t][s].rows) {
                const int32_t status = m_core->StatusOf(static_cast<qb::core::DataType>(t), row.record);
                out += std::string("  ") + SideName(s) + " " + (status == kStatusSame ? "=" : status == kStatusNew ? "+" : "~");
                for (const std::string& cell : row.cells) out += " | " + cell;
                out += "\n";
            }
    }
    return out;
}

// Copies the records of one side so that they outlive the core. An empty result can also mean that
// nothing is loaded.
Records Pair::Snapshot(int side) {
    Records out;
    if (!m_core) return out;
    ForEachKind([&](auto kind) {
        using Kind = decltype(kind);
        auto* mgr = ManagerOf<Kind>(*m_core, side);
        for (auto* r = mgr->GetFirstRec(); r; r = mgr->GetNextRec()) {
            typename Kind::Rec copy = *r;
            // Cleared because these pointers lead into the manager's data, which the next Load
            // frees.
            copy.pBlob = nullptr;
            copy.dwBlobSize = 0;
            copy.pPartner = nullptr;
            ListOf(out, kind).push_back(copy);
        }
    });
    return out;
}

// Gives one number per type, in the order contacts, calendar, tasks, notes. Without a core the
// vector is empty rather than four zeros.
std::vector<int> Pair::Counts(int side) {
    std::vector<int> counts;
    if (!m_core) return counts;
    ForEachKind([&](auto kind) {
        using Kind = decltype(kind);
        int n = 0;
        auto* mgr = ManagerOf<Kind>(*m_core, side);
        for (auto* r = mgr->GetFirstRec(); r; r = mgr->GetNextRec()) ++n;
        counts.push_back(n);
    });
    return counts;
}

// Looks each given record up on both sides and names the first that one of them lacks; an empty
// string means that they were found. Extra records on a side go unnoticed here.
std::string Pair::Missing(const Records& records) {
    if (!m_core) return "the sides are not loaded";
    std::string missing;
    ForEachKind([&](auto kind) {
        using Kind = decltype(kind);
        for (const auto& rec : ListOf(records, kind)) {
            for (int s = 0; s < 2 && missing.empty(); ++s) {
                typename Kind::Rec* match = nullptr;
                int index = -1;
                // The result 2 stands for no match. Other results count as present.
                if (ManagerOf<Kind>(*m_core, s)->MatchRec(&rec, &match, &index) == 2)
                    missing = Describe(rec) + " is not in " + SideName(s);
            }
            if (!missing.empty()) return;
        }
    });
    return missing;
}

// Reads the Palm folder and the Outlook store into memory for DiffFiles. The registry file is left
// out, so changed settings do not count as a change of data.
std::map<std::string, std::string> Pair::Files() const {
    std::map<std::string, std::string> files;
    std::error_code ec;
    // With the error code form, a folder that cannot be opened gives the end iterator and no
    // exception, so the map then holds the Outlook store alone.
    for (auto it = std::filesystem::recursive_directory_iterator(m_dir.Path() + "/Palm", ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        if (!it->is_regular_file()) continue;
        std::string bytes;
        qb::fs::ReadWholeFile(it->path().string(), &bytes);
        files[it->path().string()] = bytes;
    }
    std::string bytes;
    // Added by hand, since the store lies beside the Palm folder and the walk does not reach it.
    qb::fs::ReadWholeFile(OutlookStore(), &bytes);
    files[OutlookStore()] = bytes;
    return files;
}

// Reports the first difference in path order, and an empty string when there is none. Lost and
// changed files are found before new ones, which need the second loop.
std::string DiffFiles(const std::map<std::string, std::string>& before,
                      const std::map<std::string, std::string>& after) {
    for (const auto& [path, bytes] : before) {
        auto it = after.find(path);
        if (it == after.end()) return path + " is gone";
        if (it->second != bytes) {
            // Finds the first differing byte. If one version is the beginning of the other, this
            // is the shorter length: "abc" against "abcd" gives byte 3 (3 -> 4 bytes).
            size_t i = 0;
            while (i < bytes.size() && i < it->second.size() && bytes[i] == it->second[i]) ++i;
            return path + " changed at byte " + std::to_string(i) + " (" + std::to_string(bytes.size()) + " -> " +
                   std::to_string(it->second.size()) + " bytes)";
        }
    }
    for (const auto& [path, bytes] : after)
        if (!before.count(path)) return path + " is new";
    return "";
}

}  // namespace convtest
