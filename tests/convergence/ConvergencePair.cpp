#include "tests/convergence/ConvergencePair.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "common/mapi/CxMAPIAddr.h"
#include "common/mapi/CxMAPIDate.h"
#include "common/mapi/CxMAPINote.h"
#include "common/mapi/CxMAPITask.h"
#include "common/agent/CxAgentDataReader.h"
#include "common/outlook/OlAddr.h"
#include "common/outlook/OlDate.h"
#include "common/outlook/OlNote.h"
#include "common/outlook/OlTask.h"
#include "common/palm/PalmAddrInfo.h"
#include "common/palm/PalmComm.h"
#include "common/palm/PalmDataModule.h"
#include "common/palm/PalmDateInfo.h"
#include "common/palm/PalmMemoInfo.h"
#include "common/palm/PalmTodoInfo.h"
#include "platform/com/activation.h"
#include "platform/win/files.h"
#include "standins/outlook/OutlookSeed.h"
#include "standins/outlook/OutlookStore.h"
#include "standins/outlookapp/OutlookApp.h"
#include "tests/convergence/SideGlue.h"
#include "tests/demo/DemoSides.h"
#include "tests/mapi/MapiTestSupport.h"
#include "tests/palm/PalmFixtures.h"
#include "tests/palm41/Palm41Fixtures.h"
#include "tests/palm6/Palm6Fixture.h"
#include "tools/palm6db/Palm6Schema.h"

