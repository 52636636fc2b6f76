// palmdump: prints the users of a Palm Desktop folder and the records of
// their stores, or the records of one store file.
//
//   palmdump <Palm Desktop folder>
//   palmdump <store file.dat>
//   palmdump <database file.mdb>
//
// Users whose stores are Palm Desktop 6 databases get those printed too.
// The folder is handed to the connector as Palm Desktop's registered folder,
// so users, version and store paths are found exactly as the programs find
// them. Texts are printed as UTF-8.
#include <cstdio>
#include <cstring>
#include <string>

#include "common/palm/PalmAddr.h"
#include "common/palm/PalmComm.h"
#include "common/palm/PalmDate.h"
#include "common/palm/PalmMemo.h"
#include "common/palm/PalmTodo.h"
#include "platform/win/codepage.h"
#include "platform/win/files.h"
#include "platform/win/registry.h"
#include "platform/win/strutil.h"
#include "tools/palm6dump/Palm6Dump.h"

namespace {

std::string Text(const char* ansi) {
    std::string s = qb::cp::AnsiToUtf8(ansi ? ansi : "");
    std::string out;
    for (char c : s) {
        if (c == '\r') continue;
        if (c == '\n') out += "\\n";
        else out += c;
    }
    return "\"" + out + "\"";
}

std::string When(pmtime_t t) {
    if (t == -1) return "none";
    PmTime time(1);
    time.SetTime(t);
    char date[16], clock[16];
    if (!time.GetDateText(date, sizeof date) || !time.GetTimeText(clock, sizeof clock)) return std::to_string(t);
    return std::string(date) + " " + clock;
}

void Header(const PmOldDBUtil& util, const char* kind) {
    std::printf("    %s: %s, %u record(s)\n", kind, util.GetFileName(), util.GetRecords()->GetCount());
    if (PmCategoryMgr* cats = util.GetCategoryMgr()) {
        std::printf("      categories:");
        for (uint16_t i = 0; i < PmCategoryMgr::kMaxCategories; ++i)
            if (PmCategory* c = cats->GetAt(i)) std::printf(" %d=%s", c->GetID(), Text(c->GetName()).c_str());
        std::printf("\n");
    }
}

void PrintContacts(PmAddrUtil& u) {
    Header(u, "contacts");
    int n = 0;
    for (tagPmAddrRec* r = u.GetDataMgr()->GetFirst(); r; r = u.GetDataMgr()->GetNext(), ++n) {
        std::printf("      #%d id=%d status=0x%x last=%s first=%s company=%s category=%s\n", n, r->nRecordID,
                    r->dwStatus, Text(r->szLastName).c_str(), Text(r->szFirstName).c_str(),
                    Text(r->szCompany).c_str(), Text(r->szCategory).c_str());
        for (int i = 0; i < 5; ++i)
            if (r->szPhone[i][0]) std::printf("         phone label %d: %s\n", r->nPhoneLabel[i], Text(r->szPhone[i]).c_str());
        if (r->szNote[0]) std::printf("         note: %s\n", Text(r->szNote).c_str());
    }
}

void PrintCalendar(PmDateUtil& u) {
    Header(u, "calendar");
    int n = 0;
    for (tagPmDateRec* r = u.GetDataMgr()->GetFirst(); r; r = u.GetDataMgr()->GetNext(), ++n) {
        std::printf("      #%d id=%d status=0x%x %s start=%s end=%s untimed=%d repeat=%d/%d exceptions=%u\n", n,
                    r->nRecordID, r->dwStatus, Text(r->szDescription).c_str(), When(r->tStartTime).c_str(),
                    When(r->tEndTime).c_str(), r->bUntimed, r->Repeat.nRepeatType, r->Repeat.nInterval,
                    r->RepeatEx.wExceptionCount);
    }
}

void PrintMemos(PmMemoUtil& u) {
    Header(u, "memos");
    int n = 0;
    for (tagPmMemoRec* r = u.GetDataMgr()->GetFirst(); r; r = u.GetDataMgr()->GetNext(), ++n) {
        std::string text(r->szMemo, strnlen(r->szMemo, 60));
        std::printf("      #%d id=%d status=0x%x private=%d category=%s %s\n", n, r->nRecordID, r->dwStatus,
                    r->bPrivate, Text(r->szCategory).c_str(), Text(text.c_str()).c_str());
    }
}

void PrintTodos(PmTodoUtil& u) {
    Header(u, "to-dos");
    int n = 0;
    for (tagPmTodoRec* r = u.GetDataMgr()->GetFirst(); r; r = u.GetDataMgr()->GetNext(), ++n) {
        std::printf("      #%d id=%d status=0x%x %s due=%s completed=%d priority=%d category=%s\n", n, r->nRecordID,
                    r->dwStatus, Text(r->szDescription).c_str(), When(r->tDueDate).c_str(), r->bCompleted,
                    r->nPriority, Text(r->szCategory).c_str());
    }
}

// One store of a user (by user ID) or one file (by path).
template <typename Util, typename Print>
void Store(const char* kind, int32_t userID, const char* path, Print print) {
    Util util;
    bool ok = path ? util.Load(path) : util.LoadByUser(userID);
    if (ok) print(util);
    else if (path) std::printf("    %s: cannot be read as an old-generation file\n", kind);
}

int DumpFile(const char* path) {
    std::printf("Store file %s\n", path);
    std::string_view name = qb::fs::NameOf(path);
    if (name.size() > 4 && qb::EqualsNoCase(name.substr(name.size() - 4), ".mdb")) {
        if (qb::palm6::PrintDatabase(stdout, path)) return 0;
        std::printf("    cannot be read as a Palm Desktop 6 database\n");
        return 1;
    }
    Store<PmAddrUtil>("contacts", 0, path, PrintContacts);
    Store<PmDateUtil>("calendar", 0, path, PrintCalendar);
    Store<PmMemoUtil>("memos", 0, path, PrintMemos);
    Store<PmTodoUtil>("to-dos", 0, path, PrintTodos);
    return 0;
}

int DumpFolder(const char* folder) {
    // The folder stands in for Palm Desktop's registered folder.
    SetPalmPathOverrideFile("");
    qb::registry::SetTestStore(
        {{"HKEY_CURRENT_USER\\Software\\U.S. Robotics\\Pilot Desktop\\Core", {{"DesktopPath", folder}}}});
    char desktop[260];
    if (GetPalmDesktopPath(desktop, sizeof desktop) != 0) {
        std::fprintf(stderr, "palmdump: the folder name is too long\n");
        return 1;
    }
    std::printf("Palm Desktop folder: %s\n", desktop);
    std::printf("Version: %d\n", GetPalmDesktopVersion());
    if (!LoadPalmDesktopLibs(PALM_LIB_ALL)) {
        std::printf("Can not find any Palm users in your desktop environment.\n");
        return 1;
    }
    int16_t count = CallUmGetUserCount();
    std::printf("Users: %d\n", count);
    for (int16_t i = 0; i < count; ++i) {
        uint32_t id = 0;
        CallUmGetUserID(static_cast<uint16_t>(i), &id);
        char name[64] = "", dir[256] = "";
        uint16_t size = sizeof name;
        CallUmGetUserName(id, name, &size);
        size = sizeof dir;
        CallUmGetUserDirectory(id, dir, &size);
        char data[260] = "";
        GetPalmUserDataPath(static_cast<int32_t>(id), data, sizeof data);
        std::printf("  user %u name=%s folder=%s data=%s\n", id, Text(name).c_str(), Text(dir).c_str(), data);
        auto user = static_cast<int32_t>(id);
        Store<PmAddrUtil>("contacts", user, nullptr, PrintContacts);
        Store<PmDateUtil>("calendar", user, nullptr, PrintCalendar);
        Store<PmMemoUtil>("memos", user, nullptr, PrintMemos);
        Store<PmTodoUtil>("to-dos", user, nullptr, PrintTodos);
        if (data[0]) qb::palm6::PrintUserDatabases(stdout, data);
    }
    FreePalmDesktopLibs(PALM_LIB_ALL);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: palmdump <Palm Desktop folder | store file>\n");
        return 2;
    }
    if (qb::fs::FileExists(argv[1])) return DumpFile(argv[1]);
    if (!qb::fs::DirectoryExists(argv[1])) {
        std::fprintf(stderr, "palmdump: %s is neither a folder nor a file\n", argv[1]);
        return 1;
    }
    return DumpFolder(argv[1]);
}
