#include "common/ACT/CxACTAddr.h"

#include <cstring>
#include <string>
#include <string_view>

#include "common/agent/CxAgentConnectorImpl.h"
#include "common/agent/CxAgentText.h"
#include "common/model/CommMatch.h"
#include "common/model/CommRecords.h"
#include "platform/win/strutil.h"

int32_t CxACTAddrUtil::m_dwMappedCustomIDs[10] = {};

void JoinPhoneExt(const char* number, const char* extension, char* output, size_t capacity) {
    if (!output || capacity == 0) return;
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
    size_t x = all.find('x');
    std::string_view num = all.substr(0, x);
    std::string_view ext = x == std::string_view::npos ? std::string_view() : all.substr(x + 1);
    // The number is what stands before the "x", less the blanks that
    // separated the two.
    while (!num.empty() && (num.back() == ' ' || num.back() == '\t')) num.remove_suffix(1);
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
        size_t brk = i < 2 ? rest.find("\r\n") : std::string_view::npos;
        std::string_view line = rest.substr(0, brk);
        // The third line keeps everything after the second break.
        if (lines[i]) qb::CopyText(lines[i], capacity, line);
        rest = brk == std::string_view::npos ? std::string_view() : rest.substr(brk + 2);
    }
    return true;
}

namespace {

// A common phone into an ACT! number and extension. The ACT! fields stay
// when the common text is what they join to (as cut to the common field).
template <size_t C, size_t N, size_t E>
void PutPhone(const char (&comm)[C], char (&number)[N], char (&ext)[E]) {
    if (!comm[0]) return;
    char joined[C];
    JoinPhoneExt(number, ext, joined, C);
    if (std::strncmp(joined, comm, C) == 0) return;
    SplitPhoneExt(comm, number, N, ext, E);
}

template <size_t C, size_t N, size_t E>
void GetPhone(char (&comm)[C], const char (&number)[N], const char (&ext)[E]) {
    JoinPhoneExt(number, ext, comm, C);
}

struct Lines {
    char* line[3];
};

// A common street into three ACT! address lines; they stay when the street
// is what they join to (line breaks of either form).
template <size_t C>
void PutStreet(const char (&comm)[C], Lines lines) {
    if (!comm[0]) return;
    char joined[C];
    JoinAddressLines(lines.line[0], lines.line[1], lines.line[2], joined, C);
    if (qb::model::EqualLineBreakBlind(std::string_view(joined, strnlen(joined, C)),
                                       std::string_view(comm, strnlen(comm, C)), true))
        return;
    SplitAddressLines(comm, lines.line[0], lines.line[1], lines.line[2], sizeof tagCxACTAddrRec{}.szHomeAddress1);
}

using qb::agent::CopyKeepingCut;

// The user-defined fields in slot order.
char* UserDefined(tagCxACTAddrRec& r, int i) {
    char* const fields[10] = {r.szUserDefined1, r.szUserDefined2, r.szUserDefined3, r.szUserDefined4,
                              r.szUserDefined5, r.szUserDefined6, r.szUserDefined7, r.szUserDefined8,
                              r.szUserDefined9, r.szUserDefined10};
    return fields[i];
}

const char* UserDefined(const tagCxACTAddrRec& r, int i) { return UserDefined(const_cast<tagCxACTAddrRec&>(r), i); }

constexpr size_t kUserDefinedSize = sizeof tagCxACTAddrRec{}.szUserDefined1;

}  // namespace