namespace convtest {

namespace {

constexpr const char kUser[] = "Smith";

// What the pair needs to know of each data type.
struct AddrKind {
    using Rec = tagCommAddrRec;
    using Mgr = CommAddrMgr;
    using Traits = CommAddrTraits;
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

template <class Kind>
using Connector = qb::core::SideConnector<typename Kind::Rec, typename Kind::Mgr>;

std::vector<tagCommAddrRec>& ListOf(Records& r, AddrKind) { return r.contacts; }
std::vector<tagCommDateRec>& ListOf(Records& r, DateKind) { return r.events; }
std::vector<tagCommTaskRec>& ListOf(Records& r, TaskKind) { return r.tasks; }
std::vector<tagCommNoteRec>& ListOf(Records& r, NoteKind) { return r.notes; }
const std::vector<tagCommAddrRec>& ListOf(const Records& r, AddrKind) { return r.contacts; }
const std::vector<tagCommDateRec>& ListOf(const Records& r, DateKind) { return r.events; }
const std::vector<tagCommTaskRec>& ListOf(const Records& r, TaskKind) { return r.tasks; }
const std::vector<tagCommNoteRec>& ListOf(const Records& r, NoteKind) { return r.notes; }

int32_t VersionOf(PalmGen gen) {
    switch (gen) {
        case PalmGen::kOld: return 40000;
        case PalmGen::k41: return 40102;
        case PalmGen::k6: return 60000;
    }
    return 0;
}

qb::palm6::Database DatabaseOf(int type) {
    switch (type) {
        case kContacts: return qb::palm6::Database::kAddress;
        case kCalendar: return qb::palm6::Database::kDateBook;
        case kTasks: return qb::palm6::Database::kTodolist;
        default: return qb::palm6::Database::kMemoPad;
    }
}

// The window's side of a pass, without a window: messages are kept, and the
// conflict dialog (never asked with a stored rule) answers for the winner.
class QuietUi : public qb::core::SyncUi {
public:
    explicit QuietUi(int winner) : m_winner(winner) {}
    void Message(const std::string& text, const std::string&, qb::core::MsgIcon) override { messages.push_back(text); }
    void ShowProgress(bool) override {}
    void SetProgress(int) override {}
    void SetBusy(bool) override {}
    qb::core::ConflictAnswer AskConflict(const tagCommAddrRec*, const tagCommAddrRec*) override { return Answer(); }
    qb::core::ConflictAnswer AskConflict(const tagCommDateRec*, const tagCommDateRec*) override { return Answer(); }
    qb::core::ConflictAnswer AskConflict(const tagCommTaskRec*, const tagCommTaskRec*) override { return Answer(); }
    qb::core::ConflictAnswer AskConflict(const tagCommNoteRec*, const tagCommNoteRec*) override { return Answer(); }
    std::vector<std::string> messages;

private:
    qb::core::ConflictAnswer Answer() const { return {true, m_winner, false, true}; }
    int m_winner;
};

// The lists of a data page: every record of both managers, all ticked, as
// they stood when the pass began.
template <class Rec>
class AllRows : public qb::core::SyncRows<Rec> {
public:
    template <class Mgr>
    AllRows(Mgr* first, Mgr* second) {
        Mgr* mgr[2] = {first, second};
        for (int s = 0; s < 2; ++s)
            for (Rec* r = mgr[s]->GetFirstRec(); r; r = mgr[s]->GetNextRec()) m_rows[s].push_back(r);
    }
    int Count(qb::core::Side s) override { return static_cast<int>(m_rows[s].size()); }
    Rec* Record(qb::core::Side s, int row) override { return m_rows[s][static_cast<size_t>(row)]; }
    bool Checked(qb::core::Side, int) override { return true; }
    void SetChecked(qb::core::Side, int, bool) override {}

private:
    std::vector<Rec*> m_rows[2];
};

template <class Kind>
void UseProgramFields(typename Kind::Mgr* mgr) {
    if constexpr (Kind::kType == kContacts) qb::test::UseProgramFields(*mgr);
}

// Compares both managers both ways, in the program's order.
template <class Kind>
void CompareSides(typename Kind::Mgr* palm, typename Kind::Mgr* outlook) {
    if constexpr (Kind::kType == kCalendar) {
        outlook->CompareAll(palm);
        palm->CompareAll(outlook);
    } else {
        palm->CompareAll(outlook);
        outlook->CompareAll(palm);
    }
}

template <class Kind>
std::string FieldName(int id) {
    tagCommFieldInfo info{};
    if (Kind::Mgr::GetFieldInfo(id, &info)) return info.szName;
    return "field " + std::to_string(id);
}

template <class Kind>
std::string FieldText(const typename Kind::Rec& r, int id) {
    tagCommFieldInfo info{};
    if (!Kind::Mgr::GetFieldInfo(id, &info)) return "?";
    std::vector<char> buffer(32768);
    Kind::Mgr::GetFieldText(&r, &info, buffer.data(), static_cast<int>(buffer.size()));
    std::string text = buffer.data();
    if (text.size() > 80) text = text.substr(0, 80) + "...(" + std::to_string(text.size()) + " chars)";
    return text;
}

// The first key or compare field of the manager's lists in which a and b differ.
template <class Kind>
std::string FirstFieldDifference(typename Kind::Mgr* mgr, const typename Kind::Rec& a, const typename Kind::Rec& b) {
    int counts[2] = {0, 0};
    const int32_t* lists[2] = {mgr->GetKeyFields(&counts[0]), mgr->GetCompareFields(&counts[1])};
    for (int l = 0; l < 2; ++l)
        for (int k = 0; k < counts[l]; ++k) {
            const int id = lists[l][k];
            if (!Kind::Traits::CompareField(a, b, id, false))
                return FieldName<Kind>(id) + " differs: \"" + FieldText<Kind>(a, id) + "\" / \"" +
                       FieldText<Kind>(b, id) + "\"";
        }
    return "no field of the lists differs";
}

const char* SideName(int side) { return side == 0 ? "Palm Desktop" : "Outlook"; }

std::string Date(const SYSTEMTIME& st) {
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", st.wYear, st.wMonth, st.wDay, st.wHour,
                  st.wMinute, st.wSecond);
    return text;
}

std::string Cut(const char* text, size_t n = 60) {
    std::string s = text;
    if (s.size() > n) s = s.substr(0, n) + "...(" + std::to_string(s.size()) + " chars)";
    return s;
}

}  // namespace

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
    static const char* const kNames[kTypes] = {"contacts", "calendar", "tasks", "notes"};
    return type >= 0 && type < kTypes ? kNames[type] : "?";
}

std::string Describe(const tagCommAddrRec& r) {
    return std::string("contact \"") + Cut(r.szFirstName) + "\" \"" + Cut(r.szLastName) + "\" <" + Cut(r.szEmail[0]) +
           ">";
}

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
    return std::string("note \"") + Cut(r.szSubject) + "\" (" + std::to_string(strnlen(r.szNote, sizeof r.szNote)) +
           " chars" + (r.nPrivate ? ", private" : "") + ", category \"" + Cut(r.szCategory) + "\")";
}

// ---- the sides ----------------------------------------------------------------

