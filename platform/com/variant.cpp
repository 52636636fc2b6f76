/*
 * Implements length-prefixed strings and the life cycle and conversion of typed values.
 * VariantChangeType drives the conversions: ReadSource flattens the input, by reference or not,
 * into a Source, and a converter chosen by the target type fills a local result. Numeric targets
 * pass through a Number, which keeps integers exact and falls back to a double, before the range
 * is checked. The destination is cleared and overwritten last, so it may be the source itself and
 * keeps its content when a conversion fails. Strings and interface references in a result belong
 * to whoever holds the value.
 */
#include "platform/com/variant.h"

#include <locale.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "platform/com/dispatch.h"
#include "platform/win/oletime.h"

// ---- BSTR ----------------------------------------------------------------

namespace {

// The byte count sits in the four bytes before the first character.
constexpr size_t kPrefix = sizeof(uint32_t);
// Longest string whose byte count still fits the prefix.
constexpr UINT kMaxBstrChars = (0xFFFFFFFFu - kPrefix - sizeof(OLECHAR)) / sizeof(OLECHAR);

// Steps back from the first character to the start of the malloc block, which is also the address
// that free needs. The argument must be a non-null string made by SysAllocStringLen.
uint32_t* PrefixOf(BSTR bstr) { return reinterpret_cast<uint32_t*>(reinterpret_cast<char*>(bstr) - kPrefix); }

}  // namespace

BSTR SysAllocStringLen(const OLECHAR* pch, UINT len) {
    // The limit works out at 2147483644 characters, or 4294967288 bytes, so the byte count below
    // can't be cut when it is stored in 32 bits.
    if (len > kMaxBstrChars) return nullptr;
    size_t bytes = static_cast<size_t>(len) * sizeof(OLECHAR);
    // Prefix, characters and terminator share one block: three characters take 4 + 6 + 2 = 12
    // bytes. The pointer returned is to the fifth byte.
    char* block = static_cast<char*>(std::malloc(kPrefix + bytes + sizeof(OLECHAR)));
    if (!block) return nullptr;
    uint32_t count = static_cast<uint32_t>(bytes);
    std::memcpy(block, &count, kPrefix);
    BSTR text = reinterpret_cast<BSTR>(block + kPrefix);
    if (pch) std::memcpy(text, pch, bytes);
    else std::memset(text, 0, bytes);
    text[len] = u'\0';
    return text;
}

BSTR SysAllocString(const OLECHAR* psz) {
    if (!psz) return nullptr;
    size_t len = std::char_traits<char16_t>::length(psz);
    // Tested while the length is still a size_t. Narrowing first could wrap a huge length to a
    // small one and give a silently shortened copy.
    if (len > kMaxBstrChars) return nullptr;
    return SysAllocStringLen(psz, static_cast<UINT>(len));
}

void SysFreeString(BSTR bstr) {
    if (bstr) std::free(PrefixOf(bstr));
}

UINT SysStringByteLen(BSTR bstr) {
    if (!bstr) return 0;
    uint32_t count;
    std::memcpy(&count, PrefixOf(bstr), kPrefix);
    return count;
}

UINT SysStringLen(BSTR bstr) { return SysStringByteLen(bstr) / sizeof(OLECHAR); }

// ---- VARIANT -------------------------------------------------------------

namespace {

// The base types this library knows (without VT_BYREF).
bool IsKnownType(VARTYPE t) {
    switch (t) {
    case VT_EMPTY: case VT_NULL: case VT_I2: case VT_I4: case VT_R4: case VT_R8: case VT_DATE:
    case VT_BSTR: case VT_DISPATCH: case VT_ERROR: case VT_BOOL: case VT_UNKNOWN: case VT_I1:
    case VT_UI1: case VT_UI2: case VT_UI4: case VT_I8: case VT_UI8: case VT_INT: case VT_UINT:
        return true;
    default:
        return false;
    }
}

bool IsValidVariantType(VARTYPE vt) {
    if (vt & VT_BYREF) {
        VARTYPE base = vt & static_cast<VARTYPE>(~VT_BYREF);
        if (base == VT_VARIANT) return true;
        // VT_EMPTY and VT_NULL have no stored value, so there is nothing a reference to them could
        // point at.
        return base != VT_EMPTY && base != VT_NULL && IsKnownType(base);
    }
    return IsKnownType(vt);
}

}  // namespace

void VariantInit(VARIANTARG* pvarg) {
    if (!pvarg) return;
    pvarg->vt = VT_EMPTY;
    pvarg->wReserved1 = pvarg->wReserved2 = pvarg->wReserved3 = 0;
    // The 64-bit member spans the whole union, so whichever member is read next is zero or null.
    pvarg->llVal = 0;
}

