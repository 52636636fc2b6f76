/*
 * Converts contacts between the ACT! record and the common record, and looks up rows of the ACT!
 * field table. Constant tables pair the fields of the two records, and FromCommRec and ToCommRec
 * walk the same tables in opposite directions, so a new pair is entered once. Phones and streets
 * go through the join and split functions, with a comparison first so that unchanged text is not
 * split again. The mapped custom ids are shared by the whole process and read on each ToCommRec,
 * so they must be set before a load.
 */
#include "common/ACT/CxACTAddr.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "common/agent/CxAgentConnectorImpl.h"
#include "common/agent/CxAgentText.h"
#include "common/model/CommMatch.h"
#include "common/model/CommRecords.h"
#include "platform/win/strutil.h"

// Zero means that a slot is not mapped; the ids of the field table start at 1, so it cannot clash
// with a row.
int32_t CxACTAddrUtil::m_dwMappedCustomIDs[10] = {};

void JoinPhoneExt(const char* number, const char* extension, char* output, size_t capacity) {
    if (!output || capacity == 0) return;
    // Emptied before the number is looked at, so a contact without a number clears the old text,
    // and an extension on its own is dropped. "555-0100" and "12" give "555-0100x12".
    output[0] = '\0';
    if (!number || !*number) return;
    std::string text = number;
    if (extension && *extension) {
        text += 'x';
        text += extension;
    }
    qb::CopyText(output, capacity, text);
}

bool SplitPhoneExt(const char* text, char* number, size_t numberCapacity, char* extension, size_t extensionCapacity) {
    if (!text || !*text) return false;
    std::string_view all(text);
    // Only the first "x" divides: "555 x12x3" gives the number "555" and the extension "12x3".
    size_t x = all.find('x');
    std::string_view num = all.substr(0, x);
    std::string_view ext = x == std::string_view::npos ? std::string_view() : all.substr(x + 1);
    // The number is what stands before the "x", less the blanks that
    // separated the two; a text without an extension is kept whole.
    if (x != std::string_view::npos)
        while (!num.empty() && (num.back() == ' ' || num.back() == '\t')) num.remove_suffix(1);
    // A null or zero-sized target is skipped, so a caller can ask for one half only. The extension
    // is still a view into text at this point, so number must not share its buffer.
    if (number && numberCapacity) qb::CopyText(number, numberCapacity, num);
    if (extension && extensionCapacity) qb::CopyText(extension, extensionCapacity, ext);
    return true;
}

void JoinAddressLines(const char* line1, const char* line2, const char* line3, char* output, size_t capacity) {
    if (!output || capacity == 0) return;
    std::string text;
    for (const char* line : {line1, line2, line3}) {
        if (!line || !*line) continue;
        if (!text.empty()) text += "\r\n";
        text += line;
    }
    qb::CopyText(output, capacity, text);
}

bool SplitAddressLines(const char* text, char* line1, char* line2, char* line3, size_t capacity) {
    if (!text || !*text || capacity == 0) return false;
    std::string_view rest(text);
    char* lines[3] = {line1, line2, line3};
    for (int i = 0; i < 3; ++i) {
        // "A\r\nB\r\nC\r\nD" gives "A", "B" and "C\r\nD". Once no break is found the rest is
        // empty, so the remaining lines are overwritten with empty text. A null line still uses up
        // its part of the text.
        size_t brk = i < 2 ? rest.find("\r\n") : std::string_view::npos;
        std::string_view line = rest.substr(0, brk);
        // The third line keeps everything after the second break.
        if (lines[i]) qb::CopyText(lines[i], capacity, line);
        rest = brk == std::string_view::npos ? std::string_view() : rest.substr(brk + 2);
    }
    return true;
}

