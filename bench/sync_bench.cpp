// The end-to-end synchronisation benchmark: the Outlook / Palm Desktop pair as
// the program runs it (its PairSpec on the pair core, the side adapters and
// the real connectors), on stores of 1,000 to 50,000 records per side, for
// every Palm Desktop storage generation against the Outlook object model and
// against the MAPI agents, for contacts and for the calendar.
//
// Each store pair is built through the connectors: 80 % of the records the
// same on both sides, 10 % in conflict (same keys, another compare value),
// 10 % on one side only (half of them on each). Three scenarios run on it in
// turn, each a two-way pass with Palm Desktop winning:
//   first    the first synchronisation;
//   nothing  a synchronisation with nothing to do (after the first has
//            settled the sides);
//   changes  1,000 changes per side written through the connectors (half of
//            them changed records, half new ones) and synchronised.
// Every step runs in a process of its own, so that its peak memory is its
// own; the table shows where the time went: loading each side, filling the
// lists, comparing, writing into each side, saving or submitting each side,
// the rest of the pass, and the refresh after it (with the sides the pass
// wrote into loaded again); the wall time of the whole
// (load to refresh) and the peak resident memory of the program (the agents
// run as processes of their own), also per record pair.
//
//   bench_sync [--sizes 1000,10000,50000] [--gens old,41,6] [--paths om,mapi]
//              [--types contacts,calendar] [--timeout SECONDS] [--dir FOLDER]
//
// The stores are kept below --dir (default: a new folder in /tmp, removed at
// the end); stores of one generation and size are built once and copied for
// each path. A step that runs longer than the time-out is stopped and shown
// as such.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "QuellbrightOLPD/src/AppSettings.h"
#include "QuellbrightOLPD/src/Olpd.h"
#include "bench/ContactBench.h"
#include "bench/EventBench.h"
#include "common/forms/PalmUsers.h"
#include "common/forms/core/AppGlobals.h"
#include "common/forms/core/PairCore.h"
#include "common/palm/PalmAddr.h"
#include "common/palm/PalmAddrEx.h"
#include "common/palm/PalmComm.h"
#include "common/palm/PalmDataModule.h"
#include "common/palm/PalmDate.h"
#include "common/palm/PalmDateEx.h"
#include "platform/com/activation.h"
#include "platform/win/files.h"
#include "platform/win/oletime.h"
#include "standins/outlook/OutlookStore.h"
#include "standins/outlookapp/OutlookApp.h"
#include "tools/palm6db/Palm6Schema.h"

extern char** environ;

namespace {

using namespace qb::core;
using Clock = std::chrono::steady_clock;

double Since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

enum class Gen { kOld, k41, k6 };
enum class OlPath { kObjectModel, kMapi };

const char* GenName(Gen g) { return g == Gen::kOld ? "old" : g == Gen::k41 ? "41" : "6"; }
const char* GenTitle(Gen g) { return g == Gen::kOld ? "Palm old" : g == Gen::k41 ? "Palm 4.1" : "Palm 6"; }
const char* PathName(OlPath p) { return p == OlPath::kObjectModel ? "om" : "mapi"; }
const char* PathTitle(OlPath p) { return p == OlPath::kObjectModel ? "object model" : "MAPI agents"; }
const char* TypeName(DataType t) { return t == kContacts ? "contacts" : "calendar"; }

bool ParseGen(const std::string& s, Gen* g) {
    if (s == "old") *g = Gen::kOld;
    else if (s == "41") *g = Gen::k41;
    else if (s == "6") *g = Gen::k6;
    else return false;
    return true;
}
bool ParsePath(const std::string& s, OlPath* p) {
    if (s == "om") *p = OlPath::kObjectModel;
    else if (s == "mapi") *p = OlPath::kMapi;
    else return false;
    return true;
}
bool ParseType(const std::string& s, DataType* t) {
    if (s == "contacts") *t = kContacts;
    else if (s == "calendar") *t = kCalendar;
    else return false;
    return true;
}

std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream in(s);
    for (std::string part; std::getline(in, part, ',');)
        if (!part.empty()) out.push_back(part);
    return out;
}

// ---- the records ------------------------------------------------------------

