/*
 * Converts to-dos between the ACT! and the common task record, instantiates the tasks connector
 * and answers for its two opportunity switches.
 */
#include "common/ACT/CxACTTask.h"

#include "common/agent/CxAgentConnectorImpl.h"
#include "common/agent/CxAgentDates.h"
#include "common/agent/CxAgentText.h"
#include "common/model/CommRecords.h"
#include "platform/win/strutil.h"

// The second text, the six values and the carried date are not touched, so an update keeps them.
void CxACTTaskTraits::FromCommRec(const tagCommTaskRec& comm, tagCxACTTaskRec& rec) {
    qb::agent::CopyKeepingCut(rec.szDescription, comm.szSubject);
    qb::agent::CopyKeepingCut(rec.szNotes, comm.szNote);
    // Common 1 becomes 0, 2 stays 2, and 0 or 5 becomes 1, which ToCommRec turns back into 0.
    rec.nPriority = comm.nPriority == 1 ? 0 : (comm.nPriority == 2 ? 2 : 1);
    rec.bPrivate = comm.bPrivate != 0 ? 1 : 0;
    rec.bCompleted = comm.bCompleted != 0 ? 1 : 0;
    qb::agent::PutDueDate(comm.tmDueDate, rec.dtDueDate);
}

void CxACTTaskTraits::ToCommRec(const tagCxACTTaskRec& rec, tagCommTaskRec& comm) {
    qb::CopyText(comm.szSubject, rec.szDescription);
    qb::CopyText(comm.szNote, rec.szNotes);
    comm.nPriority = rec.nPriority == 0 ? 1 : (rec.nPriority == 2 ? 2 : 0);
    comm.tmDueDate = qb::agent::CommonDueOf(rec.dtDueDate);
    comm.bPrivate = rec.bPrivate != 0 ? 1 : 0;
    comm.bCompleted = rec.bCompleted != 0 ? 1 : 0;
    comm.dtCreationTime = rec.dtCreateTime;
    comm.dtLastModificationTime = rec.dtEditDate;
    comm.nSource = kSourceACT;
}

template class CxAgentConnector<CxACTTaskTraits>;

// A key other than these two yields false.
bool CxACTTaskUtil::OpportunitySwitch_(int32_t key) const {
    return key == ACT_KEY_OPPORTUNITIES ? m_bOpportunities : key == ACT_KEY_OPPNOTES && m_bOppNotes;
}
