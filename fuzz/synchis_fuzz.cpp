// The history loader reads "synchis.dat", which users copy between machines.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/model/SyncHistoryMgr.h"
#include "platform/win/files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string folder = [] {
        char tmpl[] = "/tmp/qbfuzz.XXXXXX";
        const char* made = mkdtemp(tmpl);
        return std::string(made ? made : "/tmp");
    }();
    const std::string in = folder + "/in.dat", out = folder + "/out.dat";
    if (!qb::fs::WriteFileAtomic(in, std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
    SyncHistoryMgr mgr;
    if (!mgr.LoadFromFile(in.c_str())) __builtin_trap();
    // Whatever was loaded saves and loads back record for record.
    if (!mgr.SaveToFile(out.c_str())) return 0;
    SyncHistoryMgr back;
    if (!back.LoadFromFile(out.c_str()) || back.GetCount() != mgr.GetCount()) __builtin_trap();
    for (tagSyncHistoryRec *a = mgr.GetLastRec(), *b = back.GetLastRec(); a || b;
         a = mgr.GetPrevRec(), b = back.GetPrevRec()) {
        if (!a || !b || std::string_view(a->szDescription) != b->szDescription || a->nRecords != b->nRecords)
            __builtin_trap();
    }
    return 0;
}
