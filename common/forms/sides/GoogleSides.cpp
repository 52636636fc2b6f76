#include "common/forms/sides/GoogleSides.h"

#include <string>

#include "common/forms/sides/AgentSide.h"
#include "common/google/CxGContact.h"

namespace qb::core {
namespace {

// An agent side of a Google connector: the account's login goes to the
// connector before every agent run, so a login changed in a dialog is the
// one the next load or submit uses.
template <class Conn, class Rec, class Mgr>
class GoogleSide : public AgentSide<Conn, Rec, Mgr> {
public:
    using AgentSide<Conn, Rec, Mgr>::AgentSide;

protected:
    void BeforeRun() override {
        AgentSide<Conn, Rec, Mgr>::BeforeRun();
        this->HandLogin();
    }
};

}  // namespace

std::unique_ptr<AddrConnector> MakeGoogleContacts(const SideSettings& s) {
    return std::make_unique<GoogleSide<CxGAddrUtil, tagCommAddrRec, CommAddrMgr>>(s);
}

FieldTable GoogleAddrFieldTable() {
    FieldTable t;
    t.count = [] { return static_cast<int>(CxGAddrUtil::GetFieldCount()); };
    t.idBySeq = [](int seq) { return CxGAddrUtil::GetCommonFieldIDBySeq(seq); };
    t.nameBySeq = [](int seq) { return std::string(CxGAddrUtil::GetCommonFieldNameBySeq(seq)); };
    return t;
}

void DescribeGoogleSide(SideSpec& side, std::function<SideSettings()> binding) {
    side.code = "GG";
    side.name = "Google";
    side.source = kSourceGoogle;
    side.makeContacts = [binding] { return MakeGoogleContacts(binding()); };
    side.contactFields = GoogleAddrFieldTable;
    side.calendarChooser = "cbGCal";
    SetUsualSideTexts(side, "Google");
}

}  // namespace qb::core
