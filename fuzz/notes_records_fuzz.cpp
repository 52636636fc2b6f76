// The Notes connectors read the record files that the Notes agents wrote.
// The first byte picks the data type; the rest is the file.
#include <cstdint>

#include "common/lotus/CxLNAddr.h"
#include "fuzz/ConnectorFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    switch (data[0] % 1) {
    default:
        qb::fuzz::CheckRecordFile<CxLNAddrUtil>(data + 1, size - 1);
        break;
    }
    return 0;
}
