/*
 * Keeps one counted Outlook connection per process and wraps the automation calls made over it.
 * Connect adds a use, starts Outlook if no connection is ready and lends its pointers to the
 * calling object; Disconnect gives one use back and frees the shared objects when the count
 * reaches zero. The helpers below turn a call's VARIANT result into an owned CDispCmd, move typed
 * values between items and records, and save items. A failed save leaves its reason in a
 * process-wide text until TakeSaveError collects it.
 */
#include "common/outlook/OlComm.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/misc/CxDebugUtil.h"
#include "common/misc/WinUtil.h"
#include "platform/com/activation.h"
#include "platform/com/errorinfo.h"
#include "platform/win/codepage.h"

namespace {

// The one connection of the process.
struct Connection {
    // Set once the application and namespace both exist, so a start that fails halfway is not
    // taken for a usable connection.
    bool ready = false;
    // Counts uses, not objects: one object that connects twice adds 2 and has to disconnect twice.
    int count = 0;
    CDispCmd* application = nullptr;
    CDispCmd* nameSpace = nullptr;
    IUnknown* outlook = nullptr;
};

Connection g_connection;
// Lives outside Connection, so the class found at the last start stays readable after the
// connection is reset.
int g_versionClass = 0;

unsigned Hr(HRESULT hr) { return static_cast<unsigned>(hr); }

// Builds a BSTR argument from ANSI text, with null giving an empty string. The caller owns the
// result and must pass it to VariantClear once the call is done.
VARIANT Bstr(const char* ansi) {
    VARIANT v;
    VariantInit(&v);
    std::u16string wide = qb::cp::AnsiToUtf16(ansi ? ansi : "");
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    return v;
}

}  // namespace

// ---- OlBaseUtil ---------------------------------------------------------------

OlBaseUtil::OlBaseUtil() {
    if (g_connection.ready) {
        m_pApplication = g_connection.application;
        m_pNameSpace = g_connection.nameSpace;
        m_pOutlook = g_connection.outlook;
    }
    // During construction the virtual call resolves to the base Initialize and base Connect, so
    // this takes exactly one use, whatever a derived class overrides.
    Initialize();
}

OlBaseUtil::~OlBaseUtil() {
    ClearAll();
    Uninitialize();
}

bool OlBaseUtil::LoadAll() {
    ClearAll();
    return true;
}

void OlBaseUtil::ClearAll() {}

// Turns sub-folders off again, so SetIncludeSubFolders has to be called after this, not before.
void OlBaseUtil::Initialize() {
    m_bIncludeSubFolders = false;
    m_bConnected = Connect();
}

void OlBaseUtil::Uninitialize() {
    ClearAll();
    Disconnect();
}

bool OlBaseUtil::Connect() {
    // The use is counted before anything can fail, so the failure path can undo it with an
    // ordinary Disconnect.
    ++g_connection.count;
    ++m_nHeld;
    m_strLastError.clear();
    if (g_connection.ready) {
        m_pApplication = g_connection.application;
        m_pNameSpace = g_connection.nameSpace;
        m_pOutlook = g_connection.outlook;
        return true;
    }

    char version[64] = "";
    GetOutlookVersion(version, sizeof version);
    // Classified before Outlook is started, so the class is set even when one of the steps below
    // fails.
    g_versionClass = ClassifyOutlookVersion(version);
    QB_LOG(2, "Outlook automation started.");

    IUnknown* outlook = nullptr;
    CDispCmd* application = nullptr;
    bool ok = false;
    // A loop that runs once: each break leaves ok false and reaches the single cleanup after it,
    // while the shared connection stays untouched until the last step has succeeded.
    do {
        CLSID clsid{};
        HRESULT hr = CLSIDFromProgID(u"Outlook.Application", &clsid);
        if (FAILED(hr)) {
            QB_LOG(0, "Can not get the CLSID of Outlook.Application, hr=0x%08x", Hr(hr));
            break;
        }
        QB_LOG(2, "Get Outlook.Application CLSID succeeded.");
        hr = CoCreateInstance(clsid, nullptr, CLSCTX_SERVER, IID_IUnknown, reinterpret_cast<void**>(&outlook));
        if (FAILED(hr) || !outlook) {
            // Outlook's own description of the failure (its data file and
            // the reason) is what the user is told.
            m_strLastError = qb::cp::Utf16ToAnsi(qb::com::TakeErrorDescription());
            // The description is taken before this log line because COM keeps error information
            // per thread, and a later call could replace it.
            QB_LOG(0, "Failed to execute CoCreateInstance, hr=0x%08x%s%s", Hr(hr), m_strLastError.empty() ? "" : ": ",
                   m_strLastError.c_str());
            break;
        }
        QB_LOG(2, "CoCreateInstance succeeded.");
        hr = OleRun(outlook);
        if (FAILED(hr)) {
            QB_LOG(0, "Failed to execute OleRun, hr=0x%08x", Hr(hr));
            break;
        }
        QB_LOG(2, "Microsoft Outlook started successfully.");
        IDispatch* disp = nullptr;
        hr = outlook->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&disp));
        if (FAILED(hr) || !disp) {
            QB_LOG(0, "Failed to query IDispatch interface of Outlook App, hr=0x%08x", Hr(hr));
            break;
        }
        QB_LOG(2, "Got Outlook IDispatch interface successfully.");
        application = new CDispCmd(disp);
        // Drops the reference from QueryInterface; the code relies on CDispCmd holding one of its
        // own.
        disp->Release();
        std::unique_ptr<CDispCmd> nameSpace;
        if (!qb::outlook::CallObject(*application, u"GetNameSpace", "MAPI", &nameSpace, &hr)) {
            QB_LOG(0, "Failed to call Outlook.Application GetNameSpace method, hr=0x%08x", Hr(hr));
            break;
        }
        QB_LOG(2, "Get Outlook MAPI namespace object successfully.");
        // From here the shared connection owns the three objects. The namespace leaves its
        // unique_ptr through release, otherwise the end of this block would delete it.
        g_connection.ready = true;
        g_connection.application = application;
        g_connection.nameSpace = nameSpace.release();
        g_connection.outlook = outlook;
        ok = true;
    } while (false);

    if (!ok) {
        delete application;
        if (outlook) outlook->Release();
        // The qualified name avoids an override in a derived class: just the use counted above is
        // given back. The local objects are freed separately because the shared connection never
        // received them.
        OlBaseUtil::Disconnect();
        return false;
    }
    m_pApplication = g_connection.application;
    m_pNameSpace = g_connection.nameSpace;
    m_pOutlook = g_connection.outlook;
    m_bConnected = true;
    QB_LOG(2, "Outlook Automation Succeeded.");
    return true;
}

