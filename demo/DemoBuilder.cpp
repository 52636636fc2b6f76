/*
 * Fills an empty folder with a complete demo: first the installation files and a registry file,
 * then a store for each of the five information managers, then the programs' settings. BuildDemo
 * works out the paths once in a DemoLayout, makes the records once and hands both to one writer
 * per manager. The order matters, because the writers use the folders and files that
 * WriteInstallation lays down and run while environment variables name the new registry file and
 * stores. A step that fails returns false with a reason in error and the && chains stop there, so
 * what was already written stays on disk.
 */
#include "demo/DemoBuilder.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "common/ACT/CxACTAddr.h"
#include "common/ACT/CxACTDate.h"
#include "common/ACT/CxACTNote.h"
#include "common/ACT/CxACTTask.h"
#include "common/google/CxGCal.h"
#include "common/google/CxGContact.h"
#include "common/lotus/CxLNAddr.h"
#include "common/lotus/CxLNDate.h"
#include "common/lotus/CxLNNote.h"
#include "common/lotus/CxLNTask.h"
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
#include "demo/DemoRecords.h"
#include "demo/DemoSettings.h"
#include "platform/com/activation.h"
#include "platform/notes/noteslayout.h"
#include "platform/notes/notesinstall.h"
#include "platform/notes/notesstore.h"
#include "platform/palm/userdata.h"
#include "platform/win/files.h"
#include "platform/win/oletime.h"
#include "standins/act/ActStore.h"
#include "standins/google/GoogleStore.h"
#include "standins/outlook/OutlookStore.h"
#include "standins/outlookapp/OutlookApp.h"
#include "tools/palm6db/Palm6Schema.h"

namespace qb::demo {
namespace {

// These key names become section headings of the registry file: WriteInstallation puts each in
// brackets and lists its values below. The Lotus Notes keys are not here, since
// InstallationRegistryLines supplies them.
const char kPalmCoreKey[] = "HKEY_CURRENT_USER\\Software\\U.S. Robotics\\Pilot Desktop\\Core";
const char kDotNetKey[] = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\.NETFramework\\policy\\v2.0";
const char kOutlookAppPathKey[] =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\OUTLOOK.EXE";
const char kACTInstallKey[] = "HKEY_LOCAL_MACHINE\\SOFTWARE\\ACT\\Install";
// The mail database's file on the server.
const char kNotesMailFile[] = "mail/amorgan.nsf";

// Sets an environment variable for the life of the object, then puts back
// what was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : m_name(name) {
        // The old value is copied before setenv runs, because setenv may overwrite or free the
        // storage that getenv points to.
        if (const char* old = std::getenv(name)) m_old = old;
        setenv(name, value.c_str(), 1);
    }
    // A variable that was not set before is removed again, not left behind with an empty value,
    // since getenv tells the two apart.
    ~ScopedEnv() {
        if (m_old) setenv(m_name, m_old->c_str(), 1);
        else unsetenv(m_name);
    }
    // A copy would run the restoring destructor a second time and could undo a value set in
    // between.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* m_name;
    // No value means that the variable did not exist, which differs from one that existed with an
    // empty text.
    std::optional<std::string> m_old;
};

// The result is always false, so a caller can report and leave in one return statement. A null
// error drops the text; otherwise the text replaces what error held.
bool Fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

bool WriteFile(const std::string& path, const std::string& bytes, std::string* error) {
    if (!fs::WriteFileAtomic(path, bytes)) return Fail(error, "cannot write " + path);
    return true;
}

// The overloads choose the field that names a record in a message, so that the writer templates
// can call NameOf(r) for contacts, events, tasks and notes alike. A contact gives first and last
// name with a space between.
std::string NameOf(const tagCommAddrRec& r) { return std::string(r.szFirstName) + " " + r.szLastName; }
std::string NameOf(const tagCommDateRec& r) { return r.szDescription; }
std::string NameOf(const tagCommTaskRec& r) { return r.szSubject; }
std::string NameOf(const tagCommNoteRec& r) { return r.szSubject; }

// ---- files and registry -----------------------------------------------------

bool WriteProgramFile(const std::string& path, const char* version, std::string* error) {
    // The programs take the versions from these files' version stand-ins.
    return WriteFile(path, "", error) && WriteFile(path + ".version", std::string(version) + "\n", error);
}