HRESULT VariantClear(VARIANTARG* pvarg) {
    if (!pvarg) return E_INVALIDARG;
    if (!IsValidVariantType(pvarg->vt)) return DISP_E_BADVARTYPE;
    // Switches on the full type word and not the base type: VT_BYREF | VT_BSTR lands in the
    // default case, so storage belonging to someone else isn't freed.
    switch (pvarg->vt) {
    case VT_BSTR:
        SysFreeString(pvarg->bstrVal);
        break;
    case VT_DISPATCH:
        if (pvarg->pdispVal) pvarg->pdispVal->Release();
        break;
    case VT_UNKNOWN:
        if (pvarg->punkVal) pvarg->punkVal->Release();
        break;
    default:
        break;
    }
    VariantInit(pvarg);
    return S_OK;
}

HRESULT VariantCopy(VARIANTARG* pvargDest, const VARIANTARG* pvargSrc) {
    if (!pvargDest || !pvargSrc) return E_INVALIDARG;
    if (pvargDest == pvargSrc) return S_OK;
    if (!IsValidVariantType(pvargSrc->vt)) return DISP_E_BADVARTYPE;
    // A bitwise copy at first, so it borrows the source's string or interface pointer until the
    // steps below make it an owner.
    VARIANT copy = *pvargSrc;
    copy.wReserved1 = copy.wReserved2 = copy.wReserved3 = 0;
    if (copy.vt == VT_BSTR && copy.bstrVal) {
        // The duplicate is made before the destination is touched, so running out of memory leaves
        // the destination intact. Copying by stored length keeps embedded NULs; a null string
        // skips this and stays null.
        copy.bstrVal = SysAllocStringLen(pvargSrc->bstrVal, SysStringLen(pvargSrc->bstrVal));
        if (!copy.bstrVal) return E_OUTOFMEMORY;
    }
    HRESULT hr = VariantClear(pvargDest);
    // The destination had a type that can't be cleared. Only the duplicated string has to be
    // undone, because no interface reference has been added yet.
    if (FAILED(hr)) {
        if (copy.vt == VT_BSTR) SysFreeString(copy.bstrVal);
        return hr;
    }
    if (copy.vt == VT_DISPATCH && copy.pdispVal) copy.pdispVal->AddRef();
    if (copy.vt == VT_UNKNOWN && copy.punkVal) copy.punkVal->AddRef();
    *pvargDest = copy;
    return S_OK;
}

// ---- VariantChangeType ---------------------------------------------------