void OlBaseUtil::Disconnect() {
    // An object that holds no use returns here, so surplus calls cannot lower the count that other
    // objects depend on.
    if (m_nHeld == 0 || g_connection.count == 0) return;
    --m_nHeld;
    --g_connection.count;
    // With two uses held, the first Disconnect leaves the pointers valid and the second clears
    // them.
    if (m_nHeld == 0) {
        m_pApplication = nullptr;
        m_pNameSpace = nullptr;
        m_pOutlook = nullptr;
    }
    // The last use frees the namespace before the application it came from, then resets the struct
    // so that the next Connect starts Outlook afresh.
    if (g_connection.count == 0) {
        delete g_connection.nameSpace;
        delete g_connection.application;
        if (g_connection.outlook) g_connection.outlook->Release();
        g_connection = Connection{};
    }
}

int OlBaseUtil::GetOutlookVersionClass() { return g_versionClass; }

int OlBaseUtil::GetUserCount() { return g_connection.count; }

int OlBaseUtil::ClassifyOutlookVersion(const char* version) {
    if (!version || !*version) return 0;
    // strtol stops at the first dot, so "11.0.5608" gives 11 and class 3. Text without a leading
    // number gives 0 and falls into class 1, while 13 or 16 reach the default, class 6.
    unsigned major = static_cast<unsigned>(std::strtol(version, nullptr, 10));
    if (major < 10) return 1;
    switch (major) {
    case 10:
        return 2;
    case 11:
        return 3;
    case 12:
        return 4;
    case 14:
        return 5;
    default:
        return 6;
    }
}

// ---- Call helpers -----------------------------------------------------------------

namespace qb::outlook {
namespace {

// Accepts a result only if the call succeeded and returned a non-null object. The new CDispCmd is
// made before VariantClear, which releases the variant's own reference. A successful call without
// an object is reported as E_POINTER, so hr never shows success when the answer is false.
bool TakeObject(HRESULT callHr, VARIANT& result, std::unique_ptr<CDispCmd>* out, HRESULT* hr) {
    HRESULT answer = callHr;
    bool ok = SUCCEEDED(callHr) && result.vt == VT_DISPATCH && result.pdispVal;
    if (ok) {
        out->reset(new CDispCmd(result.pdispVal));
    } else {
        out->reset();
        if (SUCCEEDED(answer)) answer = E_POINTER;  // no object
    }
    VariantClear(&result);
    if (hr) *hr = answer;
    return ok;
}

}  // namespace

bool GetObject(CDispCmd& from, const OLECHAR* name, std::unique_ptr<CDispCmd>* out, HRESULT* hr) {
    VARIANT result;
    VariantInit(&result);
    // The variant is passed by reference, so TakeObject sees what the call stored in it, whichever
    // argument is evaluated first.
    return TakeObject(from.GetProperty(name, &result), result, out, hr);
}

bool CallObject(CDispCmd& from, const OLECHAR* name, VARIANT* args, unsigned argCount, std::unique_ptr<CDispCmd>* out,
                HRESULT* hr) {
    VARIANT result;
    VariantInit(&result);
    return TakeObject(from.CallMethod(name, args, argCount, &result), result, out, hr);
}

bool CallObject(CDispCmd& from, const OLECHAR* name, int32_t arg, std::unique_ptr<CDispCmd>* out, HRESULT* hr) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = arg;
    return CallObject(from, name, &v, 1, out, hr);
}

