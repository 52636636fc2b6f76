#include "common/forms/sides/GoogleSides.h"

#include <string>

#include "common/forms/sides/AgentSide.h"
#include "common/google/CxGCal.h"
#include "common/google/CxGContact.h"
#include "platform/win/strutil.h"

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

// The calendar side of a Google account: one chosen calendar of the
// account's list is loaded and written. An event the pass adds belongs to
// that calendar from the start, so it shows beside the loaded ones and the
// agent puts it there.
class GoogleCalendarSide : public GoogleSide<CxGDateUtil, tagCommDateRec, CommDateMgr>, public CalendarChoicePort {
public:
    using GoogleSide::GoogleSide;

    bool Load() override {
        m_loaded = GoogleSide::Load();
        return m_loaded;
    }
    bool AddRecord(tagCommDateRec* rec) override {
        const uint32_t before = m_conn.GetRecCount();
        return Claimed(before, GoogleSide::AddRecord(rec));
    }
    bool SyncRecord(tagCommDateRec* rec) override {
        const uint32_t before = m_conn.GetRecCount();
        return Claimed(before, GoogleSide::SyncRecord(rec));
    }

    std::vector<Calendar> Calendars() const override {
        std::vector<Calendar> out;
        if (!m_loaded) return out;
        auto& conn = const_cast<CxGDateUtil&>(m_conn);
        for (const tagCxGCalRec* c = conn.GetFirstCalendar(); c; c = conn.GetNextCalendar())
            out.push_back({Text(c->szTitle), Text(c->szCalendarID)});
        return out;
    }
    std::string ChosenCalendar() const override {
        if (m_conn.GetCalendarID()[0]) return m_conn.GetCalendarID();
        return FirstCalendar();
    }
    void ChooseCalendar(const std::string& id) override {
        // The first calendar of the list is the agent's default (the empty
        // choice); another is named.
        const std::string first = FirstCalendar();
        m_conn.SetCalendarID(!first.empty() && qb::EqualsNoCase(first, id) ? "" : id.c_str());
    }
    bool InChosenCalendar(const tagCommDateRec* rec) const override {
        const auto* g = rec ? static_cast<const tagCxGDateRec*>(rec->pBlob) : nullptr;
        if (!g) return false;
        // Every event of a load is of the chosen calendar; one without an
        // identifier is taken as such too.
        const std::string id = Text(g->szCalendarID);
        return id.empty() || qb::EqualsNoCase(id, ChosenCalendar());
    }

private:
    // The identifier of the first calendar of the last load's list; empty
    // when there is none.
    std::string FirstCalendar() const {
        const tagCxGCalRec* first = m_loaded ? const_cast<CxGDateUtil&>(m_conn).GetFirstCalendar() : nullptr;
        return first ? Text(first->szCalendarID) : std::string();
    }
    template <size_t N>
    static std::string Text(const char (&field)[N]) {
        return std::string(field, strnlen(field, N));
    }
    // An event just added (the last of the connector's list) gets the chosen
    // calendar's identifier.
    bool Claimed(uint32_t before, bool written) {
        const uint32_t count = m_conn.GetRecCount();
        tagCxGDateRec* rec = written && count > before ? m_conn.GetRecAt(count - 1) : nullptr;
        if (rec && !rec->szCalendarID[0]) qb::CopyText(rec->szCalendarID, ChosenCalendar().c_str());
        return written;
    }

    bool m_loaded = false;
};

}  // namespace

std::unique_ptr<DateConnector> MakeGoogleCalendar(const SideSettings& s) {
    return std::make_unique<GoogleCalendarSide>(s);
}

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

void MapGoogleCustomFields(const int32_t ids[9]) {
    for (int slot = 0; slot < 9; ++slot) CxGAddrUtil::SetMappedCustomID(slot, ids[slot]);
}

void LabelGoogleCustomFields(const char (*labels)[32]) {
    for (int slot = 0; slot < 9; ++slot) CxGAddrUtil::SetMappedCustomLabel(slot, labels[slot]);
}

void DescribeGoogleSide(SideSpec& side, std::function<SideSettings()> binding) {
    side.code = "GG";
    side.name = "Google";
    side.source = kSourceGoogle;
    side.makeContacts = [binding] { return MakeGoogleContacts(binding()); };
    side.makeCalendar = [binding] { return MakeGoogleCalendar(binding()); };
    side.contactFields = GoogleAddrFieldTable;
    side.calendarChooser = "cbGCal";
    side.login = [binding] { return LoginText(binding()); };
    SetUsualSideTexts(side, "Google");
    for (SideTypeSpec& st : side.type) {
        // A Google side is loaded again when its login changes.
        st.pass.notLoaded = st.what +
                            " could not be loaded, so nothing is written into it. Load it again (restart the program "
                            "or enter the Google login again in Tools > Options) and synchronize once it has loaded.";
    }
}

}  // namespace qb::core
