/*
 * Turns late-bound calls by name into handler calls on small C++ classes. GetIDsOfNames looks a
 * name up through FindMember and answers its table position + 1; Invoke turns that number back
 * into the member, checks the shape of the call and hands it to the class's Get, Put or Call. The
 * handlers read their arguments with the Arg helpers and answer through the Return helpers. One
 * process-wide test state holds the journal, the failures to inject and the live counts: Invoke
 * consults the first two on its way, while construction and destruction keep the counts.
 */
#include "standins/outlookapp/DispObject.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "platform/win/codepage.h"
#include "standins/outlookapp/OutlookApp.h"

namespace qb::standin::olapp {
namespace {

struct TestState {
    bool recording = false;
    std::vector<JournalEntry> journal;
    // The transparent std::less<> lets LiveObjects look up a string_view without building a
    // std::string.
    std::map<std::string, int, std::less<>> live;
    int liveTotal = 0;
    std::vector<std::pair<std::u16string, HRESULT>> failures;
};

// Built on first use, so it is there for whichever object or test call comes first.
TestState& State() {
    static TestState state;
    return state;
}

char16_t LowerAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

// Matches by member name alone, so a failure set for "Save" applies to every class with a member
// of that name. S_OK means that no failure is set and the handler may run.
HRESULT InjectedFailure(std::u16string_view member) {
    for (const auto& [name, hr] : State().failures) {
        if (SameName(name, member)) return hr;
    }
    return S_OK;
}

// A value as the journal shows it: text, and a number for numbers and dates.
void Describe(const VARIANT& v, std::string* text, double* number) {
    VARIANT x;
    VariantInit(&x);
    // VARIANT_ALPHABOOL makes a boolean read "True" or "False" instead of "-1" or "0". A value
    // that has no text form, such as an object, leaves *text as it was.
    if (SUCCEEDED(VariantChangeType(&x, &v, VARIANT_ALPHABOOL, VT_BSTR))) {
        *text = qb::cp::Utf16ToUtf8(std::u16string_view(x.bstrVal ? x.bstrVal : u"", SysStringLen(x.bstrVal)));
    }
    VariantClear(&x);
    // The by-reference bit is dropped for the type test only; the conversions still take v itself
    // and follow its pointer.
    VARTYPE vt = v.vt & ~VT_BYREF;
    if (vt == VT_I2 || vt == VT_I4 || vt == VT_UI1 || vt == VT_BOOL || vt == VT_DATE || vt == VT_R4 || vt == VT_R8 ||
        vt == VT_I8 || vt == VT_UI4 || vt == VT_INT || vt == VT_UINT) {
        VariantInit(&x);
        // A boolean true becomes -1 here, the number automation uses for it.
        if (SUCCEEDED(VariantChangeType(&x, &v, 0, VT_R8))) *number = x.dblVal;
        if (vt == VT_DATE) {
            VARIANT d;
            VariantInit(&d);
            if (SUCCEEDED(VariantChangeType(&d, &v, 0, VT_DATE))) *number = d.date;
        }
        VariantClear(&x);
    }
}

}  // namespace

// Has to fold letters exactly as NameKey does, through LowerAscii: one look-up compares with
// SameName, the other hashes keys, and both must find the same member.
bool SameName(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t k = 0; k < a.size(); ++k) {
        if (LowerAscii(a[k]) != LowerAscii(b[k])) return false;
    }
    return true;
}

std::u16string NameKey(std::u16string_view name) {
    std::u16string key(name);
    for (char16_t& c : key) c = LowerAscii(c);
    return key;
}

// ---- Test state -------------------------------------------------------------

const std::vector<JournalEntry>& Journal() { return State().journal; }
void ClearJournal() { State().journal.clear(); }
void RecordJournal(bool on) { State().recording = on; }

// Gives an object class's puts as "Name=value" and its method calls as the bare name, for example
// "FirstName=Ann" and then "Save". The result code is not looked at, so refused and failed calls
// are listed too.
std::vector<std::string> Writes(std::string_view object) {
    std::vector<std::string> out;
    for (const JournalEntry& c : State().journal) {
        if (c.object != object || c.kind == CallKind::Get) continue;
        out.push_back(c.kind == CallKind::Put ? c.member + "=" + c.value : c.member);
    }
    return out;
}

int LiveObjects() { return State().liveTotal; }

int LiveObjects(std::string_view className) {
    // Uses find, as operator[] would add an entry for a class that was merely asked about.
    auto it = State().live.find(className);
    return it == State().live.end() ? 0 : it->second;
}

// A second call for the same name replaces the code, so there is at most one entry per name. The
// name is widened byte by byte, which holds for ASCII names.
void FailMember(std::string_view member, HRESULT hr) {
    std::u16string name(member.begin(), member.end());
    for (auto& f : State().failures) {
        if (SameName(f.first, name)) {
            f.second = hr;
            return;
        }
    }
    State().failures.emplace_back(name, hr);
}

void ClearFailures() { State().failures.clear(); }