// The records of one side. Numbers: 0 to same-1 on both sides alike, then
// the conflicts (the same keys, another compare value per side), then the
// records of this side only (numbers of their own per side).
struct Layout {
    int same, conflict, own;
    explicit Layout(int n) : same(n * 8 / 10), conflict(n / 10), own(n - n * 8 / 10 - n / 10) {}
};

int OwnNumber(int n, int side, int k) { return (2 + side) * n + k; }

void FillContactOf(tagCommAddrRec* rec, int n, int side, int k) {
    const Layout l(n);
    if (k < l.same) return qb::bench::FillContact(rec, k);
    if (k < l.same + l.conflict) {
        qb::bench::FillContact(rec, k);
        qb::CopyText(rec->szCompany, side == 0 ? "Palm Side Trading Ltd." : "Outlook Side Trading Ltd.");
        return;
    }
    qb::bench::FillContact(rec, OwnNumber(n, side, k - l.same - l.conflict));
}

void FillEventOf(tagCommDateRec* rec, int n, int side, int k) {
    const Layout l(n);
    if (k < l.same) return qb::bench::FillEvent(rec, k, "Room A");
    if (k < l.same + l.conflict) return qb::bench::FillEvent(rec, k, side == 0 ? "Room P" : "Room O");
    qb::bench::FillEvent(rec, OwnNumber(n, side, k - l.same - l.conflict), "Room A");
}

// ---- the stores ------------------------------------------------------------

struct Root {
    std::string path;
    std::string Palm() const { return path + "/Palm"; }
    std::string User() const { return path + "/Palm/Bench/"; }
    std::string Outlook() const { return path + "/Outlook.db"; }
    std::string Registry() const { return path + "/registry.ini"; }
    std::string Data() const { return path + "/data"; }
};

int32_t VersionOf(Gen g) { return g == Gen::kOld ? 40000 : g == Gen::k41 ? 40102 : 60000; }

// The registry store that makes Palm Desktop (of the generation) and Outlook
// findable, and the data folder.
void WriteRegistry(const Root& r, Gen g) {
    const std::string office = r.path + "/office";
    qb::fs::CreateDirectories(office);
    qb::fs::CreateDirectories(r.Data());
    qb::fs::WriteFileAtomic(office + "/OUTLOOK.EXE", "");
    qb::fs::WriteFileAtomic(office + "/OUTLOOK.EXE.version", "16.0.4266.1001\n");
    std::string text = "[HKEY_CURRENT_USER\\Software\\U.S. Robotics\\Pilot Desktop\\Core]\r\nDesktopPath=" + r.Palm() +
                       "\r\nPDVersion=" + std::to_string(VersionOf(g)) +
                       "\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App "
                       "Paths\\OUTLOOK.EXE]\r\nPath=" + office + "/\r\n";
    qb::fs::WriteFileAtomic(r.Registry(), text);
}

void UseRoot(const Root& r) {
    setenv("QB_REGISTRY_FILE", r.Registry().c_str(), 1);
    setenv("QB_OUTLOOK_STORE", r.Outlook().c_str(), 1);
    setenv("QB_COMMON_APPDATA", r.Data().c_str(), 1);
}

// An empty store file of an old or 4.1.x generation, written by its own
// store class.
template <class Util>
bool EmptyDatFile(const std::string& path) {
    qb::fs::CreateDirectories(qb::fs::FolderOf(path));
    qb::fs::WriteFileAtomic(path, "");
    Util util;
    return util.SaveAs(path.c_str());
}

bool CreateStores(const Root& r, Gen g, std::string* error) {
    qb::fs::CreateDirectories(r.User());
    bool ok = true;
    switch (g) {
    case Gen::k6:
        ok = qb::palm6::CreateDatabaseSet(r.User(), true, error);
        break;
    case Gen::kOld:
        ok = EmptyDatFile<PmAddrUtil>(r.User() + "address/address.dat") &&
             EmptyDatFile<PmDateUtil>(r.User() + "datebook/datebook.dat");
        break;
    case Gen::k41:
        ok = EmptyDatFile<PmAddrExUtil>(r.User() + "address/address.dat") &&
             EmptyDatFile<PmDateExUtil>(r.User() + "datebook/datebook.dat");
        break;
    }
    if (!ok && error && error->empty()) *error = "the empty Palm Desktop stores could not be made";
    qb::standin::OutlookStore store;
    if (ok && !store.Open(r.Outlook())) {
        ok = false;
        if (error) *error = store.LastError();
    }
    store.Close();
    return ok;
}

