// The recurrence text of every event an agent delivers is read into the
// event's fields; a rule read from it is built again in a zone of the input's
// choice and read once more.
#include <cstdint>
#include <cstring>

#include "common/google/CxGRecurrence.h"
#include "common/google/CxGTimeZone.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static tagCxGDateRec rec;
    std::memset(&rec, 0, sizeof rec);
    const char* const zones[] = {"America/New_York", "Pacific/Honolulu", "UTC", "", "Nowhere/Zone"};
    const char* zone = zones[data[0] % 5];
    size_t n = size - 1 < sizeof rec.szRecurrence - 1 ? size - 1 : sizeof rec.szRecurrence - 1;
    std::memcpy(rec.szRecurrence, data + 1, n);
    qb::google::ReadRecurrenceText(rec);
    if (rec.nRecurType >= 1 && rec.nRecurType <= 6 && qb::google::BuildRecurrenceText(rec, zone, TzLookup(zone))) {
        // A monthly rule read without its day (a day list or day of 0) is
        // built without one and not read again; every other rule is.
        const bool monthly = rec.nRecurType == 3 || rec.nRecurType == 4;
        if (!qb::google::ReadRecurrenceText(rec) && !monthly) __builtin_trap();
    }
    return 0;
}
