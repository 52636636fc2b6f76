// Due dates that travel between a native record (an OLE date, 0 for none)
// and a common task (a 32-bit time value through local time, 0 for none).
#pragma once

#include <climits>
#include <cstdint>
#include <ctime>

#include "common/misc/CxDateTime.h"

namespace qb::agent {

// A native due date as a common one: 0 for none, and for a date no 32-bit
// time value holds.
inline int32_t CommonDueOf(double due) {
    if (due == 0) return 0;
    time_t t = 0;
    CxDateTime::VariantTimeToTimeT(due, &t);
    return t > 0 && t <= INT32_MAX ? static_cast<int32_t>(t) : 0;
}

// A common due date into a native one. A common 0 clears the native date,
// except one the common record could not hold, which stays.
inline void PutDueDate(int32_t common, double& native) {
    if (common == 0) {
        if (CommonDueOf(native) != 0) native = 0;
        return;
    }
    double due = 0;
    native = CxDateTime::TimeTToVariantTime(common, &due) ? due : 0;
}

}  // namespace qb::agent
