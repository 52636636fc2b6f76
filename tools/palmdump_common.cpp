/*
 * Prints stores as common records, using one facade class per kind of data. Both entry points go
 * through PrintAll, which makes sure a data module exists and runs Print for contacts, calendar,
 * memos and to-dos. Print loads from a path or by user, then PrintFacade walks the records and
 * PrintRecord asks the manager class for each field's text. A failed load counts as unreadable
 * only for a user whose store file exists.
 */
#include "tools/palmdump_common.h"

#include <cstdio>
#include <memory>
#include <type_traits>
#include <string>
#include <vector>

#include "common/palm/PalmAddrInfo.h"
#include "common/palm/PalmDataModule.h"
#include "common/palm/PalmDateInfo.h"
#include "common/palm/PalmMemoInfo.h"
#include "common/palm/PalmTodoInfo.h"
#include "common/palm/PalmComm.h"
#include "platform/win/files.h"
#include "tools/palm6dump/Palm6Dump.h"

namespace {

const char* GenerationName(int32_t generation) {
    switch (generation) {
    case PM_GEN_OLD:
        return "Palm Desktop 4.1 or earlier";
    case PM_GEN_41X:
        return "Palm Desktop 4.1.x";
    case PM_GEN_6X:
        return "Palm Desktop 6.x";
    default:
        return "none";
    }
}

// The non-empty field texts of one common record, in id order.
template <class Mgr, class Rec>
void PrintRecord(const Rec* rec, int number) {
    std::printf("      #%d status=%d\n", number, rec->nStatus);
    // One buffer serves all fields of the record; at 32768 bytes it is kept off the stack.
    std::vector<char> buffer(32768);
    // Probes the ids 0 to 99; an id the field table does not know is skipped, so gaps do no harm.
    for (int id = 0; id < 100; ++id) {
        tagCommFieldInfo info{};
        if (!Mgr::GetFieldInfo(id, &info)) continue;
        // Cleared each time, so a field that writes nothing counts as empty instead of repeating
        // the previous field's text.
        buffer[0] = '\0';
        if (!Mgr::GetFieldText(rec, &info, buffer.data(), static_cast<int>(buffer.size())) || !buffer[0]) continue;
        std::printf("         %s: %s\n", info.szName, qb::palm6::QuotedText(buffer.data()).c_str());
    }
}

template <class Facade>
void PrintFacade(Facade& facade, const char* kind) {
    std::printf("    %s (%s), %d record(s)\n", kind, GenerationName(facade.GetLoadedGeneration()),
                facade.GetItemCount());
    auto* mgr = facade.GetCommMgr();
    int n = 0;
    // The manager class is derived from the pointer's type, because PrintRecord calls its field
    // functions as static members.
    for (auto* rec = mgr->GetFirstRec(); rec; rec = mgr->GetNextRec())
        PrintRecord<std::remove_pointer_t<decltype(mgr)>>(rec, n++);
}

// The store files of a kind below a user's folder, of every generation.
struct KindFiles {
    // Shared by the two older generations.
    const char* dat;
    // Used by Palm Desktop 6.x.
    const char* mdb;
};

// True when a store of the kind is there for the user (so a failed load is
// a store that cannot be read, not a store that does not exist).
bool UserHasStore(int32_t userID, const KindFiles& files) {
    char data[260] = "";
    if (!GetPalmUserDataPath(userID, data, sizeof data)) return false;
    for (const char* name : {files.dat, files.mdb})
        if (qb::fs::FileExists(qb::fs::ResolveNoCase(qb::fs::Join(data, name)))) return true;
    return false;
}

template <class Facade>
int Print(const char* kind, int32_t userID, const char* path, const KindFiles& files, int* unreadable) {
    Facade facade;
    bool ok = path ? facade.LoadFromFile(path) : facade.LoadByUser(userID);
    if (!ok) {
        // A single file is expected to fail in the facades of other kinds, so only user loads are
        // reported.
        if (!path && UserHasStore(userID, files)) {
            std::printf("    %s cannot be read\n", kind);
            if (unreadable) ++*unreadable;
        }
        return 0;
    }
    PrintFacade(facade, kind);
    return 1;
}

int PrintAll(int32_t userID, const char* path, int* unreadable) {
    // The Palm Desktop 6 databases are reached through a data module.
    std::unique_ptr<TdmMain> own;
    // Lives until all four Print calls are done, so each facade is gone before the module.
    if (!dmMain) own = std::make_unique<TdmMain>();
    int read = 0;
    read += Print<PmAddrInfo>("contacts", userID, path, {"address/address.dat", "address/Address.mdb"}, unreadable);
    read += Print<PmDateInfo>("calendar", userID, path, {"datebook/datebook.dat", "datebook/DateBook.mdb"},
                              unreadable);
    read += Print<PmMemoInfo>("memos", userID, path, {"memopad/memopad.dat", "MemoPad/MemoPad.mdb"}, unreadable);
    read += Print<PmTodoInfo>("to-dos", userID, path, {"todo/todo.dat", "todo/Todolist.mdb"}, unreadable);
    return read;
}

}  // namespace

int PrintCommonUser(int32_t userID, int* unreadable) { return PrintAll(userID, nullptr, unreadable); }

int PrintCommonFile(const char* path) { return PrintAll(0, path, nullptr); }