struct Pair::Sides {
    std::unique_ptr<Connector<AddrKind>> addr[2];
    std::unique_ptr<Connector<DateKind>> date[2];
    std::unique_ptr<Connector<TaskKind>> task[2];
    std::unique_ptr<Connector<NoteKind>> note[2];

    auto& Of(AddrKind) { return addr; }
    auto& Of(DateKind) { return date; }
    auto& Of(TaskKind) { return task; }
    auto& Of(NoteKind) { return note; }

    template <class Kind>
    typename Kind::Mgr* Mgr(int side) {
        return Of(Kind{})[side]->Manager();
    }
};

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

Pair::Pair(PalmGen gen, OlPath path) : m_gen(gen), m_path(path) {
    const std::string root = m_dir.Path();
    qb::fs::CreateDirectories(root + "/data");
    m_env.push_back(std::make_unique<qb::test::ScopedEnv>("QB_REGISTRY_FILE", root + "/registry.ini"));
    m_env.push_back(std::make_unique<qb::test::ScopedEnv>("QB_OUTLOOK_STORE", OutlookStore()));
    m_env.push_back(std::make_unique<qb::test::ScopedEnv>("QB_COMMON_APPDATA", root + "/data"));
    WriteRegistry();
    WriteEmptyPalmStores();
    {
        qb::standin::OutlookStore store;
        store.Open(OutlookStore());
        store.Close();
    }
    SetPalmPathOverrideFile("");  // Palm Desktop's folder from the registry store only
    PmAddrInfo::ResetAddrGeneration();
    if (m_path == OlPath::kObjectModel) {
        m_comInitialised = SUCCEEDED(CoInitialize(nullptr));
        qb::standin::olapp::Register();
        qb::standin::olapp::ResetTestState();
    } else {
        CxAgentDataReader::SetAgentFolder(QB_AGENT_DIR);
    }
}

Pair::~Pair() {
    m_sides.reset();
    m_dataModule.reset();
    if (m_palmLibs) FreePalmDesktopLibs(PALM_LIB_ALL);
    SetPalmPathOverrideFile(nullptr);
    PmAddrInfo::ResetAddrGeneration();
    if (m_path == OlPath::kObjectModel) {
        qb::standin::olapp::Unregister();
        qb::standin::olapp::ResetTestState();
        if (m_comInitialised) CoUninitialize();
    } else {
        CxAgentDataReader::SetAgentFolder(nullptr);
    }
    m_env.clear();
}