void CxACTAddrTraits::FromCommRec(const tagCommAddrRec& comm, tagCxACTAddrRec& rec) {
    CopyKeepingCut(rec.szFirstName, comm.szFirstName);
    CopyKeepingCut(rec.szMiddleName, comm.szMiddleName);
    CopyKeepingCut(rec.szLastName, comm.szLastName);
    CopyKeepingCut(rec.szFullName, comm.szDisplayName);
    CopyKeepingCut(rec.szSpouseName, comm.szSpouseName);
    CopyKeepingCut(rec.szSalutation, comm.szSalutation);
    CopyKeepingCut(rec.szCompany, comm.szCompany);
    CopyKeepingCut(rec.szTitle, comm.szTitle);
    CopyKeepingCut(rec.szDepartment, comm.szDepartment);
    PutPhone(comm.szWorkPhone, rec.szBusinessPhone, rec.szBusinessPhoneExt);
    PutPhone(comm.szHomePhone, rec.szHomePhone, rec.szHomePhoneExt);
    PutPhone(comm.szMobilePhone, rec.szMobilePhone, rec.szMobilePhoneExt);
    PutPhone(comm.szWorkFax, rec.szFax, rec.szFaxExt);
    PutPhone(comm.szPager, rec.szPager, rec.szPagerExt);
    CopyKeepingCut(rec.szBusinessEmail, comm.szEmail[0]);
    CopyKeepingCut(rec.szPersonalEmail, comm.szEmail[1]);

    const tagCommAddress& work = comm.Address[kAddrWork];
    CopyKeepingCut(rec.szBusinessCountry, work.szCountry);
    CopyKeepingCut(rec.szBusinessState, work.szState);
    CopyKeepingCut(rec.szBusinessCity, work.szCity);
    CopyKeepingCut(rec.szBusinessPostal, work.szPostal);
    PutStreet(work.szStreet, {{rec.szBusinessAddress1, rec.szBusinessAddress2, rec.szBusinessAddress3}});
    const tagCommAddress& home = comm.Address[kAddrHome];
    CopyKeepingCut(rec.szHomeCountry, home.szCountry);
    CopyKeepingCut(rec.szHomeState, home.szState);
    CopyKeepingCut(rec.szHomeCity, home.szCity);
    CopyKeepingCut(rec.szHomePostal, home.szPostal);
    PutStreet(home.szStreet, {{rec.szHomeAddress1, rec.szHomeAddress2, rec.szHomeAddress3}});
    const tagCommAddress& other = comm.Address[kAddrOther];
    CopyKeepingCut(rec.szSecCountry, other.szCountry);
    CopyKeepingCut(rec.szSecState, other.szState);
    CopyKeepingCut(rec.szSecCity, other.szCity);
    CopyKeepingCut(rec.szSecPostal, other.szPostal);
    PutStreet(other.szStreet, {{rec.szSecAddress1, rec.szSecAddress2, rec.szSecAddress3}});

    CopyKeepingCut(rec.szWebsite, comm.szWorkHomePage);
    CopyKeepingCut(rec.szMessenger, comm.szIM1);
    rec.dtBirthday = comm.dtBirthday;
    CopyKeepingCut(rec.szCategory, comm.szCategory);
    for (int i = 0; i < 10; ++i) {
        const char* value = comm.szMappedCustom[i][0] ? comm.szMappedCustom[i] : comm.szCustom[i];
        CopyKeepingCut(UserDefined(rec, i), kUserDefinedSize, value, sizeof comm.szCustom[i]);
    }
}

