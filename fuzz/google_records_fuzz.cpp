// The Google connectors read the record files that agent programs wrote. The
// first byte picks the data type (contacts, tasks, notes); the rest is the
// file.
#include <cstdint>
#include <string>

#include "common/google/CxGContact.h"
#include "common/google/CxGNote.h"
#include "common/google/CxGTask.h"
#include "fuzz/FuzzTempFile.h"

namespace {

template <class Conn>
void Check(const uint8_t* data, size_t size) {
    Conn conn;
    conn.SetTempFilePath(qb::fuzz::TempFolder().c_str());
    if (!qb::fuzz::WriteInput(conn.GetFileName(), data, size)) return;
    if (!conn.LoadFromFile(nullptr)) {
        if (conn.GetRecCount() != 0 || conn.GetDataMgr()->GetFirstRec()) __builtin_trap();  // nothing kept
        return;
    }
    // Every record read writes back, and reads back as many records.
    if (!conn.SaveToFile("copy.dat")) __builtin_trap();
    Conn again;
    again.SetTempFilePath(qb::fuzz::TempFolder().c_str());
    if (!again.LoadFromFile("copy.dat") || again.GetRecCount() != conn.GetRecCount()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    switch (data[0] % 3) {
    case 0:
        Check<CxGAddrUtil>(data + 1, size - 1);
        break;
    case 1:
        Check<CxGTaskUtil>(data + 1, size - 1);
        break;
    default:
        Check<CxGNoteUtil>(data + 1, size - 1);
        break;
    }
    return 0;
}