std::string Pair::PalmUserFolder() const { return m_dir.Path() + "/Palm/" + kUser + "/"; }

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
    const std::string office = root + "/office";
    qb::fs::CreateDirectories(office);
    qb::fs::WriteFileAtomic(office + "/OUTLOOK.EXE", "");
    qb::fs::WriteFileAtomic(office + "/OUTLOOK.EXE.version", "16.0.4266.1001\n");
    std::string text;
    text += "[HKEY_CURRENT_USER\\Software\\U.S. Robotics\\Pilot Desktop\\Core]\r\n";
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
        return;
    }
    for (int type = 0; type < kTypes; ++type) {
        const std::string path = PalmFile(type);
        if (m_gen == PalmGen::kOld) {
            palmtest::OldFile (*make[kTypes])(const std::string&) = {palmtest::CanonicalAddr, palmtest::CanonicalDate,
                                                                    palmtest::CanonicalTodo, palmtest::CanonicalMemo};
            palmtest::OldFile f = make[type](path);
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
    qb::fs::CreateDirectories(path.substr(0, path.rfind('/')));
    palmtest::WriteFile(path, bytes);
}

bool Pair::Palm6Sql(int type, const std::string& sql, std::string* error) {
    qb::test::RawDb db(PalmFile(type));
    if (db.Exec(sql)) return true;
    if (error) *error = db.LastError();
    return false;
}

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
    // A fresh start: no connector, no data module, no Palm Desktop library
    // and no contacts generation survive from before.
    m_sides.reset();
    m_dataModule.reset();
    if (m_palmLibs) FreePalmDesktopLibs(PALM_LIB_ALL);
    PmAddrInfo::ResetAddrGeneration();
    m_dataModule = std::make_unique<TdmMain>();
    m_palmLibs = LoadPalmDesktopLibs(PALM_LIB_ALL);
    if (!m_palmLibs || CallUmGetUserCount() != 1 || CallUmGetUserID(0, &m_user) != 0) {
        if (error) *error = "the Palm Desktop user was not found";
        return false;
    }
    const auto user = static_cast<int32_t>(m_user);
    const std::string folder = m_dir.Path() + "/data/";
    m_sides = std::make_unique<Sides>();
    Sides& s = *m_sides;
    s.addr[0] = std::make_unique<PalmSide<PmAddrInfo, tagCommAddrRec, CommAddrMgr>>(user);
    s.date[0] = std::make_unique<PalmSide<PmDateInfo, tagCommDateRec, CommDateMgr>>(user);
    s.task[0] = std::make_unique<PalmSide<PmTodoInfo, tagCommTaskRec, CommTaskMgr>>(user);
    s.note[0] = std::make_unique<PalmSide<PmMemoInfo, tagCommNoteRec, CommNoteMgr>>(user);
    if (m_path == OlPath::kObjectModel) {
        auto addr = std::make_unique<OutlookSide<OlAddrUtil, tagCommAddrRec, CommAddrMgr>>();
        for (int slot = 0; slot < 10; ++slot) {
            char label[16];
            std::snprintf(label, sizeof label, "Custom %d", slot + 1);
            addr->util().SetMappedCustomLabel(slot, label);
        }
        s.addr[1] = std::move(addr);
        s.date[1] = std::make_unique<OutlookSide<OlDateUtil, tagCommDateRec, CommDateMgr>>();
        s.task[1] = std::make_unique<OutlookSide<OlTaskUtil, tagCommTaskRec, CommTaskMgr>>();
        s.note[1] = std::make_unique<OutlookSide<OlNoteUtil, tagCommNoteRec, CommNoteMgr>>();
    } else {
        s.addr[1] = std::make_unique<MapiSide<CxMAPIAddrUtil, tagCommAddrRec, CommAddrMgr>>(folder);
        s.date[1] = std::make_unique<MapiSide<CxMAPIDateUtil, tagCommDateRec, CommDateMgr>>(folder);
        s.task[1] = std::make_unique<MapiSide<CxMAPITaskUtil, tagCommTaskRec, CommTaskMgr>>(folder);
        s.note[1] = std::make_unique<MapiSide<CxMAPINoteUtil, tagCommNoteRec, CommNoteMgr>>(folder);
    }
    bool ok = true;
    ForEachKind([&](auto kind) {
        using Kind = decltype(kind);
        auto& side = s.Of(kind);
        for (int i = 0; i < 2 && ok; ++i) {
            UseProgramFields<Kind>(side[i]->Manager());
            if (!side[i]->Load()) {
                ok = false;
                if (error)
                    *error = std::string(SideName(i)) + " " + TypeName(Kind::kType) + " did not load: " +
                             side[i]->LastError();
            }
        }
        if (ok) CompareSides<Kind>(side[0]->Manager(), side[1]->Manager());
    });
    return ok;
}

bool Pair::Put(int side, const Records& records, std::string* error) {
    if (!m_sides && !Load(error)) return false;
    bool ok = true;
    ForEachKind([&](auto kind) {
        using Kind = decltype(kind);
        auto& connector = m_sides->Of(kind)[side];
        const auto& list = ListOf(records, kind);
        if (list.empty() || !ok) return;
        for (const auto& rec : list) {
            typename Kind::Rec copy = rec;
            copy.pBlob = nullptr;
            copy.dwBlobSize = 0;
            copy.pPartner = nullptr;
            if (!connector->AddRecord(&copy)) {
                ok = false;
                if (error) *error = std::string("could not add ") + Describe(rec) + " to " + SideName(side);
                return;
            }
        }
        if (connector->DefersWrites()) {
            qb::core::SubmitResult r = connector->SubmitChanges();
            if (!r.ok) {
                ok = false;
                if (error) *error = std::string("submit to ") + SideName(side) + " failed: " + r.error;
            }
        }
    });
    return ok && Load(error);
}

