// The ACT! side of a pair, as every program with an ACT! side uses it: the
// agent sides of the four ACT! connectors, which hand the ACT! login (database
// file, user and password) to their connector before every agent run, and
// the tasks side also the two opportunity switches; and the ACT! contact
// field table of the field-mapping dialog.
#pragma once

#include <memory>
#include <string>

#include "common/forms/core/FieldMapRules.h"
#include "common/forms/core/SyncPorts.h"
#include "common/forms/sides/SideSettings.h"

namespace qb::core {

std::unique_ptr<AddrConnector> MakeACTContacts(const SideSettings& s);
std::unique_ptr<DateConnector> MakeACTCalendar(const SideSettings& s);
std::unique_ptr<TaskConnector> MakeACTTasks(const SideSettings& s);
std::unique_ptr<NoteConnector> MakeACTNotes(const SideSettings& s);

// The ACT! contact fields (CxACTAddrUtil's field table, 89 rows).
FieldTable ACTAddrFieldTable();

// Whether the login the settings hold is complete: database file and user
// given (the agents cannot open a database without them). A password may be
// empty: the agent decides whether the database takes it.
bool ACTLoginComplete(const SideSettings& s);

}  // namespace qb::core
