// CxGAddrUtil: the contacts of one Google account through the contacts agent
// ("Torvane.GoogleAddrAgent.exe") and "GAddr.dat".
//
// The Google contact record holds typed groups: arrays of slots, each with a
// type code (0 = free) and a value (common/google/records/CxGRecords.h). A
// typed field is the slot whose type is the field's; writing a value claims
// the first free slot when no slot has the type (none when the group is full:
// the value is dropped), reading never claims and an absent field reads
// empty. The components of one address type share one address slot.
//
// The Google contact field table (91 rows, ids 1 to 92 without 89) names
// every field the program can map, show and compare.
//
// Mapped custom fields: for each of the ten custom slots the program may name
// a Google field (SetMappedCustomID); loading puts that field's text into the
// common record's mapped-custom value of the slot, and writing a common record
// puts a non-empty mapped-custom value into Google custom value of the slot.
// The mapping and the default labels of the custom slots are process-wide; a
// new connector clears the mapping, not the labels.
//
// Texts the common record holds shorter than Google does (names, phones,
// postal codes, the note, ...) are not cut by an update: where the common
// text is the Google text cut to the common width, the Google text stays.
#pragma once

#include <cstdint>

#include "common/google/CxGConnector.h"
#include "common/model/CommAddrMgr.h"

struct tagCommFieldInfo;

struct CxGAddrTraits : CxGTraitsBase<CxGAddrTraits> {
    using Rec = tagCxGAddrRec;
    using CommRec = tagCommAddrRec;
    using Mgr = CommAddrMgr;
    static const tagCxGAppNames& Names() { return kGAddrNames; }
    static const qb::agent::Layout& RecLayout() { return qb::google::AddrLayout(); }
    static constexpr const char* kNoun = "Contact";
    static constexpr const char* kNouns = "Contacts";
    static constexpr bool kLogs = true;
    static void FromCommRec(const CommRec& comm, Rec& rec);
    static void ToCommRec(const Rec& rec, CommRec& comm);
};

extern template class CxAgentConnector<CxGAddrTraits>;

class CxGAddrUtil : public CxAgentConnector<CxGAddrTraits> {
public:
    // Clears the ten mapped custom ids (process-wide).
    CxGAddrUtil();

    // As the connector's conversion; a null argument is logged.
    static bool ToCommRec(const tagCxGAddrRec* rec, tagCommAddrRec* comm);

    // The Google contact field table.
    static int32_t GetFieldCount();
    static int32_t GetCommonFieldIDBySeq(int32_t row);          // 0 out of range
    static const char* GetCommonFieldNameBySeq(int32_t row);    // "N/A" out of range
    static bool GetCommonFieldInfoBySeq(int32_t row, tagCommFieldInfo* info);
    static bool GetCommonFieldInfoByID(int32_t id, tagCommFieldInfo* info);

    // The value of a field id inside a record, claiming a typed slot when the
    // type has none (null when the group is full); size receives the field's
    // size from the table. Null and size 0 for an id not in the table.
    static void* GetFieldBuffer(tagCxGAddrRec* rec, int32_t id, int32_t* size);
    // The text of a field id: the stored text, or for dates (month/day/year;
    // 91 and 92 with the time) a shared buffer the next call overwrites;
    // empty for a null record, an unknown id or an absent field.
    static const char* GetFieldText(const tagCxGAddrRec* rec, int32_t id);

    // Slot 0 to 9: the Google field whose text fills mapped-custom value n
    // on a load (0: none). False for a slot outside 0 to 9.
    static bool SetMappedCustomID(int32_t index, int32_t fieldId);
    static int32_t GetMappedCustomID(int32_t index);
    // Slot 0 to 9: the default label given to Google custom field n when it
    // gets a value without a label (63 characters kept). False for a slot
    // outside 0 to 9 or a null or empty label.
    static bool SetMappedCustomLabel(int32_t index, const char* label);
    static const char* GetMappedCustomLabel(int32_t index);

private:
    static int32_t m_dwMappedCustomIDs[10];
    static char m_szCustomLabels[10][64];
};
