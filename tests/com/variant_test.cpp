/*
 * Checks the BSTR functions and the VARIANT clear, copy and change-type functions against fixed
 * examples. Small builders make the source variants, and a reference-counting object on the stack
 * shows whether object pointers are taken and released in balance. The largest test drives a table
 * of conversions through one loop that checks the result code, the resulting type and the value,
 * and that a failure leaves the destination as it was. Strings built here are owned by their
 * variants, so the tests clear them; variants set up by hand around a plain pointer borrow it
 * unless the test adds a reference.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "platform/com/dispatch.h"
#include "platform/com/variant.h"
#include "platform/win/oletime.h"

namespace {

// Takes the length from the BSTR's own prefix, so embedded null characters are kept in the
// comparison. A null BSTR has length 0 and gives an empty string.
std::u16string TextOf(BSTR b) { return std::u16string(b ? b : u"", SysStringLen(b)); }

// A counted object for reference-count checks.
class Counted final : public IDispatch {
public:
    // Starts at 1 for the test's own reference, so a balanced sequence of calls ends at 1 again.
    int refs = 1;
    // A test sets this to false to get an object that can be held as IUnknown but refuses to
    // become an IDispatch.
    bool dispatch = true;  // answers IDispatch queries
    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        *ppv = nullptr;
        // The out pointer was nulled above, so a refused query leaves the caller with null and an
        // unchanged count.
        if (riid == IID_IUnknown || (dispatch && riid == IID_IDispatch)) {
            *ppv = static_cast<IDispatch*>(this);
            // A successful query hands out a reference of its own, which the receiver has to
            // release.
            ++refs;
            return S_OK;
        }
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++refs; }
    // Reports the new count without deleting at zero, since the object's lifetime is that of the
    // test's local variable.
    ULONG Release() override { return --refs; }  // lives on the test's stack
    HRESULT GetTypeInfoCount(UINT* n) override { *n = 0; return S_OK; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return DISP_E_MEMBERNOTFOUND;
    }
};

VARIANT I4(LONG v) { VARIANT x; VariantInit(&x); x.vt = VT_I4; x.lVal = v; return x; }
VARIANT R8(double v) { VARIANT x; VariantInit(&x); x.vt = VT_R8; x.dblVal = v; return x; }
VARIANT Date(double v) { VARIANT x; VariantInit(&x); x.vt = VT_DATE; x.date = v; return x; }
// Takes the raw stored value instead of a C++ bool, so a test can also build a flag holding 1,
// which is neither VARIANT_TRUE (-1) nor VARIANT_FALSE (0).
VARIANT Bool(VARIANT_BOOL v) { VARIANT x; VariantInit(&x); x.vt = VT_BOOL; x.boolVal = v; return x; }
// The variant owns the new string; whoever receives it must call VariantClear or convert it in
// place to a type that owns nothing.
VARIANT Str(const char16_t* s) { VARIANT x; VariantInit(&x); x.vt = VT_BSTR; x.bstrVal = SysAllocString(s); return x; }
VARIANT Empty() { VARIANT x; VariantInit(&x); return x; }
VARIANT Null() { VARIANT x; VariantInit(&x); x.vt = VT_NULL; return x; }

// Pins down the memory layout of a BSTR: a four-byte length in bytes, the UTF-16 text, then a
// terminator that the length leaves out.
TEST(Bstr, LengthPrefixTerminatorAndNull) {
    BSTR s = SysAllocString(u"Outlook");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(SysStringLen(s), 7u);
    EXPECT_EQ(SysStringByteLen(s), 14u);
    EXPECT_EQ(s[7], u'\0');
    uint32_t prefix;
    // The prefix lies before the address the caller holds. Seven characters of two bytes make 14;
    // the terminator would have made it 16.
    std::memcpy(&prefix, reinterpret_cast<char*>(s) - 4, 4);
    EXPECT_EQ(prefix, 14u);  // the byte count right before the text
    SysFreeString(s);

    const char16_t withNul[] = {u'a', u'\0', u'b'};
    // The count decides the length here, not the first null: three characters are copied and a
    // terminator is added at index 3.
    BSTR e = SysAllocStringLen(withNul, 3);
    EXPECT_EQ(SysStringLen(e), 3u);
    EXPECT_EQ(e[2], u'b');
    EXPECT_EQ(e[3], u'\0');
    SysFreeString(e);

    // A null source with a count asks for a buffer to be filled later; the test expects four zero
    // characters and a length of 4.
    BSTR z = SysAllocStringLen(nullptr, 4);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(TextOf(z), std::u16string(4, u'\0'));
    SysFreeString(z);

    // An empty string is a real allocation of length 0, in contrast to the null result for a null
    // source below.
    BSTR empty = SysAllocString(u"");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(SysStringLen(empty), 0u);
    SysFreeString(empty);

    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    SysFreeString(nullptr);
    // Twice this count is 0x1FFFFFFE0, which does not fit the 32-bit byte prefix. The call has to
    // fail rather than wrap round to a smaller allocation.
    EXPECT_EQ(SysAllocStringLen(u"x", 0xFFFFFFF0u), nullptr);
}

TEST(Variant, ClearFreesWhatItOwnsAndNotWhatItReferences) {
    Counted obj;
    VARIANT d = Empty();
    d.vt = VT_DISPATCH;
    d.pdispVal = &obj;
    // Gives the variant a reference of its own, taking the count to 2. Clearing must drop exactly
    // that one and come back to 1.
    obj.AddRef();
    EXPECT_EQ(VariantClear(&d), S_OK);
    EXPECT_EQ(obj.refs, 1);
    EXPECT_EQ(d.vt, VT_EMPTY);

    VARIANT s = Str(u"text");  // ASan reports a leak when the BSTR is not freed
    EXPECT_EQ(VariantClear(&s), S_OK);
    EXPECT_EQ(s.vt, VT_EMPTY);

    BSTR held = SysAllocString(u"held");
    VARIANT r = Empty();
    // With VT_BYREF the variant points at the test's BSTR variable and does not own the string, so
    // it must still be readable after the clear.
    r.vt = VT_BSTR | VT_BYREF;
    r.pbstrVal = &held;
    EXPECT_EQ(VariantClear(&r), S_OK);
    EXPECT_EQ(TextOf(held), u"held");
    SysFreeString(held);

    VARIANT bad = Empty();
    // Arrays are refused. The type must stay as it was, so the caller can see that nothing has
    // been cleared.
    bad.vt = VT_ARRAY | VT_I4;
    EXPECT_EQ(VariantClear(&bad), DISP_E_BADVARTYPE);
    EXPECT_EQ(bad.vt, VT_ARRAY | VT_I4);
}

TEST(Variant, CopyDuplicatesStringsAndAddsReferences) {
    VARIANT src = Str(u"Subject");
    VARIANT dst = Str(u"old");  // freed by the copy
    ASSERT_EQ(VariantCopy(&dst, &src), S_OK);
    EXPECT_EQ(dst.vt, VT_BSTR);
    // Different pointers prove that the text was duplicated; with a shared pointer the two clears
    // below would free the same string twice.
    EXPECT_NE(dst.bstrVal, src.bstrVal);
    EXPECT_EQ(TextOf(dst.bstrVal), u"Subject");
    // Copying a variant onto itself must not free the string before reading it.
    EXPECT_EQ(VariantCopy(&dst, &dst), S_OK);
    EXPECT_EQ(TextOf(dst.bstrVal), u"Subject");
    VariantClear(&src);
    VariantClear(&dst);

    Counted obj;
    VARIANT o = Empty();
    o.vt = VT_DISPATCH;
    o.pdispVal = &obj;
    VARIANT c = Empty();
    // Copying an object copies the pointer and adds a reference. The source o borrows the stack
    // object without a reference and is therefore not cleared, so the count goes 1, 2, 1.
    ASSERT_EQ(VariantCopy(&c, &o), S_OK);
    EXPECT_EQ(obj.refs, 2);
    VariantClear(&c);
    EXPECT_EQ(obj.refs, 1);

    // A VT_BSTR whose pointer is null is a valid value and has to stay null in the copy, without
    // turning into an allocated empty string.
    VARIANT nullText = Empty();
    nullText.vt = VT_BSTR;
    ASSERT_EQ(VariantCopy(&c, &nullText), S_OK);
    EXPECT_EQ(c.vt, VT_BSTR);
    EXPECT_EQ(c.bstrVal, nullptr);
}

// One conversion and its expected outcome.
struct Case {
    // Added to each failed check, since the rows share one loop and a line number would not tell
    // them apart.
    const char* what;
    // Owned by the row; the loop clears it after its conversion.
    VARIANT src;
    VARTYPE to;
    HRESULT hr;
    // NAN skips the value check, as for VT_NULL, which has no number. It is not read when the
    // conversion fails or the target is text.
    double number;            // expected numeric value (integers, reals, dates, flags)
    const char16_t* text;     // expected text for VT_BSTR targets
};

// Reads the union member that matches vt, so that one numeric check serves the whole table. Flags
// give their stored value, -1 for true. Types without a number give NAN, which fails the check if
// a row does expect a value.
double NumberOf(const VARIANT& v) {
    switch (v.vt) {
    case VT_I1: return v.cVal;
    case VT_I2: return v.iVal;
    case VT_I4: return v.lVal;
    case VT_INT: return v.intVal;
    case VT_I8: return static_cast<double>(v.llVal);
    case VT_UI1: return v.bVal;
    case VT_UI2: return v.uiVal;
    case VT_UI4: return v.ulVal;
    case VT_UINT: return v.uintVal;
    case VT_UI8: return static_cast<double>(v.ullVal);
    case VT_R4: return v.fltVal;
    case VT_R8: return v.dblVal;
    case VT_DATE: return v.date;
    case VT_BOOL: return v.boolVal;
    default: return NAN;
    }
}

TEST(VariantChangeType, ConversionTable) {
    // 2020-12-31 13:30:00 and its date alone.
    const double dec31 = 44196.0, dec31Time = 44196.5625;
    // Dates count days from 1899-12-30 with the time as fraction: 13:30 is 13.5 / 24 = 0.5625.
    // Before that day the fraction still counts forward from midnight, so -1.5 is noon on
    // 12/29/1899, not on the 28th. That is why -657434.5, noon on the first day of 0100, is
    // accepted while -657435.0 is refused. Year 29 is read as 2029, which gives 47120 for January
    // 2.
    Case cases[] = {
        {"I4 to I2", I4(-32768), VT_I2, S_OK, -32768, nullptr},
        {"I4 over I2", I4(32768), VT_I2, DISP_E_OVERFLOW, 0, nullptr},
        {"I4 negative to UI1", I4(-1), VT_UI1, DISP_E_OVERFLOW, 0, nullptr},
        {"I4 to UI4", I4(7), VT_UI4, S_OK, 7, nullptr},
        {"R8 half to even down", R8(2.5), VT_I4, S_OK, 2, nullptr},
        {"R8 half to even up", R8(3.5), VT_I4, S_OK, 4, nullptr},
        {"R8 negative half", R8(-2.5), VT_I4, S_OK, -2, nullptr},
        {"R8 over I4", R8(2147483648.0), VT_I4, DISP_E_OVERFLOW, 0, nullptr},
        {"R8 NaN to I4", R8(NAN), VT_I4, DISP_E_OVERFLOW, 0, nullptr},
        {"R8 over R4", R8(1e300), VT_R4, DISP_E_OVERFLOW, 0, nullptr},
        {"empty to I4", Empty(), VT_I4, S_OK, 0, nullptr},
        {"empty to text", Empty(), VT_BSTR, S_OK, 0, u""},
        {"empty to flag", Empty(), VT_BOOL, S_OK, 0, nullptr},
        {"null to I4", Null(), VT_I4, DISP_E_TYPEMISMATCH, 0, nullptr},
        {"null to text", Null(), VT_BSTR, DISP_E_TYPEMISMATCH, 0, nullptr},
        {"null to null", Null(), VT_NULL, S_OK, NAN, nullptr},
        {"true to I4", Bool(VARIANT_TRUE), VT_I4, S_OK, -1, nullptr},
        {"true to UI1", Bool(VARIANT_TRUE), VT_UI1, S_OK, 255, nullptr},
        {"stored 1 to I4", Bool(1), VT_I4, S_OK, 1, nullptr},
        {"I4 to flag", I4(5), VT_BOOL, S_OK, VARIANT_TRUE, nullptr},
        {"zero to flag", R8(0.0), VT_BOOL, S_OK, VARIANT_FALSE, nullptr},
        {"flag to text", Bool(VARIANT_TRUE), VT_BSTR, S_OK, 0, u"-1"},
        {"I4 to text", I4(-42), VT_BSTR, S_OK, 0, u"-42"},
        {"R8 to text", R8(0.1), VT_BSTR, S_OK, 0, u"0.1"},
        {"R8 large to text", R8(1e20), VT_BSTR, S_OK, 0, u"1E+20"},
        {"R8 whole to text", R8(1440.0), VT_BSTR, S_OK, 0, u"1440"},
        {"text to I4", Str(u" -17 "), VT_I4, S_OK, -17, nullptr},
        {"text with plus", Str(u"+8"), VT_I4, S_OK, 8, nullptr},
        {"text fraction to I4", Str(u"12.5"), VT_I4, S_OK, 12, nullptr},
        {"text to R8", Str(u"1.5e3"), VT_R8, S_OK, 1500, nullptr},
        {"text point only", Str(u".25"), VT_R8, S_OK, 0.25, nullptr},
        {"text over I4", Str(u"2147483648"), VT_I4, DISP_E_OVERFLOW, 0, nullptr},
        {"text I4 minimum", Str(u"-2147483648"), VT_I4, S_OK, -2147483648.0, nullptr},
        {"text huge to R8", Str(u"1e999"), VT_R8, DISP_E_OVERFLOW, 0, nullptr},
        {"text tiny to R8", Str(u"1e-999"), VT_R8, S_OK, 0, nullptr},
        {"text many digits to R8", Str(u"123456789012345678901234567890"), VT_R8, S_OK, 1.2345678901234568e29,
         nullptr},
        {"text word to I4", Str(u"twelve"), VT_I4, DISP_E_TYPEMISMATCH, 0, nullptr},
        {"text trailing junk", Str(u"12abc"), VT_I4, DISP_E_TYPEMISMATCH, 0, nullptr},
        {"text hex is not a number", Str(u"0x10"), VT_I4, DISP_E_TYPEMISMATCH, 0, nullptr},
        {"text inf is not a number", Str(u"inf"), VT_R8, DISP_E_TYPEMISMATCH, 0, nullptr},
        {"empty text to I4", Str(u""), VT_I4, DISP_E_TYPEMISMATCH, 0, nullptr},
        {"text non-ASCII digit", Str(u"\u0661"), VT_I4, DISP_E_TYPEMISMATCH, 0, nullptr},
        {"text True", Str(u"true"), VT_BOOL, S_OK, VARIANT_TRUE, nullptr},
        {"text FALSE", Str(u" FALSE "), VT_BOOL, S_OK, VARIANT_FALSE, nullptr},
        {"text number to flag", Str(u"0"), VT_BOOL, S_OK, VARIANT_FALSE, nullptr},
        {"text yes to flag", Str(u"yes"), VT_BOOL, DISP_E_TYPEMISMATCH, 0, nullptr},
        {"I4 to date", I4(44196), VT_DATE, S_OK, dec31, nullptr},
        {"R8 beyond 9999", R8(2958466.0), VT_DATE, DISP_E_OVERFLOW, 0, nullptr},
        {"R8 before 0100", R8(-657435.0), VT_DATE, DISP_E_OVERFLOW, 0, nullptr},
        {"R8 first day of 0100, noon", R8(-657434.5), VT_DATE, S_OK, -657434.5, nullptr},
        {"date to R8", Date(dec31Time), VT_R8, S_OK, dec31Time, nullptr},
        {"date to text", Date(dec31Time), VT_BSTR, S_OK, 0, u"12/31/2020 1:30:00 PM"},
        {"midnight date to text", Date(dec31), VT_BSTR, S_OK, 0, u"12/31/2020"},
        {"time alone to text", Date(0.25), VT_BSTR, S_OK, 0, u"6:00:00 AM"},
        {"noon before 1899 to text", Date(-1.5), VT_BSTR, S_OK, 0, u"12/29/1899 12:00:00 PM"},
        {"text date", Str(u"12/31/2020"), VT_DATE, S_OK, dec31, nullptr},
        {"text date and time", Str(u"12/31/2020 1:30 PM"), VT_DATE, S_OK, dec31Time, nullptr},
        {"text ISO", Str(u"2020-12-31T13:30:00"), VT_DATE, S_OK, dec31Time, nullptr},
        {"text 12 AM is midnight", Str(u"2020-12-31 12:00:00 am"), VT_DATE, S_OK, dec31, nullptr},
        {"text time alone", Str(u"06:00"), VT_DATE, S_OK, 0.25, nullptr},
        {"text two-digit year", Str(u"1/2/29"), VT_DATE, S_OK, 47120, nullptr},
        {"text February 30", Str(u"2/30/2020"), VT_DATE, DISP_E_TYPEMISMATCH, 0, nullptr},
        {"text hour 13 PM", Str(u"1/1/2020 13:00 PM"), VT_DATE, DISP_E_TYPEMISMATCH, 0, nullptr},
        {"text number is not a date", Str(u"44196"), VT_DATE, DISP_E_TYPEMISMATCH, 0, nullptr},
        {"text to text", Str(u"same"), VT_BSTR, S_OK, 0, u"same"},
        {"to currency", I4(1), VT_CY, DISP_E_BADVARTYPE, 0, nullptr},
        {"I4 to object", I4(1), VT_DISPATCH, DISP_E_TYPEMISMATCH, 0, nullptr},
    };
    // Iterates by reference because the clear at the end has to reach the table's own variants,
    // not copies of them.
    for (Case& c : cases) {
        VARIANT dst = Empty();
        HRESULT hr = VariantChangeType(&dst, &c.src, 0, c.to);
        EXPECT_EQ(hr, c.hr) << c.what;
        // Looks at the value when success was both expected and obtained. A wrong result code has
        // been reported above and does not stop the remaining rows.
        if (SUCCEEDED(hr) && SUCCEEDED(c.hr)) {
            EXPECT_EQ(dst.vt, c.to) << c.what;
            if (c.to == VT_BSTR) {
                EXPECT_EQ(TextOf(dst.bstrVal), c.text) << c.what;
            } else if (!std::isnan(c.number)) {
                // The tolerance grows with the number: neighbouring doubles near 1.2e29 lie far
                // more than 1e-9 apart, so a fixed bound would demand an exact match there. Below
                // 1 it stays at 1e-9.
                EXPECT_NEAR(NumberOf(dst), c.number, 1e-9 * std::max(1.0, std::fabs(c.number))) << c.what;
            }
        } else {
            // The destination started as VT_EMPTY, so another type here would mean that it was
            // written before the conversion was known to succeed.
            EXPECT_EQ(dst.vt, VT_EMPTY) << c.what << ": a failure leaves the destination alone";
        }
        VariantClear(&dst);
        VariantClear(&c.src);
    }
}

// The flag changes the text of a VT_BOOL from the "-1" that the table expects without it to a
// word. The second call reuses out, which still owns "True", so it has to free that string as it
// stores "False".
TEST(VariantChangeType, AlphaBoolFlagGivesWords) {
    VARIANT t = Bool(VARIANT_TRUE), f = Bool(VARIANT_FALSE), out = Empty();
    ASSERT_EQ(VariantChangeType(&out, &t, VARIANT_ALPHABOOL, VT_BSTR), S_OK);
    EXPECT_EQ(TextOf(out.bstrVal), u"True");
    ASSERT_EQ(VariantChangeType(&out, &f, VARIANT_ALPHABOOL, VT_BSTR), S_OK);
    EXPECT_EQ(TextOf(out.bstrVal), u"False");
    VariantClear(&out);
}

TEST(VariantChangeType, InPlaceFreesTheOldValueOnlyOnSuccess) {
    VARIANT v = Str(u"123");
    // Source and destination are the same variant, so the text must be read completely before it
    // is freed, and the number stored after that.
    ASSERT_EQ(VariantChangeType(&v, &v, 0, VT_I4), S_OK);
    EXPECT_EQ(v.vt, VT_I4);
    EXPECT_EQ(v.lVal, 123);
    ASSERT_EQ(VariantChangeType(&v, &v, 0, VT_BSTR), S_OK);
    EXPECT_EQ(TextOf(v.bstrVal), u"123");
    // "123" is not a date. The failed call must neither free nor change the string, which the
    // checks below read again.
    EXPECT_EQ(VariantChangeType(&v, &v, 0, VT_DATE), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(v.vt, VT_BSTR);
    EXPECT_EQ(TextOf(v.bstrVal), u"123");
    VariantClear(&v);
}

TEST(VariantChangeType, ReadsThroughReferences) {
    LONG index = 3;
    VARIANT r = Empty();
    // The variant holds a pointer to index, and the result must hold the number itself with
    // VT_BYREF gone from its type.
    r.vt = VT_I4 | VT_BYREF;
    r.plVal = &index;
    VARIANT out = Empty();
    ASSERT_EQ(VariantChangeType(&out, &r, 0, VT_I4), S_OK);
    EXPECT_EQ(out.vt, VT_I4);
    EXPECT_EQ(out.lVal, 3);

    VARIANT inner = Str(u"7");
    VARIANT rv = Empty();
    // Two steps are needed here: follow the pointer to the inner variant, then convert its text
    // "7" to a number. The inner variant keeps its string and is cleared by the test.
    rv.vt = VT_VARIANT | VT_BYREF;
    rv.pvarVal = &inner;
    ASSERT_EQ(VariantChangeType(&out, &rv, 0, VT_I2), S_OK);
    EXPECT_EQ(out.iVal, 7);
    VariantClear(&inner);

    VARIANT dangling = Empty();
    dangling.vt = VT_I4 | VT_BYREF;
    EXPECT_EQ(VariantChangeType(&out, &dangling, 0, VT_I4), E_INVALIDARG);
}

TEST(VariantChangeType, ObjectsConvertByQuery) {
    Counted obj;
    VARIANT u = Empty();
    u.vt = VT_UNKNOWN;
    // Borrowed without AddRef, so u is not cleared in this test. The second count seen below
    // belongs to out.
    u.punkVal = static_cast<IUnknown*>(&obj);
    VARIANT out = Empty();
    ASSERT_EQ(VariantChangeType(&out, &u, 0, VT_DISPATCH), S_OK);
    EXPECT_EQ(out.pdispVal, &obj);
    EXPECT_EQ(obj.refs, 2);
    VariantClear(&out);
    EXPECT_EQ(obj.refs, 1);

    obj.dispatch = false;
    // The refused interface query must surface as a type mismatch, the same code that an object
    // gets when text is asked for.
    EXPECT_EQ(VariantChangeType(&out, &u, 0, VT_DISPATCH), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(VariantChangeType(&out, &u, 0, VT_BSTR), DISP_E_TYPEMISMATCH);
    // Neither failed conversion may leave a reference behind.
    EXPECT_EQ(obj.refs, 1);
}

TEST(VariantChangeType, DatesSurviveTheTextRoundTrip) {
    // Whole seconds from 0100 to 9999, before and after 1899-12-30.
    const double dates[] = {-657434.0, -657433.75, -1.25, 0.0, 0.5, 1.0, 36526.999988425923, 44196.5625, 2958465.5};
    // The values take in both ends of the date range and a time without a date. 36526.999988425923
    // is 23:59:59, where careless rounding would carry into the next day; -1.25 is 6 AM on
    // 12/29/1899 and has to keep its forward-counting fraction.
    for (double d : dates) {
        VARIANT v = Date(d), text = Empty(), back = Empty();
        ASSERT_EQ(VariantChangeType(&text, &v, 0, VT_BSTR), S_OK) << d;
        std::u16string shown = TextOf(text.bstrVal);
        ASSERT_EQ(VariantChangeType(&back, &text, 0, VT_DATE), S_OK) << d << " " << std::string(shown.begin(), shown.end());
        // 1.0 / 86400 / 2 is half a second in days, so the result must fall on the same whole
        // second.
        EXPECT_NEAR(back.date, d, 1.0 / 86400 / 2) << d;
        VariantClear(&text);
    }
}

}  // namespace