// ---- the program, without its window ---------------------------------------

// Where the time of a step went, in seconds, and what it did.
struct Result {
    double load[2] = {0, 0};
    double fill = 0;
    double compare = 0;
    double write[2] = {0, 0};
    double submit[2] = {0, 0};
    double pass = 0;  // the pass without its writes and submits
    double refresh = 0;
    double wall = 0;
    long peakKb = 0;
    int counts[4] = {0, 0, 0, 0};  // same, conflict, new on Palm Desktop, new on Outlook
    int written = 0;
    std::string error;
};

// A side's connector with its time taken.
template <class Rec, class Mgr>
class TimedSide : public SideConnector<Rec, Mgr> {
public:
    TimedSide(std::unique_ptr<SideConnector<Rec, Mgr>> inner, Result* result, Side side)
        : m_inner(std::move(inner)), m_result(result), m_side(side) {}
    Mgr* Manager() override { return m_inner->Manager(); }
    bool Load() override { return Time(m_result->load[m_side], [&] { return m_inner->Load(); }); }
    std::string LastError() const override { return m_inner->LastError(); }
    void* Native() override { return m_inner->Native(); }
    std::string StatusFile() const override { return m_inner->StatusFile(); }
    bool SyncRecord(Rec* rec) override { return Time(m_result->write[m_side], [&] { return m_inner->SyncRecord(rec); }); }
    bool AddRecord(Rec* rec) override { return Time(m_result->write[m_side], [&] { return m_inner->AddRecord(rec); }); }
    bool UpdateRecord(Rec* rec, int index) override {
        return Time(m_result->write[m_side], [&] { return m_inner->UpdateRecord(rec, index); });
    }
    bool DefersWrites() const override { return m_inner->DefersWrites(); }
    SubmitResult SubmitChanges() override {
        const auto t = Clock::now();
        SubmitResult r = m_inner->SubmitChanges();
        m_result->submit[m_side] += Since(t);
        return r;
    }

private:
    template <class Fn>
    bool Time(double& into, Fn&& fn) {
        const auto t = Clock::now();
        const bool ok = fn();
        into += Since(t);
        return ok;
    }
    std::unique_ptr<SideConnector<Rec, Mgr>> m_inner;
    Result* m_result;
    Side m_side;
};

template <class Rec>
void Wrap(ConnectorFactory<Rec>& make, Result* result, Side side) {
    if (!make) return;
    make = [inner = make, result, side]() -> std::unique_ptr<ConnectorOf<Rec>> {
        auto conn = inner();
        if (!conn) return conn;
        return std::make_unique<TimedSide<Rec, typename RecordKind<Rec>::Mgr>>(std::move(conn), result, side);
    };
}

// A list of a data page: its rows, all ticked.
class Rows : public ListPort {
public:
    void Clear() override { m_records.clear(); }
    void Add(const std::vector<std::string>&, void* record) override { m_records.push_back(record); }
    void Filled() override {}
    int Count() override { return static_cast<int>(m_records.size()); }
    void* Record(int row) override { return m_records[static_cast<size_t>(row)]; }
    bool Checked(int) override { return true; }
    void SetChecked(int, bool) override {}

private:
    std::vector<void*> m_records;
};

// Messages are kept; conflicts are settled by the stored rule, never asked.
class QuietUi : public SyncUi {
public:
    void Message(const std::string& text, const std::string&, MsgIcon) override { messages.push_back(text); }
    void ShowProgress(bool) override {}
    void SetProgress(int) override {}
    void SetBusy(bool) override {}
    ConflictAnswer AskConflict(const tagCommAddrRec*, const tagCommAddrRec*) override { return {}; }
    ConflictAnswer AskConflict(const tagCommDateRec*, const tagCommDateRec*) override { return {}; }
    ConflictAnswer AskConflict(const tagCommTaskRec*, const tagCommTaskRec*) override { return {}; }
    ConflictAnswer AskConflict(const tagCommNoteRec*, const tagCommNoteRec*) override { return {}; }
    std::vector<std::string> messages;
};

