// CDispCmd: late-bound calls on one automation object. Members are named by
// text and reached through IDispatch::GetIDsOfNames and IDispatch::Invoke;
// typed getters and setters convert between VARIANTs and the system's ANSI
// texts, int32 values, flags and OLE dates.
//
// Results are HRESULT-style values: negative is the object's error, 0 done,
// 1 done but the value had another type (or a required pointer was null).
#pragma once

#include <cstdint>

#include "platform/com/dispatch.h"

class CDispCmd {
public:
    // Keeps p and adds a reference to it when it is not null.
    explicit CDispCmd(IDispatch* p);
    // Releases the reference.
    ~CDispCmd();
    CDispCmd(const CDispCmd&) = delete;
    CDispCmd& operator=(const CDispCmd&) = delete;

    // The held object (no reference added).
    IDispatch* GetDispatch() const { return m_pDisp; }

    // The one path to the object: looks the member up by name (the system
    // locale first, then English) and invokes it. E_INVALIDARG without an
    // object or a name. A failed lookup is logged and returned.
    HRESULT Invoke(const OLECHAR* name, WORD flags, DISPPARAMS* params, VARIANT* result);

    // Calls a member with args in IDispatch order (the last argument first).
    HRESULT CallMethod(const OLECHAR* name, VARIANT* args, unsigned argCount, VARIANT* result,
                       WORD flags = DISPATCH_METHOD, DISPID* namedIds = nullptr, unsigned namedCount = 0);
    // Reads a property into result (owned by the caller afterwards).
    HRESULT GetProperty(const OLECHAR* name, VARIANT* result);
    // Writes a property: the value is one argument named DISPID_PROPERTYPUT.
    HRESULT PutProperty(const OLECHAR* name, VARIANT* value);

    // Text property into buffer (ANSI, cut to size - 1 bytes and terminated;
    // a null string gives ""). 1 for a null buffer or a value that is not text.
    int GetPropString(const OLECHAR* name, char* buffer, unsigned size);
    // VT_I4 only; other types give 1 and leave *out as it was.
    int GetPropInt(const OLECHAR* name, int32_t* out);
    // VT_BOOL only (any non-zero value is true); other types 1.
    int GetPropBool(const OLECHAR* name, bool* out);
    // VT_DATE only (the OLE date); other types 1.
    int GetPropDate(const OLECHAR* name, double* out);
    // VT_DISPATCH gives 0 and the object, whose reference the caller then
    // owns. *out is null after anything else; 1 for a null out or another type.
    int GetPropObject(const OLECHAR* name, IDispatch** out);

    // Null or empty text writes nothing (0). Otherwise the ANSI text as a
    // string of at most 20,479 characters.
    HRESULT SetPropString(const OLECHAR* name, const char* text);
    HRESULT SetPropInt(const OLECHAR* name, int32_t value);
    // VT_BOOL with 1 for true, 0 for false.
    HRESULT SetPropBool(const OLECHAR* name, bool value);
    // A date within 0.00001 of zero (no date) writes nothing (0).
    HRESULT SetPropDate(const OLECHAR* name, double oleDate);

    // Longest text SetPropString writes, in UTF-16 units.
    static constexpr unsigned kMaxSetText = 20479;

private:
    IDispatch* m_pDisp;
};
