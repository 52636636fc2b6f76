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
    std::vector<char> buffer(32768);
    for (int id = 0; id < 100; ++id) {
        tagCommFieldInfo info{};
        if (!Mgr::GetFieldInfo(id, &info)) continue;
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
    for (auto* rec = mgr->GetFirstRec(); rec; rec = mgr->GetNextRec())
        PrintRecord<std::remove_pointer_t<decltype(mgr)>>(rec, n++);
}

template <class Facade>
int Print(const char* kind, int32_t userID, const char* path) {
    Facade facade;
    bool ok = path ? facade.LoadFromFile(path) : facade.LoadByUser(userID);
    if (!ok) return 0;
    PrintFacade(facade, kind);
    return 1;
}

int PrintAll(int32_t userID, const char* path) {
    // The Palm Desktop 6 databases are reached through a data module.
    std::unique_ptr<TdmMain> own;
    if (!dmMain) own = std::make_unique<TdmMain>();
    int read = 0;
    read += Print<PmAddrInfo>("contacts", userID, path);
    read += Print<PmDateInfo>("calendar", userID, path);
    read += Print<PmMemoInfo>("memos", userID, path);
    read += Print<PmTodoInfo>("to-dos", userID, path);
    return read;
}

}  // namespace

int PrintCommonUser(int32_t userID) { return PrintAll(userID, nullptr); }

int PrintCommonFile(const char* path) { return PrintAll(0, path); }
