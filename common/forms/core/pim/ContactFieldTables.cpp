/*
 * Wraps the static field lookups of PmAddrInfo and OlAddrUtil in the callbacks of a FieldTable, so
 * a caller can walk either connector's fields by sequence number.
 */
#include "common/forms/core/pim/ContactFieldTables.h"

#include "common/outlook/OlAddr.h"
#include "common/palm/PalmAddrInfo.h"

namespace qb::core {

FieldTable PalmAddrFieldTable() {
    FieldTable t;
    t.count = [] { return PmAddrInfo::GetFieldCount(); };
    t.idBySeq = [](int seq) { return PmAddrInfo::GetFieldIDBySeq(seq); };
    t.nameBySeq = [](int seq) {
        // A null name becomes an empty text, because std::string must not be built from a null
        // pointer.
        const char* name = PmAddrInfo::GetFieldNameBySeq(seq);
        return std::string(name ? name : "");
    };
    return t;
}

FieldTable OutlookAddrFieldTable() {
    FieldTable t;
    t.count = [] { return OlAddrUtil::GetCommonFieldCount(); };
    t.idBySeq = [](int seq) { return static_cast<int32_t>(OlAddrUtil::GetCommonFieldIDBySeq(seq)); };
    t.nameBySeq = [](int seq) {
        const char* name = OlAddrUtil::GetCommonFieldNameBySeq(seq);
        return std::string(name ? name : "");
    };
    return t;
}

}  // namespace qb::core
