// The Google side of a pair, as every program with a Google account uses it:
// the agent sides of the Google connectors, which hand the account's login to
// their connector before every agent run, the Google contact field table of
// the field-mapping dialog, and the description of the side (its names,
// source, connectors, calendar chooser and texts) that a program's PairSpec takes.
#pragma once

#include <functional>
#include <memory>

#include "common/forms/core/PairSpec.h"
#include "common/forms/sides/SideSettings.h"

namespace qb::core {

// The contacts of the account, through the Google contacts agent.
std::unique_ptr<AddrConnector> MakeGoogleContacts(const SideSettings& s);

// The events of the account's chosen calendar, through the Google calendar
// agent; the side lists the account's calendars and takes the choice of
// another (CalendarChoicePort).
std::unique_ptr<DateConnector> MakeGoogleCalendar(const SideSettings& s);

// The Google contact fields (CxGAddrUtil's field table).
FieldTable GoogleAddrFieldTable();

// The custom-field mapping of the Google contact conversion (process-wide):
// the Google field id that fills each of the nine custom slots (0: none), and
// the labels of the nine Google custom fields.
void MapGoogleCustomFields(const int32_t ids[9]);
void LabelGoogleCustomFields(const char (*labels)[32]);

// Fills the side as the Google side of a pair: code "GG", name "Google", its
// records' source, the connectors of the data types it serves (made with the
// settings binding gives at that moment), the field table, the calendar
// chooser "cbGCal", and the texts of
// its loads and submits ("Loading Google Contacts...", "Failed to load Google
// Contacts data.", "Submitting changes to Google Contacts...", "Error
// occurred when updating Google Contacts: %s" ..., and the refusal to write
// into a side that did not load, which names the login in Tools > Options
// as the way to load it again). A program changes what its own texts say
// differently afterwards.
void DescribeGoogleSide(SideSpec& side, std::function<SideSettings()> binding);

}  // namespace qb::core
