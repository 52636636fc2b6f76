/*
 * Connects the Notes connectors to the settings a user can change while the program runs. The
 * factories pair each connector class with its data type in a NotesSide. Before each load or
 * submit, AgentSide calls BeforeRun, which passes the current settings through HandNotesLogin, so
 * the connector's login is renewed for every run. The other functions work out from the same
 * settings whether a type is set up, which database it concerns and whether the login has changed.
 */
#include "common/forms/sides/LNSides.h"

#include <algorithm>
#include <string>

#include "common/forms/sides/AgentSide.h"
#include "common/lotus/CxLNAddr.h"
#include "common/lotus/CxLNDate.h"
#include "common/lotus/CxLNNote.h"
#include "common/lotus/CxLNTask.h"

namespace qb::core {
namespace {

// An agent side of a Notes connector: the login of the moment goes to the
// connector before every agent run, so a login or database changed in a
// dialog is the one the next load or submit uses. A failure the agent
// reports names the database it concerns.
template <class Conn, class Rec, class Mgr>
class NotesSide : public AgentSide<Conn, Rec, Mgr> {
    using Base = AgentSide<Conn, Rec, Mgr>;

public:
    // The type isn't derived from Conn, so the caller must pass the matching one; a wrong pair
    // would still compile and hand over another type's databases.
    NotesSide(const SideSettings& s, DataType type) : Base(s), m_type(type) {}

    std::string LastError() const override {
        std::string error = Base::LastError();
        const std::string database = NotesDatabaseOf(m_type, this->Settings());
        // The search is for the whole database text, case-sensitively: an error that mentions only
        // "mail/ann.nsf" still gets the line when the text is "mail/ann.nsf on srv".
        if (!error.empty() && !database.empty() && error.find(database) == std::string::npos)
            error += "\r\n\r\nLotus Notes database: " + database;
        return error;
    }

protected:
    void BeforeRun() override {
        // The base call comes first, so the log settings are current before the login is handed
        // over.
        Base::BeforeRun();
        HandNotesLogin(this->m_conn, m_type, this->Settings());
    }

private:
    DataType m_type;
};

}  // namespace

bool NotesTypeSetUp(const NotesLoadRule& rule, DataType type, const SideSettings& s) {
    switch (rule.needs[type]) {
        case NotesNeeds::kMailDatabase:
            // A server or a user alone isn't enough here, although NotesDatabaseOf already forms a
            // name from the user alone.
            return !s.mailDatabase.Text().empty() || (!s.server.Text().empty() && !s.account.Text().empty());
        case NotesNeeds::kNotebook: return !s.notebook.Text().empty();
        case NotesNeeds::kNothing: break;
    }
    return true;
}

std::string NotesDatabaseOf(DataType type, const SideSettings& s) {
    switch (type) {
        case kContacts: return s.addressBook.Text();
        case kNotes: return s.notebook.Text();
        case kCalendar:
        case kTasks: break;
    }
    std::string database = s.mailDatabase.Text();
    const std::string user = s.account.Text(), server = s.server.Text();
    // A named database wins. Otherwise user "ann" on server "srv" gives "mail/ann.nsf on srv", and
    // without a server just "mail/ann.nsf"; this is wording for messages, not a path to open.
    if (database.empty() && !user.empty()) {
        database = "mail/" + user + ".nsf";
        if (!server.empty()) database += " on " + server;
    }
    return database;
}

void HandNotesLogin(CxLNBaseUtil& conn, DataType type, const SideSettings& s) {
    std::string password;
    if (s.needPassword && *s.needPassword != 0) password = s.password.Text();
    // Called even with an empty password, so one handed over for an earlier run doesn't linger
    // once the databases need none. The wipe has to follow this call, or the connector would
    // receive an empty text.
    conn.SetPassword(password.c_str());
    std::fill(password.begin(), password.end(), '\0');
    conn.SetServerName(s.server.Text().c_str());
    conn.SetUserName(s.account.Text().c_str());
    switch (type) {
        case kContacts:
            conn.SetLocalName(s.addressBook.Text().c_str());
            conn.SetMailDBName(s.mailDatabase.Text().c_str());
            break;
        case kCalendar:
        case kTasks:
            conn.SetMailDBName(s.mailDatabase.Text().c_str());
            conn.SetIDFile(s.idFile.Text().c_str());
            break;
        case kNotes:
            // The notebook goes through the same setter as the mail database, so the mail database
            // setting plays no part for notes.
            conn.SetMailDBName(s.notebook.Text().c_str());
            conn.SetIDFile(s.idFile.Text().c_str());
            break;
    }
}

std::string NotesLoginText(const SideSettings& s) {
    const bool needPassword = s.needPassword && *s.needPassword != 0;
    // A password that isn't needed is left out, so editing it doesn't count as a changed login.
    const std::string parts[] = {s.server.Text(),      s.account.Text(),      needPassword ? s.password.Text() : "",
                                 s.addressBook.Text(), s.mailDatabase.Text(), s.notebook.Text(),
                                 s.idFile.Text()};
    std::string text;
    // The newline after every part, even an empty one, keeps the fields apart: "ab" and "c" differ
    // from "a" and "bc", and a value moved to another field changes the text.
    for (const std::string& part : parts) text += part + '\n';
    return text;
}

// The array parameter is really a pointer, so the compiler doesn't check its length; the caller
// must supply nine ids.
void MapNotesCustomFields(const int32_t ids[9]) {
    for (uint32_t slot = 0; slot < 9; ++slot) CxLNAddrUtil::SetMappedCustomID(slot, static_cast<uint32_t>(ids[slot]));
}

std::unique_ptr<AddrConnector> MakeNotesContacts(const SideSettings& s) {
    return std::make_unique<NotesSide<CxLNAddrUtil, tagCommAddrRec, CommAddrMgr>>(s, kContacts);
}
std::unique_ptr<DateConnector> MakeNotesCalendar(const SideSettings& s) {
    return std::make_unique<NotesSide<CxLNDateUtil, tagCommDateRec, CommDateMgr>>(s, kCalendar);
}
std::unique_ptr<TaskConnector> MakeNotesTasks(const SideSettings& s) {
    return std::make_unique<NotesSide<CxLNTaskUtil, tagCommTaskRec, CommTaskMgr>>(s, kTasks);
}
std::unique_ptr<NoteConnector> MakeNotesNotes(const SideSettings& s) {
    return std::make_unique<NotesSide<CxLNNoteUtil, tagCommNoteRec, CommNoteMgr>>(s, kNotes);
}

// The lambdas capture nothing and call static functions, so the table works without a connector or
// a login.
FieldTable NotesAddrFieldTable() {
    FieldTable t;
    t.count = [] { return static_cast<int>(CxLNAddrUtil::GetCommonFieldCount()); };
    t.idBySeq = [](int seq) { return static_cast<int32_t>(CxLNAddrUtil::GetCommonFieldIDBySeq(static_cast<uint32_t>(seq))); };
    t.nameBySeq = [](int seq) { return std::string(CxLNAddrUtil::GetCommonFieldNameBySeq(static_cast<uint32_t>(seq))); };
    return t;
}

}  // namespace qb::core