namespace {

using R = tagCxACTAddrRec;
using C = tagCommAddrRec;

// The five phones the common record holds, each an ACT! number and its
// extension.
struct Phone {
    // The array length is part of the pointer type, so a field that is not 24 characters wide does
    // not compile in this table.
    char (C::*common)[24];
    char (R::*number)[24];
    char (R::*ext)[24];
};
constexpr Phone kPhones[] = {{&C::szWorkPhone, &R::szBusinessPhone, &R::szBusinessPhoneExt},
                             {&C::szHomePhone, &R::szHomePhone, &R::szHomePhoneExt},
                             {&C::szMobilePhone, &R::szMobilePhone, &R::szMobilePhoneExt},
                             {&C::szWorkFax, &R::szFax, &R::szFaxExt},
                             {&C::szPager, &R::szPager, &R::szPagerExt}};

// The three addresses: the common address and the ACT! fields.
struct Address {
    int common;
    char (R::*country)[32];
    char (R::*state)[32];
    char (R::*city)[32];
    char (R::*postal)[16];
    // Three member pointers, each to a 256-character line, in the order in which the lines are
    // joined.
    char (R::*line[3])[256];
};
constexpr Address kAddresses[] = {
    {kAddrWork, &R::szBusinessCountry, &R::szBusinessState, &R::szBusinessCity, &R::szBusinessPostal,
     {&R::szBusinessAddress1, &R::szBusinessAddress2, &R::szBusinessAddress3}},
    {kAddrHome, &R::szHomeCountry, &R::szHomeState, &R::szHomeCity, &R::szHomePostal,
     {&R::szHomeAddress1, &R::szHomeAddress2, &R::szHomeAddress3}},
    {kAddrOther, &R::szSecCountry, &R::szSecState, &R::szSecCity, &R::szSecPostal,
     {&R::szSecAddress1, &R::szSecAddress2, &R::szSecAddress3}}};

// A common phone into an ACT! number and extension. The ACT! fields stay
// when the common text is what they join to (as cut to the common field).
void PutPhone(const char (&comm)[24], char (&number)[24], char (&ext)[24]) {
    if (!comm[0]) return;
    // As wide as the common field, so the join is cut at the same place. A 20-digit number with
    // the extension "1234567" makes 28 characters, cut to 23; a common text equal to those 23
    // leaves both ACT! fields whole.
    char joined[24];
    JoinPhoneExt(number, ext, joined, sizeof joined);
    if (std::strncmp(joined, comm, sizeof joined) == 0) return;
    SplitPhoneExt(comm, number, sizeof number, ext, sizeof ext);
}

// A common street into three ACT! address lines; they stay when the street
// is what they join to (line breaks of either form).
void PutStreet(const char (&comm)[256], char (&l1)[256], char (&l2)[256], char (&l3)[256]) {
    if (!comm[0]) return;
    // Three lines of 100 characters join to 304 and are cut to 255, as in the common street, so a
    // long address that was not edited still compares equal.
    char joined[256];
    JoinAddressLines(l1, l2, l3, joined, sizeof joined);
    if (qb::model::EqualLineBreakBlind(std::string_view(joined, strnlen(joined, sizeof joined)),
                                       std::string_view(comm, strnlen(comm, sizeof comm)), true))
        return;
    SplitAddressLines(comm, l1, l2, l3, sizeof l1);
}

using qb::agent::CopyKeepingCut;

// "User Defined <i + 1>" (field ids 48 to 57).
char* UserDefined(R& r, int i) { return reinterpret_cast<char*>(&r) + qb::act::AddrFieldOf(48 + i)->offset; }
const char* UserDefined(const R& r, int i) { return UserDefined(const_cast<R&>(r), i); }
// One size serves all ten fields, so they must be equally wide. The operand of sizeof is not
// evaluated; no record is built.
constexpr size_t kUserDefinedSize = sizeof R{}.szUserDefined1;

// The texts that travel as they are: a common field and an ACT! field.
struct Text {
    size_t common, commonSize, act, actSize;
};
// Offset and size come from the same member name, so an entry cannot pair the offset of one field
// with the size of another.
#define QB_ACT_TEXT(c, a) {offsetof(C, c), sizeof(C::c), offsetof(R, a), sizeof(R::a)}
constexpr Text kTexts[] = {
    QB_ACT_TEXT(szFirstName, szFirstName),   QB_ACT_TEXT(szMiddleName, szMiddleName),
    QB_ACT_TEXT(szLastName, szLastName),     QB_ACT_TEXT(szDisplayName, szFullName),
    QB_ACT_TEXT(szSpouseName, szSpouseName), QB_ACT_TEXT(szSalutation, szSalutation),
    QB_ACT_TEXT(szCompany, szCompany),       QB_ACT_TEXT(szTitle, szTitle),
    QB_ACT_TEXT(szDepartment, szDepartment), QB_ACT_TEXT(szEmail[0], szBusinessEmail),
    QB_ACT_TEXT(szEmail[1], szPersonalEmail), QB_ACT_TEXT(szWorkHomePage, szWebsite),
    QB_ACT_TEXT(szIM1, szMessenger),         QB_ACT_TEXT(szCategory, szCategory)};
#undef QB_ACT_TEXT

// A const record gives a const char pointer, so one function serves both the source and the target
// side.
template <class Rec>
auto* At(Rec& rec, size_t offset) {
    using Byte = std::conditional_t<std::is_const_v<Rec>, const char, char>;
    return reinterpret_cast<Byte*>(&rec) + offset;
}

}  // namespace

