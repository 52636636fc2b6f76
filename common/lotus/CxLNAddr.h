// CxLNAddrUtil: the Lotus Notes contacts through the contacts agent
// ("Torvane.NotesAddrAgent.exe") and "LNAddr.dat".
//
// The connector keeps the contacts twice, in the same order: as Notes
// records (tagCxLNAddrRec) in its record list and as common contact records
// in its record manager; each common record carries its Notes record as
// borrowed attached record (size 0). It never opens a Notes database: a load
// runs the agent in mode 1, which writes every Person document of the local
// address book into the data file; a submit writes the whole list with the
// marks of the changes into the data file and runs the agent in mode 2.
//
// "LNAddr.dat": int32 record count, then per record int32 action, int32 kind,
// 66 texts (the ID, the text fields of ids 2 to 44 in id order, the note, the
// category, the ten custom values, the ten custom labels; each an int32 byte
// length and the bytes) and two doubles (birth date, anniversary; OLE dates,
// 0 = none).
//
// Conversions: the Notes fields and the common fields they pair with are
// listed once (CxLNAddr.cpp); a Notes text is cut to the common width on its
// way to the common record, and where the common text comes back as that cut
// text, the Notes text stays whole. Notes fields 16 and 17 (second business
// and personal e-mail) have no common counterpart. Mapped custom fields: for
// each of the ten slots the program may name a Notes field
// (SetMappedCustomID, process-wide); a load puts that field's text into the
// common record's mapped custom value of the slot, and a non-empty mapped
// custom value of a common record becomes the Notes custom value of the slot.
//
// The agent half (LoadFromDB, SaveToDB) reads the Person documents of the
// local address book (key 1009) item by item and writes added and changed
// contacts back; it opens the address book by its name and switches to no
// ID file.
//
// Library build (QB_NOTESKIT, the Notes access library): the same sources
// against the library's older common contact record and its manager
// (common/lotus/kit), a common field table of 55 rows without the custom
// fields, and the library's further record operations.
#pragma once

#include <cstdint>

#include "common/lotus/CxLNConnector.h"

#ifdef QB_NOTESKIT
#include "common/lotus/kit/KitManagers.h"
using LNCommAddrRec = qb::noteskit::tagCommAddrRec;
using LNCommAddrMgr = qb::noteskit::CommAddrMgr;
#else
#include "common/model/CommAddrMgr.h"
using LNCommAddrRec = tagCommAddrRec;
using LNCommAddrMgr = CommAddrMgr;
#endif

struct tagCommFieldInfo;

// The Notes contact; the comments give the field ids of the Notes side.
struct tagCxLNAddrRec {
    int32_t nAction;              // 0 as loaded, 2 write, 3 delete
    int32_t nKind;                // with action 2: 1 new note, 2 existing note
    char szID[64];                // 1: the note id as decimal text; empty before the note exists
    char szFirstName[64];         // 2
    char szMiddleName[64];        // 3
    char szLastName[64];          // 4
    char szSuffix[64];            // 5
    char szDisplayName[256];      // 6
    char szCompanyName[64];       // 7
    char szDepartment[64];        // 8
    char szJobTitle[64];          // 9
    char szLocation[256];         // 10
    char szAssistantName[64];     // 11
    char szManagerName[64];       // 12
    char szBusinessEmail[128];    // 13
    char szPersonalEmail[128];    // 14
    char szAssistantPhone[128];   // 15: the third e-mail address (item "MiscPhone2")
    char szBusinessEmail2[128];   // 16
    char szPersonalEmail2[128];   // 17
    char szBusinessStreet[256];   // 18
    char szBusinessCity[32];      // 19
    char szBusinessState[32];     // 20
    char szBusinessCountry[32];   // 21
    char szBusinessPostal[32];    // 22
    char szHomeStreet[256];       // 23
    char szHomeCity[32];          // 24
    char szHomeState[32];         // 25
    char szHomeCountry[32];       // 26
    char szHomePostal[32];        // 27
    char szOtherStreet[256];      // 28
    char szOtherCity[32];         // 29
    char szOtherState[32];        // 30
    char szOtherCountry[32];      // 31
    char szOtherPostal[32];       // 32
    char szPrimaryPhone[32];      // 33
    char szBusinessPhone[32];     // 34
    char szHomePhone[32];         // 35
    char szMobilePhone[32];       // 36
    char szBusinessFax[32];       // 37
    char szHomeFax[32];           // 38
    char szPager[32];             // 39
    char szInstantMessenger[64];  // 40
    char szWebSite[256];          // 41
    char szBlogSite[256];         // 42
    char szSpouseName[64];        // 43
    char szChildrenNames[256];    // 44
    char szNote[4096];            // 51
    char szCategory[256];         // 52
    char szCustomValue[10][256];  // 45 to 47: the first three
    char szCustomLabel[10][64];   // 48 to 50: the first three
    double dtBirthDate;           // 53
    double dtAnniversary;         // 54
};

