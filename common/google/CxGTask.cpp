/*
 * Converts tasks field by field between the common record and the Google one, and instantiates the
 * connector for tasks.
 */
#include "common/google/CxGTask.h"

#include "common/agent/CxAgentConnectorImpl.h"
#include "common/agent/CxAgentDates.h"
#include "common/agent/CxAgentText.h"
#include "platform/win/strutil.h"

void CxGTaskTraits::FromCommRec(const tagCommTaskRec& comm, tagCxGTaskRec& rec) {
    qb::agent::CopyKeepingCut(rec.szTitle, comm.szSubject);
    qb::agent::PutDueDate(comm.tmDueDate, rec.dtDueDate);
    rec.nPriority = comm.nPriority;
    // Any value other than 0 counts as completed and is stored as 1.
    rec.nCompleted = comm.bCompleted ? 1 : 0;
    qb::agent::CopyKeepingCut(rec.szNotes, comm.szNote);
}

// Besides reversing FromCommRec, this fills the two times and the source, which FromCommRec does
// not pass to the Google record.
void CxGTaskTraits::ToCommRec(const tagCxGTaskRec& rec, tagCommTaskRec& comm) {
    qb::CopyText(comm.szSubject, rec.szTitle);
    comm.tmDueDate = qb::agent::CommonDueOf(rec.dtDueDate);
    comm.nPriority = rec.nPriority;
    comm.bCompleted = rec.nCompleted ? 1 : 0;
    qb::CopyText(comm.szNote, rec.szNotes);
    comm.dtCreationTime = rec.dtCreationTime;
    comm.dtLastModificationTime = rec.dtLastModificationTime;
    comm.nSource = kSourceGoogle;
}

template class CxAgentConnector<CxGTaskTraits>;
