// The transfer records of the MAPI agent exchange and their data files
// ("MAPIAddr.dat", "MAPIDate.dat", "MAPITask.dat", "MAPINote.dat").
//
// A data file is an int32 record count n (little-endian) followed by n records,
// each a fixed sequence of fields: int32 (4 bytes), double (8-byte IEEE OLE
// date) or text (int32 byte length, then that many ANSI bytes, no NUL). No
// header, magic or terminator. Both sides of the exchange use these records:
// the MAPI connectors and the MAPI agent programs.
//
// Each record is described by a layout: one row per field in file order with
// the field's slot in the record, its capacity (text: bytes including the
// NUL), the Outlook property the field carries, and whether the connector
// converts it to and from the common record (the other fields belong to the
// agent: the connector only carries them).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CxFile;

// Action and kind of a transfer record.
constexpr int32_t MAPI_ACTION_NONE = 0;    // as loaded, or already applied
constexpr int32_t MAPI_ACTION_WRITE = 2;   // to be written to Outlook
constexpr int32_t MAPI_KIND_NEW = 1;
constexpr int32_t MAPI_KIND_CHANGED = 2;

// Contact record, 73 fields. Position 20 has a slot of its own.
struct tagCxMAPIAddrRec {
    int32_t nAction;                       // 1
    int32_t nKind;                         // 2
    char szEntryID[64];                    // 3
    char szFirstName[64];                  // 4
    char szMiddleName[64];                 // 5
    char szLastName[64];                   // 6
    char szTitle[32];                      // 7  prefix
    char szFullName[128];                  // 8  display name
    char szNickName[64];                   // 9
    char szMHSCommonName[64];              // 10
    int32_t nGender;                       // 11
    char szCompanyName[64];                // 12
    char szJobTitle[64];                   // 13
    char szDepartment[64];                 // 14
    char szAssistantName[64];              // 15
    char szAssistantTelephoneNumber[64];   // 16
    char szCustomerID[64];                 // 17
    char szOrganizationalIDNumber[64];     // 18
    char szManagerName[64];                // 19
    char szOfficeLocation[64];             // 20
    char szSpouse[64];                     // 21
    char szGovernmentIDNumber[64];         // 22
    char szProfession[64];                 // 23
    char szHobby[256];                     // 24
    char szKeywords[256];                  // 25
    char szComputerNetworkName[64];        // 26
    char szChildren[256];                  // 27
    char szBusinessAddressStreet[256];     // 28
    char szBusinessAddressCity[32];        // 29
    char szBusinessAddressState[32];       // 30
    char szBusinessAddressPostalCode[32];  // 31
    char szBusinessAddressCountry[32];     // 32
    char szHomeAddressStreet[256];         // 33
    char szHomeAddressCity[32];            // 34
    char szHomeAddressState[32];           // 35
    char szHomeAddressPostalCode[32];      // 36
    char szHomeAddressCountry[32];         // 37
    char szOtherAddressStreet[256];        // 38
    char szOtherAddressCity[32];           // 39
    char szOtherAddressState[32];          // 40
    char szOtherAddressPostalCode[32];     // 41
    char szOtherAddressCountry[32];        // 42
    char szBusinessTelephoneNumber[32];    // 43
    char szBusiness2TelephoneNumber[32];   // 44
    char szHomeTelephoneNumber[32];        // 45
    char szHome2TelephoneNumber[32];       // 46
    char szMobileTelephoneNumber[32];      // 47
    char szCarTelephoneNumber[32];         // 48
    char szRadioTelephoneNumber[32];       // 49
    char szPrimaryTelephoneNumber[32];     // 50
    char szOtherTelephoneNumber[32];       // 51
    char szBusinessFaxNumber[32];          // 52
    char szHomeFaxNumber[32];              // 53
    char szPagerNumber[32];                // 54
    char szCallbackTelephoneNumber[32];    // 55
    char szEmail1Address[128];             // 56
    char szEmail2Address[128];             // 57
    char szEmail3Address[128];             // 58
    char szEmail1AddressType[32];          // 59
    char szEmail2AddressType[32];          // 60
    char szEmail3AddressType[32];          // 61
    char szEmail1DisplayName[64];          // 62
    char szEmail2DisplayName[64];          // 63
    char szEmail3DisplayName[64];          // 64
    char szBusinessHomePage[256];          // 65
    char szPersonalHomePage[256];          // 66
    char szFTPSite[256];                   // 67
    char szBody[8192];                     // 68
    char szCategories[256];                // 69
    double dtBirthday;                     // 70
    double dtAnniversary;                  // 71
    double dtCreationTime;                 // 72
    double dtLastModificationTime;         // 73
};