// ---- DispObject ---------------------------------------------------------------

DispObject::DispObject(const char* className) : m_className(className) {
    // Only the pointer to the class name is kept, and the destructor counts down by it, so the
    // string has to outlive the object.
    ++State().live[className];
    ++State().liveTotal;
}

DispObject::~DispObject() {
    --State().live[m_className];
    --State().liveTotal;
}

// The result is set to null before the test, so a refused interface leaves no stale pointer. Both
// interfaces share one pointer, which keeps the object's COM identity the same.
HRESULT DispObject::QueryInterface(REFIID riid, void** ppvObject) {
    if (!ppvObject) return E_POINTER;
    *ppvObject = nullptr;
    if (riid == IID_IUnknown || riid == IID_IDispatch) {
        AddRef();
        *ppvObject = static_cast<IDispatch*>(this);
        return S_OK;
    }
    return E_NOINTERFACE;
}

ULONG DispObject::AddRef() { return ++m_refs; }

ULONG DispObject::Release() {
    // The new count is kept in a local because m_refs is gone once the object is deleted.
    ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
}

HRESULT DispObject::GetTypeInfoCount(UINT* pctinfo) {
    if (!pctinfo) return E_POINTER;
    *pctinfo = 0;
    return S_OK;
}

HRESULT DispObject::GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) {
    if (ppTInfo) *ppTInfo = nullptr;
    return E_NOTIMPL;
}

