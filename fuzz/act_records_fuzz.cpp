// The ACT! connectors read the record files that the ACT! agents wrote. The
// first byte picks the data type (contacts, calendar, tasks, notes); the rest
// is the file.
#include <cstdint>

#include "common/ACT/CxACTAddr.h"
#include "common/ACT/CxACTDate.h"
#include "common/ACT/CxACTNote.h"
#include "common/ACT/CxACTTask.h"
#include "fuzz/ConnectorFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    switch (data[0] % 4) {
    case 0:
        qb::fuzz::CheckRecordFile<CxACTAddrUtil>(data + 1, size - 1);
        break;
    case 1:
        qb::fuzz::CheckRecordFile<CxACTDateUtil>(data + 1, size - 1);
        break;
    case 2:
        qb::fuzz::CheckRecordFile<CxACTTaskUtil>(data + 1, size - 1);
        break;
    default:
        qb::fuzz::CheckRecordFile<CxACTNoteUtil>(data + 1, size - 1);
        break;
    }
    return 0;
}
