// Rules of the variant conversions that hold for every value.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <cmath>
#include <cstdint>

#include "platform/com/variant.h"
#include "platform/win/oletime.h"

namespace {

// Converts v to type t and back to the type of v; false when either fails.
bool RoundTrip(const VARIANT& v, VARTYPE t, VARIANT* back) {
    // Holds the intermediate value and is cleared whatever the outcome, because a VT_BSTR result
    // owns its string. The caller gets back uncleared; the tests here ask for VT_I8, VT_R8 and
    // VT_DATE, which own no memory.
    VARIANT mid;
    VariantInit(&mid);
    VariantInit(back);
    bool ok = VariantChangeType(&mid, &v, 0, t) == S_OK && VariantChangeType(back, &mid, 0, v.vt) == S_OK;
    VariantClear(&mid);
    return ok;
}

RC_GTEST_PROP(VariantProps, IntegersSurviveText, (int64_t n)) {
    VARIANT v, back;
    VariantInit(&v);
    v.vt = VT_I8;
    v.llVal = n;
    RC_ASSERT(RoundTrip(v, VT_BSTR, &back));
    RC_ASSERT(back.llVal == n);
}

RC_GTEST_PROP(VariantProps, RealsSurviveTextToFifteenDigits, (double d)) {
    RC_PRE(std::isfinite(d));
    VARIANT v, back;
    VariantInit(&v);
    v.vt = VT_R8;
    v.dblVal = d;
    RC_ASSERT(RoundTrip(v, VT_BSTR, &back));
    // The bound is relative: rounding to fifteen significant digits moves a value by at most 5e-15
    // of itself. For d == 0 the bound is 0, so zero has to come back exactly.
    RC_ASSERT(std::fabs(back.dblVal - d) <= std::fabs(d) * 1e-14);
}

RC_GTEST_PROP(VariantProps, DatesSurviveTextToTheSecond, ()) {
    // Whole seconds between 0100-01-01 and 9999-12-31.
    const int64_t first = qb::time::DaysFromCivil(100, 1, 1), last = qb::time::DaysFromCivil(9999, 12, 31);
    // inRange excludes its upper end, hence last + 1 to let 9999-12-31 be drawn.
    int64_t day = *rc::gen::inRange<int64_t>(first, last + 1);
    int seconds = *rc::gen::inRange(0, 86400);
    SYSTEMTIME st{};
    int y;
    unsigned m, dd;
    qb::time::CivilFromDays(day, &y, &m, &dd);
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(m);
    st.wDay = static_cast<WORD>(dd);
    st.wHour = static_cast<WORD>(seconds / 3600);
    st.wMinute = static_cast<WORD>(seconds / 60 % 60);
    st.wSecond = static_cast<WORD>(seconds % 60);
    VARIANT v, back;
    VariantInit(&v);
    v.vt = VT_DATE;
    RC_ASSERT(SystemTimeToVariantTime(&st, &v.date) != 0);
    RC_ASSERT(RoundTrip(v, VT_BSTR, &back));
    // Dates count in days, so 0.5 / 86400 is half a second.
    RC_ASSERT(std::fabs(back.date - v.date) < 0.5 / 86400);
}

RC_GTEST_PROP(VariantProps, RealsToIntegersRoundHalfToEven, (int32_t whole)) {
    // whole + 0.5 lies halfway: the even neighbour wins.
    double half = static_cast<double>(whole) + 0.5;
    VARIANT v, out;
    VariantInit(&v);
    VariantInit(&out);
    v.vt = VT_R8;
    v.dblVal = half;
    // For 2.5 whole is 2 and stays 2; for -2.5 whole is -3, odd, and gives -2. The sum is widened
    // first because INT32_MAX + 1 does not fit 32 bits.
    int64_t expected = (whole % 2 == 0) ? whole : static_cast<int64_t>(whole) + 1;
    HRESULT hr = VariantChangeType(&out, &v, 0, VT_I4);
    // Reached for whole == INT32_MAX alone; INT32_MIN is even and stays in range.
    if (expected > INT32_MAX) {
        RC_ASSERT(hr == DISP_E_OVERFLOW);
    } else {
        RC_ASSERT(hr == S_OK);
        RC_ASSERT(out.lVal == expected);
    }
}

}  // namespace
