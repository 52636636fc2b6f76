// The automation object base of the stand-in Outlook: reference counting,
// interface queries and IDispatch over a table of named members, with the
// call journal, injected failures and the live-object counters of
// OutlookApp.h.
//
// Member names are matched without regard to ASCII case in any locale;
// DISPIDs are the table position + 1. A property answers a get (flags
// DISPATCH_PROPERTYGET or DISPATCH_METHOD), a read-write property also a put
// (one argument named DISPID_PROPERTYPUT); a put of a read-only property is
// refused with DISP_E_MEMBERNOTFOUND. Methods answer DISPATCH_METHOD (or
// DISPATCH_PROPERTYGET). Arguments reach the handlers first to last.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/com/dispatch.h"

namespace qb::standin::olapp {

enum class Access : uint8_t { Get, GetPut, Method };

struct Member {
    std::u16string name;
    Access access;
    int tag;  // the class's own number for the member
};

using Args = std::vector<const VARIANT*>;

class DispObject : public IDispatch {
public:
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT GetTypeInfoCount(UINT* pctinfo) override;
    HRESULT GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
    HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId) override;
    HRESULT Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,
                   VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) override;

    const char* ClassName() const { return m_className; }

protected:
    // Starts with one reference, owned by the creator.
    explicit DispObject(const char* className);
    virtual ~DispObject();

    virtual const std::vector<Member>& Members() const = 0;
    // The position in Members() of the first member of the name (compared
    // without regard to case), -1 for none. A class with many members may
    // look them up faster.
    virtual int FindMember(std::u16string_view name) const;
    virtual HRESULT Get(const Member& member, const Args& args, VARIANT* result);
    virtual HRESULT Put(const Member& member, const VARIANT& value);
    virtual HRESULT Call(const Member& member, const Args& args, VARIANT* result);

private:
    const char* m_className;
    std::atomic<ULONG> m_refs{1};
};

// Result helpers: the result may be null (the value is then dropped).
HRESULT ReturnText(const std::string& utf8, VARIANT* result);
HRESULT ReturnInt(int64_t value, VARIANT* result);
HRESULT ReturnBool(bool value, VARIANT* result);
HRESULT ReturnDate(double oleDate, VARIANT* result);
// Hands the creator's reference of obj to the result (null: Nothing).
HRESULT ReturnObject(DispObject* obj, VARIANT* result);

// Argument helpers (through VariantChangeType, so by-reference values and
// other types convert as automation servers convert them).
bool ArgText(const VARIANT* v, std::string* utf8);
bool ArgInt(const VARIANT* v, int32_t* value);
bool ArgBool(const VARIANT* v, bool* value);
bool ArgDate(const VARIANT* v, double* value);
// True for a missing optional argument (absent, VT_EMPTY or VT_ERROR).
bool ArgMissing(const Args& args, size_t index);

// Matches a member name without regard to ASCII case.
bool SameName(std::u16string_view a, std::u16string_view b);
// A name in lower case (ASCII letters): two names are the same name exactly
// when their keys are equal.
std::u16string NameKey(std::u16string_view name);

}  // namespace qb::standin::olapp
