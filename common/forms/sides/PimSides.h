// The side adapters of the connectors that live in this process: Palm
// Desktop over its facades (changes stay in memory until the pass saves the
// store) and Outlook over its object model (every write goes to Outlook at
// once). Each reads only the SideSettings binding it is given.
#pragma once

#include <memory>

#include "common/forms/core/SyncPorts.h"
#include "common/forms/sides/SideSettings.h"

class OlAddrUtil;

namespace qb::core {

// Palm Desktop: the user's store of the data type, or the file the settings
// name. The contacts side swaps first and last name when the settings say so.
std::unique_ptr<AddrConnector> MakePalmContacts(const SideSettings& s);
std::unique_ptr<DateConnector> MakePalmCalendar(const SideSettings& s);
std::unique_ptr<TaskConnector> MakePalmTasks(const SideSettings& s);
std::unique_ptr<NoteConnector> MakePalmNotes(const SideSettings& s);

// Outlook through its object model, on the default folder of each type; the
// contacts side includes sub-folders when the settings say so.
std::unique_ptr<AddrConnector> MakeOutlookContacts(const SideSettings& s);
std::unique_ptr<DateConnector> MakeOutlookCalendar(const SideSettings& s);
std::unique_ptr<TaskConnector> MakeOutlookTasks(const SideSettings& s);
std::unique_ptr<NoteConnector> MakeOutlookNotes(const SideSettings& s);

// The object-model contacts utility of a side made by MakeOutlookContacts;
// null for any other side (the MAPI agents', a test's) and for none.
OlAddrUtil* OutlookContactsUtil(SideBase* side);

}  // namespace qb::core
