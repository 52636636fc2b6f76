// The Google connectors read the record files that agent programs wrote. The
// first byte picks the data type (contacts, tasks, notes); the rest is the
// file.
#include <cstdint>

#include "common/google/CxGContact.h"
#include "common/google/CxGNote.h"
#include "common/google/CxGTask.h"
#include "fuzz/ConnectorFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    switch (data[0] % 3) {
    case 0:
        qb::fuzz::CheckRecordFile<CxGAddrUtil>(data + 1, size - 1);
        break;
    case 1:
        qb::fuzz::CheckRecordFile<CxGTaskUtil>(data + 1, size - 1);
        break;
    default:
        qb::fuzz::CheckRecordFile<CxGNoteUtil>(data + 1, size - 1);
        break;
    }
    return 0;
}