// Calendar record, 28 fields.
struct tagCxMAPIDateRec {
    int32_t nAction;                   // 1
    int32_t nKind;                     // 2
    char szEntryID[64];                // 3
    int32_t nAllDayEvent;              // 4
    int32_t nSensitivity;              // 5
    double dtStart;                    // 6
    double dtEnd;                      // 7
    char szSubject[256];               // 8
    char szLocation[256];              // 9
    char szBody[20480];                // 10
    char szCategories[256];            // 11
    int32_t nReminderSet;              // 12
    int32_t nReminderMinutesBeforeStart; // 13
    int32_t nBusyStatus;               // 14
    int32_t nImportance;               // 15
    int32_t nIsRecurring;              // 16
    int32_t nRecurrenceType;           // 17
    int32_t nInterval;                 // 18
    int32_t nDayOfWeekMask;            // 19
    int32_t nDayOfMonth;               // 20
    int32_t nInstance;                 // 21
    int32_t nMonthOfYear;              // 22
    int32_t nOccurrences;              // 23
    int32_t nDuration;                 // 24
    int32_t nMeetingStatus;            // 25
    double dtPatternEndDate;           // 26
    double dtCreationTime;             // 27
    double dtLastModificationTime;     // 28
};

// Task record, 25 fields.
struct tagCxMAPITaskRec {
    int32_t nAction;                   // 1
    int32_t nKind;                     // 2
    char szEntryID[64];                // 3
    int32_t nComplete;                 // 4
    int32_t nImportance;               // 5
    double dtDueDate;                  // 6
    double dtStartDate;                // 7
    double dtReminderTime;             // 8
    double dtPatternEndDate;           // 9
    int32_t nReminderSet;              // 10
    int32_t nPercentComplete;          // 11
    char szSubject[256];               // 12
    char szBody[8192];                 // 13
    char szCategories[256];            // 14
    int32_t nStatus;                   // 15
    int32_t nSensitivity;              // 16
    int32_t nOrdinal;                  // 17
    int32_t nTotalWork;                // 18
    int32_t nTeamTask;                 // 19
    int32_t nResponseState;            // 20
    int32_t nIsRecurring;              // 21
    int32_t nReminderPlaySound;        // 22
    double dtDateCompleted;            // 23
    double dtCreationTime;             // 24
    double dtLastModificationTime;     // 25
};

// Note record, 8 fields.
struct tagCxMAPINoteRec {
    int32_t nAction;                   // 1
    int32_t nKind;                     // 2
    char szEntryID[64];                // 3
    char szSubject[256];               // 4
    char szBody[40960];                // 5
    char szCategories[256];            // 6
    double dtCreationTime;             // 7
    double dtLastModificationTime;     // 8
};

namespace qb::mapi {

enum class FieldType : uint8_t { Int, Double, Text };

struct FieldDef {
    int32_t nPos;          // position in the file, from 1
    FieldType type;
    uint32_t offset;       // of the slot in the record
    uint32_t capacity;     // text: bytes including the NUL; else the value's size
    const char* property;  // the Outlook property carried ("" for action and kind)
    bool converted;        // the connector fills it from the common record
};

struct Layout {
    const char* name;      // "Contacts", "Calendar", "Tasks", "Notes"
    const FieldDef* fields;
    uint32_t count;
    uint32_t recordSize;   // sizeof the record
    uint32_t minBytes;     // bytes of a record whose texts are all empty
};

const Layout& AddrLayout();
const Layout& DateLayout();
const Layout& TaskLayout();
const Layout& NoteLayout();

template <class Rec> const Layout& LayoutOf();
template <> inline const Layout& LayoutOf<tagCxMAPIAddrRec>() { return AddrLayout(); }
template <> inline const Layout& LayoutOf<tagCxMAPIDateRec>() { return DateLayout(); }
template <> inline const Layout& LayoutOf<tagCxMAPITaskRec>() { return TaskLayout(); }
template <> inline const Layout& LayoutOf<tagCxMAPINoteRec>() { return NoteLayout(); }

// The row of a position (1-based), or null.
const FieldDef* FieldAt(const Layout& layout, int32_t pos);
// The row of an Outlook property, or null.
const FieldDef* FieldOf(const Layout& layout, const char* property);

// Record fields from bytes in memory, read by the rules of CxFile: integers
// 32-bit little-endian, doubles 8 bytes, a text a length and its bytes; a
// read past the end fails and stores nothing.
class ByteCursor {
public:
    ByteCursor(const unsigned char* data, size_t size) : m_p(data), m_end(data + size) {}
    bool ReadInt(int32_t* value);
    bool ReadDouble(double* value);
    // As CxFile::ReadString: the first capacity - 1 bytes of a text with a
    // NUL, the rest skipped; a length of 0 or less stores nothing.
    bool ReadString(char* buffer, uint32_t capacity, int32_t* length);
    uint64_t Remaining() const { return static_cast<uint64_t>(m_end - m_p); }

private:
    const unsigned char* m_p;
    const unsigned char* m_end;
};

// Reads the record count: false when it cannot be read, is negative, or is
// more than the rest of the file can hold.
bool ReadRecordCount(CxFile& file, const Layout& layout, int32_t* count);
bool ReadRecordCount(ByteCursor& bytes, const Layout& layout, int32_t* count);
// Reads one record into rec (which the caller has zeroed). A text longer
// than its slot keeps its first capacity - 1 bytes. False when a field is
// cut short by the end of the file or a length is negative.
bool ReadRecord(CxFile& file, const Layout& layout, void* rec);
bool ReadRecord(ByteCursor& bytes, const Layout& layout, void* rec);
// Appends one record's bytes to out.
void AppendRecord(std::string& out, const Layout& layout, const void* rec);
// Writes one record (with one write); false when the write fails.
bool WriteRecord(CxFile& file, const Layout& layout, const void* rec);

}  // namespace qb::mapi
