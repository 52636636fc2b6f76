// The stand-in Google agent programs ("Torvane.GoogleAddrAgent.exe",
// "Torvane.GoogleDateAgent.exe", "Torvane.GoogleTaskAgent.exe",
// "Torvane.GoogleNoteAgent.exe"): they answer the Google connectors through
// the exchange files, with the stand-in Google store in place of Google.
//
// Every run checks the account e-mail and password of the parameter file
// against the store; a wrong pair is reported as "Invalid Google account or
// password." and nothing else is done (no data file is written).
//
// Load (operation "1"): every item of the account, in store order, goes into
// the data file with reserved = the item's id, state 1 and action 0.
//
// The calendar agent works on the calendar the parameter file chooses (the
// empty identifier: the account's primary calendar; an identifier the
// account does not have is an error): a load gives that calendar's events,
// each with its calendar's identifier, its uid as agent text, its
// recurrence text as it was stored and the recurrence fields that text says
// (common/google/CxGRecurrence.h), and writes the calendar list of the
// account (primary first) into the calendar-list file the parameter file
// names. A submitted event is kept with its recurrence text exactly as sent;
// a new one goes into the calendar it names, when that is one of the
// account's, else into the chosen one. The key fields of an event are its
// title, start, end and all-day flag.
//
// Submit (operation "2"): every record of the data file with state 2 is
// applied in one transaction: action 1 adds an item; action 2 updates the
// item of the record's id, or, when the id is 0, the item whose key fields
// match (contacts: given name, family name and e-mail; events: see above;
// tasks and notes: the title; texts compared without regard to case),
// creating one when none matches. Other records are left alone. An update writes what the record
// holds over the item; values the record has no slot for stay, and a text
// that the record holds cut to its field stays whole. A submit is all or
// nothing: when any record cannot be applied, or the stop request comes,
// no change is saved.
//
// The contacts and calendar agents keep the run-state files "GAddrData.ini"
// and "GDateData.ini" and look at their stop request between records. The
// tasks and notes agents are named no error file; they report into
// "GTaskErr.dat" / "GNoteErr.dat".
// Problems go to the error file; the status file shows each step. The exit
// code is always 0.
//
// Test hooks (environment): QB_GOOGLE_AGENT_DELAY_MS, _ERRORS, _NO_DATA,
// _SHORT_DATA, _FAIL_AT, _RECORD_DELAY_MS (standins/agentkit/AgentSession.h).
#pragma once

namespace qb::standin {

enum class GoogleKind { Addr, Task, Note, Date };

int RunGoogleAgent(GoogleKind kind, int argc, char** argv);

}  // namespace qb::standin