// Every id starts as DISPID_UNKNOWN, so no entry is left unset on failure. With extra names, which
// would be argument names, the first id is still filled in although the call answers
// DISP_E_UNKNOWNNAME.
HRESULT DispObject::GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID, DISPID* rgDispId) {
    if (!(riid == IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    if (!rgszNames || !rgDispId || cNames == 0) return E_INVALIDARG;
    for (UINT k = 0; k < cNames; ++k) rgDispId[k] = DISPID_UNKNOWN;
    if (!rgszNames[0]) return DISP_E_UNKNOWNNAME;
    const int i = FindMember(rgszNames[0]);
    if (i < 0) return DISP_E_UNKNOWNNAME;
    // Counting from 1 keeps the first member clear of DISPID 0, which automation reserves for the
    // default member.
    rgDispId[0] = static_cast<DISPID>(i + 1);
    return cNames == 1 ? S_OK : DISP_E_UNKNOWNNAME;  // no named arguments
}

int DispObject::FindMember(std::u16string_view name) const {
    const std::vector<Member>& members = Members();
    for (size_t i = 0; i < members.size(); ++i) {
        if (SameName(members[i].name, name)) return static_cast<int>(i);
    }
    return -1;
}

// Checks run in a fixed order: interface, parameters, DISPID, call shape and access, injected
// failure, then the handler. An injected failure thus leaves the object untouched. Calls refused
// before the journal entry is made are not recorded; later refusals are, with their code.
HRESULT DispObject::Invoke(DISPID dispIdMember, REFIID riid, LCID, WORD wFlags, DISPPARAMS* pDispParams,
                           VARIANT* pVarResult, EXCEPINFO*, UINT*) {
    if (!(riid == IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    if (!pDispParams) return E_INVALIDARG;
    const std::vector<Member>& members = Members();
    if (dispIdMember < 1 || static_cast<size_t>(dispIdMember) > members.size()) return DISP_E_MEMBERNOTFOUND;
    const Member& member = members[static_cast<size_t>(dispIdMember - 1)];
    // Initialised and not cleared: the caller's result may hold garbage, which VariantClear would
    // try to free.
    if (pVarResult) VariantInit(pVarResult);

    // Keep this object alive while a handler runs (a handler may drop the
    // last reference a child object held on it).
    AddRef();
    const bool record = State().recording;
    JournalEntry entry{m_className, record ? qb::cp::Utf16ToUtf8(member.name) : std::string(), CallKind::Get,
                       std::string(), 0.0, S_OK};
    HRESULT hr = S_OK;
    const DISPPARAMS& p = *pDispParams;
    if (wFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
        entry.kind = CallKind::Put;
        if (p.cArgs != 1 || p.cNamedArgs != 1 || !p.rgdispidNamedArgs ||
            p.rgdispidNamedArgs[0] != DISPID_PROPERTYPUT || !p.rgvarg) {
            hr = DISP_E_PARAMNOTFOUND;
        } else {
            // Described before the access check, so the journal shows the value of a refused put
            // as well.
            if (record) Describe(p.rgvarg[0], &entry.value, &entry.number);
            if (member.access != Access::GetPut) hr = DISP_E_MEMBERNOTFOUND;
        }
        if (SUCCEEDED(hr)) hr = InjectedFailure(member.name);
        if (SUCCEEDED(hr)) hr = Put(member, p.rgvarg[0]);
    } else if (!(wFlags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET))) {
        hr = DISP_E_MEMBERNOTFOUND;
    } else {
        // The kind follows the member table and not the flags, so a property read with
        // DISPATCH_METHOD is still journaled as a get.
        entry.kind = member.access == Access::Method ? CallKind::Method : CallKind::Get;
        Args args;
        if (p.cNamedArgs != 0) {
            hr = DISP_E_NONAMEDARGS;
        } else if (p.cArgs != 0 && !p.rgvarg) {
            hr = E_INVALIDARG;
        } else {
            // Automation passes arguments last to first: for f(a, b), rgvarg[0] is b. Walking down
            // from cArgs gives the handlers a, then b.
            for (UINT k = p.cArgs; k > 0; --k) {
                args.push_back(&p.rgvarg[k - 1]);
                if (!record) continue;
                std::string text;
                double number = 0;
                Describe(p.rgvarg[k - 1], &text, &number);
                if (!entry.value.empty()) entry.value += ", ";
                entry.value += text;
            }
        }
        if (SUCCEEDED(hr)) hr = InjectedFailure(member.name);
        if (SUCCEEDED(hr)) {
            hr = member.access == Access::Method ? Call(member, args, pVarResult) : Get(member, args, pVarResult);
        }
    }
    // A handler may have filled the result before it failed; clearing it frees that value and
    // leaves the caller VT_EMPTY.
    if (FAILED(hr) && pVarResult) VariantClear(pVarResult);
    entry.hr = hr;
    if (record) State().journal.push_back(std::move(entry));
    // Comes last, since it may delete this object; after it only the local hr is used.
    Release();
    return hr;
}

// A class overrides just the handlers its member table needs; the rest answer as if the member
// were not there.
HRESULT DispObject::Get(const Member&, const Args&, VARIANT*) { return DISP_E_MEMBERNOTFOUND; }
HRESULT DispObject::Put(const Member&, const VARIANT&) { return DISP_E_MEMBERNOTFOUND; }
HRESULT DispObject::Call(const Member&, const Args&, VARIANT*) { return DISP_E_MEMBERNOTFOUND; }

// ---- Helpers --------------------------------------------------------------------

HRESULT ReturnText(const std::string& utf8, VARIANT* result) {
    if (!result) return S_OK;
    std::u16string wide = qb::cp::Utf8ToUtf16(utf8);
    result->vt = VT_BSTR;
    // The length is passed along, so text with embedded null characters arrives whole.
    result->bstrVal = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    if (!result->bstrVal) {
        result->vt = VT_EMPTY;
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT ReturnInt(int64_t value, VARIANT* result) {
    if (!result) return S_OK;
    result->vt = VT_I4;
    result->lVal = static_cast<LONG>(value);
    return S_OK;
}

HRESULT ReturnBool(bool value, VARIANT* result) {
    if (!result) return S_OK;
    result->vt = VT_BOOL;
    result->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

HRESULT ReturnDate(double oleDate, VARIANT* result) {
    if (!result) return S_OK;
    result->vt = VT_DATE;
    result->date = oleDate;
    return S_OK;
}

// Takes over the reference that obj was created with. When the caller wants no result, that
// reference is released here, or the object would leak.
HRESULT ReturnObject(DispObject* obj, VARIANT* result) {
    if (!result) {
        if (obj) obj->Release();
        return S_OK;
    }
    result->vt = VT_DISPATCH;
    result->pdispVal = obj;
    return S_OK;
}

// On failure *utf8 keeps its value, so a caller's preset default stands; the other Arg helpers do
// the same. This one must clear x, which owns a string, while theirs hold plain numbers.
bool ArgText(const VARIANT* v, std::string* utf8) {
    if (!v) return false;
    VARIANT x;
    VariantInit(&x);
    if (FAILED(VariantChangeType(&x, v, 0, VT_BSTR))) return false;
    *utf8 = qb::cp::Utf16ToUtf8(std::u16string_view(x.bstrVal ? x.bstrVal : u"", SysStringLen(x.bstrVal)));
    VariantClear(&x);
    return true;
}

bool ArgInt(const VARIANT* v, int32_t* value) {
    if (!v) return false;
    VARIANT x;
    VariantInit(&x);
    if (FAILED(VariantChangeType(&x, v, 0, VT_I4))) return false;
    *value = x.lVal;
    return true;
}

bool ArgBool(const VARIANT* v, bool* value) {
    if (!v) return false;
    VARIANT x;
    VariantInit(&x);
    if (FAILED(VariantChangeType(&x, v, 0, VT_BOOL))) return false;
    *value = x.boolVal != VARIANT_FALSE;
    return true;
}

bool ArgDate(const VARIANT* v, double* value) {
    if (!v) return false;
    VARIANT x;
    VariantInit(&x);
    if (FAILED(VariantChangeType(&x, v, 0, VT_DATE))) return false;
    *value = x.date;
    return true;
}

bool ArgMissing(const Args& args, size_t index) {
    if (index >= args.size() || !args[index]) return true;
    VARTYPE vt = args[index]->vt;
    // Automation clients pass a skipped optional argument as VT_ERROR.
    return vt == VT_EMPTY || vt == VT_ERROR;
}

}  // namespace qb::standin::olapp