class View : public PairView {
public:
    ListPort* List(DataType t, Side s) override { return t == kContacts ? &m_rows[s] : nullptr; }
    void Compared(DataType) override {}
    void HistoryChanged() override {}
    SyncUi& Ui() override { return ui; }
    QuietUi ui;

private:
    Rows m_rows[2];
};

// The core with the refresh after a pass timed (the sides it loads again
// count there, not as loads).
class TimedCore : public PairCore {
public:
    TimedCore(const PairSpec& spec, PairView& view, Result* result) : PairCore(spec, view), m_result(result) {}
    void RefreshAfterSync(const bool wrote[2]) override {
        Timed([&] { PairCore::RefreshAfterSync(wrote); });
    }
    void ReloadAfterFailedSync(const bool wrote[2]) override {
        Timed([&] { PairCore::ReloadAfterFailedSync(wrote); });
    }

private:
    template <class Fn>
    void Timed(Fn&& fn) {
        const double loads[2] = {m_result->load[0], m_result->load[1]};
        const auto t = Clock::now();
        fn();
        m_result->refresh += Since(t);
        m_result->load[0] = loads[0];
        m_result->load[1] = loads[1];
    }
    Result* m_result;
};

// The program's process-wide set-up: its globals, the data module, the Palm
// Desktop libraries and users, the Outlook automation stand-in, and its
// settings for a two-way pass with Palm Desktop winning.
class Program {
public:
    Program(OlPath path, uint32_t* user) {
        InitAppGlobals(MakeOlpdProfile());
        SetPalmPathOverrideFile("");  // Palm Desktop's folder from the registry store only
        m_dataModule = std::make_unique<TdmMain>();
        PreparePalmDesktop();
        m_com = SUCCEEDED(CoInitialize(nullptr));
        qb::standin::olapp::Register();
        std::memset(&AppSettings, 0, sizeof AppSettings);
        tagAppSettings& a = AppSettings;
        a.OLMode = path == OlPath::kObjectModel ? 1 : 2;
        a.ConfAction = kConflictFirstWins;
        a.SyncAddr = a.SyncDate = 1;
        a.AddrSyncMode = a.DateSyncMode = kModeTwoWay;
        *user = 0;
        CallUmGetUserID(0, user);
        a.PDAddrUserID = a.PDDateUserID = a.PDTaskUserID = a.PDNoteUserID = static_cast<int32_t>(*user);
    }
    ~Program() {
        qb::standin::olapp::Unregister();
        if (m_com) CoUninitialize();
        m_dataModule.reset();
        FreePalmUtilities();
        FreeAppGlobals();
    }

private:
    std::unique_ptr<TdmMain> m_dataModule;
    bool m_com = false;
};

long PeakKb(int who) {
    rusage u{};
    getrusage(who, &u);
    return u.ru_maxrss;
}

// One synchronisation of a data type as Sync All runs it, from the load of
// both sides to the refresh after the pass.
Result RunSync(OlPath path, DataType type) {
    Result result;
    uint32_t user = 0;
    Program program(path, &user);
    PairSpec spec = MakeOlpdSpec();
    for (Side s : {kFirst, kSecond}) {
        Wrap(spec.side[s].makeContacts, &result, s);
        Wrap(spec.side[s].makeCalendar, &result, s);
    }
    View view;
    TimedCore core(spec, view, &result);
    const auto start = Clock::now();
    core.InitType(type);
    auto t = Clock::now();
    core.LoadSide(type, kFirst, true);
    core.LoadSide(type, kSecond, true);
    result.fill = Since(t) - result.load[0] - result.load[1];
    t = Clock::now();
    core.Compare(type);
    result.compare = Since(t);
    for (int i = 0; i < 4; ++i) result.counts[i] = core.Counts(type)[i];
    if (!core.Loaded(type, kFirst) || !core.Loaded(type, kSecond)) result.error = "a side did not load";
    t = Clock::now();
    PassResult r = core.Sync(type, kModeTwoWay, true);
    result.pass = Since(t) - result.write[0] - result.write[1] - result.submit[0] - result.submit[1] - result.refresh;
    result.wall = Since(start);
    result.written = r.updated;
    if (r.Failed() && result.error.empty()) result.error = "the pass failed";
    if (!view.ui.messages.empty() && result.error.empty()) result.error = view.ui.messages.front();
    core.FreeType(type);
    result.peakKb = PeakKb(RUSAGE_SELF);
    return result;
}