// Folders come first because the files go into them. The Notes installation comes before the
// registry text because the folders it reports supply the last registry lines.
bool WriteInstallation(const DemoLayout& l, std::string* error) {
    for (const std::string* dir : {&l.commonAppData, &l.localAppData, &l.documents, &l.officeFolder, &l.palmDesktop}) {
        if (!fs::CreateDirectories(*dir)) return Fail(error, "cannot create " + *dir);
    }
    // The store and the ACT! program are paths of files, so the file name is cut off first: for
    // outlook/Outlook.db the folder outlook is created.
    if (!fs::CreateDirectories(fs::FolderOf(l.outlookStore))) return Fail(error, "cannot create the store's folder");
    if (!fs::CreateDirectories(fs::FolderOf(l.actProgram))) return Fail(error, "cannot create the ACT! folder");
    const std::string palmExe = fs::Join(l.palmDesktop, "palm.exe");
    const std::string outlookExe = fs::Join(l.officeFolder, "OUTLOOK.EXE");
    if (!WriteProgramFile(palmExe, kDemoPalmVersion, error) || !WriteProgramFile(outlookExe, kDemoOutlookVersion, error) ||
        !WriteProgramFile(l.actProgram, kDemoACTVersion, error))
        return false;
    // The section name is the user's folder, the same constant that WritePalmSide compares with
    // the users it scans. The text becomes [MorganA] followed by Name=Alex Morgan.
    std::string users = std::string("[") + kDemoUserFolder + "]\r\nName=" + kDemoUserName + "\r\n";
    if (!WriteFile(fs::Join(l.palmDesktop, "users.ini"), users, error)) return false;

    // Lotus Notes: the program and data folders, the user's ID file and the
    // folder of the server that holds the mail database.
    qb::notes::InstallationLayout notes;
    notes.folder = l.notesFolder;
    notes.user = kDemoNotesUser;
    notes.password = kDemoNotesPassword;
    notes.servers = {kDemoNotesServer};
    notes.version = kDemoNotesVersion;
    // LayOutInstallation fills this in; it is read again at the end of the function, so the layout
    // has to succeed before the registry text is finished.
    qb::notes::InstalledFolders notesFolders;
    std::string why;
    if (!qb::notes::LayOutInstallation(notes, &notesFolders, &why)) return Fail(error, "Lotus Notes: " + why);

    // The whole registry is gathered in one string and written in a single call at the end, so a
    // failure in the steps above leaves no registry file.
    std::string registry;
    registry += std::string("[") + kPalmCoreKey + "]\r\n";
    registry += "DesktopPath=" + fs::WithSlash(l.palmDesktop) + "\r\n";
    registry += "\r\n";
    registry += std::string("[") + kOutlookAppPathKey + "]\r\n";
    // The sign @ stands for a key's default value. An App Paths key keeps the program's full path
    // there and its folder under Path.
    registry += "@=" + outlookExe + "\r\n";
    registry += "Path=" + fs::WithSlash(l.officeFolder) + "\r\n";
    registry += "\r\n";
    registry += std::string("[") + kDotNetKey + "]\r\n";
    registry += "50727=50727-50727\r\n";
    registry += "\r\n";
    registry += std::string("[") + kACTInstallKey + "]\r\n";
    // InstallPath and AppName are the two halves of l.actProgram, the act folder and ActSage.exe,
    // so both follow when the path in DemoLayout changes.
    registry += "InstallPath=" + fs::FolderOf(l.actProgram) + "\r\n";
    registry += "AppName=" + std::string(fs::NameOf(l.actProgram)) + "\r\n";
    registry += "\r\n";
    registry += qb::notes::InstallationRegistryLines(notesFolders);
    return WriteFile(l.registryFile, registry, error);
}

// ---- Palm Desktop -----------------------------------------------------------

