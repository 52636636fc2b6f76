// CxACTTaskUtil: the to-dos of one ACT! database, and on request its
// opportunities, as tasks, through the tasks agent
// ("Torvane.ActTaskAgent.exe") and "ACTTask.dat".
//
// Two switches travel to the agent (keys 1008 and 1009): whether the
// opportunities are exchanged with the to-dos, and whether the opportunity
// fields a task cannot hold are written into the task's notes.
//
// Conversions: description <-> subject, notes <-> note, priority (ACT! 0
// high, 1 normal, 2 low; common 1 high, 2 low, anything else normal), the
// due date through local time (0: none), private and completed. The second
// text, the six values and the carried date belong to the agent (an
// opportunity's probability and amount among them): a new record starts with
// zeros, an update keeps them.
#pragma once

#include "common/ACT/CxACTCommon.h"
#include "common/model/CommTaskMgr.h"

struct CxACTTaskTraits : CxACTTraitsBase<CxACTTaskTraits> {
    using Rec = tagCxACTTaskRec;
    using CommRec = tagCommTaskRec;
    using Mgr = CommTaskMgr;
    static const tagCxACTNames& Names() { return kACTTaskNames; }
    static const qb::agent::Layout& RecLayout() { return qb::act::TaskLayout(); }
    static void FromCommRec(const CommRec& comm, Rec& rec);
    static void ToCommRec(const Rec& rec, CommRec& comm);
};

extern template class CxAgentConnector<CxACTTaskTraits>;

class CxACTTaskUtil : public CxAgentConnector<CxACTTaskTraits> {
public:
    // Both switches start off.
    void EnableOpportunities(bool on) { m_bOpportunities = on; }
    void EnableOppNotes(bool on) { m_bOppNotes = on; }
    bool OpportunitiesEnabled() const { return m_bOpportunities; }
    bool OppNotesEnabled() const { return m_bOppNotes; }

protected:
    bool OpportunitySwitch_(int32_t key) const override;

private:
    bool m_bOpportunities = false;
    bool m_bOppNotes = false;
};