void CxACTAddrTraits::ToCommRec(const tagCxACTAddrRec& rec, tagCommAddrRec& comm) {
    qb::CopyText(comm.szFirstName, rec.szFirstName);
    qb::CopyText(comm.szMiddleName, rec.szMiddleName);
    qb::CopyText(comm.szLastName, rec.szLastName);
    qb::CopyText(comm.szDisplayName, rec.szFullName);
    qb::CopyText(comm.szSpouseName, rec.szSpouseName);
    qb::CopyText(comm.szSalutation, rec.szSalutation);
    qb::CopyText(comm.szCompany, rec.szCompany);
    qb::CopyText(comm.szTitle, rec.szTitle);
    qb::CopyText(comm.szDepartment, rec.szDepartment);
    GetPhone(comm.szWorkPhone, rec.szBusinessPhone, rec.szBusinessPhoneExt);
    GetPhone(comm.szHomePhone, rec.szHomePhone, rec.szHomePhoneExt);
    GetPhone(comm.szMobilePhone, rec.szMobilePhone, rec.szMobilePhoneExt);
    GetPhone(comm.szWorkFax, rec.szFax, rec.szFaxExt);
    GetPhone(comm.szPager, rec.szPager, rec.szPagerExt);
    qb::CopyText(comm.szEmail[0], rec.szBusinessEmail);
    qb::CopyText(comm.szEmail[1], rec.szPersonalEmail);

    tagCommAddress& work = comm.Address[kAddrWork];
    qb::CopyText(work.szCountry, rec.szBusinessCountry);
    qb::CopyText(work.szState, rec.szBusinessState);
    qb::CopyText(work.szCity, rec.szBusinessCity);
    qb::CopyText(work.szPostal, rec.szBusinessPostal);
    JoinAddressLines(rec.szBusinessAddress1, rec.szBusinessAddress2, rec.szBusinessAddress3, work.szStreet,
                     sizeof work.szStreet);
    tagCommAddress& home = comm.Address[kAddrHome];
    qb::CopyText(home.szCountry, rec.szHomeCountry);
    qb::CopyText(home.szState, rec.szHomeState);
    qb::CopyText(home.szCity, rec.szHomeCity);
    qb::CopyText(home.szPostal, rec.szHomePostal);
    JoinAddressLines(rec.szHomeAddress1, rec.szHomeAddress2, rec.szHomeAddress3, home.szStreet, sizeof home.szStreet);
    tagCommAddress& other = comm.Address[kAddrOther];
    qb::CopyText(other.szCountry, rec.szSecCountry);
    qb::CopyText(other.szState, rec.szSecState);
    qb::CopyText(other.szCity, rec.szSecCity);
    qb::CopyText(other.szPostal, rec.szSecPostal);
    JoinAddressLines(rec.szSecAddress1, rec.szSecAddress2, rec.szSecAddress3, other.szStreet, sizeof other.szStreet);

    qb::CopyText(comm.szWorkHomePage, rec.szWebsite);
    qb::CopyText(comm.szIM1, rec.szMessenger);
    comm.dtBirthday = rec.dtBirthday;
    comm.dtCreationTime = rec.dtCreateDate;
    comm.dtLastModificationTime = rec.dtEditDate;
    qb::CopyText(comm.szCategory, rec.szCategory);
    for (int i = 0; i < 10; ++i) qb::CopyText(comm.szCustom[i], UserDefined(rec, i));
    for (int i = 0; i < 10; ++i) {
        const qb::act::AddrField* field = qb::act::AddrFieldOf(CxACTAddrUtil::GetMappedCustomID(i));
        if (!field || field->type != kACTFieldText || field->size <= 1) continue;
        const char* text = reinterpret_cast<const char*>(&rec) + field->offset;
        qb::CopyText(comm.szMappedCustom[i], std::string_view(text, strnlen(text, static_cast<size_t>(field->size))));
    }
    comm.nSourceType = kSourceACT;
}

void CxACTAddrTraits::HeldFields(CommAddrMgr& mgr) {
    for (int32_t id : {39, 43, 48}) mgr.SetFieldLimit(id, 0);
}

template class CxAgentConnector<CxACTAddrTraits>;

int32_t CxACTAddrUtil::GetFieldCount() { return qb::act::kAddrFieldCount; }

int32_t CxACTAddrUtil::GetCommonFieldIDBySeq(int32_t row) {
    return row >= 0 && row < qb::act::kAddrFieldCount ? qb::act::AddrFields()[row].id : 0;
}

const char* CxACTAddrUtil::GetCommonFieldNameBySeq(int32_t row) {
    return row >= 0 && row < qb::act::kAddrFieldCount ? qb::act::AddrFields()[row].name : "N/A";
}

namespace {

bool CopyRow(const qb::act::AddrField* row, tagCommFieldInfo* info) {
    if (!row || !info) return false;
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
    const qb::act::AddrField* field = rec ? qb::act::AddrFieldOf(id) : nullptr;
    if (size) *size = field ? field->size : 0;
    return field ? reinterpret_cast<char*>(rec) + field->offset : nullptr;
}

const void* CxACTAddrUtil::GetFieldBuffer(const tagCxACTAddrRec* rec, int32_t id, int32_t* size) {
    return GetFieldBuffer(const_cast<tagCxACTAddrRec*>(rec), id, size);
}

bool CxACTAddrUtil::SetMappedCustomID(int32_t index, int32_t fieldId) {
    if (index < 0 || index > 9) return false;
    m_dwMappedCustomIDs[index] = fieldId;
    return true;
}

int32_t CxACTAddrUtil::GetMappedCustomID(int32_t index) {
    return index >= 0 && index <= 9 ? m_dwMappedCustomIDs[index] : 0;
}