template <class Facade, class Rec>
bool WritePalm(const char* what, int32_t userID, const std::vector<Rec>& records, std::string* error) {
    // The order is load, add, submit. SubmitChanges is reached only when every record was added;
    // an early return drops the facade without it. An empty list still loads and submits.
    Facade facade;
    if (!facade.LoadByUser(userID)) return Fail(error, std::string("cannot open the Palm Desktop ") + what);
    for (const Rec& r : records) {
        if (!facade.AddRecord(&r))
            return Fail(error, std::string("cannot add \"") + NameOf(r) + "\" to the Palm Desktop " + what);
    }
    if (!facade.SubmitChanges()) return Fail(error, std::string("cannot save the Palm Desktop ") + what);
    return true;
}

bool WritePalmSide(const DemoLayout& l, const DemoRecords& demo, std::string* error) {
    std::string dbError;
    // The database set has to exist before the facades below load the user's data, and it is
    // created in that user's own folder.
    if (!qb::palm6::CreateDatabaseSet(l.palmUserFolder, true, &dbError)) return Fail(error, dbError);

    // Zero stands for "not found", so the demo user needs a nonzero ID. The ID comes from the scan
    // and not from a constant, because the facades open their data by number and not by folder
    // name.
    int32_t userID = 0;
    for (const qb::palm::FolderUser& u : qb::palm::ScanUsers(l.palmDesktop))
        if (u.folder == kDemoUserFolder) userID = static_cast<int32_t>(u.id);
    if (userID == 0) return Fail(error, "the Palm Desktop user folder is not found");

    // The Palm Desktop 6 accessors work through the data module.
    std::unique_ptr<TdmMain> dataModule;
    // A data module is made only when none exists. It then belongs to this function and is
    // destroyed on return, after the libraries are freed; one that was already there is used and
    // left alone.
    if (!dmMain) dataModule = std::make_unique<TdmMain>();
    // Only the registry store names the Palm Desktop folder here.
    SetPalmPathOverrideFile("");
    // From here on the outcome is gathered in ok instead of being returned at once, so that the
    // libraries are freed and the path override is reset after a failure too.
    bool ok = LoadPalmDesktopLibs(PALM_LIB_ALL);
    if (!ok) Fail(error, "cannot load the Palm Desktop libraries");
    // The leading ok && skips all four writers when the libraries did not load, which keeps the
    // message set just above.
    ok = ok && WritePalm<PmAddrInfo>("contacts", userID, demo.contacts.Of(kPalmDesktop), error) &&
         WritePalm<PmDateInfo>("calendar", userID, demo.events.Of(kPalmDesktop), error) &&
         WritePalm<PmTodoInfo>("to-dos", userID, demo.tasks.Of(kPalmDesktop), error) &&
         WritePalm<PmMemoInfo>("memos", userID, demo.notes.Of(kPalmDesktop), error);
    FreePalmDesktopLibs(PALM_LIB_ALL);
    SetPalmPathOverrideFile(nullptr);
    return ok;
}

// ---- Outlook ------------------------------------------------------------------

template <class Util, class Rec>
bool WriteOutlook(const char* what, const std::vector<Rec>& records, std::string* error) {
    // Unlike WritePalm there is no submit step at the end: each record is handed over by its own
    // AddRecord call, and the first failure ends the loop.
    Util util;
    if (!util.IsConnected()) return Fail(error, std::string("cannot reach the Outlook ") + what);
    for (const Rec& r : records) {
        // The utility attaches the new item's record to the record it adds.
        auto copy = std::make_unique<Rec>(r);
        bool added = util.AddRecord(copy.get());
        // The blob is released before the result is looked at, so it is freed whether or not the
        // record was added. It is released with std::free, so it must come from the C allocator.
        if (copy->pBlob && copy->dwBlobSize) std::free(copy->pBlob);
        if (!added) return Fail(error, std::string("cannot add \"") + NameOf(r) + "\" to the Outlook " + what);
    }
    return true;
}

