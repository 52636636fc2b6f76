// Small builders of records for tests: zeroed records on the heap (the
// records are large), heap copies, and dates.
#pragma once

#include <cstring>
#include <memory>
#include <type_traits>

#include "platform/win/oletime.h"

namespace qb::test {

// A zeroed record on the heap (plain records only: every byte is cleared).
template <class T>
std::unique_ptr<T> Zeroed() {
    static_assert(std::is_trivially_copyable_v<T>, "only plain records are cleared byte by byte");
    auto p = std::make_unique<T>();
    std::memset(static_cast<void*>(p.get()), 0, sizeof(T));
    return p;
}

// A heap copy of a record, byte for byte.
template <class T>
std::unique_ptr<T> CopyOf(const T* rec) {
    auto p = std::make_unique<T>();
    std::memcpy(static_cast<void*>(p.get()), rec, sizeof(T));
    return p;
}

// An OLE date: 03/05/2024 12:00:00.
inline constexpr double kMarch5Noon = 45356.5;

// A local date and time as an OLE date and as a SYSTEMTIME.
inline double Ole(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(mo);
    st.wDay = static_cast<WORD>(d);
    st.wHour = static_cast<WORD>(h);
    st.wMinute = static_cast<WORD>(mi);
    st.wSecond = static_cast<WORD>(s);
    double v = 0;
    SystemTimeToVariantTime(&st, &v);
    return v;
}

inline SYSTEMTIME St(int y, int mo, int d, int h = 0, int mi = 0) {
    SYSTEMTIME st{};
    VariantTimeToSystemTime(Ole(y, mo, d, h, mi), &st);
    return st;
}

}  // namespace qb::test
