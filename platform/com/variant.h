// Automation values: BSTR strings and VARIANTs, in the shape and with the
// rules of the Windows automation library, so code written against it
// (late-bound object calls, database rows, typed parameter files) works here
// unchanged.
//
// Nothing persists the bytes of a VARIANT: values that reach a file are
// written field by field.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/win/wintypes.h"

struct IUnknown;
struct IDispatch;

// UTF-16 text of automation.
typedef char16_t OLECHAR;
typedef OLECHAR* LPOLESTR;
typedef const OLECHAR* LPCOLESTR;

// A length-prefixed UTF-16 string: a 32-bit byte count lies right before the
// first character and a NUL follows the last one. Embedded NULs are allowed;
// a null BSTR stands for the empty string. Allocated and freed only through
// the Sys* functions below.
typedef OLECHAR* BSTR;

typedef uint16_t VARTYPE;
typedef int16_t VARIANT_BOOL;
typedef int16_t SHORT;
typedef uint16_t USHORT;
typedef int64_t LONGLONG;
typedef uint64_t ULONGLONG;
typedef int32_t SCODE;
typedef float FLOAT;
typedef double DOUBLE;
typedef char CHAR;

constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

// Variant types.
enum : VARTYPE {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_CY = 6,
    VT_DATE = 7,  // an OLE date (days since 1899-12-30, the fraction the time of day)
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_UNKNOWN = 13,
    VT_DECIMAL = 14,
    VT_I1 = 16,
    VT_UI1 = 17,
    VT_UI2 = 18,
    VT_UI4 = 19,
    VT_I8 = 20,
    VT_UI8 = 21,
    VT_INT = 22,
    VT_UINT = 23,
    VT_ARRAY = 0x2000,
    VT_BYREF = 0x4000,
    VT_TYPEMASK = 0x0FFF,
};

// A typed automation value. The caller owns what it holds: a BSTR, or one
// reference to an interface. By-reference values (VT_BYREF | type) point at
// storage they do not own.
struct VARIANT {
    VARTYPE vt;
    WORD wReserved1;
    WORD wReserved2;
    WORD wReserved3;
    union {
        LONGLONG llVal;
        LONG lVal;
        BYTE bVal;
        SHORT iVal;
        FLOAT fltVal;
        DOUBLE dblVal;
        VARIANT_BOOL boolVal;
        SCODE scode;
        DATE date;
        BSTR bstrVal;
        IUnknown* punkVal;
        IDispatch* pdispVal;
        CHAR cVal;
        USHORT uiVal;
        ULONG ulVal;
        ULONGLONG ullVal;
        INT intVal;
        UINT uintVal;
        BYTE* pbVal;
        SHORT* piVal;
        LONG* plVal;
        LONGLONG* pllVal;
        FLOAT* pfltVal;
        DOUBLE* pdblVal;
        VARIANT_BOOL* pboolVal;
        SCODE* pscode;
        DATE* pdate;
        BSTR* pbstrVal;
        IUnknown** ppunkVal;
        IDispatch** ppdispVal;
        VARIANT* pvarVal;
        void* byref;
        CHAR* pcVal;
        USHORT* puiVal;
        ULONG* pulVal;
        ULONGLONG* pullVal;
        INT* pintVal;
        UINT* puintVal;
    };
};
typedef VARIANT VARIANTARG;

static_assert(offsetof(VARIANT, lVal) == 8, "the value follows the type and three reserved words");
static_assert(sizeof(VARIANT) == 16, "type word, three reserved words, one 8-byte value");

// ---- errors of the automation functions --------------------------------
constexpr HRESULT DISP_E_UNKNOWNINTERFACE = static_cast<HRESULT>(0x80020001u);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = static_cast<HRESULT>(0x80020003u);
constexpr HRESULT DISP_E_PARAMNOTFOUND = static_cast<HRESULT>(0x80020004u);
constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005u);
constexpr HRESULT DISP_E_UNKNOWNNAME = static_cast<HRESULT>(0x80020006u);
constexpr HRESULT DISP_E_NONAMEDARGS = static_cast<HRESULT>(0x80020007u);
constexpr HRESULT DISP_E_BADVARTYPE = static_cast<HRESULT>(0x80020008u);
constexpr HRESULT DISP_E_EXCEPTION = static_cast<HRESULT>(0x80020009u);
constexpr HRESULT DISP_E_OVERFLOW = static_cast<HRESULT>(0x8002000Au);
constexpr HRESULT DISP_E_BADINDEX = static_cast<HRESULT>(0x8002000Bu);
constexpr HRESULT DISP_E_UNKNOWNLCID = static_cast<HRESULT>(0x8002000Cu);
constexpr HRESULT DISP_E_ARRAYISLOCKED = static_cast<HRESULT>(0x8002000Du);
constexpr HRESULT DISP_E_BADPARAMCOUNT = static_cast<HRESULT>(0x8002000Eu);
constexpr HRESULT DISP_E_PARAMNOTOPTIONAL = static_cast<HRESULT>(0x8002000Fu);