bool WriteOutlookSide(const DemoLayout& l, const DemoRecords& demo, std::string* error) {
    {
        // Opening creates the store file. The inner block closes this object again before the
        // automation server and the utilities start to work.
        qb::standin::OutlookStore store;
        if (!store.Open(l.outlookStore)) return Fail(error, "cannot create the Outlook store: " + store.LastError());
    }
    // A thread that is already initialised yields S_FALSE, which does not count as FAILED. That
    // case needs a matching CoUninitialize as well, and the single call below provides it.
    if (FAILED(CoInitialize(nullptr))) return Fail(error, "cannot initialise the component library");
    // The server is registered after the component library is up and unregistered before it is
    // shut down. Keeping the result in ok lets both closing steps run when a writer fails.
    qb::standin::olapp::Register();
    bool ok = WriteOutlook<OlAddrUtil>("contacts", demo.contacts.Of(kOutlook), error) &&
              WriteOutlook<OlDateUtil>("calendar", demo.events.Of(kOutlook), error) &&
              WriteOutlook<OlTaskUtil>("tasks", demo.tasks.Of(kOutlook), error) &&
              WriteOutlook<OlNoteUtil>("notes", demo.notes.Of(kOutlook), error);
    qb::standin::olapp::Unregister();
    CoUninitialize();
    return ok;
}

// ---- the agent-based managers ------------------------------------------------

// The records go through a connector that setup gives its account: queued,
// then one agent run submits them. With loadFirst the connector loads before
// (a Google calendar then knows its time zone for the events' rules). The
// agents' exchange files lie in work.
template <class Conn, class Rec, class Setup>
bool WriteThroughAgent(const std::string& what, const std::string& work, const std::vector<Rec>& records,
                       Setup setup, std::string* error, bool loadFirst = false) {
    Conn conn;
    conn.SetTempFilePath(work.c_str());
    // The account is set before the first load or submit, since those calls depend on it. Setup
    // takes the connector by reference, so its settings stay in conn.
    setup(conn);
    // A false result and a recorded error both count as failure. Without loadFirst the && skips
    // the load entirely.
    if (loadFirst && (!conn.LoadAll() || conn.HasError()))
        return Fail(error, "cannot read the " + what + ": " + conn.GetLastErrorMsg());
    for (const Rec& r : records) {
        // A failure while queuing can name the single record. A failure of the later submit
        // concerns the whole batch, so there the connector's own message is reported.
        if (!conn.AddRecord(&r, false)) return Fail(error, "cannot add \"" + NameOf(r) + "\" to the " + what);
    }
    if (!conn.SubmitChanges() || conn.HasError())
        return Fail(error, "cannot write the " + what + ": " + conn.GetLastErrorMsg());
    return true;
}

// A folder for the agents' exchange files while ok() runs, removed
// afterwards.
template <class Body>
bool WithExchangeFolder(const DemoLayout& l, const char* name, std::string* error, Body body) {
    // The folder lies inside the demo folder: root /srv/demo and the name act-exchange give
    // /srv/demo/act-exchange/.
    const std::string work = fs::WithSlash(fs::Join(l.root, name));
    if (!fs::CreateDirectories(work)) return Fail(error, "cannot create " + work);
    // The outcome is kept while the folder is removed, so the exchange files go after a failed run
    // as well.
    const bool ok = body(work);
    std::error_code ec;
    // With ec passed in, a file system error is not thrown. It is then ignored, so a folder that
    // cannot be removed does not turn a finished run into a failure.
    std::filesystem::remove_all(work, ec);
    return ok;
}

// ---- Google -------------------------------------------------------------------

