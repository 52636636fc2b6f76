// The MAPI connectors read the data files that agent programs wrote. The
// first byte picks the data type (contacts, calendar, tasks, notes); the rest
// is the file.
#include <cstdint>

#include "common/mapi/CxMAPIAddr.h"
#include "common/mapi/CxMAPIDate.h"
#include "common/mapi/CxMAPINote.h"
#include "common/mapi/CxMAPITask.h"
#include "fuzz/ConnectorFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    switch (data[0] % 4) {
    case 0:
        qb::fuzz::CheckRecordFile<CxMAPIAddrUtil>(data + 1, size - 1);
        break;
    case 1:
        qb::fuzz::CheckRecordFile<CxMAPIDateUtil>(data + 1, size - 1);
        break;
    case 2:
        qb::fuzz::CheckRecordFile<CxMAPITaskUtil>(data + 1, size - 1);
        break;
    default:
        qb::fuzz::CheckRecordFile<CxMAPINoteUtil>(data + 1, size - 1);
        break;
    }
    return 0;
}
