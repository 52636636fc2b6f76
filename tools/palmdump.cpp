// palmdump: prints the users of a Palm Desktop folder and the records of
// their stores, or the records of one store file, of the old .dat generation
// and of Palm Desktop 4.1.x.
//
//   palmdump <Palm Desktop folder>
//   palmdump <store file.dat>
//   palmdump <database file.mdb>
//   palmdump --common <Palm Desktop folder | store file>
//
// With --common the stores are read through the Palm facades and printed as
// the common records the programs compare and synchronise.
// Users whose stores are Palm Desktop 6 databases get those printed too.
// The folder is handed to the connector as Palm Desktop's registered folder,
// so users, version and store paths are found exactly as the programs find
// them. Texts are printed as UTF-8.
#include <cstdio>
#include <cstring>
#include <string>

#include "common/palm/PalmAddr.h"
#include "common/palm/PalmAddrEx.h"
#include "common/palm/PalmComm.h"
#include "common/palm/PalmDate.h"
#include "common/palm/PalmDateEx.h"
#include "common/palm/PalmMemo.h"
#include "common/palm/PalmMemoEx.h"
#include "common/palm/PalmTodo.h"
#include "common/palm/PalmTodoEx.h"
#include "platform/win/codepage.h"
#include "platform/win/files.h"
#include "platform/win/registry.h"
#include "platform/win/strutil.h"
#include "tools/palm6dump/Palm6Dump.h"
#include "tools/palmdump_common.h"