bool Pair::SyncOnce(int winner, int written[kTypes], std::string* error) {
    if (!m_sides && !Load(error)) return false;
    QuietUi ui(winner);
    int action = winner;
    qb::core::PassContext ctx;
    ctx.ui = &ui;
    ctx.confAction = &action;
    qb::core::PassTexts texts;
    texts.history[0] = texts.history[1] = texts.history[2] = "Sync All";
    bool ok = true;
    ForEachKind([&](auto kind) {
        using Kind = decltype(kind);
        auto& side = m_sides->Of(kind);
        qb::core::PassSides<typename Kind::Rec, typename Kind::Mgr> sides;
        for (int i = 0; i < 2; ++i) sides.adapter[i] = side[i].get();
        sides.texts[0].saveFailMessage = "Failed to save Palm Desktop " + std::string(TypeName(Kind::kType)) + ".";
        sides.texts[1].submitErrorFormat = "Error occurred when updating Outlook " + std::string(TypeName(Kind::kType)) + ": %s";
        CompareSides<Kind>(side[0]->Manager(), side[1]->Manager());
        qb::core::PassResult result;
        if constexpr (Kind::kType == kCalendar) {
            result = qb::core::RunSilentCalendarPass(qb::core::kModeTwoWay, sides, texts, ctx);
        } else {
            AllRows<typename Kind::Rec> rows(side[0]->Manager(), side[1]->Manager());
            result = qb::core::RunListPass(qb::core::kModeTwoWay, true, rows, sides, texts, ctx);
        }
        written[Kind::kType] = result.updated;
        if (result.Failed() && ok) {
            ok = false;
            if (error) *error = std::string(TypeName(Kind::kType)) + ": the pass failed";
        }
    });
    if (!ui.messages.empty()) {
        ok = false;
        if (error) *error = ui.messages.front();
    }
    return ok;
}

std::string Pair::SidesEqual() {
    if (!m_sides) return "the sides are not loaded";
    std::string first;
    ForEachKind([&](auto kind) {
        using Kind = decltype(kind);
        if (!first.empty()) return;
        auto* palm = m_sides->Mgr<Kind>(0);
        auto* outlook = m_sides->Mgr<Kind>(1);
        CompareSides<Kind>(palm, outlook);
        typename Kind::Mgr* mgr[2] = {palm, outlook};
        for (int s = 0; s < 2 && first.empty(); ++s) {
            for (auto* r = mgr[s]->GetFirstRec(); r; r = mgr[s]->GetNextRec()) {
                if (r->nStatus == kStatusSame) continue;
                first = std::string(TypeName(Kind::kType)) + ": " + SideName(s) + " " + Describe(*r);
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

Records Pair::Snapshot(int side) {
    Records out;
    if (!m_sides) return out;
    ForEachKind([&](auto kind) {
        using Kind = decltype(kind);
        auto* mgr = m_sides->Mgr<Kind>(side);
        for (auto* r = mgr->GetFirstRec(); r; r = mgr->GetNextRec()) {
            typename Kind::Rec copy = *r;
            copy.pBlob = nullptr;
            copy.dwBlobSize = 0;
            copy.pPartner = nullptr;
            ListOf(out, kind).push_back(copy);
        }
    });
    return out;
}

std::vector<int> Pair::Counts(int side) {
    std::vector<int> counts;
    if (!m_sides) return counts;
    ForEachKind([&](auto kind) {
        using Kind = decltype(kind);
        int n = 0;
        auto* mgr = m_sides->Mgr<Kind>(side);
        for (auto* r = mgr->GetFirstRec(); r; r = mgr->GetNextRec()) ++n;
        counts.push_back(n);
    });
    return counts;
}

std::string Pair::Missing(const Records& records) {
    if (!m_sides) return "the sides are not loaded";
    std::string missing;
    ForEachKind([&](auto kind) {
        using Kind = decltype(kind);
        for (const auto& rec : ListOf(records, kind)) {
            for (int s = 0; s < 2 && missing.empty(); ++s) {
                typename Kind::Rec* match = nullptr;
                int index = -1;
                if (m_sides->Mgr<Kind>(s)->MatchRec(&rec, &match, &index) == 2)
                    missing = Describe(rec) + " is not in " + SideName(s);
            }
            if (!missing.empty()) return;
        }
    });
    return missing;
}

std::map<std::string, std::string> Pair::Files() const {
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(m_dir.Path() + "/Palm", ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        if (!it->is_regular_file()) continue;
        std::string bytes;
        qb::fs::ReadWholeFile(it->path().string(), &bytes);
        files[it->path().string()] = bytes;
    }
    std::string bytes;
    qb::fs::ReadWholeFile(OutlookStore(), &bytes);
    files[OutlookStore()] = bytes;
    return files;
}

std::string DiffFiles(const std::map<std::string, std::string>& before,
                      const std::map<std::string, std::string>& after) {
    for (const auto& [path, bytes] : before) {
        auto it = after.find(path);
        if (it == after.end()) return path + " is gone";
        if (it->second != bytes) {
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
