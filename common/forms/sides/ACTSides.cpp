#include "common/forms/sides/ACTSides.h"

#include <cstring>
#include <type_traits>

#include "common/ACT/CxACTAddr.h"
#include "common/ACT/CxACTDate.h"
#include "common/ACT/CxACTNote.h"
#include "common/ACT/CxACTTask.h"
#include "common/forms/sides/AgentSide.h"

namespace qb::core {
namespace {

// An agent side of an ACT! connector: the login of the moment goes to the
// connector before every agent run, so a login changed in a dialog is the one
// the next load or submit uses.
template <class Conn, class Rec, class Mgr>
class ACTSide : public AgentSide<Conn, Rec, Mgr> {
public:
    using AgentSide<Conn, Rec, Mgr>::AgentSide;

protected:
    void BeforeRun() override {
        AgentSide<Conn, Rec, Mgr>::BeforeRun();
        const SideSettings& s = this->Settings();
        this->m_conn.SetDatabaseName(s.database.Text().c_str());
        this->HandLogin();
        if constexpr (std::is_same_v<Conn, CxACTTaskUtil>) {
            this->m_conn.EnableOpportunities(s.opportunities && *s.opportunities != 0);
            this->m_conn.EnableOppNotes(s.oppNotes && *s.oppNotes != 0);
        }
    }
};

}  // namespace

std::unique_ptr<AddrConnector> MakeACTContacts(const SideSettings& s) {
    return std::make_unique<ACTSide<CxACTAddrUtil, tagCommAddrRec, CommAddrMgr>>(s);
}
std::unique_ptr<DateConnector> MakeACTCalendar(const SideSettings& s) {
    return std::make_unique<ACTSide<CxACTDateUtil, tagCommDateRec, CommDateMgr>>(s);
}
std::unique_ptr<TaskConnector> MakeACTTasks(const SideSettings& s) {
    return std::make_unique<ACTSide<CxACTTaskUtil, tagCommTaskRec, CommTaskMgr>>(s);
}
std::unique_ptr<NoteConnector> MakeACTNotes(const SideSettings& s) {
    return std::make_unique<ACTSide<CxACTNoteUtil, tagCommNoteRec, CommNoteMgr>>(s);
}

FieldTable ACTAddrFieldTable() {
    FieldTable t;
    t.count = [] { return static_cast<int>(CxACTAddrUtil::GetFieldCount()); };
    t.idBySeq = [](int seq) { return CxACTAddrUtil::GetCommonFieldIDBySeq(seq); };
    t.nameBySeq = [](int seq) { return std::string(CxACTAddrUtil::GetCommonFieldNameBySeq(seq)); };
    return t;
}

bool ACTLoginComplete(const SideSettings& s) {
    // An ACT! database may have no password: an empty one is handed on and
    // the agent decides.
    return !s.database.Text().empty() && !s.account.Text().empty();
}

}  // namespace qb::core
