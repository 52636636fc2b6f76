// OlBaseUtil: the base of the four Outlook object-model utilities (contacts,
// calendar, tasks, notes). It starts or attaches to Outlook through its
// automation server "Outlook.Application", gets the "MAPI" namespace, and
// shares both among every utility object of the process by a user count:
// the first user starts the connection, the last one ends it. Every Outlook
// call goes through CDispCmd.
//
// Each object counts the uses it holds itself (a data-type utility holds two
// after its construction: the base connect and its own) and gives back only
// those, so an object whose connection failed can never end the connection
// other objects still use.
//
// GUI thread only; the component library is initialised on that thread by
// the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "common/misc/DispCmd.h"
#include "common/outlook/conv/OlRecords.h"

class OlBaseUtil {
public:
    OlBaseUtil();
    virtual ~OlBaseUtil();
    OlBaseUtil(const OlBaseUtil&) = delete;
    OlBaseUtil& operator=(const OlBaseUtil&) = delete;

    // Base forms; the data-type utilities extend them.
    virtual bool LoadAll();
    virtual void ClearAll();
    virtual void Initialize();
    virtual void Uninitialize();
    virtual bool Connect();
    virtual void Disconnect();

    void SetIncludeSubFolders(bool on) { m_bIncludeSubFolders = on; }
    // Why the last Connect failed, as Outlook described it (its data file
    // and the reason); empty after a connection or when Outlook gave none.
    const std::string& GetLastError() const { return m_strLastError; }
    bool IsConnected() const { return m_bConnected; }

    // The Outlook version class, set when a connection starts: 0 no version,
    // 1 below 10, 2 for 10, 3 for 11, 4 for 12, 5 for 14, 6 any other.
    static int GetOutlookVersionClass();
    // The class of a version text "major.minor.build.revision" (the number
    // before the first '.'); 0 for a null or empty text.
    static int ClassifyOutlookVersion(const char* version);
    // Uses of the process-wide connection (tests).
    static int GetUserCount();

protected:
    CDispCmd* m_pApplication = nullptr;  // the shared objects, not owned
    CDispCmd* m_pNameSpace = nullptr;
    IUnknown* m_pOutlook = nullptr;
    bool m_bConnected = false;
    bool m_bIncludeSubFolders = false;
    std::string m_strLastError;

private:
    int m_nHeld = 0;  // uses of the connection this object holds
};

namespace qb::outlook {

// An object property or a method's object result, as a CDispCmd of its own.
// False (and *out empty) when the call fails or gives no object; hr is the
// call's result (E_POINTER for "no object").
bool GetObject(CDispCmd& from, const OLECHAR* name, std::unique_ptr<CDispCmd>* out, HRESULT* hr = nullptr);
bool CallObject(CDispCmd& from, const OLECHAR* name, VARIANT* args, unsigned argCount,
                std::unique_ptr<CDispCmd>* out, HRESULT* hr = nullptr);
// The same with one VT_I4 or one VT_BSTR (ANSI text) argument.
bool CallObject(CDispCmd& from, const OLECHAR* name, int32_t arg, std::unique_ptr<CDispCmd>* out,
                HRESULT* hr = nullptr);
bool CallObject(CDispCmd& from, const OLECHAR* name, const char* arg, std::unique_ptr<CDispCmd>* out,
                HRESULT* hr = nullptr);

// The item of an entry id (and store id, when not empty) through the
// namespace's "GetItemFromID".
bool GetItemFromID(CDispCmd& nameSpace, const char* entryId, const char* storeId, std::unique_ptr<CDispCmd>* out,
                   HRESULT* hr = nullptr);

// Typed reads into record fields; a value of another type leaves the field
// as it was.
template <size_t N>
void ReadText(CDispCmd& item, const OLECHAR* name, char (&slot)[N]) {
    item.GetPropString(name, slot, N);
}
void ReadFlag(CDispCmd& item, const OLECHAR* name, BYTE& out);
void ReadInt(CDispCmd& item, const OLECHAR* name, int32_t& out);
void ReadDate(CDispCmd& item, const OLECHAR* name, double& out);

// The recurrence pattern of an item ("GetRecurrencePattern"): all seven
// values when it recurs, else type -1.
void ReadRecurrence(CDispCmd& item, bool isRecurring, tagOlRecurrence& out);
// Writes the pattern when its type is 0 or more: the type, each of the
// interval, weekday mask, day of month, instance and month only when above
// 0, the end date only when above 1.0.
void WriteRecurrence(CDispCmd& item, const tagOlRecurrence& pattern);

// The item's "Save"; false when it fails (logged, and the first reason kept
// for TakeSaveError).
bool SaveItem(CDispCmd& item);
// Why the first save since the last call failed, as Outlook said it (its
// data file and the reason); empty when none failed. Clears it.
std::string TakeSaveError();

}  // namespace qb::outlook