bool CallObject(CDispCmd& from, const OLECHAR* name, const char* arg, std::unique_ptr<CDispCmd>* out, HRESULT* hr) {
    VARIANT v = Bstr(arg);
    bool ok = CallObject(from, name, &v, 1, out, hr);
    VariantClear(&v);
    return ok;
}

bool GetItemFromID(CDispCmd& nameSpace, const char* entryId, const char* storeId, std::unique_ptr<CDispCmd>* out,
                   HRESULT* hr) {
    VARIANT args[2];
    unsigned count = 1;
    args[0] = Bstr(entryId);
    if (storeId && *storeId) {
        // IDispatch takes arguments in reverse order: entry "A" with store "S" is passed as {"S",
        // "A"}. The struct copy hands the first BSTR to args[1], and args[0] is then overwritten
        // without being cleared.
        args[1] = args[0];  // the last argument comes first
        args[0] = Bstr(storeId);
        count = 2;
    }
    bool ok = CallObject(nameSpace, u"GetItemFromID", args, count, out, hr);
    // Clears only the filled entries; without a store id args[1] was never initialised.
    for (unsigned k = 0; k < count; ++k) VariantClear(&args[k]);
    return ok;
}

void ReadFlag(CDispCmd& item, const OLECHAR* name, BYTE& out) {
    bool value = false;
    if (item.GetPropBool(name, &value) == 0) out = value ? 1 : 0;
}

void ReadInt(CDispCmd& item, const OLECHAR* name, int32_t& out) { item.GetPropInt(name, &out); }

void ReadDate(CDispCmd& item, const OLECHAR* name, double& out) { item.GetPropDate(name, &out); }

void ReadRecurrence(CDispCmd& item, bool isRecurring, tagOlRecurrence& out) {
    // Set first, so an item whose pattern cannot be fetched ends up as not recurring, and
    // WriteRecurrence will skip it.
    out.nRecurrenceType = -1;
    // Outlook creates a pattern when GetRecurrencePattern is called on an item without one, so
    // merely reading a single item must not get that far.
    if (!isRecurring) return;
    std::unique_ptr<CDispCmd> pattern;
    if (!CallObject(item, u"GetRecurrencePattern", nullptr, 0, &pattern)) return;
    ReadInt(*pattern, u"RecurrenceType", out.nRecurrenceType);
    ReadInt(*pattern, u"Interval", out.nInterval);
    ReadInt(*pattern, u"DayOfWeekMask", out.nDayOfWeekMask);
    ReadInt(*pattern, u"DayOfMonth", out.nDayOfMonth);
    ReadInt(*pattern, u"Instance", out.nInstance);
    ReadInt(*pattern, u"MonthOfYear", out.nMonthOfYear);
    ReadDate(*pattern, u"PatternEndDate", out.dtPatternEndDate);
}

void WriteRecurrence(CDispCmd& item, const tagOlRecurrence& pattern) {
    if (pattern.nRecurrenceType < 0) return;
    std::unique_ptr<CDispCmd> p;
    if (!CallObject(item, u"GetRecurrencePattern", nullptr, 0, &p)) return;
    // The type goes first because Outlook decides from it which of the other pattern properties
    // apply.
    p->SetPropInt(u"RecurrenceType", pattern.nRecurrenceType);
    if (pattern.nInterval > 0) p->SetPropInt(u"Interval", pattern.nInterval);
    if (pattern.nDayOfWeekMask > 0) p->SetPropInt(u"DayOfWeekMask", pattern.nDayOfWeekMask);
    if (pattern.nDayOfMonth > 0) p->SetPropInt(u"DayOfMonth", pattern.nDayOfMonth);
    if (pattern.nInstance > 0) p->SetPropInt(u"Instance", pattern.nInstance);
    if (pattern.nMonthOfYear > 0) p->SetPropInt(u"MonthOfYear", pattern.nMonthOfYear);
    if (pattern.dtPatternEndDate > 1.0) p->SetPropDate(u"PatternEndDate", pattern.dtPatternEndDate);
}

namespace {
std::string g_saveError;  // GUI thread only, as every Outlook call
}  // namespace

bool SaveItem(CDispCmd& item) {
    HRESULT hr = item.CallMethod(u"Save", nullptr, 0, nullptr);
    if (FAILED(hr)) {
        std::string why = qb::cp::Utf16ToAnsi(qb::com::TakeErrorDescription());
        QB_LOG(0, "Failed to call the \"Save\" method. hr=0x%x%s%s", Hr(hr), why.empty() ? "" : ": ", why.c_str());
        // Only the first failure is kept, so a batch of saves reports its initial cause rather
        // than the latest one.
        if (g_saveError.empty()) {
            char code[16];
            std::snprintf(code, sizeof code, "%08x", Hr(hr));
            g_saveError = why.empty() ? std::string("Outlook refused to save an item (hr=0x") + code + ")." : why;
        }
        return false;
    }
    return true;
}

std::string TakeSaveError() {
    std::string out;
    // The swap returns the text and empties the store in one step, which lets the next failure be
    // recorded.
    out.swap(g_saveError);
    return out;
}

}  // namespace qb::outlook
