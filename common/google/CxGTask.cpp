#include "common/google/CxGTask.h"

#include <climits>

#include "common/agent/CxAgentConnectorImpl.h"
#include "common/agent/CxAgentText.h"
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

}  // namespace

void CxGTaskTraits::FromCommRec(const tagCommTaskRec& comm, tagCxGTaskRec& rec) {
    qb::agent::CopyKeepingCut(rec.szTitle, comm.szSubject);
    if (comm.tmDueDate == 0) {
        // A due date the common record could not hold stays.
        if (DueOf(rec.dtDueDate) != 0) rec.dtDueDate = 0;
    } else {
        double due = 0;
        rec.dtDueDate = CxDateTime::TimeTToVariantTime(comm.tmDueDate, &due) ? due : 0;
    }
    rec.nPriority = comm.nPriority;
    rec.nCompleted = comm.bCompleted ? 1 : 0;
    qb::agent::CopyKeepingCut(rec.szNotes, comm.szNote);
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