// Writes records into one side through the side's own connector and saves
// or submits them: count new records from number first on, and the first
// changed ones (their company or location) from position changeFrom.
template <class Rec>
bool WriteSide(Side side, int n, int count, int changeFrom, int changes, bool seeding, std::string* error) {
    uint32_t user = 0;
    Program program(OlPath::kMapi, &user);
    PairSpec spec = MakeOlpdSpec();
    const ConnectorFactory<Rec>* make;
    if constexpr (std::is_same_v<Rec, tagCommAddrRec>) make = &spec.side[side].makeContacts;
    else make = &spec.side[side].makeCalendar;
    auto conn = (*make)();
    if (!conn || !conn->Load()) {
        *error = std::string("the side did not load: ") + (conn ? conn->LastError() : std::string());
        return false;
    }
    auto rec = std::make_unique<Rec>();
    for (int k = 0; k < changes; ++k) {
        const int at = changeFrom + k;
        Rec* held = conn->Manager()->GetRecAt(at);
        if (!held) break;
        std::memcpy(static_cast<void*>(rec.get()), held, sizeof(Rec));
        rec->pBlob = nullptr;
        rec->dwBlobSize = 0;
        rec->pPartner = nullptr;
        if constexpr (std::is_same_v<Rec, tagCommAddrRec>) qb::CopyText(rec->szCompany, "Changed Company Ltd.");
        else qb::CopyText(rec->szLocation, "Room C");
        if (!conn->UpdateRecord(rec.get(), at)) {
            *error = "a record could not be changed";
            return false;
        }
    }
    for (int k = 0; k < count; ++k) {
        if constexpr (std::is_same_v<Rec, tagCommAddrRec>) {
            if (seeding) FillContactOf(rec.get(), n, side, k);
            else qb::bench::FillContact(rec.get(), (5 + side) * n + k);
        } else {
            if (seeding) FillEventOf(rec.get(), n, side, k);
            else qb::bench::FillEvent(rec.get(), (5 + side) * n + k, "Room A");
        }
        if (!conn->AddRecord(rec.get())) {
            *error = "a record could not be added";
            return false;
        }
    }
    SubmitResult r = conn->SubmitChanges();
    if (!r.ok) *error = "the save failed: " + r.error;
    return r.ok;
}

// ---- the steps, each in a process of its own --------------------------------

std::string g_self;

struct StepOutcome {
    bool ran = false;  // ended by itself (not stopped by the time-out)
    int status = -1;
    Result result;
};