namespace {

// The source value, read through a reference where there is one.
struct Source {
    VARTYPE type = VT_EMPTY;
    int64_t i = 0;      // signed integers, flags (-1/0 as stored) and errors
    uint64_t u = 0;     // unsigned integers
    double d = 0;       // VT_R4, VT_R8, VT_DATE
    BSTR s = nullptr;   // VT_BSTR (not owned)
    IUnknown* p = nullptr;  // VT_DISPATCH, VT_UNKNOWN (not owned)
};

HRESULT ReadSource(const VARIANT* v, Source* out) {
    VARTYPE vt = v->vt;
    if (!IsValidVariantType(vt)) return DISP_E_BADVARTYPE;
    bool byRef = (vt & VT_BYREF) != 0;
    VARTYPE base = vt & static_cast<VARTYPE>(~VT_BYREF);
    // Checked before the switch, because each by-reference case there dereferences the pointer
    // without a test of its own.
    if (byRef && !v->byref) return E_INVALIDARG;
    if (byRef && base == VT_VARIANT) {
        // One level of indirection: the referenced variant must hold a value.
        if (v->pvarVal->vt & VT_BYREF) return DISP_E_BADVARTYPE;
        // Recurses once at most, as the inner variant has just been shown not to be a reference.
        return ReadSource(v->pvarVal, out);
    }
    // The reference bit is gone from here on, so the converters see VT_I4 whether the value was
    // held directly or pointed at.
    out->type = base;
    switch (base) {
    case VT_EMPTY: case VT_NULL: break;
    case VT_I1: out->i = byRef ? *v->pcVal : v->cVal; break;
    case VT_I2: out->i = byRef ? *v->piVal : v->iVal; break;
    case VT_I4: out->i = byRef ? *v->plVal : v->lVal; break;
    case VT_INT: out->i = byRef ? *v->pintVal : v->intVal; break;
    case VT_I8: out->i = byRef ? *v->pllVal : v->llVal; break;
    case VT_ERROR: out->i = byRef ? *v->pscode : v->scode; break;
    // The 16-bit flag is sign-extended, so true arrives as -1 and not as 65535.
    case VT_BOOL: out->i = byRef ? *v->pboolVal : v->boolVal; break;
    case VT_UI1: out->u = byRef ? *v->pbVal : v->bVal; break;
    case VT_UI2: out->u = byRef ? *v->puiVal : v->uiVal; break;
    case VT_UI4: out->u = byRef ? *v->pulVal : v->ulVal; break;
    case VT_UINT: out->u = byRef ? *v->puintVal : v->uintVal; break;
    case VT_UI8: out->u = byRef ? *v->pullVal : v->ullVal; break;
    case VT_R4: out->d = byRef ? *v->pfltVal : v->fltVal; break;
    case VT_R8: out->d = byRef ? *v->pdblVal : v->dblVal; break;
    case VT_DATE: out->d = byRef ? *v->pdate : v->date; break;
    case VT_BSTR: out->s = byRef ? *v->pbstrVal : v->bstrVal; break;
    case VT_DISPATCH: out->p = byRef ? *v->ppdispVal : v->pdispVal; break;
    case VT_UNKNOWN: out->p = byRef ? *v->ppunkVal : v->punkVal; break;
    default: return DISP_E_BADVARTYPE;
    }
    return S_OK;
}

// A number taken from a source: an exact integer, or a double.
struct Number {
    bool isInt = true;
    bool isUnsigned = false;
    int64_t i = 0;
    uint64_t u = 0;
    double d = 0;
    // Large integers may lose their low digits here: 9007199254740993 becomes 9007199254740992.
    double AsDouble() const { return isInt ? (isUnsigned ? static_cast<double>(u) : static_cast<double>(i)) : d; }
};

// Returns a view into the caller's text, which has to outlive it. Only spaces and tabs are
// removed, so a line break makes the parsers refuse the text.
std::string_view TrimAscii(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The text of a BSTR when it is plain ASCII without NULs; false otherwise.
bool AsciiOf(BSTR s, std::string* out) {
    out->clear();
    UINT n = SysStringLen(s);
    out->reserve(n);
    for (UINT k = 0; k < n; ++k) {
        if (s[k] == 0 || s[k] > 0x7E) return false;
        out->push_back(static_cast<char>(s[k]));
    }
    return true;
}

bool EqualsNoCaseAscii(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t k = 0; k < a.size(); ++k) {
        char x = a[k], y = b[k];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// [blanks][sign]digits[.digits][(e|E)[sign]digits][blanks], or a fraction
// alone (".5"). Integers without fraction or exponent stay exact.
HRESULT ParseNumber(BSTR s, Number* out) {
    std::string ascii;
    if (!AsciiOf(s, &ascii)) return DISP_E_TYPEMISMATCH;
    std::string_view t = TrimAscii(ascii);
    size_t k = 0;
    bool negative = false;
    if (k < t.size() && (t[k] == '+' || t[k] == '-')) negative = t[k++] == '-';
    size_t intStart = k;
    while (k < t.size() && t[k] >= '0' && t[k] <= '9') ++k;
    size_t intDigits = k - intStart;
    size_t fracDigits = 0;
    bool hasPoint = false, hasExp = false;
    if (k < t.size() && t[k] == '.') {
        hasPoint = true;
        ++k;
        size_t f = k;
        while (k < t.size() && t[k] >= '0' && t[k] <= '9') ++k;
        fracDigits = k - f;
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, while an empty text,
    // "-" and "." stop here.
    if (intDigits + fracDigits == 0) return DISP_E_TYPEMISMATCH;
    if (k < t.size() && (t[k] == 'e' || t[k] == 'E')) {
        hasExp = true;
        ++k;
        if (k < t.size() && (t[k] == '+' || t[k] == '-')) ++k;
        size_t e = k;
        while (k < t.size() && t[k] >= '0' && t[k] <= '9') ++k;
        // An exponent mark must be followed by digits, so "1e" and "1e+" are refused rather than
        // read as 1.
        if (k == e) return DISP_E_TYPEMISMATCH;
    }
    if (k != t.size()) return DISP_E_TYPEMISMATCH;

    // Starts after the sign. Both conversions below see a bare magnitude, and the sign is applied
    // by hand.
    std::string_view digits = t.substr(intStart);
    if (!hasPoint && !hasExp) {
        uint64_t magnitude = 0;
        auto r = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
        if (r.ec == std::errc()) {
            if (!negative) {
                out->isInt = true;
                // Above 9223372036854775807 the value only fits the unsigned member. This keeps
                // 18446744073709551615 exact on its way to VT_UI8.
                if (magnitude > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
                    out->isUnsigned = true;
                    out->u = magnitude;
                } else {
                    out->i = static_cast<int64_t>(magnitude);
                }
                return S_OK;
            }
            // The negative range reaches one further than the positive. For "-9223372036854775808"
            // the magnitude is 2^63, and the unsigned subtraction from 0 gives the bit pattern of
            // the smallest int64_t without a signed overflow.
            if (magnitude <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + 1u) {
                out->isInt = true;
                out->i = static_cast<int64_t>(0 - magnitude);
                return S_OK;
            }
        }
        // Too long for 64 bits: falls through to a double.
    }
    // The grammar above leaves strtod nothing but a decimal number; the C
    // locale keeps '.' the decimal point whatever the process locale is.
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    std::string number(digits);
    // A value too large for a double, such as "1e999", comes back as infinity, which ToInteger and
    // ConvertToReal turn into DISP_E_OVERFLOW.
    double value = cLocale ? strtod_l(number.c_str(), nullptr, cLocale) : std::strtod(number.c_str(), nullptr);
    out->isInt = false;
    out->d = negative ? -value : value;
    return S_OK;
}

// ---- dates as text ---------------------------------------------------------

bool ReadUnsigned(std::string_view t, size_t* k, int maxDigits, int* out) {
    size_t start = *k;
    int value = 0;
    while (*k < t.size() && t[*k] >= '0' && t[*k] <= '9' && static_cast<int>(*k - start) < maxDigits) {
        value = value * 10 + (t[*k] - '0');
        ++*k;
    }
    if (*k == start) return false;
    *out = value;
    return true;
}

bool Expect(std::string_view t, size_t* k, char c) {
    if (*k < t.size() && t[*k] == c) {
        ++*k;
        return true;
    }
    return false;
}

void SkipBlanks(std::string_view t, size_t* k) {
    while (*k < t.size() && (t[*k] == ' ' || t[*k] == '\t')) ++*k;
}

// "M/D/YYYY" or "YYYY-MM-DD". Two-digit years: 00-29 are 2000-2029, 30-99
// are 1930-1999.
bool ParseDatePart(std::string_view t, size_t* k, SYSTEMTIME* st) {
    size_t save = *k;
    int a = 0, b = 0, c = 0;
    if (!ReadUnsigned(t, k, 4, &a)) return false;
    size_t firstLen = *k - save;
    if (firstLen == 4 && Expect(t, k, '-')) {
        if (!ReadUnsigned(t, k, 2, &b) || !Expect(t, k, '-') || !ReadUnsigned(t, k, 2, &c)) return false;
        st->wYear = static_cast<WORD>(a);
        st->wMonth = static_cast<WORD>(b);
        st->wDay = static_cast<WORD>(c);
        return true;
    }
    // Neither form fits, so the cursor goes back to the start. "10:30" comes this way: 10 is read,
    // no '/' follows, and ParseDate tries the text as a time.
    if (firstLen > 2 || !Expect(t, k, '/')) {
        *k = save;
        return false;
    }
    if (!ReadUnsigned(t, k, 2, &b) || !Expect(t, k, '/')) return false;
    size_t yearStart = *k;
    if (!ReadUnsigned(t, k, 4, &c)) return false;
    // Decided by the number of digits and not the value: "1/2/05" gives 2005 and "1/2/75" gives
    // 1975, but "1/2/0005" stays year 5.
    if (*k - yearStart <= 2) c += c < 30 ? 2000 : 1900;
    st->wYear = static_cast<WORD>(c);
    st->wMonth = static_cast<WORD>(a);
    st->wDay = static_cast<WORD>(b);
    return true;
}

// "H:MM[:SS] [AM|PM]".
bool ParseTimePart(std::string_view t, size_t* k, SYSTEMTIME* st) {
    int h = 0, m = 0, s = 0;
    if (!ReadUnsigned(t, k, 2, &h) || !Expect(t, k, ':') || !ReadUnsigned(t, k, 2, &m)) return false;
    // Seconds are optional, but once the second colon has been consumed digits must follow it.
    if (Expect(t, k, ':') && !ReadUnsigned(t, k, 2, &s)) return false;
    SkipBlanks(t, k);
    std::string_view rest = t.substr(*k);
    if (rest.size() >= 2 && (EqualsNoCaseAscii(rest.substr(0, 2), "AM") || EqualsNoCaseAscii(rest.substr(0, 2), "PM"))) {
        bool pm = rest[0] == 'P' || rest[0] == 'p';
        if (h < 1 || h > 12) return false;
        // The remainder turns 12 into 0 first, so 12 AM is hour 0, 12 PM is 12 and 3 PM is 15.
        h = h % 12 + (pm ? 12 : 0);
        *k += 2;
    }
    st->wHour = static_cast<WORD>(h);
    st->wMinute = static_cast<WORD>(m);
    st->wSecond = static_cast<WORD>(s);
    return true;
}

// Tries a date with an optional time, then a time alone, and insists that the whole text is used
// up. The output is written on success only.
HRESULT ParseDate(BSTR s, double* out) {
    std::string ascii;
    if (!AsciiOf(s, &ascii)) return DISP_E_TYPEMISMATCH;
    std::string_view t = TrimAscii(ascii);
    if (t.empty()) return DISP_E_TYPEMISMATCH;
    SYSTEMTIME st{};
    // Day 0 of OLE dates is the default, so a time alone yields just the fraction: "6:00" becomes
    // 0.25.
    st.wYear = 1899;
    st.wMonth = 12;
    st.wDay = 30;
    size_t k = 0;
    bool hasDate = ParseDatePart(t, &k, &st);
    // A date that ends the text skips both branches and keeps the zero time of the initialised
    // structure, meaning midnight.
    if (hasDate && k < t.size()) {
        if (t[k] == 'T' || t[k] == 't') ++k;
        else if (t[k] == ' ' || t[k] == '\t') SkipBlanks(t, &k);
        else return DISP_E_TYPEMISMATCH;
        if (!ParseTimePart(t, &k, &st)) return DISP_E_TYPEMISMATCH;
    } else if (!hasDate) {
        // A failed date attempt may have stopped halfway, so the time is parsed from the first
        // character again.
        k = 0;
        if (!ParseTimePart(t, &k, &st)) return DISP_E_TYPEMISMATCH;
    }
    if (k != t.size()) return DISP_E_TYPEMISMATCH;
    double value = 0;
    if (!SystemTimeToVariantTime(&st, &value)) return DISP_E_TYPEMISMATCH;
    *out = value;
    return S_OK;
}

// Returns an empty text when the date can't be split into calendar fields; ConvertToBstr reports
// that as DISP_E_OVERFLOW.
std::string FormatDate(double date) {
    SYSTEMTIME st{};
    if (!VariantTimeToSystemTime(date, &st)) return std::string();
    char buf[64];
    bool midnight = st.wHour == 0 && st.wMinute == 0 && st.wSecond == 0;
    // Both sides of zero count as day 0, since the fraction of a negative OLE date is still a time
    // of day: -0.5 and 0.5 are both noon. Thus 0.25 prints as "6:00:00 AM", while exactly 0 is
    // midnight and prints as "12/30/1899".
    bool dayZero = date > -1.0 && date < 1.0 && st.wYear == 1899 && st.wMonth == 12 && st.wDay == 30;
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    int hour12 = st.wHour % 12 == 0 ? 12 : st.wHour % 12;
    const char* ampm = st.wHour < 12 ? "AM" : "PM";
    if (dayZero && !midnight) {
        std::snprintf(buf, sizeof buf, "%d:%02d:%02d %s", hour12, st.wMinute, st.wSecond, ampm);
    } else if (midnight) {
        std::snprintf(buf, sizeof buf, "%d/%d/%d", st.wMonth, st.wDay, st.wYear);
    } else {
        std::snprintf(buf, sizeof buf, "%d/%d/%d %d:%02d:%02d %s", st.wMonth, st.wDay, st.wYear, hour12, st.wMinute,
                      st.wSecond, ampm);
    }
    return buf;
}

std::string FormatReal(double value, int digits) {
    char buf[64];
    // Independent of the locale, and the general format drops trailing zeros. Seven digits hide
    // the noise of a widened float: 0.1f is about 0.10000000149 as a double but prints as "0.1".
    // With 15 digits, 1e20 prints as "1E+20" after the loop below.
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, digits);
    std::string text(buf, r.ptr);
    for (char& c : text) {
        if (c == 'e') c = 'E';
    }
    return text;
}

// ---- the conversions --------------------------------------------------------

HRESULT ToNumber(const Source& src, Number* out) {
    switch (src.type) {
    case VT_EMPTY: *out = Number{}; return S_OK;
    case VT_I1: case VT_I2: case VT_I4: case VT_INT: case VT_I8: case VT_BOOL:
        out->isInt = true;
        out->isUnsigned = false;
        out->i = src.i;
        return S_OK;
    case VT_UI1: case VT_UI2: case VT_UI4: case VT_UINT: case VT_UI8:
        out->isInt = true;
        out->isUnsigned = true;
        out->u = src.u;
        return S_OK;
    case VT_R4: case VT_R8: case VT_DATE:
        out->isInt = false;
        out->d = src.d;
        return S_OK;
    case VT_BSTR: return ParseNumber(src.s, out);
    default: return DISP_E_TYPEMISMATCH;
    }
}

// The number as an integer within [lo, hi] (signed targets) or [0, hiU]
// (unsigned targets); fractions round half to even.
HRESULT ToInteger(const Number& n, bool unsignedTarget, int64_t lo, int64_t hi, uint64_t hiU, uint64_t* bits) {
    if (!n.isInt) {
        if (std::isnan(n.d)) return DISP_E_OVERFLOW;
        // Rounding, half to even in the default mode, comes before the range check: 2.5 gives 2
        // and 3.5 gives 4. For VT_UI1, 255.4 fits as 255 but 255.5 becomes 256 and overflows.
        double r = std::nearbyint(n.d);
        if (unsignedTarget) {
            // The constant is 2^64. It has to be tested before the cast, because converting a
            // double outside the integer's range is undefined. The largest uint64_t isn't usable
            // as the bound, as it rounds up to 2^64 in a double.
            if (r < 0 || r >= 18446744073709551616.0 || static_cast<uint64_t>(r) > hiU) return DISP_E_OVERFLOW;
            *bits = static_cast<uint64_t>(r);
            return S_OK;
        }
        // The same guard for signed targets, with -2^63 allowed and 2^63 not.
        if (r < -9223372036854775808.0 || r >= 9223372036854775808.0) return DISP_E_OVERFLOW;
        int64_t v = static_cast<int64_t>(r);
        if (v < lo || v > hi) return DISP_E_OVERFLOW;
        *bits = static_cast<uint64_t>(v);
        return S_OK;
    }
    if (unsignedTarget) {
        uint64_t v;
        if (n.isUnsigned) v = n.u;
        else if (n.i < 0) return DISP_E_OVERFLOW;
        else v = static_cast<uint64_t>(n.i);
        if (v > hiU) return DISP_E_OVERFLOW;
        *bits = v;
        return S_OK;
    }
    if (n.isUnsigned) {
        // The cast of hi is sound because every signed target has a positive upper limit. Once the
        // value is within it, the lower limit needs no test.
        if (n.u > static_cast<uint64_t>(hi)) return DISP_E_OVERFLOW;
        *bits = n.u;
        return S_OK;
    }
    if (n.i < lo || n.i > hi) return DISP_E_OVERFLOW;
    *bits = static_cast<uint64_t>(n.i);
    return S_OK;
}

HRESULT ConvertToInteger(const Source& src, VARTYPE vt, VARIANT* out) {
    // A flag keeps its bit pattern in unsigned targets (true is all ones).
    if (src.type == VT_BOOL) {
        // Without this shortcut true would reach ToInteger as -1 and overflow. Here it becomes 255
        // for VT_UI1 and 65535 for VT_UI2. Signed targets leave the switch and take the ordinary
        // path, which gives -1.
        switch (vt) {
        case VT_UI1: out->bVal = static_cast<BYTE>(src.i); return S_OK;
        case VT_UI2: out->uiVal = static_cast<USHORT>(src.i); return S_OK;
        case VT_UI4: out->ulVal = static_cast<ULONG>(src.i); return S_OK;
        case VT_UINT: out->uintVal = static_cast<UINT>(src.i); return S_OK;
        case VT_UI8: out->ullVal = static_cast<ULONGLONG>(src.i); return S_OK;
        default: break;
        }
    }
    Number n;
    HRESULT hr = ToNumber(src, &n);
    if (FAILED(hr)) return hr;
    uint64_t bits = 0;
    // Each case hands ToInteger the limits of its type and narrows the bits only after success, so
    // the narrowing can't change the value.
    switch (vt) {
    case VT_I1: hr = ToInteger(n, false, INT8_MIN, INT8_MAX, 0, &bits); if (SUCCEEDED(hr)) out->cVal = static_cast<CHAR>(static_cast<int64_t>(bits)); break;
    case VT_I2: hr = ToInteger(n, false, INT16_MIN, INT16_MAX, 0, &bits); if (SUCCEEDED(hr)) out->iVal = static_cast<SHORT>(static_cast<int64_t>(bits)); break;
    case VT_I4: hr = ToInteger(n, false, INT32_MIN, INT32_MAX, 0, &bits); if (SUCCEEDED(hr)) out->lVal = static_cast<LONG>(static_cast<int64_t>(bits)); break;
    case VT_INT: hr = ToInteger(n, false, INT32_MIN, INT32_MAX, 0, &bits); if (SUCCEEDED(hr)) out->intVal = static_cast<INT>(static_cast<int64_t>(bits)); break;
    case VT_I8: hr = ToInteger(n, false, INT64_MIN, INT64_MAX, 0, &bits); if (SUCCEEDED(hr)) out->llVal = static_cast<int64_t>(bits); break;
    case VT_UI1: hr = ToInteger(n, true, 0, 0, UINT8_MAX, &bits); if (SUCCEEDED(hr)) out->bVal = static_cast<BYTE>(bits); break;
    case VT_UI2: hr = ToInteger(n, true, 0, 0, UINT16_MAX, &bits); if (SUCCEEDED(hr)) out->uiVal = static_cast<USHORT>(bits); break;
    case VT_UI4: hr = ToInteger(n, true, 0, 0, UINT32_MAX, &bits); if (SUCCEEDED(hr)) out->ulVal = static_cast<ULONG>(bits); break;
    case VT_UINT: hr = ToInteger(n, true, 0, 0, UINT32_MAX, &bits); if (SUCCEEDED(hr)) out->uintVal = static_cast<UINT>(bits); break;
    case VT_UI8: hr = ToInteger(n, true, 0, 0, UINT64_MAX, &bits); if (SUCCEEDED(hr)) out->ullVal = bits; break;
    default: return DISP_E_BADVARTYPE;
    }
    return hr;
}

HRESULT ConvertToReal(const Source& src, VARTYPE vt, VARIANT* out) {
    Number n;
    HRESULT hr = ToNumber(src, &n);
    if (FAILED(hr)) return hr;
    double d = n.AsDouble();
    if (vt == VT_R4) {
        // Tested before the cast, since a double beyond the float range can't be converted safely.
        // NaN passes this test and is stored as a NaN.
        if (std::isinf(d) || (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max())) {
            return DISP_E_OVERFLOW;
        }
        out->fltVal = static_cast<float>(d);
        return S_OK;
    }
    if (std::isinf(d)) return DISP_E_OVERFLOW;
    if (vt == VT_DATE) {
        // The lower bound lies one day below kMinOleDate because the time of a negative OLE date
        // counts away from zero: -1.75 is day -1 at 18:00. Times on the first day are therefore
        // below kMinOleDate itself. NaN is named explicitly, as it would slip through both
        // comparisons.
        if (std::isnan(d) || d <= kMinOleDate - 1.0 || d >= kMaxOleDate) return DISP_E_OVERFLOW;
        out->date = d;
        return S_OK;
    }
    out->dblVal = d;
    return S_OK;
}

HRESULT ConvertToBool(const Source& src, VARIANT* out) {
    // The two words are tried first, and other text goes on to the number rules: "2" is true,
    // "0.0" is false and "yes" is a type mismatch.
    if (src.type == VT_BSTR) {
        std::string ascii;
        if (AsciiOf(src.s, &ascii)) {
            std::string_view t = TrimAscii(ascii);
            if (EqualsNoCaseAscii(t, "true")) {
                out->boolVal = VARIANT_TRUE;
                return S_OK;
            }
            if (EqualsNoCaseAscii(t, "false")) {
                out->boolVal = VARIANT_FALSE;
                return S_OK;
            }
        }
    }
    Number n;
    HRESULT hr = ToNumber(src, &n);
    if (FAILED(hr)) return hr;
    bool on = n.isInt ? (n.isUnsigned ? n.u != 0 : n.i != 0) : n.d != 0.0;
    out->boolVal = on ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

// Widens char by char, which is correct for ASCII text only. An empty text still gets a block of
// its own, so a null result means that memory ran out.
HRESULT MakeBstr(const std::string& ascii, VARIANT* out) {
    std::u16string wide(ascii.begin(), ascii.end());
    out->bstrVal = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    return out->bstrVal ? S_OK : E_OUTOFMEMORY;
}

HRESULT ConvertToBstr(const Source& src, USHORT flags, VARIANT* out) {
    switch (src.type) {
    case VT_EMPTY: return MakeBstr(std::string(), out);
    case VT_BSTR:
        // A null source string has length 0 and comes out as an allocated empty string, not as
        // null.
        out->bstrVal = SysAllocStringLen(src.s, SysStringLen(src.s));
        return out->bstrVal ? S_OK : E_OUTOFMEMORY;
    case VT_BOOL:
        if (flags & (VARIANT_ALPHABOOL | VARIANT_LOCALBOOL)) return MakeBstr(src.i ? "True" : "False", out);
        return MakeBstr(src.i ? "-1" : "0", out);
    case VT_I1: case VT_I2: case VT_I4: case VT_INT: case VT_I8: return MakeBstr(std::to_string(src.i), out);
    case VT_UI1: case VT_UI2: case VT_UI4: case VT_UINT: case VT_UI8: return MakeBstr(std::to_string(src.u), out);
    case VT_R4: return MakeBstr(FormatReal(src.d, 7), out);
    case VT_R8: return MakeBstr(FormatReal(src.d, 15), out);
    case VT_DATE: {
        std::string text = FormatDate(src.d);
        if (text.empty()) return DISP_E_OVERFLOW;
        return MakeBstr(text, out);
    }
    default: return DISP_E_TYPEMISMATCH;
    }
}

HRESULT ConvertToDate(const Source& src, VARIANT* out) {
    // Text isn't tried as a day count: the string "45000" is a type mismatch, while the integer
    // 45000 converts through ConvertToReal.
    if (src.type == VT_BSTR) return ParseDate(src.s, &out->date);
    return ConvertToReal(src, VT_DATE, out);
}

HRESULT ConvertToObject(const Source& src, VARTYPE vt, VARIANT* out) {
    if (src.type != VT_DISPATCH && src.type != VT_UNKNOWN) return DISP_E_TYPEMISMATCH;
    // A null interface converts to a null one for either target, with no object to ask.
    if (!src.p) {
        out->punkVal = nullptr;
        return S_OK;
    }
    void* obj = nullptr;
    // A successful QueryInterface returns a pointer with a reference already added. The result
    // takes that one over, so there is no AddRef here.
    HRESULT hr = src.p->QueryInterface(vt == VT_DISPATCH ? IID_IDispatch : IID_IUnknown, &obj);
    if (FAILED(hr)) return vt == VT_DISPATCH ? DISP_E_TYPEMISMATCH : hr;
    if (vt == VT_DISPATCH) out->pdispVal = static_cast<IDispatch*>(obj);
    else out->punkVal = static_cast<IUnknown*>(obj);
    return S_OK;
}

}  // namespace

HRESULT VariantChangeType(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, USHORT wFlags, VARTYPE vt) {
    if (!pvargDest || !pvarSrc) return E_INVALIDARG;
    Source src;
    HRESULT hr = ReadSource(pvarSrc, &src);
    if (FAILED(hr)) return hr;
    // Targets with VT_BYREF or VT_ARRAY are refused here, as is VT_VARIANT.
    if (!IsKnownType(vt)) return DISP_E_BADVARTYPE;

    // Built apart from the destination, which may be where src still borrows its string or
    // interface from.
    VARIANT result;
    VariantInit(&result);
    result.vt = vt;
    // The order of these branches sets the precedence. VT_EMPTY as a target accepts any readable
    // source, even VT_NULL. After the next two, VT_NULL can't reach a converter, and an error code
    // converts to nothing but VT_ERROR.
    if (vt == VT_EMPTY) {
        hr = S_OK;
    } else if (vt == VT_NULL) {
        hr = src.type == VT_NULL || src.type == VT_EMPTY ? S_OK : DISP_E_TYPEMISMATCH;
    } else if (src.type == VT_NULL) {
        hr = DISP_E_TYPEMISMATCH;
    } else if (vt == VT_ERROR || src.type == VT_ERROR) {
        if (vt == VT_ERROR && src.type == VT_ERROR) result.scode = static_cast<SCODE>(src.i);
        else hr = DISP_E_TYPEMISMATCH;
    } else {
        switch (vt) {
        case VT_I1: case VT_I2: case VT_I4: case VT_INT: case VT_I8:
        case VT_UI1: case VT_UI2: case VT_UI4: case VT_UINT: case VT_UI8:
            hr = ConvertToInteger(src, vt, &result);
            break;
        case VT_R4: case VT_R8: hr = ConvertToReal(src, vt, &result); break;
        case VT_DATE: hr = ConvertToDate(src, &result); break;
        case VT_BOOL: hr = ConvertToBool(src, &result); break;
        case VT_BSTR: hr = ConvertToBstr(src, wFlags, &result); break;
        case VT_DISPATCH: case VT_UNKNOWN: hr = ConvertToObject(src, vt, &result); break;
        default: hr = DISP_E_BADVARTYPE; break;
        }
    }
    // Nothing has to be freed on this path, because a converter that fails leaves no string or
    // reference in result.
    if (FAILED(hr)) return hr;
    // The source may be the destination: it is freed only now.
    HRESULT cleared = VariantClear(pvargDest);
    // The destination must hold a valid value beforehand, for instance one set by VariantInit. If
    // its type can't be cleared, the new string or reference is released here, since nobody else
    // would own it.
    if (FAILED(cleared)) {
        VariantClear(&result);
        return cleared;
    }
    *pvargDest = result;
    return S_OK;
}