// ---- BSTR ----------------------------------------------------------------
// A copy of a NUL-terminated string; null for a null source or when memory
// runs out.
BSTR SysAllocString(const OLECHAR* psz);
// A string of len characters copied from pch; with a null pch the characters
// are zero. Null when memory runs out or len is too large.
BSTR SysAllocStringLen(const OLECHAR* pch, UINT len);
// Frees a BSTR; a null BSTR is ignored.
void SysFreeString(BSTR bstr);
// The number of characters (embedded NULs included); 0 for a null BSTR.
UINT SysStringLen(BSTR bstr);
// The number of bytes (twice the characters); 0 for a null BSTR.
UINT SysStringByteLen(BSTR bstr);

// ---- VARIANT -------------------------------------------------------------
// Makes the value VT_EMPTY without freeing anything.
void VariantInit(VARIANTARG* pvarg);
// Frees what the value owns (its BSTR, its interface reference) and makes it
// VT_EMPTY. A by-reference value frees nothing. DISP_E_BADVARTYPE for a type
// this library does not know (the value is left as it is).
HRESULT VariantClear(VARIANTARG* pvarg);
// Clears the destination and gives it a copy of the source: a new BSTR, one
// more reference to an interface; by-reference values copy the pointer.
// Copying a value onto itself does nothing.
HRESULT VariantCopy(VARIANTARG* pvargDest, const VARIANTARG* pvargSrc);

// Flags of VariantChangeType.
constexpr USHORT VARIANT_NOVALUEPROP = 0x01;
constexpr USHORT VARIANT_ALPHABOOL = 0x02;  // VT_BOOL to text gives "True"/"False" (else "-1"/"0")
constexpr USHORT VARIANT_NOUSEROVERRIDE = 0x04;
constexpr USHORT VARIANT_LOCALBOOL = 0x10;  // taken as VARIANT_ALPHABOOL (one locale here)

// Converts the source value to type vt into the destination. The source may
// be by reference (it is read through the pointer) and may be the destination
// itself. On success the destination's old content is freed first; on
// failure the destination is left as it was.
//
// Supported: VT_EMPTY, VT_NULL, the integer types (VT_I1 .. VT_UI8, VT_INT,
// VT_UINT), VT_R4, VT_R8, VT_DATE, VT_BOOL, VT_BSTR, VT_ERROR, VT_DISPATCH
// and VT_UNKNOWN. The rules:
// - numbers to integers round half to even; values out of the target's
//   range give DISP_E_OVERFLOW, as do dates outside 0100-01-01..9999-12-31;
// - VT_EMPTY gives 0, false or an empty text; VT_NULL converts to nothing
//   but VT_NULL (DISP_E_TYPEMISMATCH);
// - VT_BOOL is -1 (true) or 0 as a number; any non-zero number is true;
// - text to number accepts blanks around an optional sign, digits, an
//   optional '.' fraction and an exponent; text to flag accepts "True" and
//   "False" in any case, or a number; text to date accepts "M/D/YYYY",
//   "YYYY-MM-DD", either followed by a time "H:MM[:SS] [AM|PM]", or a time
//   alone; anything else is DISP_E_TYPEMISMATCH;
// - numbers to text use '.' and up to 15 significant digits (7 for VT_R4);
//   dates to text "M/D/YYYY h:mm:ss AM" (the date alone at midnight, the time
//   alone on day 0);
// - interfaces convert only to VT_DISPATCH and VT_UNKNOWN (QueryInterface);
//   other conversions of objects give DISP_E_TYPEMISMATCH;
// - VT_CY, VT_DECIMAL, arrays and unknown types give DISP_E_BADVARTYPE.
HRESULT VariantChangeType(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, USHORT wFlags, VARTYPE vt);
