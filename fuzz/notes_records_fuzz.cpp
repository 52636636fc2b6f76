// The Notes connectors read the record files that the Notes agents wrote.
// The first byte picks the data type (contacts, calendar, tasks, notebook);
// the rest is the file.
#include <cstdint>

#include "common/lotus/CxLNAddr.h"
#include "common/lotus/CxLNDate.h"
#include "common/lotus/CxLNNote.h"
#include "common/lotus/CxLNTask.h"
#include "fuzz/ConnectorFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    switch (data[0] % 4) {
    case 0:
        qb::fuzz::CheckRecordFile<CxLNAddrUtil>(data + 1, size - 1);
        break;
    case 1:
        qb::fuzz::CheckRecordFile<CxLNDateUtil>(data + 1, size - 1);
        break;
    case 2:
        qb::fuzz::CheckRecordFile<CxLNTaskUtil>(data + 1, size - 1);
        break;
    default:
        qb::fuzz::CheckRecordFile<CxLNNoteUtil>(data + 1, size - 1);
        break;
    }
    return 0;
}
