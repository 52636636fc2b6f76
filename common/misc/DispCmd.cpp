/*
 * Drives an automation object by member name: calls end in Invoke, which turns the name into a
 * DISPID and passes the arguments on. The typed getters start from an empty VARIANT, read the
 * property, accept exactly one VARIANT type without converting, and clear the VARIANT, except
 * where an object reference is handed on. The typed setters fill a VARIANT and give it to
 * PutProperty. One reference to the object is held from construction to destruction.
 */
#include "common/misc/DispCmd.h"

#include <cmath>
#include <string>
#include <string_view>

#include "common/misc/CxDebugUtil.h"
#include "platform/win/codepage.h"
#include "platform/win/strutil.h"

namespace {

// English (United States): the names every automation server knows.
constexpr LCID kLcidEnglishUs = 0x0409;

}  // namespace

CDispCmd::CDispCmd(IDispatch* p) : m_pDisp(p) {
    if (m_pDisp) m_pDisp->AddRef();
}

CDispCmd::~CDispCmd() {
    if (m_pDisp) m_pDisp->Release();
}

HRESULT CDispCmd::Invoke(const OLECHAR* name, WORD flags, DISPPARAMS* params, VARIANT* result) {
    if (!m_pDisp || !name || name[0] == u'\0') return E_INVALIDARG;
    LPOLESTR names[1] = {const_cast<LPOLESTR>(name)};
    DISPID id = DISPID_UNKNOWN;
    HRESULT hr = m_pDisp->GetIDsOfNames(IID_NULL, names, 1, LOCALE_SYSTEM_DEFAULT, &id);
    // Only an unknown name is tried a second time; other failures go straight to the log and the
    // caller.
    if (hr == DISP_E_UNKNOWNNAME) hr = m_pDisp->GetIDsOfNames(IID_NULL, names, 1, kLcidEnglishUs, &id);
    if (FAILED(hr)) {
        std::string shown = qb::cp::Utf16ToAnsi(name);
        QB_LOG(0, "Failed to call IDispatch->GetIDsOfNames, Name=%s, hr=0x%08x", shown.c_str(),
               static_cast<unsigned>(hr));
        return hr;
    }
    // The two null arguments decline exception details and the index of a bad argument, so the
    // HRESULT is all a caller learns.
    return m_pDisp->Invoke(id, IID_NULL, LOCALE_SYSTEM_DEFAULT, flags, params, result, nullptr, nullptr);
}

HRESULT CDispCmd::CallMethod(const OLECHAR* name, VARIANT* args, unsigned argCount, VARIANT* result, WORD flags,
                             DISPID* namedIds, unsigned namedCount) {
    // DISPPARAMS takes both arrays first and then both counts, unlike this method's own parameter
    // order.
    DISPPARAMS params = {args, namedIds, argCount, namedCount};
    return Invoke(name, flags, &params, result);
}

HRESULT CDispCmd::GetProperty(const OLECHAR* name, VARIANT* result) {
    DISPPARAMS params = {nullptr, nullptr, 0, 0};
    return Invoke(name, DISPATCH_PROPERTYGET, &params, result);
}

HRESULT CDispCmd::PutProperty(const OLECHAR* name, VARIANT* value) {
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params = {value, &named, 1, 1};
    // A put has no result to fetch, hence the null. The value still belongs to the caller, who
    // clears it.
    return Invoke(name, DISPATCH_PROPERTYPUT, &params, nullptr);
}

int CDispCmd::GetPropString(const OLECHAR* name, char* buffer, unsigned size) {
    if (!buffer) return 1;
    VARIANT v;
    VariantInit(&v);
    HRESULT hr = GetProperty(name, &v);
    if (FAILED(hr)) {
        VariantClear(&v);
        return hr;
    }
    int rc = 1;
    if (v.vt == VT_BSTR) {
        // A null BSTR is a valid empty string. SysStringLen gives 0 for it, and the u"" keeps the
        // view off a null pointer.
        std::string text = qb::cp::Utf16ToAnsi(std::u16string_view(v.bstrVal ? v.bstrVal : u"", SysStringLen(v.bstrVal)));
        qb::CopyText(buffer, size, std::string_view(text));
        rc = 0;
    }
    VariantClear(&v);
    return rc;
}

int CDispCmd::GetPropInt(const OLECHAR* name, int32_t* out) {
    VARIANT v;
    VariantInit(&v);
    HRESULT hr = GetProperty(name, &v);
    if (FAILED(hr)) {
        VariantClear(&v);
        return hr;
    }
    int rc = 1;
    if (v.vt == VT_I4 && out) {
        *out = v.lVal;
        rc = 0;
    }
    VariantClear(&v);
    return rc;
}

int CDispCmd::GetPropBool(const OLECHAR* name, bool* out) {
    VARIANT v;
    VariantInit(&v);
    HRESULT hr = GetProperty(name, &v);
    if (FAILED(hr)) {
        VariantClear(&v);
        return hr;
    }
    int rc = 1;
    if (v.vt == VT_BOOL && out) {
        *out = v.boolVal != 0;
        rc = 0;
    }
    VariantClear(&v);
    return rc;
}

int CDispCmd::GetPropDate(const OLECHAR* name, double* out) {
    VARIANT v;
    VariantInit(&v);
    HRESULT hr = GetProperty(name, &v);
    if (FAILED(hr)) {
        VariantClear(&v);
        return hr;
    }
    int rc = 1;
    if (v.vt == VT_DATE && out) {
        *out = v.date;
        rc = 0;
    }
    VariantClear(&v);
    return rc;
}

int CDispCmd::GetPropObject(const OLECHAR* name, IDispatch** out) {
    if (!out) return 1;
    *out = nullptr;
    VARIANT v;
    VariantInit(&v);
    HRESULT hr = GetProperty(name, &v);
    if (FAILED(hr)) {
        VariantClear(&v);
        return hr;
    }
    if (v.vt == VT_DISPATCH) {
        // The reference moves to the caller.
        *out = v.pdispVal;
        // v is left uncleared, since VariantClear would release the reference just handed over. A
        // VT_DISPATCH that holds null also ends here, giving 0 with a null *out.
        return 0;
    }
    VariantClear(&v);
    return 1;
}

HRESULT CDispCmd::SetPropString(const OLECHAR* name, const char* text) {
    // This returns before the object is touched, so the method cannot be used to blank a property.
    if (!text || text[0] == '\0') return S_OK;
    std::u16string wide = qb::cp::AnsiToUtf16(text);
    if (wide.size() > kMaxSetText) wide.resize(kMaxSetText);
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    if (!v.bstrVal) return E_OUTOFMEMORY;
    HRESULT hr = PutProperty(name, &v);
    // The callee does not take over an argument's string, so it is freed here whether or not the
    // put worked.
    VariantClear(&v);
    return hr;
}

HRESULT CDispCmd::SetPropInt(const OLECHAR* name, int32_t value) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = value;
    // A VT_I4 owns no memory, so there is nothing to clear afterwards.
    return PutProperty(name, &v);
}

HRESULT CDispCmd::SetPropBool(const OLECHAR* name, bool value) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BOOL;
    v.boolVal = value ? 1 : 0;
    return PutProperty(name, &v);
}

HRESULT CDispCmd::SetPropDate(const OLECHAR* name, double oleDate) {
    // OLE dates count in days, so the limit is 0.864 seconds either side of zero: 0.5 is written,
    // 0.000005 is not.
    if (std::fabs(oleDate) < 0.00001) return S_OK;
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_DATE;
    v.date = oleDate;
    return PutProperty(name, &v);
}
