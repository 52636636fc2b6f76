#include "common/google/CxGTask.h"

#include <climits>
#include <cstring>
#include <string_view>

#include "common/agent/CxAgentConnectorImpl.h"
#include "common/misc/CxDateTime.h"
#include "platform/win/strutil.h"

namespace {

// A Google due date as a common one: 0 for none, and for a date no 32-bit
// time value holds.
int32_t DueOf(double due) {
    if (due == 0) return 0;
    time_t t = 0;
    CxDateTime::VariantTimeToTimeT(due, &t);
    return t > 0 && t <= INT32_MAX ? static_cast<int32_t>(t) : 0;
}

// Copies a common text back; a Google text that was cut on its way to the
// common record stays whole.
template <size_t N, size_t M>
void CopyBack(char (&dst)[N], const char (&src)[M]) {
    size_t n = strnlen(src, M);
    if (n == M - 1 && strnlen(dst, N) > n && std::strncmp(dst, src, n) == 0) return;
    qb::CopyText(dst, std::string_view(src, n));
}

}  // namespace

void CxGTaskTraits::FromCommRec(const tagCommTaskRec& comm, tagCxGTaskRec& rec) {
    CopyBack(rec.szTitle, comm.szSubject);
    if (comm.tmDueDate == 0) {
        // A due date the common record could not hold stays.
        if (DueOf(rec.dtDueDate) != 0) rec.dtDueDate = 0;
    } else {
        double due = 0;
        rec.dtDueDate = CxDateTime::TimeTToVariantTime(comm.tmDueDate, &due) ? due : 0;
    }
    rec.nPriority = comm.nPriority;
    rec.nCompleted = comm.bCompleted ? 1 : 0;
    CopyBack(rec.szNotes, comm.szNote);
}

void CxGTaskTraits::ToCommRec(const tagCxGTaskRec& rec, tagCommTaskRec& comm) {
    qb::CopyText(comm.szSubject, rec.szTitle);
    comm.tmDueDate = DueOf(rec.dtDueDate);
    comm.nPriority = rec.nPriority;
    comm.bCompleted = rec.nCompleted ? 1 : 0;
    qb::CopyText(comm.szNote, rec.szNotes);
    comm.dtCreationTime = rec.dtCreationTime;
    comm.dtLastModificationTime = rec.dtLastModificationTime;
    comm.nSource = kSourceGoogle;
}

template class CxAgentConnector<CxGTaskTraits>;
