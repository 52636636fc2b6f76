// Clock values for tests: a SYSTEMTIME of its parts and its OLE date.
#pragma once

#include "platform/win/oletime.h"

namespace qb::test {

inline SYSTEMTIME Clock(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(mo);
    st.wDay = static_cast<WORD>(d);
    st.wHour = static_cast<WORD>(h);
    st.wMinute = static_cast<WORD>(mi);
    st.wSecond = static_cast<WORD>(s);
    return st;
}

// The OLE date of a clock time; 0 for one that has none.
inline double OleClock(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    SYSTEMTIME st = Clock(y, mo, d, h, mi, s);
    double v = 0;
    return SystemTimeToVariantTime(&st, &v) ? v : 0;
}

}  // namespace qb::test