namespace qb::lotus {
const qb::agent::Layout& AddrLayout();
}

// The texts of the contacts agent's database passes.
extern const tagLNPassTexts kLNAddrPassTexts;

struct LNKIT_API CxLNAddrTraits : CxLNTraitsBase<CxLNAddrTraits> {
    using Rec = tagCxLNAddrRec;
    using CommRec = LNCommAddrRec;
    using Mgr = LNCommAddrMgr;
    static const tagCxLNNames& Names() { return kLNAddrNames; }
    static const tagLNConnTexts& Texts();
    static const qb::agent::Layout& RecLayout() { return qb::lotus::AddrLayout(); }
    static constexpr int32_t kSource = kSourceDomino;
    static void FromCommRec(const CommRec& comm, Rec& rec);
    static void ToCommRec(const Rec& rec, CommRec& comm);
};

// Built once in the connector's source; the library exports both whole.
extern template class LNKIT_API CxAgentConnector<CxLNAddrTraits>;
extern template class LNKIT_API CxLNConnector<CxLNAddrTraits>;

class LNKIT_API CxLNAddrUtil : public CxLNConnector<CxLNAddrTraits> {
public:
    CxLNAddrUtil();
    // Client build: ClearAll, the owned objects go, a running contacts agent
    // is asked to stop, the status and error files are deleted. Library
    // build: no exchange file is touched.
    ~CxLNAddrUtil() override;

    // ---- The common contact field table of the Notes side ----
    // 54 rows in id order (library: 55, the custom rows 45 to 50 left out
    // and 7 empty rows at the end).
    static uint32_t GetCommonFieldCount();
    static uint32_t GetCommonFieldIDBySeq(uint32_t row);        // 0 out of range or for an empty row
    static const char* GetCommonFieldNameBySeq(uint32_t row);   // "N/A" out of range
    static bool GetCommonFieldInfoBySeq(uint32_t row, tagCommFieldInfo* out);
    static bool GetCommonFieldInfoByID(uint32_t id, tagCommFieldInfo* out);
    // The address of field id in rec and its size. Null for a null record or
    // an unknown id, and for the ID and the custom values and labels (45 to
    // 50), whose size is set all the same.
    static void* GetCommonFieldBuffer(tagCxLNAddrRec* rec, uint32_t id, uint32_t& size);

    // The text field of a Notes field id (1 to 52, the custom values and
    // labels 1 to 3 included) and its capacity; null for other ids.
    static char* TextSlot(tagCxLNAddrRec* rec, uint32_t id, uint32_t* capacity);
    // Where the field of an id (1 to 54) lies in the record; false for others.
    static bool FieldPlace(uint32_t id, uint32_t* offset, uint32_t* size);

    static uint32_t GetMappedCustomCount();
    // False for a slot outside 0 to 9.
    static bool SetMappedCustomID(uint32_t slot, uint32_t id);
    // 0 outside 0 to 9.
    static uint32_t GetMappedCustomID(uint32_t slot);

#ifdef QB_NOTESKIT
    // ---- Further operations of the library build ----
    // The Notes record field table (ids 1 to 54).
    static uint32_t GetFieldCount();  // 55
    static bool GetFieldInfo(uint32_t id, tagLNRecField* out);
    static const tagLNRecField* GetFieldInfo(uint32_t id);
    static const char* GetFieldName(uint32_t id);  // "" for an unknown id
    // The text of ids 1 to 52 (45 to 47 custom values, 48 to 50 custom
    // labels 1 to 3); "" otherwise.
    static const char* GetFieldText(const tagCxLNAddrRec* rec, uint32_t id);
    // No field of the record is handed out by value: null.
    static void* GetFieldValue(tagCxLNAddrRec* rec, uint32_t id);
    // The text of GetCommonFieldBuffer, or for 53 and 54 the date
    // (month/day/year) in a buffer the next call replaces; "" otherwise.
    static const char* GetCommonFieldText(tagCxLNAddrRec* rec, uint32_t id);
    // Writes text into the common field that ToCommRec fills from Notes field
    // id (cut to the common width). False for a null text or record and for
    // ids that fill no common text.
    static bool SetFieldValueByText(uint32_t id, const char* text, LNCommAddrRec* comm);
#endif

protected:
    const tagLNPassTexts& PassTexts() const override;
    const char* PassForm() const override { return "Person"; }
    STATUS PassReadNote(NOTEHANDLE note, NOTEID id) override;
    void PassSetNewItems(NOTEHANDLE note, size_t index) override;
    void PassWriteItems(NOTEHANDLE note, size_t index, bool isNew) override;

private:
    static uint32_t m_dwMappedCustomIDs[10];
};