namespace {

// Set in main before any dump starts; DumpFile and DumpFolder read it to choose between raw and
// common records.
bool g_common = false;  // print common records (--common)

std::string Text(const char* ansi) { return qb::palm6::QuotedText(ansi); }

// Here -1 is the mark for no time and prints as none; a value whose date or clock text cannot be
// made prints as its number.
std::string When(pmtime_t t) {
    if (t == -1) return "none";
    PmTime time(1);
    time.SetTime(t);
    char date[16], clock[16];
    if (!time.GetDateText(date, sizeof date) || !time.GetTimeText(clock, sizeof clock)) return std::to_string(t);
    return std::string(date) + " " + clock;
}

// Takes the base class of the .dat utils, so both generations share it. When there is no category
// manager the whole categories line is left out.
void Header(const PmRowDBUtil& util, const char* kind) {
    std::printf("    %s: %s, %u record(s)\n", kind, util.GetFileName(), util.GetRecords()->GetCount());
    if (PmCategoryMgr* cats = util.GetCategoryMgr()) {
        std::printf("      categories:");
        // Goes through all slots up to kMaxCategories, because used slots need not be adjacent; a
        // null slot is skipped.
        for (uint16_t i = 0; i < PmCategoryMgr::kMaxCategories; ++i)
            if (PmCategory* c = cats->GetAt(i)) std::printf(" %d=%s", c->GetID(), Text(c->GetName()).c_str());
        std::printf("\n");
    }
}

// Expects a util that has already loaded, as do the other printers here; Store calls them only
// after a successful load.
void PrintContacts(PmAddrUtil& u) {
    Header(u, "contacts");
    int n = 0;
    for (tagPmAddrRec* r = u.GetDataMgr()->GetFirst(); r; r = u.GetDataMgr()->GetNext(), ++n) {
        std::printf("      #%d id=%d status=0x%x last=%s first=%s company=%s category=%s\n", n, r->nRecordID,
                    r->dwStatus, Text(r->szLastName).c_str(), Text(r->szFirstName).c_str(),
                    Text(r->szCompany).c_str(), Text(r->szCategory).c_str());
        // The number shown is the label stored with the slot, not the slot's position, so two
        // lines may carry the same label.
        for (int i = 0; i < 5; ++i)
            if (r->szPhone[i][0]) std::printf("         phone label %d: %s\n", r->nPhoneLabel[i], Text(r->szPhone[i]).c_str());
        if (r->szNote[0]) std::printf("         note: %s\n", Text(r->szNote).c_str());
    }
}

void PrintCalendar(PmDateUtil& u) {
    Header(u, "calendar");
    int n = 0;
    for (tagPmDateRec* r = u.GetDataMgr()->GetFirst(); r; r = u.GetDataMgr()->GetNext(), ++n) {
        // The pair after repeat= is type and interval, so type 2 with interval 1 reads 2/1. It is
        // printed for events without a repeat too.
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
        // Takes at most 60 bytes and stops earlier at the terminator, so a long memo gives one
        // short line. The copy is needed because Text expects a terminated string.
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

// Lists the used blob slots of a 4.1.x record. The test is on dwLength while the printed number is
// dwSize: type 3 with a nonzero length and size 14 gives " blob3=14B". The leading space lets
// callers append the result directly, and with no blobs nothing is added to the line.
std::string Blobs(const tagPmBlobField (&blobs)[4]) {
    std::string out;
    for (const tagPmBlobField& b : blobs)
        if (b.dwLength) out += " blob" + std::to_string(b.dwType) + "=" + std::to_string(b.dwSize) + "B";
    return out;
}

void PrintContactsEx(PmAddrExUtil& u) {
    Header(u, "contacts (4.1.x)");
    std::printf("      labels:");
    // The custom labels belong to the store and not to a record, so they are printed once, ahead
    // of the records.
    for (int i = 0; i < PmAddrExUtil::kLabels; ++i) std::printf(" %s", Text(u.GetCustomLabel(i)).c_str());
    std::printf("\n");
    int n = 0;
    for (tagPmAddrExRec* r = u.GetDataMgr()->GetFirst(); r; r = u.GetDataMgr()->GetNext(), ++n) {
        std::printf("      #%d id=%d status=0x%x last=%s first=%s company=%s category=%s%s\n", n, r->nRecordID,
                    r->nStatus, Text(r->szLastName).c_str(), Text(r->szFirstName).c_str(),
                    Text(r->szCompany).c_str(), Text(r->szCategoryName).c_str(), Blobs(r->Blob).c_str());
        for (int i = 0; i < 7; ++i)
            if (r->szPhone[i][0]) std::printf("         phone label %d: %s\n", r->nPhoneLabel[i], Text(r->szPhone[i]).c_str());
        // An address is shown when it has a street or a city; one with neither is skipped even if
        // its label is set.
        for (int i = 0; i < 3; ++i)
            if (r->Address[i].szStreet[0] || r->Address[i].szCity[0])
                std::printf("         address label %d: %s %s\n", r->Address[i].nAddrLabel,
                            Text(r->Address[i].szStreet).c_str(), Text(r->Address[i].szCity).c_str());
        if (r->szNote[0]) std::printf("         note: %s\n", Text(r->szNote).c_str());
    }
}

void PrintCalendarEx(PmDateExUtil& u) {
    Header(u, "calendar (4.1.x)");
    int n = 0;
    for (tagPmDateExRec* r = u.GetDataMgr()->GetFirst(); r; r = u.GetDataMgr()->GetNext(), ++n) {
        std::printf("      #%d id=%d status=0x%x %s start=%s end=%s untimed=%d repeat=%d/%d exceptions=%u%s\n", n,
                    r->nRecordID, r->nStatus, Text(r->szDescription).c_str(), When(r->nStartTime).c_str(),
                    When(r->nEndTime).c_str(), r->nUntimed, r->Repeat.nRepeatType, r->Repeat.nInterval,
                    r->RepeatEx.wExceptionCount, Blobs(r->Blob).c_str());
        if (r->szLocation[0]) std::printf("         location: %s\n", Text(r->szLocation).c_str());
    }
}

void PrintMemosEx(PmMemoExUtil& u) {
    Header(u, "memos (4.1.x)");
    int n = 0;
    for (tagPmMemoExRec* r = u.GetDataMgr()->GetFirst(); r; r = u.GetDataMgr()->GetNext(), ++n) {
        std::string text(r->szText, strnlen(r->szText, 60));
        std::printf("      #%d id=%d status=0x%x private=%d category=%s %s\n", n, r->nRecordID, r->nStatus,
                    r->nPrivate, Text(r->szCategoryName).c_str(), Text(text.c_str()).c_str());
    }
}

void PrintTodosEx(PmTodoExUtil& u) {
    Header(u, "to-dos (4.1.x)");
    int n = 0;
    for (tagPmTodoExRec* r = u.GetDataMgr()->GetFirst(); r; r = u.GetDataMgr()->GetNext(), ++n) {
        std::printf("      #%d id=%d status=0x%x %s due=%s completed=%d priority=%d category=%s repeat=%d/%d\n", n,
                    r->nRecordID, r->nStatus, Text(r->szDescription).c_str(), When(r->nDueDate).c_str(),
                    r->nCompleted, r->nPriority, Text(r->szCategoryName).c_str(), r->Repeat.nRepeatType,
                    r->Repeat.nInterval);
    }
}

// One store of a user (by user ID) or one file (by path); true when it was read.
template <typename Util, typename Print>
bool Store(int32_t userID, const char* path, Print print) {
    // Each try gets its own Util, so a load that failed halfway leaves nothing in the object used
    // for the next generation.
    Util util;
    bool ok = path ? util.Load(path) : util.LoadByUser(userID);
    // Printing waits for the load to succeed. A failed try therefore writes nothing, which lets
    // DumpStores try generations one after the other without stray headers.
    if (ok) print(util);
    return ok;
}

// The .dat file of each kind below a user's folder (both generations use it).
const char* const kUserFiles[4] = {"address/address.dat", "datebook/datebook.dat", "memopad/memopad.dat",
                                   "todo/todo.dat"};

// The stores of both generations of each kind, on a user's files or one file.
// Returns the number read; *unreadable (optional) counts the user's store
// files that are there but neither generation reads.
int DumpStores(int32_t userID, const char* path, int* unreadable = nullptr) {
    // Each || tries the old generation first and 4.1.x only when that fails, so a kind is printed
    // at most once. A 4.1.x contacts file fails as PmAddrUtil, loads as PmAddrExUtil and sets
    // read[0]. Initializers in braces run from left to right, which fixes the print order, and the
    // positions must match those of kUserFiles.
    bool read[4] = {
        Store<PmAddrUtil>(userID, path, PrintContacts) || Store<PmAddrExUtil>(userID, path, PrintContactsEx),
        Store<PmDateUtil>(userID, path, PrintCalendar) || Store<PmDateExUtil>(userID, path, PrintCalendarEx),
        Store<PmMemoUtil>(userID, path, PrintMemos) || Store<PmMemoExUtil>(userID, path, PrintMemosEx),
        Store<PmTodoUtil>(userID, path, PrintTodos) || Store<PmTodoExUtil>(userID, path, PrintTodosEx),
    };
    int count = 0;
    char data[260] = "";
    // For a single file data stays empty, which turns off the report below: a file of one kind is
    // expected to fail as the other three.
    if (!path) GetPalmUserDataPath(userID, data, sizeof data);
    for (int k = 0; k < 4; ++k) {
        if (read[k]) {
            ++count;
            continue;
        }
        // Also skips the check when no data folder was found for the user.
        if (!data[0]) continue;
        std::string file = qb::fs::ResolveNoCase(qb::fs::Join(data, kUserFiles[k]));
        // A store that does not exist is normal and is not counted; only a file that is present
        // and was refused by both generations goes on to the message.
        if (!qb::fs::FileExists(file)) continue;
        std::printf("    %s cannot be read as a Palm Desktop .dat file\n", file.c_str());
        if (unreadable) ++*unreadable;
    }
    return count;
}

// A file nothing reads: said on both outputs; the tool's status is 1.
int Unreadable(const char* path, const char* what) {
    // The standard output keeps the message in its place within the dump, while the error output
    // also names the file. The result is handed on as the exit status.
    std::printf("    cannot be read as a %s\n", what);
    std::fprintf(stderr, "palmdump: %s cannot be read as a %s\n", path, what);
    return 1;
}

int DumpFile(const char* path) {
    std::printf("Store file %s\n", path);
    // Tested before the extension, because the common path takes .dat and .mdb files alike.
    if (g_common) {
        if (PrintCommonFile(path) == 0) return Unreadable(path, "Palm Desktop store");
        return 0;
    }
    std::string_view name = qb::fs::NameOf(path);
    // The length test keeps size() - 4 from wrapping below zero for short names. It also means
    // that a file called just .mdb is not treated as a database.
    if (name.size() > 4 && qb::EqualsNoCase(name.substr(name.size() - 4), ".mdb")) {
        // PrintDatabase goes by the whole name, so a database renamed to Copy.mdb is reported as
        // unreadable even if its content is intact.
        if (qb::palm6::PrintDatabase(stdout, path)) return 0;
        return Unreadable(path, "Palm Desktop 6 database");
    }
    // The user ID 0 is only a filler, since Store ignores it when a path is given.
    if (DumpStores(0, path) == 0) return Unreadable(path, "Palm Desktop .dat file");
    return 0;
}

int DumpFolder(const char* folder) {
    // The folder stands in for Palm Desktop's registered folder.
    SetPalmPathOverrideFile("");
    // Has to come before GetPalmDesktopPath and the library calls, which are meant to find this
    // folder instead of a registered one.
    qb::registry::SetTestStore(
        {{"HKEY_CURRENT_USER\\Software\\U.S. Robotics\\Pilot Desktop\\Core", {{"DesktopPath", folder}}}});
    char desktop[260];
    // Reads the folder back through the connector, so the path printed next is the one the
    // connector works with. Any nonzero result is reported as a name that is too long.
    if (GetPalmDesktopPath(desktop, sizeof desktop) != 0) {
        std::fprintf(stderr, "palmdump: the folder name is too long\n");
        return 1;
    }
    std::printf("Palm Desktop folder: %s\n", desktop);
    std::printf("Version: %d\n", GetPalmDesktopVersion());
    // The CallUm functions below come after this load, and FreePalmDesktopLibs after the loop is
    // its counterpart. A failed load ends the run with status 1.
    if (!LoadPalmDesktopLibs(PALM_LIB_ALL)) {
        std::printf("Can not find any Palm users in your desktop environment.\n");
        return 1;
    }
    int unreadable = 0;
    int16_t count = CallUmGetUserCount();
    std::printf("Users: %d\n", count);
    // With a count of zero or less the loop does not run, and the tool ends with status 0.
    for (int16_t i = 0; i < count; ++i) {
        uint32_t id = 0;
        CallUmGetUserID(static_cast<uint16_t>(i), &id);
        char name[64] = "", dir[256] = "";
        uint16_t size = sizeof name;
        CallUmGetUserName(id, name, &size);
        // The size is passed by address and may have been changed by the name call, and dir is
        // larger than name, so it must be set again.
        size = sizeof dir;
        CallUmGetUserDirectory(id, dir, &size);
        char data[260] = "";
        GetPalmUserDataPath(static_cast<int32_t>(id), data, sizeof data);
        std::printf("  user %u name=%s folder=%s data=%s\n", id, Text(name).c_str(), Text(dir).c_str(), data);
        if (g_common) {
            // The common printer covers the .mdb databases as well, so the rest of the loop would
            // only repeat these stores.
            PrintCommonUser(static_cast<int32_t>(id), &unreadable);
            continue;
        }
        DumpStores(static_cast<int32_t>(id), nullptr, &unreadable);
        // Both calls add to the same counter: one broken .dat file and one broken .mdb file make 2
        // and fail the run. Without a data folder there are no paths to build, so the databases
        // are skipped.
        if (data[0]) qb::palm6::PrintUserDatabases(stdout, data, &unreadable);
    }
    FreePalmDesktopLibs(PALM_LIB_ALL);
    // A store that is there but cannot be read fails the run.
    if (unreadable == 0) return 0;
    std::fprintf(stderr, "palmdump: %d store(s) cannot be read\n", unreadable);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--common") == 0) {
        g_common = true;
        // Moves the path into the place it has without the option, so the code below handles one
        // argument in either case.
        argv[1] = argv[2];
        argc = 2;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: palmdump [--common] <Palm Desktop folder | store file>\n");
        return 2;
    }
    if (qb::fs::FileExists(argv[1])) return DumpFile(argv[1]);
    if (!qb::fs::DirectoryExists(argv[1])) {
        std::fprintf(stderr, "palmdump: %s is neither a folder nor a file\n", argv[1]);
        return 1;
    }
    return DumpFolder(argv[1]);
}