// Updates rec in place: it should already hold the contact's ACT! values, because the steps below
// compare with them to decide what stays. The creation and edit dates are not written back; they
// travel only towards the common record.
void CxACTAddrTraits::FromCommRec(const tagCommAddrRec& comm, tagCxACTAddrRec& rec) {
    for (const Text& t : kTexts) CopyKeepingCut(At(rec, t.act), t.actSize, At(comm, t.common), t.commonSize);
    for (const Phone& p : kPhones) PutPhone(comm.*p.common, rec.*p.number, rec.*p.ext);
    for (const Address& a : kAddresses) {
        const tagCommAddress& from = comm.Address[a.common];
        CopyKeepingCut(rec.*a.country, from.szCountry);
        CopyKeepingCut(rec.*a.state, from.szState);
        CopyKeepingCut(rec.*a.city, from.szCity);
        CopyKeepingCut(rec.*a.postal, from.szPostal);
        PutStreet(from.szStreet, rec.*a.line[0], rec.*a.line[1], rec.*a.line[2]);
    }
    rec.dtBirthday = comm.dtBirthday;
    for (int i = 0; i < 10; ++i) {
        // With "Gold" mapped and "Silver" custom in slot 2, "User Defined 3" gets "Gold". The size
        // passed below is that of szCustom in both cases, so the two arrays must be equally wide.
        const char* value = comm.szMappedCustom[i][0] ? comm.szMappedCustom[i] : comm.szCustom[i];
        CopyKeepingCut(UserDefined(rec, i), kUserDefinedSize, value, sizeof comm.szCustom[i]);
    }
}

void CxACTAddrTraits::ToCommRec(const tagCxACTAddrRec& rec, tagCommAddrRec& comm) {
    for (const Text& t : kTexts) {
        const char* text = At(rec, t.act);
        // strnlen stops at the field's width, so a text that fills its field without a closing
        // null is not read past its end.
        qb::CopyText(At(comm, t.common), t.commonSize, std::string_view(text, strnlen(text, t.actSize)));
    }
    for (const Phone& p : kPhones) JoinPhoneExt(rec.*p.number, rec.*p.ext, comm.*p.common, sizeof(comm.*p.common));
    for (const Address& a : kAddresses) {
        tagCommAddress& to = comm.Address[a.common];
        qb::CopyText(to.szCountry, rec.*a.country);
        qb::CopyText(to.szState, rec.*a.state);
        qb::CopyText(to.szCity, rec.*a.city);
        qb::CopyText(to.szPostal, rec.*a.postal);
        JoinAddressLines(rec.*a.line[0], rec.*a.line[1], rec.*a.line[2], to.szStreet, sizeof to.szStreet);
    }
    comm.dtBirthday = rec.dtBirthday;
    comm.dtCreationTime = rec.dtCreateDate;
    comm.dtLastModificationTime = rec.dtEditDate;
    for (int i = 0; i < 10; ++i) qb::CopyText(comm.szCustom[i], UserDefined(rec, i));
    for (int i = 0; i < 10; ++i) {
        const qb::act::AddrField* field = qb::act::AddrFieldOf(CxACTAddrUtil::GetMappedCustomID(i));
        // A size of 1 has room only for the closing null. A skipped slot is not cleared: the
        // mapped value keeps what comm held on entry.
        if (!field || field->type != kACTFieldText || field->size <= 1) continue;
        const char* text = At(rec, field->offset);
        qb::CopyText(comm.szMappedCustom[i], std::string_view(text, strnlen(text, static_cast<size_t>(field->size))));
    }
    comm.nSourceType = kSourceACT;
}

