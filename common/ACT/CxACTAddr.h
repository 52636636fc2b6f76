// CxACTAddrUtil: the contacts of one ACT! database through the contacts
// agent ("Torvane.ActAddrAgent.exe") and "ACTAddr.dat".
//
// An ACT! contact keeps a phone number and its extension in two fields and a
// street in three address lines; the common record holds each as one text:
// "<number>x<extension>" and the lines joined by CR LF. Writing a common
// record back leaves the ACT! fields as they are when the common text is the
// join of what they hold (also where the join was cut to the common field),
// so that nothing the common record could not hold is lost; otherwise the
// text is split again, the third address line keeping everything after the
// second line break. An empty common phone or street leaves the ACT! fields
// as they are.
//
// Texts the common record holds shorter than ACT! does ("Instant
// Messenger") are not cut by an update either: where the common text is the
// ACT! text cut to the common width, the ACT! text stays.
//
// The ACT! contact field table (89 rows, ids 1 to 89) names every field the
// program can map and show. Mapped custom fields: for each of the ten custom
// slots the program may name an ACT! field (SetMappedCustomID); loading puts
// that field's text into the common record's mapped-custom value of the
// slot (text fields only), and writing a common record puts a non-empty
// mapped-custom value into "User Defined <n>". The mapping is process-wide.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/ACT/CxACTCommon.h"
#include "common/model/CommAddrMgr.h"

struct tagCommFieldInfo;

struct CxACTAddrTraits : CxACTTraitsBase<CxACTAddrTraits> {
    using Rec = tagCxACTAddrRec;
    using CommRec = tagCommAddrRec;
    using Mgr = CommAddrMgr;
    static const tagCxACTNames& Names() { return kACTAddrNames; }
    static const qb::agent::Layout& RecLayout() { return qb::act::AddrLayout(); }
    static void FromCommRec(const CommRec& comm, Rec& rec);
    static void ToCommRec(const Rec& rec, CommRec& comm);
    // An ACT! contact has no note, no home fax and no third e-mail.
    static void HeldFields(CommAddrMgr& mgr);
};

extern template class CxAgentConnector<CxACTAddrTraits>;

class CxACTAddrUtil : public CxAgentConnector<CxACTAddrTraits> {
public:
    // The ACT! contact field table.
    static int32_t GetFieldCount();                             // 89
    static int32_t GetCommonFieldIDBySeq(int32_t row);          // 0 out of range
    static const char* GetCommonFieldNameBySeq(int32_t row);    // "N/A" out of range
    static bool GetCommonFieldInfoBySeq(int32_t row, tagCommFieldInfo* info);
    static bool GetCommonFieldInfoByID(int32_t id, tagCommFieldInfo* info);
    // The field of an id inside a record and its size from the table; null
    // (and size 0) for an id without a row or a null record.
    static void* GetFieldBuffer(tagCxACTAddrRec* rec, int32_t id, int32_t* size);
    static const void* GetFieldBuffer(const tagCxACTAddrRec* rec, int32_t id, int32_t* size);

    // Slot 0 to 9: the ACT! field whose text fills mapped-custom value n on
    // a load (0: none). False for a slot outside 0 to 9.
    static bool SetMappedCustomID(int32_t index, int32_t fieldId);
    static int32_t GetMappedCustomID(int32_t index);

private:
    static int32_t m_dwMappedCustomIDs[10];
};

// The common phone text of a number and its extension: empty without a
// number, "<number>x<extension>" with an extension, else the number; cut to
// capacity - 1 characters.
void JoinPhoneExt(const char* number, const char* extension, char* output, size_t capacity);
// A common phone text into number and extension: false for an empty text
// (both left as they are). The number is the text before the first
// lowercase "x" with its trailing blanks trimmed, the extension everything
// after it; without an "x" the whole text is the number and the extension
// is empty. Each is cut to its capacity.
bool SplitPhoneExt(const char* text, char* number, size_t numberCapacity, char* extension, size_t extensionCapacity);
// The non-empty lines joined by CR LF, cut to capacity - 1 characters.
void JoinAddressLines(const char* line1, const char* line2, const char* line3, char* output, size_t capacity);
// A street into three lines: false for an empty text (the lines left as
// they are). Line 1 is the text up to the first CR LF, line 2 the text up to
// the second, line 3 all the rest (further line breaks kept). Each is cut to
// its capacity.
bool SplitAddressLines(const char* text, char* line1, char* line2, char* line3, size_t capacity);