// The account holds contacts and events in its own calendar; a second
// calendar holds the team's events.
bool WriteGoogleSide(const DemoLayout& l, const DemoRecords& demo, std::string* error) {
    {
        qb::standin::GoogleStore store;
        if (!fs::CreateDirectories(fs::FolderOf(l.googleStore)) || !store.Open(l.googleStore))
            return Fail(error, "cannot create the Google store: " + store.LastError());
        // AddAccount fills in this number, and both calendars are attached to the account by it,
        // so the account must be added first.
        int64_t account = 0;
        if (!store.AddAccount(kDemoGoogleAccount, kDemoGooglePassword, kDemoUserName, &account))
            return Fail(error, "cannot add the Google account: " + store.LastError());
        // Both calendars get the same fixed time zone, whatever zone the machine that builds the
        // demo is in.
        qb::standin::GCalendar own{.identifier = kDemoGoogleAccount, .title = kDemoGoogleAccount, .summary = "",
                                   .timeZone = "Europe/Berlin", .primary = true};
        qb::standin::GCalendar team{.identifier = kDemoTeamCalendar, .title = "Team",
                                    .summary = "The team's dates", .timeZone = "Europe/Berlin", .position = 1};
        if (!store.AddCalendar(account, &own) || !store.AddCalendar(account, &team))
            return Fail(error, "cannot add the Google calendars: " + store.LastError());
    }
    // Calling login with a calendar returns the setup function for one connector. The calendar is
    // captured as a bare pointer, so its text must outlive the run, as the literals and constants
    // passed below do.
    auto login = [](const char* calendar) {
        return [calendar](auto& conn) {
            conn.SetUserName(kDemoGoogleAccount);
            conn.SetPassword(kDemoGooglePassword);
            // The call is compiled for the calendar connector only, so the contacts connector need
            // not have SetCalendarID. decay_t strips the reference that auto& brings, without
            // which the types would never match.
            if constexpr (std::is_same_v<std::decay_t<decltype(conn)>, CxGDateUtil>) conn.SetCalendarID(calendar);
        };
    };
    return WithExchangeFolder(l, "google-exchange", error, [&](const std::string& work) {
        // A login binds a connector to one calendar, so the account's own events and the team's
        // events take two separate runs of the same connector type.
        return WriteThroughAgent<CxGAddrUtil>("Google contacts", work, demo.contacts.Of(kGoogle), login(""), error) &&
               WriteThroughAgent<CxGDateUtil>("Google calendar", work, demo.events.Of(kGoogle), login(""), error,
                                              true) &&
               WriteThroughAgent<CxGDateUtil>("Google team calendar", work, demo.teamEvents,
                                              login(kDemoTeamCalendar), error, true);
    });
}

// ---- ACT! ---------------------------------------------------------------------

// The database of the demo user, with an opportunity besides the records.
bool WriteACTSide(const DemoLayout& l, const DemoRecords& demo, const SYSTEMTIME& today, std::string* error) {
    {
        // The store object lives in this block only, so it is gone before the connectors log in to
        // the same database.
        qb::standin::ActStore store;
        if (!store.Open(l.actDatabase)) return Fail(error, "cannot create the ACT! database: " + store.LastError());
        if (!store.AddUser(kDemoACTUser, kDemoACTPassword))
            return Fail(error, "cannot add the ACT! user: " + store.LastError());
        // This ties the constant to the single AddOpportunity call below: whoever changes the
        // count gets a build error here until this function is changed too.
        static_assert(kDemoOpportunities == 1, "the demo's ACT! database holds one opportunity");
        qb::standin::ActOpportunity deal;
        deal.name = "Harbor Freight renewal";
        deal.regarding = "Three-year service contract";
        deal.stage = "Proposal";
        deal.probability = 60;
        deal.amount = 48000;
        // Closing four weeks from the demo's day.
        SYSTEMTIME day = today;
        // An OLE date counts days, with the time of day as the fraction, so 18:00 would add 0.75.
        // Clearing the time first leaves a whole number, a plain closing date.
        day.wHour = day.wMinute = day.wSecond = day.wMilliseconds = 0;
        SystemTimeToVariantTime(&day, &deal.closeDate);
        // The unit is days, so the addition crosses the ends of months and years without calendar
        // arithmetic: 10 March becomes 7 April.
        deal.closeDate += 28;
        if (!store.AddOpportunity(&deal)) return Fail(error, "cannot add the ACT! opportunity: " + store.LastError());
    }
    // One generic setup serves all four connector types. It captures the layout by reference,
    // which holds because the runs end before this function returns.
    auto login = [&l](auto& conn) {
        conn.SetDatabaseName(l.actDatabase.c_str());
        conn.SetUserName(kDemoACTUser);
        conn.SetPassword(kDemoACTPassword);
    };
    return WithExchangeFolder(l, "act-exchange", error, [&](const std::string& work) {
        return WriteThroughAgent<CxACTAddrUtil>("ACT! contacts", work, demo.contacts.Of(kACT), login, error) &&
               WriteThroughAgent<CxACTDateUtil>("ACT! calendar", work, demo.events.Of(kACT), login, error) &&
               WriteThroughAgent<CxACTTaskUtil>("ACT! tasks", work, demo.tasks.Of(kACT), login, error) &&
               WriteThroughAgent<CxACTNoteUtil>("ACT! notes", work, demo.notes.Of(kACT), login, error);
    });
}

// ---- Lotus Notes --------------------------------------------------------------

