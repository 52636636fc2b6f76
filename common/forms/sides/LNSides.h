// The Lotus Notes side of a pair, without its widgets: the agent sides of the
// four Notes connectors, which hand the Notes login of the moment to their
// connector before every agent run; the rule that tells which data types a
// program loads from the databases it has set up; and the Notes contact
// field table of the field-mapping dialog.
//
// The login each connector gets (from the settings binding, NotesSideSettings):
//   every data type  the password only while the databases need it
//                    (LNNeedPassword), else an empty one; the server and the
//                    user names;
//   contacts         the local address book (LNAddrName) and the mail
//                    database (LNDateName);
//   calendar, tasks  the mail database (LNDateName) and the user ID file;
//   notes            the notebook database (LNNoteName) and the user ID file.
// The password reaches the agent only through its owner-only parameter file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/forms/core/PairSpec.h"
#include "common/forms/sides/SideSettings.h"

class CxLNBaseUtil;

namespace qb::core {

// What a data type of the Notes side needs set up before it is loaded.
enum class NotesNeeds : uint8_t {
    kNothing,       // always loaded (the agent says what is missing)
    kMailDatabase,  // a mail database named, or both the server and the user
    kNotebook,      // a notebook database named
};

// Which data types a program loads from what the user has set up, by data
// type (contacts, calendar, tasks, notes). A data type whose need is not met
// is not loaded: no agent runs, nothing is said at the load, and nothing is
// ever written into it.
struct NotesLoadRule {
    NotesNeeds needs[kDataTypes];
};
// The notes come from the notebook database when one is named.
inline constexpr NotesLoadRule kNotesNotebookWhenNamed = {
    {NotesNeeds::kNothing, NotesNeeds::kMailDatabase, NotesNeeds::kMailDatabase, NotesNeeds::kNotebook}};
// The notes are always loaded.
inline constexpr NotesLoadRule kNotesNotebookAlways = {
    {NotesNeeds::kNothing, NotesNeeds::kMailDatabase, NotesNeeds::kMailDatabase, NotesNeeds::kNothing}};

// Whether the data type is set up for loading under the rule.
bool NotesTypeSetUp(const NotesLoadRule& rule, DataType type, const SideSettings& s);

// The database a data type opens, as the user set it up, for messages: the
// address book, the notebook, the mail database named or else the one the
// agent forms from the user's name on the server; empty when none is named.
std::string NotesDatabaseOf(DataType type, const SideSettings& s);

// Hands the login of a data type to its connector (the table above).
void HandNotesLogin(CxLNBaseUtil& conn, DataType type, const SideSettings& s);

// What names the account and the databases of the Notes side (compared
// only, never shown): the server, the user, the password the agents get
// (none while the databases need none), the address book, the mail and
// notebook databases and the ID file. Another text after a dialog loads the
// Notes side of every active data type again (SideSpec::login).
std::string NotesLoginText(const SideSettings& s);

// The custom-field mapping of the Notes contact conversion (process-wide):
// the Notes field id that fills each of the nine custom slots of the common
// contact (0: none), which the other side writes into its custom field of
// that slot.
void MapNotesCustomFields(const int32_t ids[9]);

std::unique_ptr<AddrConnector> MakeNotesContacts(const SideSettings& s);
std::unique_ptr<DateConnector> MakeNotesCalendar(const SideSettings& s);
std::unique_ptr<TaskConnector> MakeNotesTasks(const SideSettings& s);
std::unique_ptr<NoteConnector> MakeNotesNotes(const SideSettings& s);

// The Notes contact fields (CxLNAddrUtil's common field table, 54 rows).
FieldTable NotesAddrFieldTable();

}  // namespace qb::core