void CxACTAddrTraits::HeldFields(CommAddrMgr& mgr) {
    // These ids belong to the common record's numbering, not to the ACT! field table, where 48 is
    // "User Defined 1".
    for (int32_t id : {39, 43, 48}) mgr.SetFieldLimit(id, 0);
}

// Pairs with the extern template in the header: the connector's members are compiled here once,
// and other files link to them.
template class CxAgentConnector<CxACTAddrTraits>;

int32_t CxACTAddrUtil::GetFieldCount() { return qb::act::kAddrFieldCount; }

int32_t CxACTAddrUtil::GetCommonFieldIDBySeq(int32_t row) {
    // The row is a position from 0 to 88, not a field id.
    return row >= 0 && row < qb::act::kAddrFieldCount ? qb::act::AddrFields()[row].id : 0;
}

const char* CxACTAddrUtil::GetCommonFieldNameBySeq(int32_t row) {
    return row >= 0 && row < qb::act::kAddrFieldCount ? qb::act::AddrFields()[row].name : "N/A";
}

namespace {

bool CopyRow(const qb::act::AddrField* row, tagCommFieldInfo* info) {
    if (!row || !info) return false;
    // Cleared first, so no bytes of an earlier field remain after a shorter name. With a null row
    // the function has already returned and info is untouched.
    std::memset(info, 0, sizeof *info);
    info->nID = row->id;
    qb::CopyText(info->szName, row->name);
    info->nType = row->type;
    info->nSize = row->size;
    return true;
}

}  // namespace

bool CxACTAddrUtil::GetCommonFieldInfoBySeq(int32_t row, tagCommFieldInfo* info) {
    return row >= 0 && row < qb::act::kAddrFieldCount && CopyRow(&qb::act::AddrFields()[row], info);
}

bool CxACTAddrUtil::GetCommonFieldInfoByID(int32_t id, tagCommFieldInfo* info) {
    return CopyRow(qb::act::AddrFieldOf(id), info);
}

void* CxACTAddrUtil::GetFieldBuffer(tagCxACTAddrRec* rec, int32_t id, int32_t* size) {
    // A null record skips the lookup, so it ends in the same null and size 0 as an unknown id. The
    // pointer returned points into rec and lives only as long as it does.
    const qb::act::AddrField* field = rec ? qb::act::AddrFieldOf(id) : nullptr;
    if (size) *size = field ? field->size : 0;
    return field ? reinterpret_cast<char*>(rec) + field->offset : nullptr;
}

const void* CxACTAddrUtil::GetFieldBuffer(const tagCxACTAddrRec* rec, int32_t id, int32_t* size) {
    // The cast only shares the lookup; nothing is written through rec, and the return type makes
    // the result const again.
    return GetFieldBuffer(const_cast<tagCxACTAddrRec*>(rec), id, size);
}

bool CxACTAddrUtil::SetMappedCustomID(int32_t index, int32_t fieldId) {
    if (index < 0 || index > 9) return false;
    // The id is not checked here. One without a row, or of a field that is not text, is accepted
    // and makes ToCommRec skip the slot.
    m_dwMappedCustomIDs[index] = fieldId;
    return true;
}

int32_t CxACTAddrUtil::GetMappedCustomID(int32_t index) {
    return index >= 0 && index <= 9 ? m_dwMappedCustomIDs[index] : 0;
}