// The empty databases: the local address book and notebook, and the mail
// database on the server, whose access list admits the demo user alone (and
// the servers of the domain, as a mail file's does).
bool CreateNotesDatabases(const DemoLayout& l, std::string* error) {
    std::string why;
    // No folder is created for these two, because they lie in the Notes data folder that
    // WriteInstallation has laid out. The || stops at the first failure, so why describes that
    // one.
    if (!qb::notes::Store::Create(l.notesAddrBook, std::string(kDemoUserName) + "'s Address Book", &why) ||
        !qb::notes::Store::Create(l.notesNotebook, std::string(kDemoUserName) + "'s Notebook", &why))
        return Fail(error, "cannot create the Lotus Notes databases: " + why);
    // The mail database lies in a mail subfolder of the server's folder, so that folder is made
    // first.
    if (!fs::CreateDirectories(fs::FolderOf(l.notesMailFile)) || !qb::notes::Store::Create(l.notesMailFile, kDemoUserName, &why))
        return Fail(error, "cannot create the Lotus Notes mail database: " + why);
    qb::notes::Store mail;
    // The entry -Default- applies to everyone without an entry of their own. Denying it access is
    // what shuts others out; the two entries that follow then let the domain's servers and the
    // demo user in as managers.
    if (mail.Open(l.notesMailFile) != LNSTATUS_OK || !mail.SetAcl("-Default-", qb::notes::kNoAccess) ||
        !mail.SetAcl("LocalDomainServers", qb::notes::kManager) || !mail.SetAcl(kDemoNotesUser, qb::notes::kManager))
        return Fail(error, "cannot set the access list of the Lotus Notes mail database");
    return true;
}

// The address book gets the contacts, the mail database the calendar and the
// tasks, the notebook the notes, each through its agent, logged in as the
// programs log in.
bool WriteNotesSide(const DemoLayout& l, const DemoRecords& demo, std::string* error) {
    // The databases have to exist, with the access list in place, before a connector logs in to
    // them.
    if (!CreateNotesDatabases(l, error)) return false;
    auto login = [&l](const std::string& database) {
        // The database name is captured by value because the parameter is gone once login returns,
        // while the layout outlives all runs and is taken by reference. The base class parameter
        // lets one setup fit all four connectors.
        return [&l, database](CxLNBaseUtil& conn) {
            conn.SetServerName(kDemoNotesServer);
            conn.SetUserName(kDemoNotesUser);
            conn.SetPassword(kDemoNotesPassword);
            // This takes whichever database the run works with: the last run below passes the
            // notebook's path here. The contacts run gets the mail database too, and the address
            // book goes in through SetLocalName.
            conn.SetMailDBName(database.c_str());
            conn.SetIDFile(l.notesIdFile.c_str());
            conn.SetLocalName(l.notesAddrBook.c_str());
        };
    };
    return WithExchangeFolder(l, "notes-exchange", error, [&](const std::string& work) {
        return WriteThroughAgent<CxLNAddrUtil>("Lotus Notes contacts", work, demo.contacts.Of(kLotusNotes),
                                               login(l.notesMailDb), error) &&
               WriteThroughAgent<CxLNDateUtil>("Lotus Notes calendar", work, demo.events.Of(kLotusNotes),
                                               login(l.notesMailDb), error) &&
               WriteThroughAgent<CxLNTaskUtil>("Lotus Notes tasks", work, demo.tasks.Of(kLotusNotes),
                                               login(l.notesMailDb), error) &&
               WriteThroughAgent<CxLNNoteUtil>("Lotus Notes notebook", work, demo.notes.Of(kLotusNotes),
                                               login(l.notesNotebook), error);
    });
}

bool IsMissingOrEmpty(const std::string& folder) {
    std::error_code ec;
    if (!std::filesystem::exists(folder, ec)) return true;
    // The folder test must come first, because is_empty is also true for a file of zero bytes. A
    // path that names a file therefore gives false, and BuildDemo refuses it.
    return std::filesystem::is_directory(folder, ec) && std::filesystem::is_empty(folder, ec);
}

}  // namespace