// Runs this program with the arguments; the step writes its result to a file.
StepOutcome RunStep(const std::vector<std::string>& args, const std::string& resultFile, int timeout) {
    StepOutcome out;
    std::vector<std::string> all = {g_self};
    all.insert(all.end(), args.begin(), args.end());
    all.push_back("--result");
    all.push_back(resultFile);
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::remove(resultFile.c_str());
    pid_t pid = 0;
    if (posix_spawn(&pid, g_self.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return out;
    const auto start = Clock::now();
    int status = 0;
    for (;;) {
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (timeout > 0 && Since(start) > timeout) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return out;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    out.ran = true;
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::string text;
    if (qb::fs::ReadWholeFile(resultFile, &text)) {
        std::istringstream in(text);
        Result& r = out.result;
        in >> r.load[0] >> r.load[1] >> r.fill >> r.compare >> r.write[0] >> r.write[1] >> r.submit[0] >> r.submit[1] >>
            r.pass >> r.refresh >> r.wall >> r.peakKb >> r.counts[0] >> r.counts[1] >> r.counts[2] >>
            r.counts[3] >> r.written;
        std::getline(in >> std::ws, r.error);
    } else {
        out.result.error = "the step ended without a result";
    }
    return out;
}

void WriteResult(const std::string& file, const Result& r) {
    std::ostringstream out;
    out << r.load[0] << ' ' << r.load[1] << ' ' << r.fill << ' ' << r.compare << ' ' << r.write[0] << ' ' << r.write[1]
        << ' ' << r.submit[0] << ' ' << r.submit[1] << ' ' << r.pass << ' ' << r.refresh << ' ' << r.wall << ' '
        << r.peakKb << ' ' << r.counts[0] << ' ' << r.counts[1] << ' ' << r.counts[2] << ' '
        << r.counts[3] << ' ' << r.written << '\n'
        << r.error << '\n';
    qb::fs::WriteFileAtomic(file, out.str());
}

// A step run inside the child: "seed", "change" or "sync".
int StepMain(const std::string& step, const Root& root, Gen gen, OlPath path, DataType type, int n,
             const std::string& resultFile) {
    UseRoot(root);
    Result result;
    const auto start = Clock::now();
    std::string error;
    if (step == "seed" || step == "change") {
        const bool seeding = step == "seed";
        if (seeding && !CreateStores(root, gen, &error)) {
            result.error = error;
        } else {
            const int count = seeding ? n : std::min(n, 1000) / 2;
            const int changes = seeding ? 0 : std::min(n, 1000) - count;
            for (Side s : {kFirst, kSecond}) {
                const int changeFrom = s == kFirst ? 0 : changes;  // other records on each side
                const bool ok = type == kContacts
                                    ? WriteSide<tagCommAddrRec>(s, n, count, changeFrom, changes, seeding, &error)
                                    : WriteSide<tagCommDateRec>(s, n, count, changeFrom, changes, seeding, &error);
                if (!ok) {
                    result.error = error;
                    break;
                }
            }
        }
        result.wall = Since(start);
    } else {
        result = RunSync(path, type);
    }
    WriteResult(resultFile, result);
    return result.error.empty() ? 0 : 1;
}

// ---- the table ----------------------------------------------------------------

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, s < 10 ? "%.2f" : "%.1f", s);
    return text;
}

void PrintHeader() {
    std::printf(
        "| configuration | type | records | scenario | load PD | load OL | fill | compare | write PD | write OL | "
        "save PD | submit OL | pass | refresh | wall | peak MB | KB/pair | same/conf/newPD/newOL | "
        "written |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
}

void PrintRow(Gen gen, OlPath path, DataType type, int n, const char* scenario, const StepOutcome& o, int timeout) {
    std::printf("| %s + %s | %s | %d | %s | ", GenTitle(gen), PathTitle(path), TypeName(type), n, scenario);
    if (!o.ran) {
        std::printf("stopped after %d s ||||||||||||||\n", timeout);
    } else {
        const Result& r = o.result;
        std::printf("%s | %s | %s | %s | %s | %s | %s | %s | %s | %s | **%s** | %.0f | %.1f | %d/%d/%d/%d | %d |",
                    Seconds(r.load[0]).c_str(), Seconds(r.load[1]).c_str(), Seconds(r.fill).c_str(),
                    Seconds(r.compare).c_str(), Seconds(r.write[0]).c_str(), Seconds(r.write[1]).c_str(),
                    Seconds(r.submit[0]).c_str(), Seconds(r.submit[1]).c_str(), Seconds(r.pass).c_str(),
                    Seconds(r.refresh).c_str(), Seconds(r.wall).c_str(), r.peakKb / 1024.0,
                    static_cast<double>(r.peakKb) / n, r.counts[0], r.counts[1], r.counts[2],
                    r.counts[3], r.written);
        if (!r.error.empty()) std::printf(" %s", r.error.c_str());
        std::printf("\n");
    }
    std::fflush(stdout);
}

void CopyTree(const std::string& from, const std::string& to) {
    std::filesystem::remove_all(to);
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
}

}  // namespace

int main(int argc, char** argv) {
    g_self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<int> sizes = {1000, 10000, 50000};
    std::vector<Gen> gens = {Gen::kOld, Gen::k41, Gen::k6};
    std::vector<OlPath> paths = {OlPath::kObjectModel, OlPath::kMapi};
    std::vector<DataType> types = {kContacts, kCalendar};
    int timeout = 600;
    std::string dir;
    // A step: --step NAME --root FOLDER --gen G --path P --type T --records N --result FILE
    std::string step, rootPath, resultFile;
    Gen gen = Gen::k6;
    OlPath path = OlPath::kObjectModel;
    DataType type = kContacts;
    int records = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const std::string v = i + 1 < argc ? argv[i + 1] : "";
        bool ok = true;
        if (a == "--sizes") {
            sizes.clear();
            for (auto& s : Split(v)) sizes.push_back(std::atoi(s.c_str()));
        } else if (a == "--gens") {
            gens.clear();
            for (auto& s : Split(v)) ok = ok && ParseGen(s, &gens.emplace_back());
        } else if (a == "--paths") {
            paths.clear();
            for (auto& s : Split(v)) ok = ok && ParsePath(s, &paths.emplace_back());
        } else if (a == "--types") {
            types.clear();
            for (auto& s : Split(v)) ok = ok && ParseType(s, &types.emplace_back());
        } else if (a == "--timeout") timeout = std::atoi(v.c_str());
        else if (a == "--dir") dir = v;
        else if (a == "--step") step = v;
        else if (a == "--root") rootPath = v;
        else if (a == "--gen") ok = ParseGen(v, &gen);
        else if (a == "--path") ok = ParsePath(v, &path);
        else if (a == "--type") ok = ParseType(v, &type);
        else if (a == "--records") records = std::atoi(v.c_str());
        else if (a == "--result") resultFile = v;
        else ok = false;
        if (!ok) {
            std::fprintf(stderr, "bench_sync: bad argument %s %s\n", a.c_str(), v.c_str());
            return 2;
        }
        ++i;
    }
    if (!step.empty()) return StepMain(step, Root{rootPath}, gen, path, type, records, resultFile);

    bool own = dir.empty();
    if (own) {
        char tmpl[] = "/tmp/qbsyncbench.XXXXXX";
        const char* made = mkdtemp(tmpl);
        if (!made) return 1;
        dir = made;
    }
    qb::fs::CreateDirectories(dir);
    const std::string resultFile2 = dir + "/result.txt";
    PrintHeader();
    for (int n : sizes) {
        for (DataType t : types) {
            for (Gen g : gens) {
                // The stores of a generation and size are built once.
                Root seed{dir + "/seed-" + GenName(g) + "-" + TypeName(t) + "-" + std::to_string(n)};
                if (!qb::fs::DirectoryExists(seed.path)) {
                    Root building{seed.path + ".part"};
                    std::filesystem::remove_all(building.path);
                    qb::fs::CreateDirectories(building.path);
                    WriteRegistry(building, g);
                    StepOutcome o = RunStep({"--step", "seed", "--root", building.path, "--gen", GenName(g), "--type",
                                             TypeName(t), "--records", std::to_string(n)},
                                            resultFile2, 0);
                    if (!o.ran || o.status != 0) {
                        std::fprintf(stderr, "seeding %s %s %d failed: %s\n", GenName(g), TypeName(t), n,
                                     o.result.error.c_str());
                        continue;
                    }
                    std::fprintf(stderr, "seeded %s %s %d in %.1f s\n", GenName(g), TypeName(t), n, o.result.wall);
                    std::filesystem::rename(building.path, seed.path);
                }
                for (OlPath p : paths) {
                    Root run{dir + "/run"};
                    CopyTree(seed.path, run.path);
                    WriteRegistry(run, g);
                    auto args = [&](const char* stepName, OlPath withPath) {
                        return std::vector<std::string>{"--step", stepName, "--root", run.path, "--gen", GenName(g),
                                                        "--path", PathName(withPath), "--type", TypeName(t),
                                                        "--records", std::to_string(n)};
                    };
                    StepOutcome first = RunStep(args("sync", p), resultFile2, timeout);
                    PrintRow(g, p, t, n, "first", first, timeout);
                    // The sides settle through the agents (the same stores),
                    // whatever became of the timed pass.
                    for (int k = 0; k < 3; ++k) {
                        StepOutcome settle = RunStep(args("sync", OlPath::kMapi), resultFile2, 0);
                        if (!settle.ran || settle.result.written == 0) break;
                    }
                    StepOutcome nothing = RunStep(args("sync", p), resultFile2, timeout);
                    PrintRow(g, p, t, n, "nothing", nothing, timeout);
                    StepOutcome change = RunStep(args("change", p), resultFile2, 0);
                    if (!change.ran || change.status != 0) {
                        std::fprintf(stderr, "changing failed: %s\n", change.result.error.c_str());
                        continue;
                    }
                    StepOutcome changes = RunStep(args("sync", p), resultFile2, timeout);
                    PrintRow(g, p, t, n, "1,000 changes", changes, timeout);
                    std::filesystem::remove_all(run.path);
                }
            }
        }
    }
    if (own) std::filesystem::remove_all(dir);
    return 0;
}
