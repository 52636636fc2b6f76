// The MAPI connectors read the data files that agent programs wrote. The
// first byte picks the data type (contacts, calendar, tasks, notes); the rest
// is the file.
#include <cstdint>
#include <string>

#include "common/mapi/CxMAPIAddr.h"
#include "common/mapi/CxMAPIDate.h"
#include "common/mapi/CxMAPINote.h"
#include "common/mapi/CxMAPITask.h"
#include "fuzz/FuzzTempFile.h"
#include "platform/win/files.h"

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
    switch (data[0] % 4) {
    case 0:
        Check<CxMAPIAddrUtil>(data + 1, size - 1);
        break;
    case 1:
        Check<CxMAPIDateUtil>(data + 1, size - 1);
        break;
    case 2:
        Check<CxMAPITaskUtil>(data + 1, size - 1);
        break;
    default:
        Check<CxMAPINoteUtil>(data + 1, size - 1);
        break;
    }
    return 0;
}
