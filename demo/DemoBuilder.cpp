#include "demo/DemoBuilder.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "common/google/CxGCal.h"
#include "common/google/CxGContact.h"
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
#include "platform/com/activation.h"
#include "platform/palm/userdata.h"
#include "platform/win/files.h"
#include "platform/win/oletime.h"
#include "standins/google/GoogleStore.h"
#include "standins/outlook/OutlookStore.h"
#include "standins/outlookapp/OutlookApp.h"
#include "tools/palm6db/Palm6Schema.h"

namespace qb::demo {
namespace {

const char kPalmCoreKey[] = "HKEY_CURRENT_USER\\Software\\U.S. Robotics\\Pilot Desktop\\Core";
const char kDotNetKey[] = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\.NETFramework\\policy\\v2.0";
const char kOutlookAppPathKey[] =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\OUTLOOK.EXE";

// Sets an environment variable for the life of the object, then puts back
// what was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (m_old) setenv(m_name, m_old->c_str(), 1);
        else unsetenv(m_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

bool Fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

bool WriteFile(const std::string& path, const std::string& bytes, std::string* error) {
    if (!fs::WriteFileAtomic(path, bytes)) return Fail(error, "cannot write " + path);
    return true;
}

std::string NameOf(const tagCommAddrRec& r) { return std::string(r.szFirstName) + " " + r.szLastName; }
std::string NameOf(const tagCommDateRec& r) { return r.szDescription; }
std::string NameOf(const tagCommTaskRec& r) { return r.szSubject; }
std::string NameOf(const tagCommNoteRec& r) { return r.szSubject; }

// ---- files and registry -----------------------------------------------------

bool WriteInstallation(const DemoLayout& l, std::string* error) {
    for (const std::string* dir : {&l.commonAppData, &l.documents, &l.officeFolder, &l.palmDesktop}) {
        if (!fs::CreateDirectories(*dir)) return Fail(error, "cannot create " + *dir);
    }
    if (!fs::CreateDirectories(fs::FolderOf(l.outlookStore))) return Fail(error, "cannot create the store's folder");
    // The programs take the versions from these files' version stand-ins.
    std::string palmExe = fs::Join(l.palmDesktop, "palm.exe");
    std::string outlookExe = fs::Join(l.officeFolder, "OUTLOOK.EXE");
    if (!WriteFile(palmExe, "", error) || !WriteFile(palmExe + ".version", std::string(kDemoPalmVersion) + "\n", error) ||
        !WriteFile(outlookExe, "", error) ||
        !WriteFile(outlookExe + ".version", std::string(kDemoOutlookVersion) + "\n", error))
        return false;
    std::string users = std::string("[") + kDemoUserFolder + "]\r\nName=" + kDemoUserName + "\r\n";
    if (!WriteFile(fs::Join(l.palmDesktop, "users.ini"), users, error)) return false;

    std::string registry;
    registry += std::string("[") + kPalmCoreKey + "]\r\n";
    registry += "DesktopPath=" + fs::WithSlash(l.palmDesktop) + "\r\n";
    registry += "\r\n";
    registry += std::string("[") + kOutlookAppPathKey + "]\r\n";
    registry += "@=" + outlookExe + "\r\n";
    registry += "Path=" + fs::WithSlash(l.officeFolder) + "\r\n";
    registry += "\r\n";
    registry += std::string("[") + kDotNetKey + "]\r\n";
    registry += "50727=50727-50727\r\n";
    return WriteFile(l.registryFile, registry, error);
}

// ---- Palm Desktop -----------------------------------------------------------

template <class Facade, class Rec>
bool WritePalm(const char* what, int32_t userID, const std::vector<Rec>& records, std::string* error) {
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
    if (!qb::palm6::CreateDatabaseSet(l.palmUserFolder, true, &dbError)) return Fail(error, dbError);

    int32_t userID = 0;
    for (const qb::palm::FolderUser& u : qb::palm::ScanUsers(l.palmDesktop))
        if (u.folder == kDemoUserFolder) userID = static_cast<int32_t>(u.id);
    if (userID == 0) return Fail(error, "the Palm Desktop user folder is not found");

    // The Palm Desktop 6 accessors work through the data module.
    std::unique_ptr<TdmMain> dataModule;
    if (!dmMain) dataModule = std::make_unique<TdmMain>();
    // Only the registry store names the Palm Desktop folder here.
    SetPalmPathOverrideFile("");
    bool ok = LoadPalmDesktopLibs(PALM_LIB_ALL);
    if (!ok) Fail(error, "cannot load the Palm Desktop libraries");
    ok = ok && WritePalm<PmAddrInfo>("contacts", userID, demo.contacts.side[kPalmSide], error) &&
         WritePalm<PmDateInfo>("calendar", userID, demo.events.side[kPalmSide], error) &&
         WritePalm<PmTodoInfo>("to-dos", userID, demo.tasks.side[kPalmSide], error) &&
         WritePalm<PmMemoInfo>("memos", userID, demo.notes.side[kPalmSide], error);
    FreePalmDesktopLibs(PALM_LIB_ALL);
    SetPalmPathOverrideFile(nullptr);
    return ok;
}

// ---- Outlook ------------------------------------------------------------------

template <class Util, class Rec>
bool WriteOutlook(const char* what, const std::vector<Rec>& records, std::string* error) {
    Util util;
    if (!util.IsConnected()) return Fail(error, std::string("cannot reach the Outlook ") + what);
    for (const Rec& r : records) {
        // The utility attaches the new item's record to the record it adds.
        auto copy = std::make_unique<Rec>(r);
        bool added = util.AddRecord(copy.get());
        if (copy->pBlob && copy->dwBlobSize) std::free(copy->pBlob);
        if (!added) return Fail(error, std::string("cannot add \"") + NameOf(r) + "\" to the Outlook " + what);
    }
    return true;
}

bool WriteOutlookSide(const DemoLayout& l, const DemoRecords& demo, std::string* error) {
    {
        qb::standin::OutlookStore store;
        if (!store.Open(l.outlookStore)) return Fail(error, "cannot create the Outlook store: " + store.LastError());
    }
    if (FAILED(CoInitialize(nullptr))) return Fail(error, "cannot initialise the component library");
    qb::standin::olapp::Register();
    bool ok = WriteOutlook<OlAddrUtil>("contacts", demo.contacts.side[kOutlookSide], error) &&
              WriteOutlook<OlDateUtil>("calendar", demo.events.side[kOutlookSide], error) &&
              WriteOutlook<OlTaskUtil>("tasks", demo.tasks.side[kOutlookSide], error) &&
              WriteOutlook<OlNoteUtil>("notes", demo.notes.side[kOutlookSide], error);
    qb::standin::olapp::Unregister();
    CoUninitialize();
    return ok;
}

// ---- Google -------------------------------------------------------------------

// The records go through a connector of the demo account: queued, then one
// agent run submits them. A calendar's events are added after a load, which
// gives the connector the calendar's time zone for their rules.
template <class Conn, class Rec>
bool WriteGoogle(const char* what, const std::string& work, const std::vector<Rec>& records, std::string* error,
                 const char* calendar = nullptr) {
    Conn conn;
    conn.SetTempFilePath(work.c_str());
    conn.SetUserName(kDemoGoogleAccount);
    conn.SetPassword(kDemoGooglePassword);
    if constexpr (std::is_same_v<Conn, CxGDateUtil>) {
        conn.SetCalendarID(calendar);
        if (!conn.LoadAll() || conn.HasError())
            return Fail(error, std::string("cannot read the Google ") + what + ": " + conn.GetLastErrorMsg());
    }
    for (const Rec& r : records) {
        if (!conn.AddRecord(&r, false))
            return Fail(error, std::string("cannot add \"") + NameOf(r) + "\" to the Google " + what);
    }
    if (!conn.SubmitChanges() || conn.HasError())
        return Fail(error, std::string("cannot write the Google ") + what + ": " + conn.GetLastErrorMsg());
    return true;
}

// Google holds what Outlook holds: the contacts, and the events in the
// account's own calendar; a second calendar holds the team's events.
bool WriteGoogleSide(const DemoLayout& l, const DemoRecords& demo, std::string* error) {
    {
        qb::standin::GoogleStore store;
        if (!fs::CreateDirectories(fs::FolderOf(l.googleStore)) || !store.Open(l.googleStore))
            return Fail(error, "cannot create the Google store: " + store.LastError());
        int64_t account = 0;
        if (!store.AddAccount(kDemoGoogleAccount, kDemoGooglePassword, kDemoUserName, &account))
            return Fail(error, "cannot add the Google account: " + store.LastError());
        qb::standin::GCalendar own{.identifier = kDemoGoogleAccount, .title = kDemoGoogleAccount,
                                   .timeZone = "Europe/Berlin", .primary = true};
        qb::standin::GCalendar team{.identifier = kDemoTeamCalendar, .title = "Team",
                                    .summary = "The team's dates", .timeZone = "Europe/Berlin", .position = 1};
        if (!store.AddCalendar(account, &own) || !store.AddCalendar(account, &team))
            return Fail(error, "cannot add the Google calendars: " + store.LastError());
    }
    // The agents' exchange files, removed afterwards.
    const std::string work = fs::WithSlash(fs::Join(l.root, "google-exchange"));
    if (!fs::CreateDirectories(work)) return Fail(error, "cannot create " + work);
    const bool ok =
        WriteGoogle<CxGAddrUtil>("contacts", work, demo.contacts.side[kOutlookSide], error) &&
        WriteGoogle<CxGDateUtil>("calendar", work, demo.events.side[kOutlookSide], error, "") &&
        WriteGoogle<CxGDateUtil>("team calendar", work, demo.teamEvents, error, kDemoTeamCalendar);
    std::error_code ec;
    std::filesystem::remove_all(work, ec);
    return ok;
}

bool IsMissingOrEmpty(const std::string& folder) {
    std::error_code ec;
    if (!std::filesystem::exists(folder, ec)) return true;
    return std::filesystem::is_directory(folder, ec) && std::filesystem::is_empty(folder, ec);
}

}  // namespace

DemoLayout::DemoLayout(const std::string& folder) {
    root = folder;
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    registryFile = fs::Join(root, "registry.ini");
    commonAppData = fs::Join(root, "common");
    documents = fs::Join(root, "documents");
    outlookStore = fs::Join(root, "outlook/Outlook.db");
    googleStore = fs::Join(root, "google/Google.db");
    officeFolder = fs::Join(root, "office");
    palmDesktop = fs::Join(root, "palm");
    palmUserFolder = fs::Join(palmDesktop, kDemoUserFolder);
}

bool BuildDemo(const std::string& folder, const SYSTEMTIME& today, std::string* error) {
    if (folder.empty()) return Fail(error, "no folder given");
    if (!IsMissingOrEmpty(folder)) return Fail(error, folder + " exists and is not empty");
    std::error_code ec;
    std::string absolute = std::filesystem::absolute(folder, ec).lexically_normal().string();
    if (ec) return Fail(error, "cannot resolve " + folder);
    DemoLayout layout(absolute);
    if (!fs::CreateDirectories(layout.root)) return Fail(error, "cannot create " + layout.root);
    if (!WriteInstallation(layout, error)) return false;

    const DemoRecords demo = MakeDemoRecords(today);
    ScopedEnv registry("QB_REGISTRY_FILE", layout.registryFile);
    ScopedEnv store("QB_OUTLOOK_STORE", layout.outlookStore);
    ScopedEnv google("QB_GOOGLE_STORE", layout.googleStore);
    return WritePalmSide(layout, demo, error) && WriteOutlookSide(layout, demo, error) &&
           WriteGoogleSide(layout, demo, error);
}

bool BuildDemo(const std::string& folder, std::string* error) {
    SYSTEMTIME today{};
    GetLocalTime(&today);
    return BuildDemo(folder, today, error);
}

}  // namespace qb::demo
