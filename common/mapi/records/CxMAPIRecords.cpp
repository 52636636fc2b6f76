#include "common/mapi/records/CxMAPIRecords.h"

#include <cstring>
#include <type_traits>

#include "common/misc/CxFile.h"

namespace qb::mapi {
namespace {

template <class M>
constexpr FieldType TypeOf() {
    if constexpr (std::is_same_v<M, int32_t>) {
        return FieldType::Int;
    } else if constexpr (std::is_same_v<M, double>) {
        return FieldType::Double;
    } else {
        return FieldType::Text;
    }
}

#define QB_FIELD(pos, Rec, member, property, converted)                                                         \
    FieldDef {                                                                                                  \
        pos, TypeOf<std::remove_cv_t<decltype(Rec::member)>>(), static_cast<uint32_t>(offsetof(Rec, member)), \
            static_cast<uint32_t>(sizeof(Rec::member)), property, converted                                     \
    }

#define A(pos, member, property, converted) QB_FIELD(pos, tagCxMAPIAddrRec, member, property, converted)
constexpr FieldDef kAddrFields[] = {
    A(1, nAction, "", false),
    A(2, nKind, "", false),
    A(3, szEntryID, "EntryID", false),
    A(4, szFirstName, "FirstName", true),
    A(5, szMiddleName, "MiddleName", true),
    A(6, szLastName, "LastName", true),
    A(7, szTitle, "Title", true),
    A(8, szFullName, "FullName", true),
    A(9, szNickName, "NickName", true),
    A(10, szMHSCommonName, "MHSCommonName", true),
    A(11, nGender, "Gender", false),
    A(12, szCompanyName, "CompanyName", true),
    A(13, szJobTitle, "JobTitle", true),
    A(14, szDepartment, "Department", true),
    A(15, szAssistantName, "AssistantName", true),
    A(16, szAssistantTelephoneNumber, "AssistantTelephoneNumber", true),
    A(17, szCustomerID, "CustomerID", true),
    A(18, szOrganizationalIDNumber, "OrganizationalIDNumber", true),
    A(19, szManagerName, "ManagerName", true),
    A(20, szOfficeLocation, "OfficeLocation", false),
    A(21, szSpouse, "Spouse", false),
    A(22, szGovernmentIDNumber, "GovernmentIDNumber", true),
    A(23, szProfession, "Profession", true),
    A(24, szHobby, "Hobby", true),
    A(25, szKeywords, "Keywords", true),
    A(26, szComputerNetworkName, "ComputerNetworkName", false),
    A(27, szChildren, "Children", false),
    A(28, szBusinessAddressStreet, "BusinessAddressStreet", true),
    A(29, szBusinessAddressCity, "BusinessAddressCity", true),
    A(30, szBusinessAddressState, "BusinessAddressState", true),
    A(31, szBusinessAddressPostalCode, "BusinessAddressPostalCode", true),
    A(32, szBusinessAddressCountry, "BusinessAddressCountry", true),
    A(33, szHomeAddressStreet, "HomeAddressStreet", true),
    A(34, szHomeAddressCity, "HomeAddressCity", true),
    A(35, szHomeAddressState, "HomeAddressState", true),
    A(36, szHomeAddressPostalCode, "HomeAddressPostalCode", true),
    A(37, szHomeAddressCountry, "HomeAddressCountry", true),
    A(38, szOtherAddressStreet, "OtherAddressStreet", true),
    A(39, szOtherAddressCity, "OtherAddressCity", true),
    A(40, szOtherAddressState, "OtherAddressState", true),
    A(41, szOtherAddressPostalCode, "OtherAddressPostalCode", true),
    A(42, szOtherAddressCountry, "OtherAddressCountry", true),
    A(43, szBusinessTelephoneNumber, "BusinessTelephoneNumber", true),
    A(44, szBusiness2TelephoneNumber, "Business2TelephoneNumber", true),
    A(45, szHomeTelephoneNumber, "HomeTelephoneNumber", true),
    A(46, szHome2TelephoneNumber, "Home2TelephoneNumber", true),
    A(47, szMobileTelephoneNumber, "MobileTelephoneNumber", true),
    A(48, szCarTelephoneNumber, "CarTelephoneNumber", true),
    A(49, szRadioTelephoneNumber, "RadioTelephoneNumber", true),
    A(50, szPrimaryTelephoneNumber, "PrimaryTelephoneNumber", true),
    A(51, szOtherTelephoneNumber, "OtherTelephoneNumber", true),
    A(52, szBusinessFaxNumber, "BusinessFaxNumber", true),
    A(53, szHomeFaxNumber, "HomeFaxNumber", true),
    A(54, szPagerNumber, "PagerNumber", false),
    A(55, szCallbackTelephoneNumber, "CallbackTelephoneNumber", false),
    A(56, szEmail1Address, "Email1Address", true),
    A(57, szEmail2Address, "Email2Address", true),
    A(58, szEmail3Address, "Email3Address", true),
    A(59, szEmail1AddressType, "Email1AddressType", false),
    A(60, szEmail2AddressType, "Email2AddressType", false),
    A(61, szEmail3AddressType, "Email3AddressType", false),
    A(62, szEmail1DisplayName, "Email1DisplayName", false),
    A(63, szEmail2DisplayName, "Email2DisplayName", false),
    A(64, szEmail3DisplayName, "Email3DisplayName", false),
    A(65, szBusinessHomePage, "BusinessHomePage", true),
    A(66, szPersonalHomePage, "PersonalHomePage", true),
    A(67, szFTPSite, "FTPSite", true),
    A(68, szBody, "Body", true),
    A(69, szCategories, "Categories", true),
    A(70, dtBirthday, "Birthday", true),
    A(71, dtAnniversary, "Anniversary", true),
    A(72, dtCreationTime, "CreationTime", false),
    A(73, dtLastModificationTime, "LastModificationTime", false),
};
#undef A

#define D(pos, member, property, converted) QB_FIELD(pos, tagCxMAPIDateRec, member, property, converted)
constexpr FieldDef kDateFields[] = {
    D(1, nAction, "", false),
    D(2, nKind, "", false),
    D(3, szEntryID, "EntryID", false),
    D(4, nAllDayEvent, "AllDayEvent", true),
    D(5, nSensitivity, "Sensitivity", false),
    D(6, dtStart, "Start", true),
    D(7, dtEnd, "End", true),
    D(8, szSubject, "Subject", true),
    D(9, szLocation, "Location", true),
    D(10, szBody, "Body", true),
    D(11, szCategories, "Categories", true),
    D(12, nReminderSet, "ReminderSet", false),
    D(13, nReminderMinutesBeforeStart, "ReminderMinutesBeforeStart", false),
    D(14, nBusyStatus, "BusyStatus", false),
    D(15, nImportance, "Importance", false),
    D(16, nIsRecurring, "IsRecurring", false),
    D(17, nRecurrenceType, "RecurrenceType", false),
    D(18, nInterval, "Interval", false),
    D(19, nDayOfWeekMask, "DayOfWeekMask", false),
    D(20, nDayOfMonth, "DayOfMonth", false),
    D(21, nInstance, "Instance", false),
    D(22, nMonthOfYear, "MonthOfYear", false),
    D(23, nOccurrences, "Occurrences", false),
    D(24, nDuration, "Duration", false),
    D(25, nMeetingStatus, "MeetingStatus", false),
    D(26, dtPatternEndDate, "PatternEndDate", false),
    D(27, dtCreationTime, "CreationTime", false),
    D(28, dtLastModificationTime, "LastModificationTime", false),
};
#undef D

#define T(pos, member, property, converted) QB_FIELD(pos, tagCxMAPITaskRec, member, property, converted)
constexpr FieldDef kTaskFields[] = {
    T(1, nAction, "", false),
    T(2, nKind, "", false),
    T(3, szEntryID, "EntryID", false),
    T(4, nComplete, "Complete", true),
    T(5, nImportance, "Importance", true),
    T(6, dtDueDate, "DueDate", true),
    T(7, dtStartDate, "StartDate", true),
    T(8, dtReminderTime, "ReminderTime", true),
    T(9, dtPatternEndDate, "PatternEndDate", false),
    T(10, nReminderSet, "ReminderSet", true),
    T(11, nPercentComplete, "PercentComplete", true),
    T(12, szSubject, "Subject", true),
    T(13, szBody, "Body", true),
    T(14, szCategories, "Categories", true),
    T(15, nStatus, "Status", true),
    T(16, nSensitivity, "Sensitivity", true),
    T(17, nOrdinal, "Ordinal", true),
    T(18, nTotalWork, "TotalWork", true),
    T(19, nTeamTask, "TeamTask", true),
    T(20, nResponseState, "ResponseState", true),
    T(21, nIsRecurring, "IsRecurring", true),
    T(22, nReminderPlaySound, "ReminderPlaySound", true),
    T(23, dtDateCompleted, "DateCompleted", false),
    T(24, dtCreationTime, "CreationTime", false),
    T(25, dtLastModificationTime, "LastModificationTime", false),
};
#undef T

#define N(pos, member, property, converted) QB_FIELD(pos, tagCxMAPINoteRec, member, property, converted)
constexpr FieldDef kNoteFields[] = {
    N(1, nAction, "", false),
    N(2, nKind, "", false),
    N(3, szEntryID, "EntryID", false),
    N(4, szSubject, "Subject", true),
    N(5, szBody, "Body", true),
    N(6, szCategories, "Categories", true),
    N(7, dtCreationTime, "CreationTime", false),
    N(8, dtLastModificationTime, "LastModificationTime", false),
};
#undef N
#undef QB_FIELD

template <size_t N>
constexpr uint32_t MinBytes(const FieldDef (&fields)[N]) {
    uint32_t total = 0;
    for (const FieldDef& f : fields) total += f.type == FieldType::Double ? 8 : 4;
    return total;
}

template <size_t N>
constexpr bool InFileOrder(const FieldDef (&fields)[N]) {
    for (size_t i = 0; i < N; ++i) {
        if (fields[i].nPos != static_cast<int32_t>(i + 1)) return false;
    }
    return true;
}
static_assert(InFileOrder(kAddrFields) && sizeof kAddrFields / sizeof kAddrFields[0] == 73);
static_assert(InFileOrder(kDateFields) && sizeof kDateFields / sizeof kDateFields[0] == 28);
static_assert(InFileOrder(kTaskFields) && sizeof kTaskFields / sizeof kTaskFields[0] == 25);
static_assert(InFileOrder(kNoteFields) && sizeof kNoteFields / sizeof kNoteFields[0] == 8);

const Layout kAddr{"Contacts", kAddrFields, 73, sizeof(tagCxMAPIAddrRec), MinBytes(kAddrFields)};
const Layout kDate{"Calendar", kDateFields, 28, sizeof(tagCxMAPIDateRec), MinBytes(kDateFields)};
const Layout kTask{"Tasks", kTaskFields, 25, sizeof(tagCxMAPITaskRec), MinBytes(kTaskFields)};
const Layout kNote{"Notes", kNoteFields, 8, sizeof(tagCxMAPINoteRec), MinBytes(kNoteFields)};

}  // namespace

const Layout& AddrLayout() { return kAddr; }
const Layout& DateLayout() { return kDate; }
const Layout& TaskLayout() { return kTask; }
const Layout& NoteLayout() { return kNote; }

const FieldDef* FieldAt(const Layout& layout, int32_t pos) {
    if (pos < 1 || static_cast<uint32_t>(pos) > layout.count) return nullptr;
    return &layout.fields[pos - 1];
}

const FieldDef* FieldOf(const Layout& layout, const char* property) {
    if (!property || !*property) return nullptr;
    for (uint32_t i = 0; i < layout.count; ++i) {
        if (std::strcmp(layout.fields[i].property, property) == 0) return &layout.fields[i];
    }
    return nullptr;
}

namespace {

template <class Source>
bool CountFrom(Source& source, const Layout& layout, int32_t* count) {
    int32_t n = 0;
    if (!count || !source.ReadInt(&n) || n < 0) return false;
    if (static_cast<uint64_t>(n) * layout.minBytes > source.Remaining()) return false;
    *count = n;
    return true;
}

template <class Source>
bool RecordFrom(Source& source, const Layout& layout, void* rec) {
    if (!rec) return false;
    auto* base = static_cast<unsigned char*>(rec);
    for (uint32_t i = 0; i < layout.count; ++i) {
        const FieldDef& f = layout.fields[i];
        unsigned char* slot = base + f.offset;
        switch (f.type) {
        case FieldType::Int: {
            int32_t v = 0;
            if (!source.ReadInt(&v)) return false;
            std::memcpy(slot, &v, sizeof v);
            break;
        }
        case FieldType::Double: {
            double v = 0;
            if (!source.ReadDouble(&v)) return false;
            std::memcpy(slot, &v, sizeof v);
            break;
        }
        case FieldType::Text: {
            int32_t length = 0;
            char* text = reinterpret_cast<char*>(slot);
            if (!source.ReadString(text, f.capacity, &length) || length < 0) return false;
            if (length == 0) text[0] = '\0';
            break;
        }
        }
    }
    return true;
}

void PutInt(std::string& out, int32_t value) {
    uint32_t v = static_cast<uint32_t>(value);
    char raw[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                   static_cast<char>(v >> 24)};
    out.append(raw, 4);
}

}  // namespace

bool ByteCursor::ReadInt(int32_t* value) {
    if (!value || Remaining() < 4) return false;
    *value = static_cast<int32_t>(static_cast<uint32_t>(m_p[0]) | (static_cast<uint32_t>(m_p[1]) << 8) |
                                  (static_cast<uint32_t>(m_p[2]) << 16) | (static_cast<uint32_t>(m_p[3]) << 24));
    m_p += 4;
    return true;
}

bool ByteCursor::ReadDouble(double* value) {
    if (!value || Remaining() < 8) return false;
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | m_p[i];
    std::memcpy(value, &bits, 8);
    m_p += 8;
    return true;
}

bool ByteCursor::ReadString(char* buffer, uint32_t capacity, int32_t* length) {
    int32_t n = 0;
    if (!buffer || !ReadInt(&n)) return false;
    if (length) *length = n;
    if (n <= 0) return capacity > 0;
    uint32_t count = static_cast<uint32_t>(n);
    if (Remaining() < count) return false;
    if (capacity == 0) {
        m_p += count;
        return false;
    }
    uint32_t keep = count < capacity - 1 ? count : capacity - 1;
    std::memcpy(buffer, m_p, keep);
    buffer[keep] = '\0';
    m_p += count;
    return true;
}

bool ReadRecordCount(CxFile& file, const Layout& layout, int32_t* count) { return CountFrom(file, layout, count); }
bool ReadRecordCount(ByteCursor& bytes, const Layout& layout, int32_t* count) {
    return CountFrom(bytes, layout, count);
}
bool ReadRecord(CxFile& file, const Layout& layout, void* rec) { return RecordFrom(file, layout, rec); }
bool ReadRecord(ByteCursor& bytes, const Layout& layout, void* rec) { return RecordFrom(bytes, layout, rec); }

void AppendRecord(std::string& out, const Layout& layout, const void* rec) {
    const auto* base = static_cast<const unsigned char*>(rec);
    for (uint32_t i = 0; i < layout.count; ++i) {
        const FieldDef& f = layout.fields[i];
        const unsigned char* slot = base + f.offset;
        switch (f.type) {
        case FieldType::Int: {
            int32_t v;
            std::memcpy(&v, slot, sizeof v);
            PutInt(out, v);
            break;
        }
        case FieldType::Double: {
            uint64_t bits;
            std::memcpy(&bits, slot, 8);
            char raw[8];
            for (int b = 0; b < 8; ++b) raw[b] = static_cast<char>(bits >> (8 * b));
            out.append(raw, 8);
            break;
        }
        case FieldType::Text: {
            const char* text = reinterpret_cast<const char*>(slot);
            size_t n = strnlen(text, f.capacity - 1);
            PutInt(out, static_cast<int32_t>(n));
            out.append(text, n);
            break;
        }
        }
    }
}

bool WriteRecord(CxFile& file, const Layout& layout, const void* rec) {
    if (!rec) return false;
    thread_local std::string bytes;
    bytes.clear();
    AppendRecord(bytes, layout, rec);
    return file.WriteBytes(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

}  // namespace qb::mapi
