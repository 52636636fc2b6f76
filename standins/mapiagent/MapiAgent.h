// The stand-in MAPI agent programs ("Torvane.MapiAddrAgent.exe" and its three
// siblings): they answer the MAPI connectors through the exchange files, with
// the stand-in Outlook store in place of Outlook.
//
// Load (operation "1"): every item of the data type's default folder, in
// folder order, goes into the data file as a transfer record with action 0.
// Submit (operation "2"): every record of the data file with action 2 is
// applied in one transaction: kind 1 creates an item; kind 2 updates the item
// of its entry id, or, when the entry id is empty, the item of the default
// folder whose key fields match (contacts: first name, last name and e-mail;
// calendar: subject, start and end date and the all-day flag; tasks and
// notes: the subject; texts compared without regard to case), and creates
// one when none matches. An update by entry id writes every field of the
// record; an update by key fields writes only the fields the connector
// converts, since the record never held the item's others. Records with
// another action are left alone. A submit is all or nothing: when any record
// cannot be applied, no change is saved. Problems go to the error file; the
// status file shows each step. The exit code is always 0.
#pragma once

namespace qb::standin {

enum class MapiKind { Addr, Date, Task, Note };

int RunMapiAgent(MapiKind kind, int argc, char** argv);

}  // namespace qb::standin