// The constructor works out paths and creates nothing on disk. Several members are built from
// earlier ones, such as palmUserFolder from palmDesktop, so the order of the assignments must be
// kept.
DemoLayout::DemoLayout(const std::string& folder) {
    // Trailing slashes are cut off, so /srv/demo// becomes /srv/demo, while a lone / is kept as it
    // is.
    root = folder;
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    registryFile = fs::Join(root, "registry.ini");
    commonAppData = fs::Join(root, "common");
    documents = fs::Join(root, "documents");
    outlookStore = fs::Join(root, "outlook/Outlook.db");
    googleStore = fs::Join(root, "google/Google.db");
    actDatabase = fs::Join(documents, "ACT/ACT for Windows/Databases/Quellbright.pad");
    actProgram = fs::Join(root, "act/ActSage.exe");
    officeFolder = fs::Join(root, "office");
    palmDesktop = fs::Join(root, "palm");
    palmUserFolder = fs::Join(palmDesktop, kDemoUserFolder);
    localAppData = fs::Join(root, "local");
    // Where Notes puts itself by default, so that every default path the
    // programs offer is the demo's.
    notesFolder = fs::Join(localAppData, "Lotus");
    notesProgram = fs::Join(notesFolder, "Notes");
    notesData = fs::Join(notesProgram, "Data");
    notesIdFile = fs::Join(notesData, "user.id");
    notesAddrBook = fs::Join(notesData, "names.nsf");
    notesNotebook = fs::Join(notesData, "notebook.nsf");
    // The server's name contains a slash and would split into two folders if it went straight into
    // the path, so ServerFolderName supplies the folder's name.
    notesMailFile = fs::Join(fs::Join(notesFolder, "Servers/" + qb::notes::ServerFolderName(kDemoNotesServer)),
                             kNotesMailFile);
    // This is the same database under the name the connectors use,
    // Mail01/Quellbright!!mail/amorgan.nsf, while notesMailFile is the file on disk that
    // CreateNotesDatabases creates.
    notesMailDb = std::string(kDemoNotesServer) + "!!" + kNotesMailFile;
}

bool BuildDemo(const std::string& folder, const SYSTEMTIME& today, std::string* error) {
    // Both tests come before anything is written, so a folder that is refused stays untouched.
    if (folder.empty()) return Fail(error, "no folder given");
    if (!IsMissingOrEmpty(folder)) return Fail(error, folder + " exists and is not empty");
    std::error_code ec;
    // The registry file stores these paths, so they must not depend on the current directory.
    // lexically_normal then removes dots by text alone: ./a/../demo, started in /srv, gives
    // /srv/demo.
    std::string absolute = std::filesystem::absolute(folder, ec).lexically_normal().string();
    // This has to be asked before the layout is built, because after an error the path is empty.
    if (ec) return Fail(error, "cannot resolve " + folder);
    DemoLayout layout(absolute);
    if (!fs::CreateDirectories(layout.root)) return Fail(error, "cannot create " + layout.root);
    // The registry file must be complete before the writers run, since QB_REGISTRY_FILE names it
    // from then on.
    if (!WriteInstallation(layout, error)) return false;

    // The records are made once, and each writer takes its manager's share with Of, so all stores
    // are dated around the same day.
    const DemoRecords demo = MakeDemoRecords(today);
    // The three objects need names: they live until the function returns, so the variables hold
    // through all the writers and are restored on success and failure alike. Unnamed temporaries
    // would put the old values back at once.
    ScopedEnv registry("QB_REGISTRY_FILE", layout.registryFile);
    ScopedEnv store("QB_OUTLOOK_STORE", layout.outlookStore);
    ScopedEnv google("QB_GOOGLE_STORE", layout.googleStore);
    // The chain runs from left to right, so the settings are written only after all five stores
    // have succeeded.
    return WritePalmSide(layout, demo, error) && WriteOutlookSide(layout, demo, error) &&
           WriteGoogleSide(layout, demo, error) && WriteACTSide(layout, demo, today, error) &&
           WriteNotesSide(layout, demo, error) && WriteDemoSettings(layout, error);
}

bool BuildDemo(const std::string& folder, std::string* error) {
    SYSTEMTIME today{};
    // The clock is read once, so the records keep one date even when midnight passes during the
    // build.
    GetLocalTime(&today);
    return BuildDemo(folder, today, error);
}

}  // namespace qb::demo
