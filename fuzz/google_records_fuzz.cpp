// The Google connectors read the record files that agent programs wrote. The
// first byte picks the file (contacts, tasks, notes, events, calendar list);
// the rest is the file.
#include <cstdint>

#include "common/google/CxGCal.h"
#include "common/google/CxGContact.h"
#include "common/google/CxGNote.h"
#include "common/google/CxGTask.h"
#include "fuzz/ConnectorFuzz.h"

namespace {

// The calendar list loads whole or not at all, and writes back what it read.
void CheckCalendarList(const uint8_t* data, size_t size) {
    CxGDateUtil conn;
    conn.SetTempFilePath(qb::fuzz::TempFolder().c_str());
    if (!qb::fuzz::WriteInput(conn.GetCalFileName(), data, size)) return;
    if (!conn.LoadCalendarsFromFile(nullptr)) {
        if (conn.GetCalendarCount() != 0) __builtin_trap();
        return;
    }
    if (!conn.SaveCalendarsToFile("copy.dat")) __builtin_trap();
    CxGDateUtil again;
    again.SetTempFilePath(qb::fuzz::TempFolder().c_str());
    if (!again.LoadCalendarsFromFile("copy.dat") || again.GetCalendarCount() != conn.GetCalendarCount()) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    switch (data[0] % 5) {
    case 0:
        qb::fuzz::CheckRecordFile<CxGAddrUtil>(data + 1, size - 1);
        break;
    case 1:
        qb::fuzz::CheckRecordFile<CxGTaskUtil>(data + 1, size - 1);
        break;
    case 2:
        qb::fuzz::CheckRecordFile<CxGNoteUtil>(data + 1, size - 1);
        break;
    case 3:
        qb::fuzz::CheckRecordFile<CxGDateUtil>(data + 1, size - 1);
        break;
    default:
        CheckCalendarList(data + 1, size - 1);
        break;
    }
    return 0;
}
